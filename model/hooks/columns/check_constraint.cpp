// The hooks of a check constraint: one expression child at most, the
// Condition written into the expression, the rules of its kind, and the
// values read when it holds none.

#include "hooks/columns/check_constraint.h"

#include "hooks/columns/column_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

const NBXPropertyDependency::rule_table& checkConstraintRules() {
    return tables::dependencyRules(tables::table_owner::check_constraint);
}

}  // namespace

bool NBXCheckConstraint::ns_pre_add_child::do_it(opf::object* owner, opf::object* child) {
    if (child == nullptr || child->type() != type::table_based_expression) return true;
    const opf::object* existing = expression(owner);
    return existing == nullptr || existing == child;
}

// A Condition is an expression: the constraint becomes of that kind and the
// text goes into its expression.
bool NBXCheckConstraint::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property* new_value, opf::object*) {
    if (property_id != condition) return true;
    const bool already_expression = o->has_local_property(check_type) && NBXCheckConstraint::type(o) == Expression;
    if (!already_expression && !setType(o, Expression)) return false;
    const auto* text = dynamic_cast<const opf::property<std::string>*>(new_value);
    opf::object* condition_expression = expression(o);
    if (text == nullptr || condition_expression == nullptr) return true;
    if (opf::value_of<std::string>(*condition_expression, sql_ddl) == text->value()) return true;
    return condition_expression->set_property(sql_ddl, opf::string_property(text->value()));
}

bool NBXCheckConstraint::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                 const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                 opf::object*) {
    if (!checkConstraintRules().apply_rules(o, property_id)) return false;
    // The condition text lives only in the expression.
    if (property_id == condition) return o->delete_property(condition);
    return true;
}

bool NBXCheckConstraint::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                    opf::object*) {
    return checkConstraintRules().apply_rules(o, property_id);
}

bool NBXCheckConstraint::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                 const opf::shared_value&, bool, opf::object*) {
    return checkConstraintRules().apply_rules(o, property_id);
}

// Consistency: the kind is stored, an expression child exactly for the
// expression kind, and a Search Condition only on a script.
bool NBXCheckConstraint::ns_validate::do_it(opf::object* o, std::string& report) {
    auto fail = [&report](const char* why) {
        if (!report.empty()) report += '\n';
        report += why;
        return false;
    };
    if (!o->has_property(check_type)) return fail("the check constraint has no kind");
    const CHECK_CONSTRAINT_TYPE kind = NBXCheckConstraint::type(o);
    const bool has_expression = expression(o) != nullptr;
    if (kind != Expression && has_expression) return fail("a check constraint that is no expression has an expression");
    if (kind == Script) return true;
    if (kind == Expression && !has_expression) return fail("an expression check constraint has no expression");
    if (o->has_local_property(search_condition))
        return fail("a check constraint that is no script has a search condition");
    return true;
}

bool NBXCheckConstraint::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != check_type && property_id != enable_query_optimization) return true;
    // What a template derives for itself is not the constraint's value.
    if (opf::defines_property(o, property_id)) return true;
    if (property_id == check_type)
        value = std::make_unique<opf::int_property>(o->type() == type::not_null_constraint ? NotNull : Expression);
    else if (property_id == enable_query_optimization)
        value = std::make_unique<opf::bool_property>(true);
    return true;
}

}  // namespace nbx::columns
