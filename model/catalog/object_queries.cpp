#include "catalog/object_queries.h"

#include <algorithm>
#include <vector>

#include "catalog/catalog_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::catalog {

std::uint32_t modelKind(opf::model* m) {
    if (m == nullptr) return meta_type::generic_database;
    opf::object* database = nullptr;
    if (!getObjectPropValue(m->as_object(), catalog_property::current_database, database) || database == nullptr)
        return meta_type::generic_database;
    return database->type();
}

std::uint32_t modelKind(const opf::object* o) { return modelKind(o ? o->model() : nullptr); }

opf::object* datatypeOf(const opf::object* o) {
    opf::object* type = nullptr;
    getObjectPropValue(o, catalog_property::datatype, type);
    return type;
}

std::int32_t typeKind(const opf::object* type) {
    std::int32_t kind = 0;
    getPropValue(type, catalog_property::type_kind, kind);
    return kind;
}

std::optional<NBXMetaDatatype> metaDatatypeOf(const opf::object* type) {
    NBXMetaDatatype entry;
    if (!getPropValue(type, catalog_property::meta_datatype, entry)) return std::nullopt;
    return entry;
}

std::string nameOf(const opf::object* o) {
    std::string name;
    getStringProperty(o, catalog_property::name, name);
    return name;
}

std::string propertyText(const opf::object* o, std::uint32_t property_id) {
    std::string text;
    if (o != nullptr) o->get_property_as_string(property_id, text);
    return text;
}

bool boolProp(const opf::object* o, std::uint32_t property_id, bool fallback) {
    bool value = fallback;
    getBoolPropValue(o, property_id, value);
    return value;
}

bool generateToDb(const opf::object* o) { return boolProp(o, catalog_property::generate, true); }

std::int16_t generateAs(const opf::object* o) {
    std::int16_t value = 0;
    getShortPropValue(o, catalog_property::generate_as, value);
    return value;
}

bool isKindOf(const opf::object* o, std::uint32_t type) {
    const opf::meta_object* meta = opf::meta_type_of(o);
    return meta != nullptr && (meta->id() == type || meta->inherits_from(type, true) || meta->is_kind_of(type));
}

bool isTableOrMViewColumn(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::column || o->type() == meta_type::mview_column);
}

opf::object* resolveBuiltinType(const opf::object* type) {
    std::vector<const opf::object*> seen;
    while (type != nullptr && typeKind(type) == alias_type) {
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) return nullptr;  // an alias of itself
        seen.push_back(type);
        type = datatypeOf(type);
    }
    return type != nullptr && typeKind(type) == scalar_type ? const_cast<opf::object*>(type) : nullptr;
}

}  // namespace nbx::catalog
