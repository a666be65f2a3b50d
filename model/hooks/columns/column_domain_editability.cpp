// Which properties of a column or column template may carry a value, for
// the model's database and the column's datatype.

#include <optional>
#include <string>

#include "catalog/object_queries.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/string_utils.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns {
namespace {

namespace type = meta_type;
using datatype_lookup::builtin_datatype;
using datatype_lookup::known_name;

using namespace column_property;
constexpr std::int32_t object_type_kind = 2;
constexpr std::uint32_t ctree = 337;

bool readFlag(const opf::object* o, std::uint32_t property_id) { return NBXObject::boolProp(o, property_id, false); }

// A read through the column's templates and read hooks; the rules ask the
// same few flags for every property they decide, so a run keeps them until
// the next change.
bool flag(const opf::object* o, std::uint32_t property_id) {
    return NBXPropertyDependency::runFlag(o, property_id, &readFlag);
}

bool columnSetOrSparse(const opf::object* o) { return flag(o, is_column_set) || flag(o, is_sparse); }

bool isTableOrMViewColumn(const opf::object* o) { return o->type() == type::column || o->type() == type::mview_column; }

// The two families the decisions ask most about, of the kind asked last: a
// decision asks two or three such questions of the model's kind, each a
// search of the catalog's fixed table of kinds, and the rules decide a few
// dozen properties of a column in a row. A plain thread-local word, read at
// a fixed offset from the thread pointer (initial-exec), as the rules' memo
// reaches its state.
struct kind_families {
    std::uint32_t kind = 0;
    bool known = false;
    bool sql_server = false;
    bool db2_luw = false;
};
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local kind_families last_kind_families;

const kind_families& familiesOf(std::uint32_t kind) {
    kind_families& last = last_kind_families;
    if (!last.known || last.kind != kind)
        last = {kind, true, NBXDatabaseSQLServer::isSQLServerDatabase(kind), NBXDatabaseDB2::isDB2Database(kind)};
    return last;
}

bool isSQLServer(std::uint32_t kind) { return familiesOf(kind).sql_server; }
bool isSQLServer2008OrLater(std::uint32_t kind) {
    return kind == 170 || kind == 276 || kind == 306 || (kind >= 348 && kind <= 351);
}
bool isDB2LUW(std::uint32_t kind) { return familiesOf(kind).db2_luw; }
bool isDB2zOS(std::uint32_t kind) { return kind >= 228 && kind <= 230; }
bool isDB2(std::uint32_t kind) { return isDB2LUW(kind) || isDB2zOS(kind); }

bool lengthIsMax(const opf::object* o) { return NBXObject::longlongProp(o, datatype_length) == -1; }

bool isRefType(const builtin_datatype& builtin) { return builtin.nameIs(known_name::ref); }

// Until the catalog answers it: the MySQL text types.
bool isMySQLTextType(const builtin_datatype& builtin) {
    return builtin.nameIsOneOf({known_name::char_type, known_name::varchar, known_name::tinytext, known_name::text,
                                known_name::mediumtext, known_name::longtext, known_name::enum_type, known_name::set});
}

bool identityPossible(const opf::object* o, std::uint32_t kind, const builtin_datatype& builtin) {
    if (NBXColumnDomain::isComputedColumn(o)) return false;
    if (isDB2(kind) && flag(o, row_change_timestamp)) return false;
    if (columnSetOrSparse(o)) return false;
    if (builtin.isIntegral()) return true;
    if (kind == ctree) return false;
    return builtin.nameIsOneOf({known_name::numeric, known_name::decimal}) &&
           NBXObject::longProp(o, datatype_scale) == 0;
}

bool collatable(const opf::object* o, const builtin_datatype& builtin) {
    if (NBXColumnDomain::isComputedColumn(o) || columnSetOrSparse(o)) return false;
    return builtin.nameIsOneOf({known_name::char_type, known_name::varchar, known_name::text, known_name::nchar,
                                known_name::nvarchar, known_name::ntext, known_name::sysname});
}

bool boundDefaultPossible(const opf::object* o) {
    if (NBXColumnDomain::isComputedColumn(o) || columnSetOrSparse(o)) return false;
    return database_objects::NBXTypeUser::sqlServerAllowsDefault(o);
}

bool autoIncrementAllowed(const opf::object* o, std::uint32_t kind, const builtin_datatype& builtin) {
    if (NBXDatabaseOracle::isOracleDatabase(kind))
        return builtin.nameIsOneOf({known_name::number, known_name::integer, known_name::long_type});
    if (columnSetOrSparse(o)) return false;
    if (isTableOrMViewColumn(o) && !o->has_local_property(auto_increment)) {
        const opf::object* first = o->inherits_from_at(0);
        if (first != nullptr && (first->type() == type::column || first->type() == type::view_column ||
                                 first->type() == type::mview_column))
            return false;
    }
    if (NBXDatabase::supportsComputedColumns(kind) && NBXColumnDomain::isComputedColumn(o)) return false;
    if (isSQLServer(kind) || isDB2(kind) || kind == ctree) return identityPossible(o, kind, builtin);
    return builtin.isIntegral();
}

bool computedDefaultAllowed(const opf::object* o, std::uint32_t kind, const builtin_datatype& builtin) {
    if (flag(o, auto_increment) || columnSetOrSparse(o) || NBXColumnDomain::isComputedColumn(o)) return false;
    if (isDB2(kind)) return !flag(o, row_change_timestamp);
    if (isSQLServer(kind)) return boundDefaultPossible(o) && !builtin.nameIs(known_name::timestamp);
    return true;
}

}  // namespace

bool NBXColumnDomain::isColumnDomain(const opf::object* o) {
    return o != nullptr &&
           (o->type() == type::column || o->type() == type::column_template || o->type() == type::mview_column);
}

bool NBXColumnDomain::isAutoIncrement(const opf::object* o) { return flag(o, auto_increment); }
bool NBXColumnDomain::isComputedColumn(const opf::object* o) { return flag(o, is_computed); }
bool NBXColumnDomain::isRowChangeTimestamp(const opf::object* o) { return flag(o, row_change_timestamp); }

bool NBXColumnDomain::isComputedColumn(const std::vector<opf::object*>& objects) {
    if (objects.empty()) return false;
    for (const opf::object* o : objects)
        if (!isComputedColumn(o)) return false;
    return true;
}

bool NBXColumnDomain::canBeIdentity(const opf::object* o) {
    return identityPossible(o, NBXObject::databaseType(o), builtin_datatype(o));
}

bool NBXColumnDomain::isCollatable(const opf::object* o) { return collatable(o, builtin_datatype(o)); }

bool NBXColumnDomain::canHaveBoundDefault(const opf::object* o) { return boundDefaultPossible(o); }

bool NBXColumnDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (!isColumnDomain(o)) return false;
    if (database_objects::NBXTypeUser::decides(property_id) &&
        !database_objects::NBXTypeUser::allowsPropToBeSet(o, property_id))
        return false;
    // The rules ask about a column a few dozen times whenever its datatype or
    // a flag changes, and most questions need neither the model's database
    // kind (a read of the model's database) nor the built-in datatype (a walk
    // through the datatype's aliases): each is looked up on its first use,
    // once, and while rules run, once for the run. Where the kind and a
    // flag (a read through the column's templates) both decide, the kind is
    // asked first.
    std::optional<std::uint32_t> known_kind;
    const auto kind = [&] {
        if (!known_kind) known_kind = NBXPropertyDependency::runDatabaseKind(o, &NBXObject::databaseType);
        return *known_kind;
    };
    const builtin_datatype builtin(o);
    switch (property_id) {
    case not_null:
        if (!isTableOrMViewColumn(o) || !isSQLServer(kind())) return true;
        if (columnSetOrSparse(o)) return false;
        return !isComputedColumn(o) || flag(o, is_persisted);
    case column_rule:
        return isSQLServer(kind()) && !isComputedColumn(o) && !columnSetOrSparse(o) &&
               database_objects::NBXTypeUser::sqlServerAllowsRule(o);
    case auto_increment: return autoIncrementAllowed(o, kind(), builtin);
    case is_unsigned:
    case zerofill: return builtin.isNumeric();
    case binary: return isMySQLTextType(builtin);
    case enum_values: return requiresValidValues(o);
    case character_set:
    case collation: return builtin.isCharacter();
    case identity_increment:
    case not_for_replication:
    case identity_seed:
        return (isSQLServer(kind()) || isDB2(kind()) || kind() == ctree) && !columnSetOrSparse(o) &&
               flag(o, auto_increment);
    case is_rowguidcol:
        return isSQLServer(kind()) && !columnSetOrSparse(o) && !isComputedColumn(o) &&
               builtin.nameIs(known_name::uniqueidentifier);
    case is_computed:
        if (isDB2LUW(kind()) && flag(o, row_change_timestamp)) return false;
        return !columnSetOrSparse(o) && !isRefType(builtin) && !flag(o, auto_increment) && !builtin.isLob();
    case collate: return isSQLServer(kind()) && collatable(o, builtin);
    case is_persisted: return isComputedColumn(o);
    case uses_filestream:
        return isSQLServer2008OrLater(kind()) && !isComputedColumn(o) && builtin.nameIs(known_name::varbinary) &&
               lengthIsMax(o);
    case computed_default_value: return computedDefaultAllowed(o, kind(), builtin);
    case column_default: return !isSQLServer(kind()) || boundDefaultPossible(o);
    case row_change_timestamp: return isDB2(kind()) && builtin.isTimestamp() && !isComputedColumn(o);
    case implicitly_hidden:
        if (isDB2zOS(kind())) return builtin.nameIs(known_name::rowid);
        if (isDB2LUW(kind())) return flag(o, row_change_timestamp);
        return true;
    case inline_length: {
        if (!isDB2LUW(kind())) return false;
        const opf::object* type_object = catalog::datatypeOf(o);
        return type_object == nullptr || catalog::typeKind(type_object) == object_type_kind;
    }
    case generated_by_default: return isDB2(kind()) && (flag(o, auto_increment) || flag(o, row_change_timestamp));
    case compress_system_default: {
        return isDB2LUW(kind()) && builtin.type() != nullptr && catalog::typeKind(builtin.type()) != object_type_kind &&
               !builtin.nameIsOneOf({known_name::date, known_name::time, known_name::timestamp, known_name::xml});
    }
    case secured_with: {
        const opf::object* owner = o->owner();
        const bool table_domain = owner != nullptr && (owner->type() == 6 || owner->type() == 75 ||
                                                       owner->type() == 117 || owner->type() == 245);
        return isDB2LUW(kind()) && table_domain && owner->has_property(security_policy);
    }
    case field_proc:
        return builtin.nameIsOneOf(
            {known_name::char_type, known_name::varchar, known_name::graphic, known_name::vargraphic});
    case as_security_label:
        return builtin.nameIs(known_name::char_type) && NBXObject::longlongProp(o, datatype_length) == 8;
    case content:
    case collection:
        return (kind() == 169 || kind() == 170 || kind() == 276 || kind() == 306 || kind() == 348) &&
               builtin.nameIs(known_name::xml);
    case increment_by_default: return flag(o, auto_increment);
    case increment_on_null: return flag(o, increment_by_default);
    default:
        if (property_id >= identity_min_value && property_id <= order_identity_values)
            return isDB2(kind()) && flag(o, auto_increment);
        return true;
    }
}

}  // namespace nbx::columns
