// The identity of a database kind: whether an id is one, its family, name,
// version attribute, scripts folder and datatype catalog, and which kinds
// keep a model's user-defined types or scripts when a model changes kind.
// Name, version attribute, default type name and catalog are the defaults
// the kind's version type declares (its own or its base's).

#include "catalog/catalog_ids.h"
#include "catalog/kind_table.h"
#include "catalog/version_types.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using catalog::family;

bool both_in(std::uint32_t a, std::uint32_t b, family f) {
    return catalog::familyOf(a) == f && catalog::familyOf(b) == f;
}

bool both_sql_server(std::uint32_t a, std::uint32_t b) {
    return NBXDatabaseSQLServer::isSQLServerDatabase(a) && NBXDatabaseSQLServer::isSQLServerDatabase(b);
}

bool is_2008_on_but_azure(std::uint32_t kind) {
    return NBXDatabaseSQLServer::isSQLServer2008(kind) && kind != meta_type::sql_server_azure;
}

// The SQL Server versions whose user-defined types survive a change from
// `from` to `to`; deliberately not symmetric.
bool sql_server_types_survive(std::uint32_t from, std::uint32_t to) {
    if (to == from || from == meta_type::sql_server_2000) return true;
    if (from == meta_type::sql_server_2005) return NBXDatabaseSQLServer::isSQLServer2008(to);
    return is_2008_on_but_azure(from) && to == meta_type::sql_server_2005;
}

}  // namespace

bool NBXDatabase::isDatabaseObject(std::uint32_t kind) { return catalog::familyOf(kind).has_value(); }

bool NBXDatabase::isDB2Family(std::uint32_t kind) {
    return NBXDatabaseDB2::isDB2Database(kind) || NBXDatabaseDB2zOS::isDB2zOSDatabase(kind);
}

bool NBXDatabase::isSameDatabaseFamily(std::uint32_t from, std::uint32_t to) {
    if (both_in(from, to, family::oracle) || both_in(from, to, family::mysql)) return true;
    if (from == meta_type::odbc && to == from) return true;
    if (NBXDatabaseLogical::isLogicalDatabase(from) && NBXDatabaseLogical::isLogicalDatabase(to)) return true;
    if (both_in(from, to, family::db2_zos) || both_in(from, to, family::db2_luw)) return true;
    if (both_in(from, to, family::access) || both_in(from, to, family::postgresql)) return true;
    if (from == meta_type::c_treeace_10 && to == from) return true;
    return both_sql_server(from, to) && sql_server_types_survive(from, to);
}

bool NBXDatabase::sameScriptFamily(std::uint32_t first, std::uint32_t second) {
    if (both_sql_server(first, second)) return true;
    if (NBXDatabaseLogical::isLogicalDatabase(first) && NBXDatabaseLogical::isLogicalDatabase(second)) return true;
    for (family f : {family::oracle, family::mysql, family::odbc, family::db2_luw, family::db2_zos, family::postgresql,
                     family::ctree})
        if (both_in(first, second, f)) return true;
    return false;
}

std::string NBXDatabase::databaseName(std::uint32_t kind) {
    const std::string* name = opf::value_ref(catalog::versionDefault(kind, catalog_property::name)).as<std::string>();
    return name ? *name : std::string();
}

std::uint32_t NBXDatabase::databaseAttribute(std::uint32_t kind) {
    const std::int32_t* attribute =
        opf::value_ref(catalog::versionDefault(kind, catalog_property::database_attribute)).as<std::int32_t>();
    return attribute ? static_cast<std::uint32_t>(*attribute) : meta_attr::first_database;
}

std::string NBXDatabase::databaseScriptsFolder(std::uint32_t kind) {
    const auto f = catalog::familyOf(kind);
    return f ? std::string(catalog::familyRow(*f).scripts_folder) : std::string();
}

std::string NBXDatabase::defaultTypeName(std::uint32_t kind) {
    if (const std::string* name =
            opf::value_ref(catalog::versionDefault(kind, catalog_property::default_type_name)).as<std::string>())
        return *name;
    // 253 has no version type of its own but is counted with its family.
    const auto f = catalog::familyOf(kind);
    return f ? std::string(catalog::familyRow(*f).default_type_name) : std::string("CHARACTER");
}

opf::object* NBXDatabase::createDatabase(opf::model* m, std::uint32_t kind) {
    if (m == nullptr) return nullptr;
    return opf::framework::instance().create_object(kind, m->as_object());
}

std::uint32_t NBXDatabase::catalogClass(std::uint32_t kind) {
    const opf::meta_property* holder = catalog::versionDefaultHolder(kind, catalog_property::database_datatype);
    return holder && holder->owner() ? holder->owner()->id() : 0;
}

opf::vector_property NBXDatabase::databaseDatatypes(std::uint32_t kind) {
    const auto* catalog =
        dynamic_cast<const opf::vector_property*>(catalog::versionDefault(kind, catalog_property::database_datatype));
    return catalog ? *catalog : opf::vector_property();
}

}  // namespace nbx
