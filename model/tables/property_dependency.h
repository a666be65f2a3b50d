#pragma once
// Property-dependency rules: a property that only makes sense while another
// property of the same object has a certain value is re-decided when that
// other property, its trigger, changes. A type that has such dependencies
// owns one rule table; its post-change hooks run the rules of the changed
// property, and its hooks that guard a change of template ask every rule.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace opf {
class object;
}

namespace nbx::NBXPropertyDependency {

class rule {
public:
    rule() = default;
    rule(const rule&) = delete;
    rule& operator=(const rule&) = delete;
    virtual ~rule() = default;

    // After the trigger changed on the object (set, deleted, or marked or
    // unmarked not inheritable); false refuses the change.
    virtual bool apply(opf::object* o, std::uint32_t trigger) const = 0;
    // Before the object is given another template; false refuses.
    virtual bool check(opf::object* o, std::uint32_t trigger, opf::object* new_template) const;

    // What the rule's check can act on: nothing (it allows every template
    // and changes nothing), only the object's not-inheritable mark of its
    // dependent (it does nothing for an object without marks), or anything.
    // A new column takes its first template without a mark, and every rule
    // of its tables was asked each time.
    enum class check_reach { nothing, marked_dependent, anything };
    virtual check_reach check_acts_on() const { return check_reach::anything; }
};

// Rules by trigger property id; the rules of one trigger keep the order in
// which they were added. The table owns its rules.
class rule_table {
public:
    rule_table() = default;
    rule_table(rule_table&&) = default;
    rule_table& operator=(rule_table&&) = default;

    void add_rule(std::uint32_t trigger, std::unique_ptr<rule> r);

    // Runs the rules of the changed property in order and answers false at
    // the first that refuses. An object being deleted runs none. Most
    // changes are of a property without rules (a column's hooks ask three
    // tables on every mark): those are answered here, in the caller, without
    // a call.
    bool apply_rules(opf::object* o, std::uint32_t changed_property) const {
        return has_no_rules(changed_property) || run_rules(o, changed_property);
    }
    // The rules after the changed property's not-inheritable mark was set
    // (mark true) or lifted. A lift that takes back the mark whose rules ran
    // last, announced by liftingMark while nothing else had changed since,
    // that changes nothing else and leaves the property reading as it did,
    // runs none: the rules would decide from the state they left, and run
    // again on the state they left they leave it as it was. A column taking
    // its template has Auto Increment marked by the datatype's rules and the
    // mark lifted again by the column's template-only rule, each time. A lift
    // nobody announced runs the rules.
    bool apply_rules_after_mark(opf::object* o, std::uint32_t changed_property, bool mark) const;
    // Asks every rule, in ascending trigger order, whether the object may
    // take the new template; false at the first refusal. A rule whose check
    // can act on nothing the object has is not asked. The rules' decisions
    // share one run's memo (rule_run_memo.h).
    bool check_rules(opf::object* o, opf::object* new_template) const;

    // The rules of one trigger, in the order they run.
    std::vector<const rule*> rules_of(std::uint32_t trigger) const;
    // The triggers that have rules, ascending, each once.
    std::vector<std::uint32_t> triggers() const;
    std::size_t size() const { return rules_.size(); }
    // Every rule with its trigger, in the order check_rules asks them.
    template <class Visit>
    void for_each_rule(Visit&& visit) const {
        for (std::size_t i = 0; i < rules_.size(); ++i) visit(triggers_[i], *rules_[i]);
    }

private:
    // The rules in ascending trigger order, those of one trigger in the
    // order added.
    std::vector<std::uint32_t> triggers_;
    std::vector<std::unique_ptr<rule>> rules_;
    // Where each trigger's rules start in rules_, by trigger id: the rules of
    // trigger t are those from first_rule_[t] up to first_rule_[t + 1]. Every
    // change of an object of the owning type asks for its trigger's rules,
    // and most triggers have none: the index answers with two loads, where a
    // search over the triggers took a dozen steps. Made again by every
    // add_rule (tables are built once); a trigger past the indexed range
    // (property ids run to a few thousand) is searched.
    std::vector<std::uint32_t> first_rule_;
    // The rules check_rules asks, by place in rules_ and in their order: of
    // an object with a not-inheritable mark, and of one without.
    std::vector<std::uint32_t> checked_if_marked_;
    std::vector<std::uint32_t> checked_if_unmarked_;
    static constexpr std::uint32_t indexed_triggers = 1u << 16;
    void index_triggers();
    // The range of the trigger's rules in rules_.
    std::pair<std::size_t, std::size_t> range_of(std::uint32_t trigger) const {
        if (trigger + std::size_t{1} < first_rule_.size()) return {first_rule_[trigger], first_rule_[trigger + 1]};
        return trigger < indexed_triggers ? std::pair<std::size_t, std::size_t>{0, 0} : searched_range_of(trigger);
    }
    std::pair<std::size_t, std::size_t> searched_range_of(std::uint32_t trigger) const;
    // Whether the index says the trigger has no rules (one past it is
    // searched).
    bool has_no_rules(std::uint32_t trigger) const {
        if (trigger + std::size_t{1} < first_rule_.size()) return first_rule_[trigger] == first_rule_[trigger + 1];
        return trigger < indexed_triggers;
    }
    bool run_rules(opf::object* o, std::uint32_t changed_property) const;
};

// Called by a rule just before it lifts the object's mark of the property:
// when that mark's run of rules (apply_rules_after_mark) is the last change
// the model saw, the property's value as the run left it is kept for the
// lift to compare. Kept here rather than at the end of every such run: a
// column taking its template has three of its marks run rules, and only one
// of them is ever lifted.
void liftingMark(opf::object* o, std::uint32_t property_id);

// A condition on an object and one of its properties: whether the property
// may have a value, or whether a rule applies to the object at all.
using decision_function = bool (*)(opf::object* o, std::uint32_t property_id);

// The dependent property is allowed on the object exactly while the decision
// function says it may have a value; the condition, when given, limits the
// rule to the objects for which it holds.
class simple_dependency_rule final : public rule {
public:
    simple_dependency_rule(std::uint32_t dependent, decision_function decide, decision_function condition = nullptr)
        : dependent_(dependent), decide_(decide), condition_(condition) {}
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    bool check(opf::object* o, std::uint32_t trigger, opf::object* new_template) const override;
    check_reach check_acts_on() const override { return check_reach::marked_dependent; }

    std::uint32_t dependent() const { return dependent_; }
    decision_function decide() const { return decide_; }
    decision_function condition() const { return condition_; }

private:
    std::uint32_t dependent_;
    decision_function decide_;
    decision_function condition_;
};

// The dependent property must hold the required Boolean: an object without
// a value is given it; a local value that differs refuses the change.
class bool_prop_must_have_value_rule final : public rule {
public:
    bool_prop_must_have_value_rule(std::uint32_t dependent, bool required, decision_function condition = nullptr)
        : dependent_(dependent), required_(required), condition_(condition) {}
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    bool check(opf::object* o, std::uint32_t trigger, opf::object* new_template) const override;
    check_reach check_acts_on() const override { return check_reach::marked_dependent; }

private:
    std::uint32_t dependent_;
    bool required_;
    decision_function condition_;
};

// The object's local value of the dependent property goes whenever the trigger changes.
class delete_when_change_dependency_rule final : public rule {
public:
    explicit delete_when_change_dependency_rule(std::uint32_t dependent) : dependent_(dependent) {}
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }

private:
    std::uint32_t dependent_;
};

// The dependent property is allowed exactly while the object has no local
// value of the trigger.
class mutually_exclusive_dependency_rule final : public rule {
public:
    explicit mutually_exclusive_dependency_rule(std::uint32_t dependent) : dependent_(dependent) {}
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }

    std::uint32_t dependent() const { return dependent_; }

private:
    std::uint32_t dependent_;
};

// While the decision function does not allow the dependent property, the
// object's first child of the given type goes.
class simple_singleton_dependency_rule final : public rule {
public:
    simple_singleton_dependency_rule(std::uint32_t dependent, decision_function decide, decision_function condition,
                                     std::uint32_t child_type)
        : dependent_(dependent), decide_(decide), condition_(condition), child_type_(child_type) {}
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }

private:
    std::uint32_t dependent_;
    decision_function decide_;
    decision_function condition_;
    std::uint32_t child_type_;
};

// The dependent property is allowed unless the object holds the trigger
// locally with the value true.
class mutually_exclusive_bool_dependency_rule final : public rule {
public:
    explicit mutually_exclusive_bool_dependency_rule(std::uint32_t dependent) : dependent_(dependent) {}
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }

    std::uint32_t dependent() const { return dependent_; }

private:
    std::uint32_t dependent_;
};

// The trigger property itself may be inherited only from the object's
// template.
class prop_inheritable_from_domain_only final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    bool check(opf::object* o, std::uint32_t trigger, opf::object* new_template) const override;
};

}  // namespace nbx::NBXPropertyDependency
