#pragma once
// Column check constraints (47) and their templates (190): which of their
// properties a kind allows, the rules that clear what the kind or the RULE
// flag no longer allows, the range's default comparisons, their consistency
// and completeness, the deletion of inherited constraints, and a column's
// list of valid values.

#include <string>

#include "hooks/domain_hook.h"
#include "tables/property_dependency.h"

namespace nbx::columns {

class NBXColumnCheckConstraint {
public:
    NBXColumnCheckConstraint() = delete;

    static bool isColumnCheckConstraint(const opf::object* o);
    // False for a constraint that arrived with its column from the column it
    // inherits from (a parent column's constraint).
    static bool userCanDelete(const opf::object* constraint);
    static bool isInheritedConstraint(const opf::object* constraint);
};

// Makes a new check constraint template the built-in default of its type,
// of the expression kind; false when a mark or the kind was refused.
[[nodiscard]] bool initializeDefaultCheckConstraint(opf::object* template_object);

// The rule table of column check constraints and templates.
const NBXPropertyDependency::rule_table& columnCheckConstraintRules();

// A template no longer generated as a stand-alone RULE is unbound from
// every column, column template and type that bound it; a refused unbinding
// refuses the change.
class on_generate_column_check_constraint_as_rule_changed final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
};

// Hooks of Column Check Constraint Template (190).
class NBXColumnCheckConstraintDomain {
public:
    NBXColumnCheckConstraintDomain() = delete;

    static bool isColumnCheckConstraintDomain(const opf::object* o);
    // The object of "Valid Values", or null.
    static opf::object* validValuesList(const opf::object* constraint);
    static bool generateAsRule(const opf::object* constraint);
    static bool allowsPropToBeSet(const opf::object* constraint, std::uint32_t property_id);
    // A range needs a bound, a valid-values constraint its list; the reasons
    // are appended to `reasons` when given.
    static bool checkComplete(const opf::object* constraint, std::string* reasons);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
};

class NBXColumnCheckConstraintDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17581> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXColumnCheckConstraintDomain::ns_post_prop_delete final
    : public domain_hook<opf::post_prop_delete_semantic, 17582> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXColumnCheckConstraintDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<17583> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXColumnCheckConstraintDomain::ns_validate final : public domain_hook<opf::validate_semantic, 17584> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::columns
