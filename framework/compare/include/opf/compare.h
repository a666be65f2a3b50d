#pragma once
// The compare engine: compares two object sub-trees (usually the roots of two
// models, the left and the right side), decides which left object corresponds
// to which right object, which properties differ, and keeps that result
// current while either model changes. Everything particular to the domain is
// supplied as rules (opf/compare_rules.h). Engines are made by
// opf::framework::new_compare and handed out as shared pointers.
//
// The engine observes both models: it follows their transactions, undo and
// redo, and keeps a log of model transactions and manual matches with an undo
// and redo of its own. Closing either model clears the engine and tells its
// observers compare_released.

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "opf/compare_action.h"
#include "opf/compare_nodes.h"
#include "opf/compare_rules.h"
#include "opf/double_map.h"
#include "opf/model.h"

namespace opf {

class delta;
class meta_filter;
class model;
class object;
class tran_begin_message;

// Told by the engine when its results changed (re-read the trees) and when it
// cleared itself (drop it).
class compare_observer {
public:
    virtual ~compare_observer() = default;
    virtual void compare_changed() = 0;
    virtual void compare_released() = 0;
};

using compare_id_map = double_map<std::uint32_t>;
// The two-sided node of each matched pair (left object, right object).
using compare_node_map = std::map<std::pair<object*, object*>, object_node*>;

class compare {
public:
    compare() = default;
    compare(const compare&) = delete;
    compare& operator=(const compare&) = delete;

    // Orders children by meta type when results are merged and nodes sorted.
    virtual void set_meta_object_order(const std::vector<std::uint32_t>& types) = 0;

    // Per-key rules: the engine stores a clone under the key, deleting the
    // clone it held there, and answers the stored clone.
    virtual object_compare_rule* set_object_compare_rule(std::uint32_t type, const object_compare_rule& rule) = 0;
    virtual property_compare_rule* set_property_compare_rule(std::uint32_t type, std::uint32_t property_id,
                                                             const property_compare_rule& rule) = 0;
    virtual post_property_set_rule* set_post_property_set_rule(std::uint32_t type, std::uint32_t property_id,
                                                               const post_property_set_rule& rule) = 0;
    virtual object_sorter_rule* set_object_sorter_rule(std::uint32_t child_type, const object_sorter_rule& rule) = 0;
    virtual object_exclude_rule* set_object_exclude_rule(std::uint32_t type, const object_exclude_rule& rule) = 0;
    virtual property_exclude_rule* set_property_exclude_rule(std::uint32_t type, std::uint32_t property_id,
                                                             const property_exclude_rule& rule) = 0;
    virtual object_create_rule* set_object_create_rule(std::uint32_t type, const object_create_rule& rule) = 0;
    virtual child_order_rule* set_child_order_rule(std::uint32_t owner_type, std::uint32_t child_type,
                                                   const child_order_rule& rule) = 0;
    virtual deferred_property_rule* set_deferred_property_rule(std::uint32_t type,
                                                               const deferred_property_rule& rule) = 0;
    virtual void add_effective_value_property(std::uint32_t type, std::uint32_t property_id) = 0;
    virtual void set_post_process_rule(const post_process_rule& rule) = 0;
    virtual object_dependency_rule* set_object_dependency_rule(std::uint32_t type,
                                                               const object_dependency_rule& rule) = 0;
    virtual object_node_filter_rule* set_object_node_filter_rule(std::uint32_t type,
                                                                 const object_node_filter_rule& rule) = 0;
    virtual property_node_filter_rule* set_property_node_filter_rule(std::uint32_t type, std::uint32_t property_id,
                                                                     const property_node_filter_rule& rule) = 0;
    virtual void add_action_expansion_rule(const action_expansion_rule& rule) = 0;
    virtual object_get_children_rule* set_object_get_children_rule(std::uint32_t owner_type, std::uint32_t child_type,
                                                                   const object_get_children_rule& rule) = 0;
    virtual object_find_match_rule* set_object_find_match_rule(std::uint32_t type,
                                                               const object_find_match_rule& rule) = 0;

    // Defaults, asked when no per-key rule applies: each replaces (and
    // deletes) the previous default.
    virtual void set_object_compare_rule(const object_compare_rule& rule) = 0;
    virtual void set_property_compare_rule(const property_compare_rule& rule) = 0;
    virtual void set_object_sorter_rule(const object_sorter_rule& rule) = 0;
    virtual void set_meta_object_exclude_rule(const meta_object_exclude_rule& rule) = 0;
    virtual void set_object_exclude_rule(const object_exclude_rule& rule) = 0;
    virtual void set_property_exclude_rule(const property_exclude_rule& rule) = 0;
    virtual void set_object_node_filter_rule(const object_node_filter_rule& rule) = 0;
    virtual void set_property_node_filter_rule(const property_node_filter_rule& rule) = 0;
    virtual void set_object_get_children_rule(const object_get_children_rule& rule) = 0;
    virtual void set_executed_actions_rule(const executed_actions_rule& rule) = 0;
    virtual void set_object_inserted_rule(const object_inserted_rule& rule) = 0;
    virtual void set_set_property_rule(const set_property_rule& rule) = 0;
    virtual void set_object_find_match_rule(const object_find_match_rule& rule) = 0;
    virtual property_compare_rule* default_property_compare_rule() const = 0;

    virtual object_node* root_node() const = 0;
    // The two-sided node holding exactly that pair; null when none.
    virtual object_node* find_node(const object* left, const object* right) const = 0;
    // Maps the ids of every matched pair that are not mapped to each other yet.
    virtual void rebuild_id_map() = 0;
    // Manual match and unmatch, logged as "Match Objects" and "Un-Match Objects".
    virtual void match_objects(object* left, object* right) = 0;
    virtual void unmatch_objects(object* left, object* right) = 0;
    // The matching test: id map, node map and matched objects first, then the
    // object compare rule.
    virtual bool same_objects(object* left, object* right) = 0;
    // A key that same_objects keeps to: for a keyed left and a keyed right
    // object, same_objects holds only when their keys are equal, except for
    // the node map's own pairs, which a caller looks up apart. False when
    // there is none (the object's rule has no key, or a node map pair holds
    // the left object).
    virtual bool match_key(object* o, bool is_left, std::string& key) = 0;
    // Adds, without duplicates, the objects the object inherits from and the
    // objects its references point to that have no live match on the other
    // side and lie inside the types filter. False only for a null object.
    virtual bool unmatched_references(object* o, bool is_left, std::vector<object*>& inherited_from,
                                      std::vector<object*>& referenced) = 0;
    virtual void add_observer(compare_observer* o) = 0;
    virtual void remove_observer(compare_observer* o) = 0;
    // The nodes the last operation created, changed and deleted.
    virtual std::vector<std::uint32_t> created_node_ids() const = 0;
    virtual std::vector<std::uint32_t> changed_node_ids() const = 0;
    virtual std::vector<std::uint32_t> deleted_node_ids() const = 0;
    // The full compare. Observers are not told; the caller reads the result.
    virtual void compare_trees() = 0;
    virtual object_node* find_node_by_id(std::uint32_t node_id) const = 0;

    // Merge actions.
    virtual bool add_action(const compare_action& action) = 0;
    virtual bool execute_actions(bool post_process_in_callers_transaction) = 0;
    virtual bool run_actions(model* receiving_model) = 0;
    // True when the pair's node, or a node below it, shows a difference.
    virtual bool has_differences(object* a, object* b) = 0;
    virtual void clear_actions() = 0;
    virtual std::vector<compare_action>& actions() = 0;

    // The compare log: model transactions, matches and unmatches.
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual bool can_undo() const = 0;
    virtual bool can_redo() const = 0;
    // (transaction id, name) of the steps undo (redo) would take, next first;
    // at most `count` log entries (0 or less: all).
    virtual void undo_names(transaction_names& out, std::int32_t count) const = 0;
    virtual void redo_names(transaction_names& out, std::int32_t count) const = 0;
    // Undoes that side's transactions back to where they stood when the
    // engine was made; answers the begin message where it stopped.
    virtual tran_begin_message* revert_to_start(bool left_side) = 0;
    // That side's model's summary of the transaction; null when it has none.
    virtual std::shared_ptr<delta> transaction_summary(bool left_side, std::uint32_t transaction_id) = 0;
    virtual const compare_id_map& id_map() const = 0;
    virtual compare_id_map& id_map() = 0;
    virtual const compare_node_map& node_map() const = 0;
    // Take the filter over (null: no restriction on inserts into that side).
    virtual void set_left_insert_filter(meta_filter* f) = 0;
    virtual void set_right_insert_filter(meta_filter* f) = 0;
    // The live object on the other side that corresponds to the object.
    virtual object* counterpart(const object* o, bool is_left) const = 0;
    virtual bool id_map_mode() const = 0;
    virtual void set_id_map_mode(bool on) = 0;
    // Writes the matched pairs, the id map, the uncommitted and the matched
    // objects in both directions.
    virtual void dump_id_maps(std::FILE* file, const std::string& title) const = 0;

    virtual ~compare() = default;

    // Writes an id map with the objects each id names in the two models.
    static void dump_id_map(std::FILE* file, const model* left, const model* right, const std::string& title,
                            const compare_id_map& map);
};

using compare_ptr = std::shared_ptr<compare>;

}  // namespace opf
