// The catalog builders of the families: each row becomes a fresh Meta
// Datatype naming the version class that stores the catalog.

#include "catalog/datatype_row.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "opf/property.h"

namespace nbx {
namespace {

using catalog::catalog_rows;

NBXMetaDatatype entry_of(const catalog::datatype_row& row, const opf::meta_object* versionClass,
                         std::string_view owner) {
    NBXMetaDatatype entry(versionClass, std::string(row.name), std::string(owner), row.length.allowed,
                          row.length.required, row.length.default_length, row.length.default_model_length,
                          row.length.max_length, row.precision.allowed, row.precision.required,
                          row.precision.default_value, row.precision.max_value, row.scale.allowed, row.scale.required,
                          row.scale.default_value, row.scale.max_value, (row.flags & catalog::internal) != 0);
    if (row.flags & catalog::not_indexable) entry.setCanBeUsedForIndex(false);
    if (row.flags & catalog::lob) entry.setIsLob(true);
    for (std::string_view name : row.other_names)
        if (!name.empty()) entry.addAltName(std::string(name));
    for (std::string_view qualifier : row.length_qualifiers)
        if (!qualifier.empty()) entry.addLenQualifier(std::string(qualifier));
    if (row.represents.kind != catalog::no_abstract_kind)
        entry.represents().emplace_back(row.represents.kind, row.represents.value);
    return entry;
}

void append_rows(opf::vector_property& catalog, catalog_rows rows, const opf::meta_object* versionClass) {
    for (const catalog::datatype_row& row : catalog::rowsOf(rows))
        catalog.push_back(new opf::property<NBXMetaDatatype>(entry_of(row, versionClass, row.owner)));
}

datatype_catalog new_catalog(catalog_rows rows, const opf::meta_object* versionClass) {
    auto catalog = std::make_unique<opf::vector_property>();
    append_rows(*catalog, rows, versionClass);
    return catalog;
}

}  // namespace

datatype_catalog NBXDatabaseOracle::datatypeCatalog8i(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::oracle_8i, versionClass);
}
datatype_catalog NBXDatabaseOracle::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::oracle_9i, versionClass);
}
datatype_catalog NBXDatabaseMySQL::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::mysql, versionClass);
}
datatype_catalog NBXDatabaseODBC::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::odbc, versionClass);
}
datatype_catalog NBXDatabaseDB2::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::db2_luw_7, versionClass);
}
datatype_catalog NBXDatabaseDB2::datatypeCatalog9(const opf::meta_object* versionClass) {
    datatype_catalog catalog = datatypeCatalog(versionClass);
    append_rows(*catalog, catalog_rows::db2_luw_9_added, versionClass);
    return catalog;
}
datatype_catalog NBXDatabaseDB2zOS::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::db2_zos, versionClass);
}
datatype_catalog NBXDatabaseAccess::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::access, versionClass);
}
datatype_catalog NBXDatabasePSQL::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::postgresql, versionClass);
}
datatype_catalog NBXDatabaseLogical::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::logical, versionClass);
}
datatype_catalog NBXDatabaseCtree::datatypeCatalog(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::ctree, versionClass);
}

datatype_catalog NBXDatabaseSQLServer::datatypeCatalog2000(const opf::meta_object* versionClass, bool for2000) {
    auto catalog = std::make_unique<opf::vector_property>();
    for (const catalog::datatype_row& row : catalog::rowsOf(catalog_rows::sql_server_2000))
        catalog->push_back(new opf::property<NBXMetaDatatype>(entry_of(row, versionClass, for2000 ? "dbo" : "sys")));
    return catalog;
}
datatype_catalog NBXDatabaseSQLServer::datatypeCatalog2005(const opf::meta_object* versionClass) {
    datatype_catalog catalog = datatypeCatalog2000(versionClass, false);
    append_rows(*catalog, catalog_rows::sql_server_2005_added, versionClass);
    return catalog;
}
datatype_catalog NBXDatabaseSQLServer::datatypeCatalog2008(const opf::meta_object* versionClass) {
    datatype_catalog catalog = datatypeCatalog2005(versionClass);
    append_rows(*catalog, catalog_rows::sql_server_2008_added, versionClass);
    return catalog;
}
datatype_catalog NBXDatabaseSQLServer::datatypeCatalogCompact(const opf::meta_object* versionClass) {
    return new_catalog(catalog_rows::sql_server_compact, versionClass);
}

}  // namespace nbx
