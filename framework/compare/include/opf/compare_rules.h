#pragma once
// The rules of the compare engine. The engine knows objects, meta types,
// values and names only; every domain decision (which objects correspond,
// which values count as equal, what is left out, in which order children are
// walked, how a merge sets values) is asked of a rule that the caller
// registers. The engine keeps a clone of every rule it is given and owns it;
// the caller's own rule may go right after the call.
//
// Each rule is default- and copy-constructible, holds its own data, and is
// deleted through its interface.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "opf/compare_action.h"
#include "opf/object.h"

namespace opf {

class abstract_property;
class compare;
class meta_composition;
class model;
class object;
class object_node;
class property_node;
class sorter;

// True: the two objects correspond.
class object_compare_rule {
public:
    virtual ~object_compare_rule() = default;
    virtual bool do_it(object* left, object* right, compare& engine) = 0;
    virtual object_compare_rule* clone() const = 0;
    // A text that narrows the candidates of an object: when the rule gives a
    // key for a left and for a right object, do_it holds for them only if the
    // keys are equal (equal keys do not make them the same). False: the rule
    // has no key for the object, which is then tried against every candidate.
    // Without keys, a child that has no partner asks the rule about every
    // remaining child of its type, which makes a compare quadratic.
    virtual bool match_key(object* /*o*/, bool /*is_left*/, compare& /*engine*/, std::string& /*key*/) {
        return false;
    }
};

// True: the two values are equal.
class property_compare_rule {
public:
    virtual ~property_compare_rule() = default;
    virtual bool do_it(std::uint32_t property_id, object* left, object* right, const abstract_property* left_value,
                       const abstract_property* right_value, compare& engine) = 0;
    virtual property_compare_rule* clone() const = 0;
};

// The right object matched to the left child, or null.
class object_find_match_rule {
public:
    virtual ~object_find_match_rule() = default;
    virtual object* do_it(object* left_child, compare& engine) = 0;
    virtual object_find_match_rule* clone() const = 0;
};

// The order of a child list; the sorter stays the rule's.
class object_sorter_rule {
public:
    virtual ~object_sorter_rule() = default;
    virtual const sorter* do_it() = 0;
    virtual object_sorter_rule* clone() const = 0;
};

// Fills `out` with the owner's children of the type to compare, in order.
class object_get_children_rule {
public:
    virtual ~object_get_children_rule() = default;
    virtual void do_it(object* owner, std::uint32_t child_type, std::vector<object*>& out, const sorter& order) = 0;
    virtual object_get_children_rule* clone() const = 0;
};

// True: the object takes no part in the compare.
class object_exclude_rule {
public:
    virtual ~object_exclude_rule() = default;
    virtual bool do_it(const object* o) = 0;
    virtual object_exclude_rule* clone() const = 0;
};

// True: the whole child type of the composition is skipped.
class meta_object_exclude_rule {
public:
    virtual ~meta_object_exclude_rule() = default;
    virtual bool do_it(const meta_composition& composition) = 0;
    virtual meta_object_exclude_rule* clone() const = 0;
};

// True: the property of the meta type is left out.
class property_exclude_rule {
public:
    virtual ~property_exclude_rule() = default;
    virtual bool do_it(std::uint32_t meta_type, std::uint32_t property_id) = 0;
    virtual property_exclude_rule* clone() const = 0;
};

// True: the node is not reported (it stays in the tree).
class object_node_filter_rule {
public:
    virtual ~object_node_filter_rule() = default;
    virtual bool do_it(const object_node& node) = 0;
    virtual object_node_filter_rule* clone() const = 0;
};

class property_node_filter_rule {
public:
    virtual ~property_node_filter_rule() = default;
    virtual bool do_it(const property_node& node) = 0;
    virtual property_node_filter_rule* clone() const = 0;
};

// Appends the objects to re-match after the object's match changed; answers
// the vector.
class object_dependency_rule {
public:
    virtual ~object_dependency_rule() = default;
    virtual std::vector<object*>& do_it(std::vector<object*>& out, object* o) = 0;
    virtual object_dependency_rule* clone() const = 0;
};

// Sets a value during a merge in place of the target's own set; false fails
// the merge step. The side flag is true when the source is on the left.
class set_property_rule {
public:
    virtual ~set_property_rule() = default;
    virtual bool do_it(std::uint32_t property_id, object* source, object* target, const abstract_property& value,
                       compare& engine, bool source_is_left) = 0;
    virtual set_property_rule* clone() const = 0;
};

// Runs after a merge set a value; false fails the merge step.
class post_property_set_rule {
public:
    virtual ~post_property_set_rule() = default;
    virtual bool do_it(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                       compare& engine) = 0;
    virtual post_property_set_rule* clone() const = 0;
};

// Told the executed action list after every successful execution.
class executed_actions_rule {
public:
    virtual ~executed_actions_rule() = default;
    virtual void do_it(const std::vector<compare_action>& actions) = 0;
    virtual executed_actions_rule* clone() const = 0;
};

// Told the object an insert produced (null when none) and its source.
class object_inserted_rule {
public:
    virtual ~object_inserted_rule() = default;
    virtual void do_it(object* inserted, object* source) = 0;
    virtual object_inserted_rule* clone() const = 0;
};

// Creates an object in place of the merge's own creation. `do_it` answers
// 0 to 5 (carry on, delete and carry on, use, defer, use as a match, fail);
// `created_object` is the object the rule created or adopted.
class object_create_rule {
public:
    virtual ~object_create_rule() = default;
    virtual std::int32_t do_it(object* target_owner, std::uint32_t source_type, const property_map& values,
                               const std::vector<object*>& inherits_from, bool second_pass,
                               std::uint32_t source_id) = 0;
    virtual object* created_object() const = 0;
    virtual object_create_rule* clone() const = 0;
};

// Orders an owner's children of a type after a merge; each pair holds a
// child and the position of its counterpart. False fails the post-processing.
class child_order_rule {
public:
    virtual ~child_order_rule() = default;
    virtual bool do_it(object* owner, std::uint32_t child_type,
                       const std::vector<std::pair<object*, std::int32_t>>& positions) = 0;
    virtual child_order_rule* clone() const = 0;
};

// True: keep the value pending instead of setting it now.
class deferred_property_rule {
public:
    virtual ~deferred_property_rule() = default;
    virtual bool do_it(object* o, std::uint32_t property_id, const abstract_property* value, bool second_pass) = 0;
    virtual deferred_property_rule* clone() const = 0;
};

// Runs once after a merge's post-processing; false fails it.
class post_process_rule {
public:
    virtual ~post_process_rule() = default;
    virtual bool do_it(model& receiving_model) = 0;
    virtual post_process_rule* clone() const = 0;
};

// Replaces an action by others before execution: `expand` writes the actions
// for the action that `applies` last answered true for.
class action_expansion_rule {
public:
    virtual ~action_expansion_rule() = default;
    virtual bool applies(const compare_action& action) = 0;
    virtual void expand(std::vector<compare_action>& out) = 0;
    virtual action_expansion_rule* clone() const = 0;
};

// Predicates that callers pass to the node queries; true leaves the node out.
class object_node_filter {
public:
    virtual ~object_node_filter() = default;
    virtual bool do_it(const object_node* node) const = 0;
};

class property_node_filter {
public:
    virtual ~property_node_filter() = default;
    virtual bool do_it(const property_node* node) const = 0;
};

// The engine's default object rule: the two Name values, read through each
// object's own property read, exist and are equal byte for byte.
class object_compare_by_name : public object_compare_rule {
public:
    bool do_it(object* left, object* right, compare& engine) override;
    object_compare_rule* clone() const override { return new object_compare_by_name(*this); }
};

// The engine's default value rule. References are equal when their targets
// are the matched pair, unequal when either target is matched elsewhere, and
// else by the targets' names; vectors element by element; strings ignoring
// case; other values by their own equality. A missing value is never equal.
class property_compare_by_value : public property_compare_rule {
public:
    bool do_it(std::uint32_t property_id, object* left, object* right, const abstract_property* left_value,
               const abstract_property* right_value, compare& engine) override;
    property_compare_rule* clone() const override { return new property_compare_by_value(*this); }

private:
    bool same_targets(object* left, object* right, compare& engine);

    object_compare_by_name by_name_;
};

}  // namespace opf
