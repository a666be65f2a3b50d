// What a database kind calls a meta type or property: the names and
// definitions the meta model keeps per product in meta attributes.

#include "catalog/kind_table.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace nbx {
namespace {

using catalog::family;

// The text of an element's own attribute, when it holds one.
template <class Element>
bool own_text(const Element& element, std::uint32_t attribute, std::string& out) {
    if (attribute == 0) return false;
    const opf::abstract_property* value = element.own_attribute(attribute);
    if (!value) return false;
    value->to_string(out);
    return true;
}

}  // namespace

std::uint32_t NBXDatabase::dbmsNameAttribute(std::uint32_t kind) {
    const auto f = catalog::familyOf(kind);
    return f ? catalog::familyRow(*f).dbms_name_attribute : 0;
}

std::uint32_t NBXDatabase::dbmsDefinitionAttribute(std::uint32_t kind) {
    const auto f = catalog::familyOf(kind);
    if (f == family::db2_luw) return meta_attr::db2_definition;
    if (f == family::db2_zos) return meta_attr::db2_zos_definition;
    if (f == family::postgresql) return meta_attr::pgsql_definition;
    return 0;
}

std::string NBXDatabase::metaName(std::uint32_t kind, const opf::meta_object& type) {
    std::string name;
    if (own_text(type, dbmsNameAttribute(kind), name)) return name;
    return type.display_name();
}

std::string NBXDatabase::metaName(std::uint32_t kind, const opf::meta_property& property) {
    std::string name;
    if (own_text(property, dbmsNameAttribute(kind), name)) return name;
    return property.name();
}

std::string NBXDatabase::metaDefinition(std::uint32_t kind, const opf::meta_object& type) {
    std::string text;
    if (own_text(type, dbmsDefinitionAttribute(kind), text)) return text;
    return type.definition();
}

std::string NBXDatabase::metaDefinition(std::uint32_t kind, const opf::meta_property& property) {
    std::string text;
    if (own_text(property, dbmsDefinitionAttribute(kind), text)) return text;
    return property.definition();
}

opf::meta_property* NBXDatabase::metaPropertyByName(std::uint32_t kind, const opf::meta_object& type,
                                                    const std::string& name) {
    if (opf::meta_property* property = type.property_by_name(name)) return property;
    const std::uint32_t attribute = dbmsNameAttribute(kind);
    if (attribute == 0) return nullptr;
    for (opf::meta_property* property : type.all_properties()) {
        std::string text;
        if (own_text(*property, attribute, text) && text == name) return property;
    }
    return nullptr;
}

std::string NBXDatabase::schemaName(std::uint32_t kind) {
    const opf::meta_object* schema = opf::framework::instance().meta_model().meta_object(meta_type::schema);
    return schema ? metaName(kind, *schema) : std::string();
}

std::string NBXDatabase::specialDisplayName(std::uint32_t kind, std::uint32_t type) {
    if (!NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return {};
    if (type == meta_type::schema) return schemaName(kind);
    if (type == meta_type::default_template) return "Default";
    if (type == meta_type::column_check_constraint_template) return "Rule";
    return {};
}

std::string NBXDatabase::displayName(std::uint32_t kind, const opf::meta_object& type) {
    std::string special = specialDisplayName(kind, type.id());
    return special.empty() ? metaName(kind, type) : special;
}

std::string NBXDatabase::displayName(std::uint32_t kind, const opf::meta_property& property) {
    return metaName(kind, property);
}

}  // namespace nbx
