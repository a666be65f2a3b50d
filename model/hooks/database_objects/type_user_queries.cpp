// What datatype users are asked about their datatype: its class through alias
// Types, its built-in type, the Types they may take, and the SQL Server rules
// of bound rules and defaults.

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/column.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/database_families.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/filters.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"
#include "tables/rule_run_memo.h"

namespace nbx::database_objects {

namespace {

constexpr std::uint32_t type_user = 102;
constexpr std::uint32_t type_user_queries_type_implementor = 104;
constexpr std::uint32_t type_user_queries_sql_server_azure = 276;

// The object's datatype with alias Types followed.
const opf::object* resolvedDatatype(const opf::object* o) {
    return o != nullptr ? NBXType::resolveAliases(catalog::datatypeOf(o)) : nullptr;
}

bool resolvedRepresents(const opf::object* o, std::initializer_list<std::int32_t> kinds) {
    const std::optional<NBXMetaDatatype> entry = catalog::metaDatatypeOf(resolvedDatatype(o));
    if (!entry) return false;
    return std::any_of(kinds.begin(), kinds.end(), [&](std::int32_t kind) {
        return entry->represents(static_cast<OPF_ABSTRACT_META_DATATYPE>(kind));
    });
}

template <class Test>
bool commonAnswer(const std::vector<opf::object*>& users, bool* differ, Test test) {
    if (differ != nullptr) *differ = false;
    if (users.empty()) return false;
    const bool first = test(users.front());
    for (const opf::object* user : users) {
        if (test(user) == first) continue;
        if (differ != nullptr) *differ = true;
        break;
    }
    return first;
}

bool nameIsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return opf::equals_no_case(name, n); });
}

bool lengthIsMax(const opf::object* o) { return NBXTypeUserProperties::datatypeLength(o) == -1; }

// The SQL Server built-in types a bound rule or default is asked about.
enum class sql_server_binding { any, none, unless_max_length_varbinary, unless_max_length_character };

// What the built-in type's name allows to be bound to its users: the names
// are told apart by their length first, as a column's rules ask it of every
// column, mostly of a name that is none of them.
sql_server_binding sqlServerBindingOf(const std::string& name) {
    const auto is = [&](const char* n) { return opf::equals_no_case(name, n); };
    switch (name.size()) {
    case 3: return is("xml") ? sql_server_binding::none : sql_server_binding::any;
    case 4: return is("text") ? sql_server_binding::none : sql_server_binding::any;
    case 5: return is("ntext") || is("image") ? sql_server_binding::none : sql_server_binding::any;
    case 7: return is("varchar") ? sql_server_binding::unless_max_length_character : sql_server_binding::any;
    case 8: return is("nvarchar") ? sql_server_binding::unless_max_length_character : sql_server_binding::any;
    case 9:
        if (is("timestamp")) return sql_server_binding::none;
        return is("varbinary") ? sql_server_binding::unless_max_length_varbinary : sql_server_binding::any;
    default: return sql_server_binding::any;
    }
}

// The binding the user's built-in type allows; none without a built-in type.
sql_server_binding sqlServerBindingOf(const opf::object* o) {
    const opf::object* builtin = NBXTypeUser::builtinType(o);
    if (builtin == nullptr) return sql_server_binding::none;
    std::string own;
    return sqlServerBindingOf(NBXTypeUser::builtinNameOf(builtin, own));
}

}  // namespace

bool NBXTypeUser::isTypeUser(const opf::object* o) { return catalog::isKindOf(o, type_user); }

bool NBXTypeUser::isLob(const opf::object* o) {
    const std::optional<NBXMetaDatatype> entry = catalog::metaDatatypeOf(resolvedDatatype(o));
    return entry && entry->isLob();
}

bool NBXTypeUser::isVarray(const opf::object* o) {
    const opf::object* type = resolvedDatatype(o);
    return type != nullptr && NBXType::typeType(type) == NBXType::Varray;
}

bool NBXTypeUser::isIntegralType(const opf::object* o) { return NBXType::isIntegralType(resolvedDatatype(o)); }
bool NBXTypeUser::isNumericType(const opf::object* o) { return NBXType::isNumericType(resolvedDatatype(o)); }
bool NBXTypeUser::isTimestampType(const opf::object* o) { return NBXType::isTimestampType(resolvedDatatype(o)); }
bool NBXTypeUser::isCharacterType(const opf::object* o) { return NBXType::isCharacterType(resolvedDatatype(o)); }
bool NBXTypeUser::isDateTimeType(const opf::object* o) { return resolvedRepresents(o, {7, 8, 9}); }

bool NBXTypeUser::isMySQLTextType(const opf::object* o) {
    const opf::object* type = resolvedDatatype(o);
    return type != nullptr && NBXDatabaseMySQL::typeIsText(catalog::nameOf(type));
}

bool NBXTypeUser::isNumericType(const std::vector<opf::object*>& users, bool* differ) {
    return commonAnswer(users, differ, [](const opf::object* u) { return isNumericType(u); });
}

bool NBXTypeUser::isCharacterType(const std::vector<opf::object*>& users, bool* differ) {
    return commonAnswer(users, differ, [](const opf::object* u) { return isCharacterType(u); });
}

bool NBXTypeUser::isMySQLTextType(const std::vector<opf::object*>& users, bool* differ) {
    return commonAnswer(users, differ, [](const opf::object* u) { return isMySQLTextType(u); });
}

bool NBXTypeUser::mustHaveObjectTypeType(const opf::object* o) {
    if (o == nullptr || !tables::NBXTableOrViewDomain::isTableOrViewDomain(o->type())) return false;
    return o->model() != nullptr && o->owner() == o->model()->as_object() &&
           tables::NBXTableOrViewDomain::isObjectType(o);
}

opf::object* NBXTypeUser::builtinType(const opf::object* o) {
    // While rules run, the datatype is read once until the next change and
    // the walk through its aliases is made once for the run.
    if (o == nullptr) return nullptr;
    return NBXPropertyDependency::runBuiltinTypeOf(o, &catalog::datatypeOf, &NBXType::resolveBuiltinType);
}

std::string NBXTypeUser::builtinTypeName(const opf::object* o) { return catalog::nameOf(builtinType(o)); }

const std::string& NBXTypeUser::builtinNameOf(const opf::object* builtin, std::string& own) {
    if (NBXPropertyDependency::builtin_type_facts* facts = NBXPropertyDependency::runBuiltinTypeFacts(builtin))
        return facts->name(&catalog::nameOf);
    own = catalog::nameOf(builtin);
    return own;
}

const std::optional<NBXMetaDatatype>& NBXTypeUser::builtinEntryOf(const opf::object* builtin,
                                                                  std::optional<NBXMetaDatatype>& own) {
    if (NBXPropertyDependency::builtin_type_facts* facts = NBXPropertyDependency::runBuiltinTypeFacts(builtin))
        return facts->entry(&catalog::metaDatatypeOf);
    own = catalog::metaDatatypeOf(builtin);
    return own;
}

opf::object* NBXTypeUser::validValuesList(const opf::object* o) {
    return NBXObject::referenceProp(o, type_prop::valid_values);
}

bool NBXTypeUser::canBePartitionKeyColumn(const opf::object* o) {
    // An alias answers as its base does; a circle of aliases has no answer.
    std::vector<const opf::object*> seen;
    while (o != nullptr) {
        if (isLob(o)) return false;
        const opf::object* type = catalog::datatypeOf(o);
        if (type == nullptr) return false;
        if (NBXType::typeType(type) != NBXType::Alias) break;
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) return false;
        seen.push_back(type);
        o = type;
    }
    if (o == nullptr) return false;
    const opf::object* type = catalog::datatypeOf(o);
    if (NBXType::typeType(type) != NBXType::Scaler) return false;
    const std::uint32_t kind = NBXObject::databaseType(o);
    if (NBXDatabaseOracle::isOracleDatabase(kind) && nameIsOneOf(catalog::nameOf(type), {"ROWID", "LONG"}))
        return false;
    return !(NBXDatabaseDB2::isDB2Database(kind) && columns::NBXColumn::isColumn(o) &&
             NBXObject::boolProp(o, type_prop::row_change_timestamp, false));
}

void NBXTypeUser::fillContainerWithTypes(std::vector<opf::object*>& types, const opf::object* o, const opf::model* m) {
    if (m == nullptr) return;
    const bool objects_only =
        o != nullptr && catalog::isKindOf(o, type_user_queries_type_implementor) && mustHaveObjectTypeType(o);
    std::vector<opf::object*> candidates;
    const_cast<opf::model*>(m)->as_object()->children(candidates, opf::obj_filter_type(meta_type::type, false),
                                                      opf::obj_sort_name_no_case());
    for (opf::object* type : candidates) {
        if (NBXType::internalType(type)) continue;
        if (objects_only && NBXType::typeType(type) != NBXType::Object) continue;
        types.push_back(type);
    }
}

bool NBXTypeUser::sqlServerAllowsRule(const opf::object* o) {
    if (o == nullptr ||
        NBXPropertyDependency::runDatabaseKind(o, &NBXObject::databaseType) == type_user_queries_sql_server_azure)
        return false;
    switch (sqlServerBindingOf(o)) {
    case sql_server_binding::none: return false;
    case sql_server_binding::unless_max_length_varbinary:
    case sql_server_binding::unless_max_length_character: return !lengthIsMax(o);
    default: return true;
    }
}

bool NBXTypeUser::sqlServerAllowsDefault(const opf::object* o) {
    switch (sqlServerBindingOf(o)) {
    case sql_server_binding::none: return false;
    case sql_server_binding::unless_max_length_varbinary: return !lengthIsMax(o);
    default: return true;
    }
}

}  // namespace nbx::database_objects
