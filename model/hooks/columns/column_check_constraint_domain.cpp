// Column check constraints and their templates: editability by kind, the
// rules of the kind and of the RULE flag, the range's default comparisons,
// consistency, completeness and the deletion of inherited constraints.

#include "hooks/columns/column_check_constraint_domain.h"

#include <memory>
#include <vector>

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

bool allows(opf::object* o, std::uint32_t property_id) {
    return NBXColumnCheckConstraintDomain::allowsPropToBeSet(o, property_id);
}

NBXPropertyDependency::rule_table buildRules() {
    NBXPropertyDependency::rule_table table;
    for (const std::uint32_t dependent : {min_value, min_condition, max_value, max_condition, valid_values})
        table.add_rule(check_type, std::make_unique<NBXPropertyDependency::simple_dependency_rule>(dependent, &allows));
    table.add_rule(generate_as_rule, std::make_unique<on_generate_column_check_constraint_as_rule_changed>());
    for (const std::uint32_t dependent : {schema, not_for_replication})
        table.add_rule(generate_as_rule,
                       std::make_unique<NBXPropertyDependency::simple_dependency_rule>(dependent, &allows));
    return table;
}

void appendReason(std::string* reasons, const opf::object* constraint, const char* ending) {
    if (reasons == nullptr) return;
    if (!reasons->empty()) *reasons += '\n';
    *reasons += NBXObject::metaName(constraint) + " " + opf::object_full_path_name(constraint) + ending;
}

// After the rules: a range without comparisons gets ">=" and "<="; a
// refused comparison is reported, not passed over.
bool giveRangeItsConditions(opf::object* o) {
    if (NBXCheckConstraint::type(o) != NBXCheckConstraint::MinMax) return true;
    if (!o->has_property(min_condition) && !o->set_property(min_condition, opf::string_property(">="))) return false;
    return o->has_property(max_condition) || o->set_property(max_condition, opf::string_property("<="));
}

}  // namespace

const NBXPropertyDependency::rule_table& columnCheckConstraintRules() {
    static const NBXPropertyDependency::rule_table table = buildRules();
    return table;
}

bool on_generate_column_check_constraint_as_rule_changed::apply(opf::object* o, std::uint32_t) const {
    if (o->type() != type::column_check_constraint_template || NBXColumnCheckConstraintDomain::generateAsRule(o))
        return true;
    for (opf::object* user : o->referencing_objects()) {
        const auto local = user->get_local_property(column_rule);
        const auto* bound = dynamic_cast<const opf::reference_property*>(local.get());
        // A binding that cannot be undone is reported: the template would
        // stay bound as a RULE it no longer is.
        if (bound != nullptr && bound->value() == o && !user->delete_property(column_rule)) return false;
    }
    return true;
}

bool NBXColumnCheckConstraint::isColumnCheckConstraint(const opf::object* o) {
    return o != nullptr && o->type() == type::column_check_constraint;
}

bool NBXColumnCheckConstraint::userCanDelete(const opf::object* constraint) {
    if (constraint == nullptr) return true;
    const opf::object* first = constraint->inherits_from_at(0);
    if (first == nullptr || first->type() != type::column_check_constraint) return true;
    return !NBXObject::canInheritFrom(constraint->owner(), first);
}

bool NBXColumnCheckConstraint::isInheritedConstraint(const opf::object* constraint) {
    return !userCanDelete(constraint);
}

bool initializeDefaultCheckConstraint(opf::object* template_object) {
    if (template_object == nullptr) return false;
    const bool marked = initializeBuiltinTemplate(template_object);
    return NBXCheckConstraint::setType(template_object, NBXCheckConstraint::Expression) && marked;
}

bool NBXColumnCheckConstraintDomain::isColumnCheckConstraintDomain(const opf::object* o) {
    return o != nullptr &&
           (o->type() == type::column_check_constraint || o->type() == type::column_check_constraint_template);
}

opf::object* NBXColumnCheckConstraintDomain::validValuesList(const opf::object* constraint) {
    return NBXObject::referenceProp(constraint, valid_values);
}

bool NBXColumnCheckConstraintDomain::generateAsRule(const opf::object* constraint) {
    return NBXObject::boolProp(constraint, generate_as_rule, false);
}

bool NBXColumnCheckConstraintDomain::allowsPropToBeSet(const opf::object* constraint, std::uint32_t property_id) {
    if (!NBXCheckConstraint::allowsPropToBeSet(constraint, property_id)) return false;
    switch (property_id) {
    case schema: return generateAsRule(constraint);
    case min_value:
    case min_condition:
    case max_value:
    case max_condition: return NBXCheckConstraint::type(constraint) == NBXCheckConstraint::MinMax;
    case valid_values: return NBXCheckConstraint::type(constraint) == NBXCheckConstraint::ValidValues;
    case not_for_replication: return !generateAsRule(constraint);
    default: return true;
    }
}

bool NBXColumnCheckConstraintDomain::checkComplete(const opf::object* constraint, std::string* reasons) {
    bool complete = NBXCheckConstraint::isComplete(constraint, reasons);
    if (!complete && reasons == nullptr) return false;
    const NBXCheckConstraint::CHECK_CONSTRAINT_TYPE kind = NBXCheckConstraint::type(constraint);
    if (kind == NBXCheckConstraint::MinMax && !constraint->has_property(min_value) &&
        !constraint->has_property(max_value)) {
        appendReason(reasons, constraint, " does not have a min or max value.");
        complete = false;
    }
    if (kind == NBXCheckConstraint::ValidValues && validValuesList(constraint) == nullptr) {
        appendReason(reasons, constraint, " does not have a value for valid values list.");
        complete = false;
    }
    return complete;
}

bool NBXColumnCheckConstraintDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                             const opf::abstract_property*, const opf::shared_value&,
                                                             opf::object*, opf::object*) {
    if (!columnCheckConstraintRules().apply_rules(o, property_id)) return false;
    return property_id == check_type ? giveRangeItsConditions(o) : true;
}

bool NBXColumnCheckConstraintDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                                const opf::shared_value&, opf::object*) {
    return columnCheckConstraintRules().apply_rules(o, property_id);
}

bool NBXColumnCheckConstraintDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                             const opf::shared_value&, bool,
                                                                             opf::object*) {
    return columnCheckConstraintRules().apply_rules(o, property_id);
}

// A range keeps bounds only as a range, a list only as a valid-values constraint.
bool NBXColumnCheckConstraintDomain::ns_validate::do_it(opf::object* o, std::string& report) {
    const NBXCheckConstraint::CHECK_CONSTRAINT_TYPE kind = NBXCheckConstraint::type(o);
    bool consistent = true;
    auto fail = [&](const char* why) {
        consistent = false;
        if (!report.empty()) report += '\n';
        report += why;
    };
    if (kind != NBXCheckConstraint::MinMax)
        for (const std::uint32_t bound : {min_value, min_condition, max_value, max_condition})
            if (o->has_property(bound)) fail("a check constraint that is no range has a bound");
    if (kind != NBXCheckConstraint::ValidValues && o->has_property(valid_values))
        fail("a check constraint that is no valid-values constraint has a list");
    return consistent;
}

}  // namespace nbx::columns
