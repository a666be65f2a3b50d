#include "hooks/columns/column_domain_rules.h"
#include "hooks/database_objects/type_user.h"

#include <memory>

#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_nullability.h"
#include "hooks/columns/column_property_ids.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns {
namespace {

namespace type = meta_type;
using NBXPropertyDependency::simple_dependency_rule;
using NBXPropertyDependency::simple_singleton_dependency_rule;

using namespace column_property;

bool domainRulesAllow(opf::object* o, std::uint32_t property_id) {
    return NBXColumnDomain::allowsPropToBeSet(o, property_id);
}

std::unique_ptr<NBXPropertyDependency::rule> simple(std::uint32_t dependent) {
    return std::make_unique<simple_dependency_rule>(dependent, &domainRulesAllow);
}

std::unique_ptr<NBXPropertyDependency::rule> defaultGoesUnless(std::uint32_t dependent) {
    return std::make_unique<simple_singleton_dependency_rule>(dependent, &domainRulesAllow, nullptr,
                                                              type::default_type);
}

bool domainRulesFlag(const opf::object* o, std::uint32_t property_id) {
    return NBXObject::boolProp(o, property_id, false);
}

bool deleteDefaultObject(opf::object* o) {
    opf::object* default_object = o->child_at(type::default_type, 0);
    return default_object == nullptr || opf::framework::instance().delete_object(default_object);
}

NBXPropertyDependency::rule_table buildDomainRules() {
    NBXPropertyDependency::rule_table table;
    for (const std::uint32_t dependent :
         {is_unsigned, binary, zerofill, enum_values, character_set, collation, auto_increment, is_rowguidcol,
          uses_filestream, content, collection, column_rule}) {
        table.add_rule(datatype, simple(dependent));
    }
    table.add_rule(datatype, defaultGoesUnless(column_default));
    for (const std::uint32_t dependent : {collate, is_computed, compress_system_default, implicitly_hidden,
                                          row_change_timestamp, as_security_label, field_proc}) {
        table.add_rule(datatype, simple(dependent));
    }

    table.add_rule(datatype_length, simple(uses_filestream));
    table.add_rule(datatype_length, simple(column_rule));
    table.add_rule(datatype_length, defaultGoesUnless(column_default));
    table.add_rule(datatype_length, simple(as_security_label));

    for (const std::uint32_t dependent : {identity_seed, identity_increment, not_for_replication})
        table.add_rule(auto_increment, simple(dependent));
    table.add_rule(auto_increment, defaultGoesUnless(computed_default_value));
    table.add_rule(auto_increment, std::make_unique<delete_default_when_auto_increment_rule>());
    table.add_rule(auto_increment, simple(increment_by_default));
    table.add_rule(auto_increment, std::make_unique<auto_set_identity_to_not_null>());
    for (const std::uint32_t dependent : {generated_by_default, identity_min_value, identity_max_value,
                                          cycle_identity_values, order_identity_values, cache_identity_values})
        table.add_rule(auto_increment, simple(dependent));

    table.add_rule(increment_by_default, simple(increment_on_null));

    table.add_rule(is_computed, std::make_unique<check_computed_column_expression_rule>());
    for (const std::uint32_t dependent : {is_persisted, auto_increment, is_rowguidcol, uses_filestream})
        table.add_rule(is_computed, simple(dependent));

    for (const std::uint32_t trigger : {is_sparse, is_column_set}) {
        table.add_rule(trigger, simple(not_null));
        table.add_rule(trigger, std::make_unique<auto_turn_off_not_null>());
    }

    table.add_rule(row_change_timestamp, std::make_unique<db2_row_change_timestamp_rule>());
    table.add_rule(row_change_timestamp, simple(implicitly_hidden));
    table.add_rule(row_change_timestamp, simple(generated_by_default));
    return table;
}

}  // namespace

namespace {
// Built when the library loads, not on first use: every mark of a column
// asks for the table, and a guarded local static cost each of those a check
// of its guard. Only hooks ask for it, and no hook runs while libraries load.
const NBXPropertyDependency::rule_table domain_rules = buildDomainRules();
}  // namespace

const NBXPropertyDependency::rule_table& columnDomainRules() { return domain_rules; }

bool check_computed_column_expression_rule::apply(opf::object* o, std::uint32_t) const {
    opf::object* expression = NBXColumnDomain::computedColumnExpression(o);
    if (NBXColumnDomain::isComputedColumn(o)) {
        return expression != nullptr ||
               opf::framework::instance().create_object(type::computed_column_expression, o) != nullptr;
    }
    if (expression == nullptr || expression->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(expression);
}

bool auto_set_identity_to_not_null::apply(opf::object* o, std::uint32_t) const {
    if (!NBXDatabase::isDB2Family(NBXPropertyDependency::runDatabaseKind(o, &NBXObject::databaseType)) ||
        !domainRulesFlag(o, auto_increment))
        return true;
    return NBXBaseColumnDomain::setNotNull(o, true);
}

bool auto_turn_off_not_null::apply(opf::object* o, std::uint32_t) const {
    if (NBXObject::allowsPropToBeSet(o, not_null)) return true;
    return NBXBaseColumnDomain::setNotNull(o, false);
}

bool db2_row_change_timestamp_rule::apply(opf::object* o, std::uint32_t) const {
    const bool timestamp = domainRulesFlag(o, row_change_timestamp);
    // Auto Increment only follows; the timestamp itself is what changed.
    if (!timestamp) NBXPropertyDependency::liftingMark(o, auto_increment);
    (void)opf::allow_property(o, auto_increment, !timestamp, true);
    if (!timestamp) return true;
    // A column that already is a TIMESTAMP keeps its type. Until the
    // datatype-user services exist here, the datatype is set directly.
    opf::object* timestamp_type = datatype_lookup::modelTypeNamed(o, "TIMESTAMP");
    if (timestamp_type != nullptr &&
        !datatype_lookup::builtin_datatype(o).nameIs(datatype_lookup::known_name::timestamp) &&
        !o->set_property(datatype, opf::reference_property(timestamp_type)))
        return false;
    if (!NBXBaseColumnDomain::setNotNull(o, true)) return false;
    return deleteDefaultObject(o);
}

bool delete_default_when_auto_increment_rule::apply(opf::object* o, std::uint32_t trigger) const {
    if (trigger != auto_increment || !domainRulesFlag(o, auto_increment)) return true;
    return deleteDefaultObject(o);
}

}  // namespace nbx::columns
