// The hooks of column templates, and so of columns: the rule table after
// every change, the MySQL display width of unsigned integers, computed
// columns and their expression child, security labels, column sets, the
// default shown through the column, and the values read when none is held.

#include "hooks/columns/column_domain.h"
#include "hooks/database_objects/type_user.h"

#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_domain_defaults.h"
#include "hooks/columns/column_domain_rules.h"
#include "hooks/columns/column_nullability.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/views/sql_expression.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/shaping_read_hooks.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

constexpr std::int32_t mysql_int_width = 11;
constexpr std::int32_t mysql_unsigned_int_width = 10;
constexpr std::int32_t identity_cache_size = 20;

bool flagOf(const opf::abstract_property* value) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(value);
    return flag != nullptr && flag->value();
}

bool isDirectSet(const opf::object* o, const opf::object* originator) { return originator == o; }

// Once per run of rules while one lasts (the reads of a column's settings
// mostly come from the rules' decisions).
std::uint32_t modelKind(const opf::object* o) {
    return NBXPropertyDependency::runDatabaseKind(o, &NBXObject::databaseType);
}

opf::object* modelRoot(const opf::object* o) { return o->model() != nullptr ? o->model()->as_object() : nullptr; }

bool deleteExpressionChild(opf::object* o) {
    opf::object* expression = NBXColumnDomain::computedColumnExpression(o);
    if (expression == nullptr || expression->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(expression);
}

// MySQL shows INT with a width of 11, or 10 when unsigned.
bool afterUnsignedSet(opf::object* o, bool now_unsigned) {
    if (!NBXDatabaseMySQL::isMySQLDatabase(modelKind(o))) return true;
    const std::int32_t precision = NBXObject::longProp(o, datatype_precision);
    if (now_unsigned && precision == mysql_int_width)
        return o->set_property(datatype_precision, opf::long_property(mysql_unsigned_int_width));
    if (!now_unsigned && precision == mysql_unsigned_int_width)
        return o->set_property(datatype_precision, opf::long_property(mysql_int_width));
    return true;
}

bool afterComputedValueSet(opf::object* o, const opf::abstract_property* value) {
    if (!NBXColumnDomain::isComputedColumn(o) && !o->set_property(is_computed, opf::bool_property(true))) return false;
    opf::object* expression = NBXColumnDomain::computedColumnExpression(o);
    const auto* text = dynamic_cast<const opf::string_property*>(value);
    // A text the expression reported itself is already there.
    if (expression == nullptr || text == nullptr || views::NBXSQLExpression::sqlDDL(expression) == text->value())
        return true;
    return expression->set_property(sql_ddl, opf::string_property(text->value()));
}

bool afterColumnSetSet(opf::object* o, bool now_column_set) {
    if (!now_column_set) return true;
    opf::object* xml = datatype_lookup::modelTypeNamed(o, "xml");
    return xml == nullptr || o->set_property(datatype, opf::reference_property(xml));
}

// The identity and product options that readOptionDefault answers for.
bool hasOptionDefault(std::uint32_t property_id) {
    switch (property_id) {
    case auto_increment:
    case increment_by_default:
    case content:
    case identity_increment:
    case identity_seed:
    case not_for_replication:
    case binary:
    case collate:
    case row_change_timestamp:
    case implicitly_hidden:
    case generated_by_default:
    case cycle_identity_values:
    case order_identity_values:
    case cache_identity_values: return true;
    default: return false;
    }
}

// The values of identity and product options that a column holds no value of.
void readOptionDefault(const opf::object* o, std::uint32_t property_id,
                       std::unique_ptr<opf::abstract_property>& value) {
    // The database kind is asked only where it decides: the flags read here
    // most (auto increment and the identity options) do without it.
    switch (property_id) {
    case auto_increment:
    case increment_by_default: value = std::make_unique<opf::bool_property>(false); return;
    case content: value = std::make_unique<opf::bool_property>(true); return;
    case identity_increment:
    case identity_seed: value = std::make_unique<opf::long_property>(1); return;
    case not_for_replication:
        if (NBXDatabaseSQLServer::isSQLServerDatabase(modelKind(o)))
            value = std::make_unique<opf::bool_property>(false);
        return;
    case binary:
        if (NBXDatabaseMySQL::isMySQLDatabase(modelKind(o)) &&
            datatype_lookup::builtin_datatype(o).nameIsOneOf(
                {datatype_lookup::known_name::binary, datatype_lookup::known_name::varbinary}))
            value = std::make_unique<opf::bool_property>(true);
        return;
    case collate: {
        if (!NBXDatabaseSQLServer::isSQLServerDatabase(modelKind(o)) || !NBXColumnDomain::isCollatable(o)) return;
        const std::string collation = NBXObject::stringProp(modelRoot(o), default_collation);
        if (!collation.empty()) value = std::make_unique<opf::string_property>(collation);
        return;
    }
    case row_change_timestamp:
    case implicitly_hidden:
    case generated_by_default:
    case cycle_identity_values:
    case order_identity_values:
        if (NBXColumnDomain::allowsPropToBeSet(o, property_id)) value = std::make_unique<opf::bool_property>(false);
        return;
    case cache_identity_values:
        if (NBXColumnDomain::allowsPropToBeSet(o, property_id))
            value = std::make_unique<opf::long_property>(identity_cache_size);
        return;
    default: return;
    }
}

}  // namespace

opf::object* NBXColumnDomain::computedColumnExpression(const opf::object* o) {
    return o != nullptr ? o->child_at(type::computed_column_expression, 0) : nullptr;
}

std::string NBXColumnDomain::virtualComputedValue(const opf::object* o) {
    return NBXObject::stringProp(o, computed_value);
}

bool NBXColumnDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                              const opf::abstract_property* new_value, const opf::shared_value&,
                                              opf::object*, opf::object*) {
    if (!columnDomainRules().apply_rules(o, property_id)) return false;
    switch (property_id) {
    case is_unsigned: return afterUnsignedSet(o, flagOf(new_value));
    case computed_value: return afterComputedValueSet(o, new_value);
    case as_security_label:
        // NOT NULL follows the label; the column's own rules decide whether it takes it.
        if (NBXObject::boolProp(o, as_security_label, false)) (void)NBXBaseColumnDomain::setNotNull(o, true);
        return true;
    case is_column_set: return afterColumnSetSet(o, flagOf(new_value));
    default: return column_defaults::afterSet(o, property_id, new_value);
    }
}

bool NBXColumnDomain::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                             const opf::abstract_property* new_value, opf::object* originator) {
    // A refresh reports a value already decided; only what the user writes is redirected.
    if (!isDirectSet(o, originator)) return true;
    return column_defaults::beforeSet(o, property_id, new_value);
}

bool NBXColumnDomain::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    if (property_id == computed_value) return o->has_local_property(computed_value) || deleteExpressionChild(o);
    return column_defaults::beforeDelete(o, property_id);
}

bool NBXColumnDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                 opf::object*) {
    if (!columnDomainRules().apply_rules(o, property_id)) return false;
    return property_id == computed_value ? deleteExpressionChild(o) : true;
}

bool NBXColumnDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                              const opf::shared_value&, bool mark, opf::object*) {
    return columnDomainRules().apply_rules_after_mark(o, property_id, mark);
}

bool NBXColumnDomain::ns_pre_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    return columnDomainRules().check_rules(o, parent);
}

bool NBXColumnDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return columnDomainRules().check_rules(o, new_parent);
}

// The hook's reads give defaults from the model's database and the datatype
// and ask nothing else: a mark of a property it reads need not read the value
// before for its sake.
[[maybe_unused]] const bool column_domain_reads_only_shape =
    (opf::declare_shaping_read_hook(NBXColumnDomain::ns_post_prop_get_semantic::semantic_id), true);

// The other properties read as they are found; telling the framework so
// spares every such read a copy of its value and this hook's work.
bool NBXColumnDomain::ns_post_prop_get_semantic::reads(std::uint32_t property_id, bool) const {
    return property_id == computed_value || column_defaults::reads(property_id) || hasOptionDefault(property_id);
}

bool NBXColumnDomain::ns_post_prop_get_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                       std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == computed_value) {
        if (const opf::object* expression = computedColumnExpression(o))
            value = std::make_unique<opf::string_property>(views::NBXSQLExpression::sqlDDL(expression));
        return true;
    }
    if (column_defaults::read(o, property_id, value)) return true;
    // Only a value stored here or in a template counts; a template's own
    // derived value does not.
    if (value != nullptr && opf::defines_property(o, property_id)) return true;
    std::unique_ptr<opf::abstract_property> derived;
    readOptionDefault(o, property_id, derived);
    if (derived != nullptr) value = std::move(derived);
    return true;
}

}  // namespace nbx::columns
