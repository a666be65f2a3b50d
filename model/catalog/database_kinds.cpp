// The identity of a database kind: whether an id is one, its family, name,
// version attribute, scripts folder and datatype catalog, and which kinds
// keep a model's user-defined types or scripts when a model changes kind.

#include <algorithm>

#include "catalog/kind_table.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"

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
    for (const catalog::kind_row* row = catalog::findKind(kind); row; row = catalog::findKind(row->base))
        if (!row->display_name.empty()) return std::string(row->display_name);
    return {};
}

std::uint32_t NBXDatabase::databaseAttribute(std::uint32_t kind) {
    for (const catalog::kind_row* row = catalog::findKind(kind); row; row = catalog::findKind(row->base))
        if (row->version_attribute != 0) return row->version_attribute;
    return meta_attr::first_database;
}

std::string NBXDatabase::databaseScriptsFolder(std::uint32_t kind) {
    const auto f = catalog::familyOf(kind);
    return f ? std::string(catalog::familyRow(*f).scripts_folder) : std::string();
}

std::string NBXDatabase::defaultTypeName(std::uint32_t kind) {
    const auto f = catalog::familyOf(kind);
    return f ? std::string(catalog::familyRow(*f).default_type_name) : std::string("CHARACTER");
}

std::uint32_t NBXDatabase::catalogClass(std::uint32_t kind) {
    // The version classes that build a catalog of their own; every other
    // version reads its nearest base's.
    static constexpr std::uint32_t builders[] = {meta_type::oracle_8i,        meta_type::oracle_9i,
                                                 meta_type::mysql_5_0,        meta_type::odbc,
                                                 meta_type::sql_server_2000,  meta_type::sql_server_2005,
                                                 meta_type::sql_server_2008,  meta_type::sql_server_2012,
                                                 meta_type::sql_server_2014,  meta_type::sql_server_2016,
                                                 meta_type::sql_server_2017,  meta_type::sql_server_2019,
                                                 meta_type::sql_server_azure, meta_type::sql_server_compact_3_5,
                                                 meta_type::db2_luw_7,        meta_type::db2_luw_9,
                                                 meta_type::db2_luw_9_7,      meta_type::db2_7_for_zos,
                                                 meta_type::access_2003,      meta_type::access_2007,
                                                 meta_type::access_2010,      meta_type::postgresql_8_2,
                                                 meta_type::postgresql_8_3,   meta_type::postgresql_8_4,
                                                 meta_type::postgresql_9_0,   meta_type::logical,
                                                 meta_type::c_treeace_10};
    for (const catalog::kind_row* row = catalog::findKind(kind); row; row = catalog::findKind(row->base))
        if (std::find(std::begin(builders), std::end(builders), row->kind) != std::end(builders)) return row->kind;
    return 0;
}

opf::vector_property NBXDatabase::databaseDatatypes(std::uint32_t kind) {
    const std::uint32_t builder = catalogClass(kind);
    const opf::meta_object* versionClass = opf::framework::instance().meta_model().meta_object(builder);
    datatype_catalog catalog;
    switch (builder) {
    case meta_type::oracle_8i: catalog = NBXDatabaseOracle::datatypeCatalog8i(versionClass); break;
    case meta_type::oracle_9i: catalog = NBXDatabaseOracle::datatypeCatalog(versionClass); break;
    case meta_type::mysql_5_0: catalog = NBXDatabaseMySQL::datatypeCatalog(versionClass); break;
    case meta_type::odbc: catalog = NBXDatabaseODBC::datatypeCatalog(versionClass); break;
    case meta_type::sql_server_2000: catalog = NBXDatabaseSQLServer::datatypeCatalog2000(versionClass, true); break;
    case meta_type::sql_server_2005: catalog = NBXDatabaseSQLServer::datatypeCatalog2005(versionClass); break;
    case meta_type::sql_server_compact_3_5: catalog = NBXDatabaseSQLServer::datatypeCatalogCompact(versionClass); break;
    case meta_type::db2_luw_7: catalog = NBXDatabaseDB2::datatypeCatalog(versionClass); break;
    case meta_type::db2_luw_9:
    case meta_type::db2_luw_9_7: catalog = NBXDatabaseDB2::datatypeCatalog9(versionClass); break;
    case meta_type::db2_7_for_zos: catalog = NBXDatabaseDB2zOS::datatypeCatalog(versionClass); break;
    case meta_type::logical: catalog = NBXDatabaseLogical::datatypeCatalog(versionClass); break;
    case meta_type::c_treeace_10: catalog = NBXDatabaseCtree::datatypeCatalog(versionClass); break;
    case 0: return {};
    default:
        if (NBXDatabaseSQLServer::isSQLServer2008(builder))
            catalog = NBXDatabaseSQLServer::datatypeCatalog2008(versionClass);
        else if (NBXDatabaseAccess::isAccessDatabase(builder))
            catalog = NBXDatabaseAccess::datatypeCatalog(versionClass);
        else
            catalog = NBXDatabasePSQL::datatypeCatalog(versionClass);
    }
    return *catalog;
}

}  // namespace nbx
