// Per-kind rules over a model's objects: who may be granted object privileges,
// the built-in Types a version change leaves behind, the Access long types,
// the DB2 storage objects, and the client library a connection needs.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_ids.h"
#include "catalog/object_queries.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "opf/filters.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/sorters.h"

namespace nbx {
namespace {

// Appends the root's Types of these names (ignoring case), each when present.
void append_types(opf::model* m, std::initializer_list<std::string_view> names, std::vector<opf::object*>& out) {
    opf::object* root = m ? m->as_object() : nullptr;
    for (std::string_view name : names)
        if (opf::object* type = opf::child_by_name(root, std::string(name), meta_type::type, true)) out.push_back(type);
}

}  // namespace

bool NBXDatabase::canSetObjPrivsOn(std::uint32_t kind, const opf::object* o) {
    if (o == nullptr || catalog::boolProp(o, catalog_property::built_in, false)) return false;
    const bool typed_family =
        NBXDatabaseOracle::isOracleDatabase(kind) || NBXDatabaseSQLServer::isSQLServerDatabase(kind);
    if (typed_family && o->type() == meta_type::type) return catalog::typeKind(o) == catalog::object_type;
    return true;
}

void NBXDatabase::collectReplacedBuiltinTypes(std::uint32_t oldKind, std::uint32_t newKind,
                                              std::vector<opf::object*>& types, opf::model* m) {
    if (NBXDatabaseSQLServer::isSQLServerDatabase(newKind))
        NBXDatabaseSQLServer::versionOnlyTypes(oldKind, newKind, types, m);
    else if (NBXDatabaseDB2::isDB2Database(newKind))
        NBXDatabaseDB2::versionOnlyTypes(oldKind, newKind, types, m);
}

void NBXDatabaseSQLServer::versionOnlyTypes(std::uint32_t oldKind, std::uint32_t newKind,
                                            std::vector<opf::object*>& types, opf::model* m) {
    if (isSQLServer2008(oldKind) && newKind == meta_type::sql_server_2005)
        append_types(m, {"date", "datetime2", "datetimeoffset", "time"}, types);
}

void NBXDatabaseDB2::versionOnlyTypes(std::uint32_t oldKind, std::uint32_t newKind, std::vector<opf::object*>& types,
                                      opf::model* m) {
    if (is9(oldKind) && !is9(newKind)) append_types(m, {"DECFLOAT", "DB2SECURITYLABEL"}, types);
    if (!is9(oldKind) && is9(newKind)) append_types(m, {"DATALINK"}, types);
}

opf::object* NBXDatabaseAccess::longType(opf::object* type) {
    const std::string_view long_name = longTypeName(catalog::nameOf(type));
    if (long_name.empty()) return type;
    opf::object* root = type->model() ? type->model()->as_object() : nullptr;
    opf::object* counterpart = opf::child_by_name(root, std::string(long_name), meta_type::type, true);
    return counterpart ? counterpart : type;
}

std::vector<opf::object*> NBXDatabaseDB2::storageObjects(const opf::object* owner) {
    std::vector<opf::object*> tablespaces;
    if (owner != nullptr)
        owner->children(tablespaces, opf::obj_filter_type(meta_type::tablespace, false), opf::obj_sort_name());
    return tablespaces;
}

std::string NBXDatabase::clientLibraryName(std::uint32_t kind) {
    // The shared client library each family's connection loads on this platform.
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return "libclntsh.so";
    if (NBXDatabaseMySQL::isMySQLDatabase(kind)) return "libmysqlclient.so";
    if (isDB2Family(kind)) return "libdb2.so";
    if (NBXDatabasePSQL::isPSQLDatabase(kind)) return "libpq.so";
    return {};
}

}  // namespace nbx
