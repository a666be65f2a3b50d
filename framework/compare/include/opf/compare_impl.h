#pragma once
// The compare engine's implementation. Besides the compare interface it
// offers what the main program calls on the implementation (reset, summary
// processing, re-matching, lookups by object id) and the services the nodes
// of the result tree ask of their engine while they compare and re-match.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "opf/compare.h"
#include "opf/compare_merge_state.h"
#include "opf/compare_rule_tables.h"
#include "opf/meta_filter.h"
#include "opf/meta_types_filter.h"
#include "opf/observer.h"

namespace opf {

class compare_log;
struct compare_log_entry;
class compare_node_index;
class meta_composition;
class meta_object;
class meta_property;
class object_node_impl;
class sorter;

// Objects whose dependents were re-matched during one operation.
using rematch_visited = std::vector<object*>;

// Pairs of (left object id, right object id) that a caller knows to
// correspond, such as the id maps a model keeps of the model it was derived
// from. An id may be paired with several.
using known_pairs = std::multimap<std::uint32_t, std::uint32_t>;

class compare_impl final : public compare, public observer, public std::enable_shared_from_this<compare_impl> {
public:
    // Observes the models of both roots; `types` (may be null) restricts the
    // compare to some meta types and properties.
    compare_impl(object* left_root, object* right_root, const meta_types_filter* types);
    ~compare_impl() override;

    // --- the compare interface -------------------------------------------
    void set_meta_object_order(const std::vector<std::uint32_t>& types) override;
    object_compare_rule* set_object_compare_rule(std::uint32_t type, const object_compare_rule& rule) override;
    property_compare_rule* set_property_compare_rule(std::uint32_t type, std::uint32_t property_id,
                                                     const property_compare_rule& rule) override;
    post_property_set_rule* set_post_property_set_rule(std::uint32_t type, std::uint32_t property_id,
                                                       const post_property_set_rule& rule) override;
    object_sorter_rule* set_object_sorter_rule(std::uint32_t child_type, const object_sorter_rule& rule) override;
    object_exclude_rule* set_object_exclude_rule(std::uint32_t type, const object_exclude_rule& rule) override;
    property_exclude_rule* set_property_exclude_rule(std::uint32_t type, std::uint32_t property_id,
                                                     const property_exclude_rule& rule) override;
    object_create_rule* set_object_create_rule(std::uint32_t type, const object_create_rule& rule) override;
    child_order_rule* set_child_order_rule(std::uint32_t owner_type, std::uint32_t child_type,
                                           const child_order_rule& rule) override;
    deferred_property_rule* set_deferred_property_rule(std::uint32_t type, const deferred_property_rule& rule) override;
    void add_effective_value_property(std::uint32_t type, std::uint32_t property_id) override;
    void set_post_process_rule(const post_process_rule& rule) override;
    object_dependency_rule* set_object_dependency_rule(std::uint32_t type, const object_dependency_rule& rule) override;
    object_node_filter_rule* set_object_node_filter_rule(std::uint32_t type,
                                                         const object_node_filter_rule& rule) override;
    property_node_filter_rule* set_property_node_filter_rule(std::uint32_t type, std::uint32_t property_id,
                                                             const property_node_filter_rule& rule) override;
    void add_action_expansion_rule(const action_expansion_rule& rule) override;
    object_get_children_rule* set_object_get_children_rule(std::uint32_t owner_type, std::uint32_t child_type,
                                                           const object_get_children_rule& rule) override;
    object_find_match_rule* set_object_find_match_rule(std::uint32_t type, const object_find_match_rule& rule) override;
    void set_object_compare_rule(const object_compare_rule& rule) override;
    void set_property_compare_rule(const property_compare_rule& rule) override;
    void set_object_sorter_rule(const object_sorter_rule& rule) override;
    void set_meta_object_exclude_rule(const meta_object_exclude_rule& rule) override;
    void set_object_exclude_rule(const object_exclude_rule& rule) override;
    void set_property_exclude_rule(const property_exclude_rule& rule) override;
    void set_object_node_filter_rule(const object_node_filter_rule& rule) override;
    void set_property_node_filter_rule(const property_node_filter_rule& rule) override;
    void set_object_get_children_rule(const object_get_children_rule& rule) override;
    void set_executed_actions_rule(const executed_actions_rule& rule) override;
    void set_object_inserted_rule(const object_inserted_rule& rule) override;
    void set_set_property_rule(const set_property_rule& rule) override;
    void set_object_find_match_rule(const object_find_match_rule& rule) override;
    property_compare_rule* default_property_compare_rule() const override;

    object_node* root_node() const override;
    object_node* find_node(const object* left, const object* right) const override;
    void rebuild_id_map() override;
    void match_objects(object* left, object* right) override;
    void unmatch_objects(object* left, object* right) override;
    bool same_objects(object* left, object* right) override;
    bool match_key(object* o, bool is_left, std::string& key) override;
    bool unmatched_references(object* o, bool is_left, std::vector<object*>& inherited_from,
                              std::vector<object*>& referenced) override;
    void add_observer(compare_observer* o) override;
    void remove_observer(compare_observer* o) override;
    std::vector<std::uint32_t> created_node_ids() const override;
    std::vector<std::uint32_t> changed_node_ids() const override;
    std::vector<std::uint32_t> deleted_node_ids() const override;
    void compare_trees() override;
    object_node* find_node_by_id(std::uint32_t node_id) const override;
    bool add_action(const compare_action& action) override;
    bool execute_actions(bool post_process_in_callers_transaction) override;
    bool run_actions(model* receiving_model) override;
    bool has_differences(object* a, object* b) override;
    void clear_actions() override { actions_.clear(); }
    std::vector<compare_action>& actions() override { return actions_; }
    void undo() override;
    void redo() override;
    bool can_undo() const override;
    bool can_redo() const override;
    void undo_names(transaction_names& out, std::int32_t count) const override;
    void redo_names(transaction_names& out, std::int32_t count) const override;
    tran_begin_message* revert_to_start(bool left_side) override;
    std::shared_ptr<delta> transaction_summary(bool left_side, std::uint32_t transaction_id) override;
    const compare_id_map& id_map() const override { return id_map_; }
    compare_id_map& id_map() override { return id_map_; }
    const compare_node_map& node_map() const override { return node_map_; }
    void set_left_insert_filter(meta_filter* f) override { left_insert_filter_.reset(f); }
    void set_right_insert_filter(meta_filter* f) override { right_insert_filter_.reset(f); }
    object* counterpart(const object* o, bool is_left) const override;
    bool id_map_mode() const override { return id_map_mode_; }
    void set_id_map_mode(bool on) override { id_map_mode_ = on; }
    void dump_id_maps(std::FILE* file, const std::string& title) const override;

    // --- the implementation's own operations ------------------------------
    meta_object_exclude_rule* set_meta_object_exclude_rule(std::uint32_t type, const meta_object_exclude_rule& rule);
    // The matching test without the node map and the matched objects.
    bool same_objects_by_id_or_rule(object* left, object* right);
    // Takes the filter over; it excludes compositions and properties.
    void set_meta_filter(meta_filter* f) { meta_filter_.reset(f); }
    // The filter set_meta_filter gave; null when none.
    const meta_filter* compared_meta_filter() const { return meta_filter_.get(); }
    // Borrows the caller's pairs (null: none): two objects they pair are the
    // same for the matching tests, before any object compare rule is asked,
    // unless either is already matched to another object. Unlike the
    // engine's own id map they never keep an object from matching others.
    // The map must outlive the engine or be replaced first.
    void set_known_pairs(const known_pairs* pairs) { known_pairs_ = pairs; }
    const known_pairs* known_pairs_map() const { return known_pairs_; }
    // Whether the known pairs hold (left id, right id).
    bool known_pair(const object* left, const object* right) const;
    // The live objects of the right model the known pairs give the left object.
    void known_partners(const object* left, std::vector<object*>& out) const;

    // Forgets the state of one operation: the node-id lists and the merge
    // state. Rules, matches, the id map, the trees and the log stay.
    void reset();
    // Brings the trees up to date after one transaction on one side.
    void process_transaction_summary(const delta* summary, bool left_side, bool undoing);
    // Re-examines one object after it changed. Nodes that it takes out of the
    // tree are listed in `visited_nodes`; the engine frees them itself once
    // the operation is over, so callers must not use them afterwards.
    bool redo_object_matching(object* o, bool left_side, rematch_visited& visited_objects,
                              std::vector<object_node*>& visited_nodes);
    // Opens a transaction of that name; true when it opened.
    bool begin_transaction(model* m, const std::string& name);
    // The post-processing of a merge (see compare_merge.cpp).
    bool post_process(bool left_side, model* m);
    bool post_processing(bool left_side, model* m);
    model* left_model() const;
    model* right_model() const;
    // The first node, depth first from the root, whose object on that side
    // has the id; null when none.
    object_node* find_node_by_object_id(std::uint32_t object_id, bool left_side) const;
    // Takes the node holding the object on that side out of the tree.
    bool remove_node_of_object(std::uint32_t object_id, bool left_side);
    const meta_types_filter& types_filter() const { return types_filter_; }
    // Whether the object lies outside the types filter.
    bool outside_types_filter(const object* o) const;
    compare_merge_state& merge_state() { return merge_; }
    // What the last execute_actions (or post_processing) could not carry
    // over: objects deleted for a reference they must have, values and
    // inherits-from entries left unresolved, objects not copied.
    const merge_report& last_merge_report() const { return merge_.report; }
    const std::vector<std::uint32_t>& meta_object_order() const { return meta_object_order_; }
    compare_rule_tables& rules() { return rules_; }
    meta_filter* left_insert_filter() const { return left_insert_filter_.get(); }
    meta_filter* right_insert_filter() const { return right_insert_filter_.get(); }
    std::uint32_t node_counter() const { return node_counter_; }
    void set_node_counter(std::uint32_t value) { node_counter_ = value; }
    // The id of each side's last transaction when the engine was made.
    std::uint32_t start_transaction_id(bool left_side) const {
        return left_side ? left_start_transaction_ : right_start_transaction_;
    }

    // --- the model observer ------------------------------------------------
    bool notify(subject& sender, const message& msg) override;

    // --- services for the nodes of the result tree --------------------------
    std::uint32_t take_node_id();
    void node_created(object_node_impl* node);
    // Takes a node (detached from its parent) and its sub-tree out of every
    // table; the node is freed once the current operation is over.
    void retire(object_node_impl* node);
    void register_pair(object_node_impl* node);
    // Also forgets the objects' index entries of the node.
    void forget_objects(object_node_impl* node);
    const meta_types_filter::filter_item* root_filter_item() const { return &types_filter_.top_item(); }
    object_node_filter_rule* object_node_rule(std::uint32_t type) const;
    property_node_filter_rule* property_node_rule(std::uint32_t type, std::uint32_t property_id) const;
    property_compare_rule* property_rule(std::uint32_t type, std::uint32_t property_id) const;
    object_compare_rule* object_rule(std::uint32_t type) const;
    // Whether the object exclude rule leaves the object out.
    bool object_excluded(const object* o) const;
    // Whether a composition is left out: its attributes or the meta filter.
    bool composition_excluded(const meta_composition& composition) const;
    // ... or the meta object exclude rule for its child type.
    bool child_type_skipped(const meta_composition& composition) const;
    bool property_excluded(const meta_object& owner, const meta_property& property) const;
    // The meta properties of the type to compare, by name ignoring case.
    void compared_properties(const meta_object& meta, std::vector<meta_property*>& out);
    // The same without a copy while a full compare runs (the list stays
    // until it ends); otherwise made in `scratch`.
    const std::vector<meta_property*>& properties_to_compare(const meta_object& meta,
                                                             std::vector<meta_property*>& scratch);
    // For each of `properties` (the left type's compared properties), 1 when
    // the right meta type (may be null) has it. Kept per pair of types while
    // a full compare runs (the list must then be the one
    // properties_to_compare gave); otherwise made in `scratch`.
    const std::vector<char>& right_has_properties(const meta_object& left_meta, const meta_object* right_meta,
                                                  const std::vector<meta_property*>& properties,
                                                  std::vector<char>& scratch);
    // The owner's children of the type, in the order and selection of the
    // sorter and get-children rules, without the excluded ones.
    void children_to_compare(object* owner, std::uint32_t child_type, std::vector<object*>& out);
    // The sorter for a child type's children: the rule's, or `fallback`.
    const sorter& child_sorter(std::uint32_t child_type, const sorter& fallback) const;
    // The find-match rules' answer for a left child (default rule first).
    object* find_match(object* left_child);
    object* live_partner(const object* o, bool is_left) const;
    void record_created(std::uint32_t node_id);
    void record_changed(std::uint32_t node_id);
    // Moves the id from the changed to the deleted list.
    void record_deleted(std::uint32_t node_id);
    // Re-matches what references, inherits from or depends on the object.
    void rematch_dependents(object* o, bool left_side, rematch_visited& visited,
                            std::vector<object_node*>& visited_nodes);
    void rematch_dependents(object* o, bool left_side);
    // Every node holding the object on that side, in the tree or not yet.
    void candidate_nodes(const object* o, bool left_side, std::vector<object_node_impl*>& out) const;
    // The attached node holding the object on that side, or null.
    object_node_impl* node_of(const object* o, bool left_side) const;
    // Removes the node holding the object on that side, if any.
    bool remove_node_of(const object* o, bool left_side);
    bool in_compare() const { return compare_depth_ > 0; }
    // The owner's children of the type with that name, in child order. The
    // index behind it is built once per owner and type while an operation
    // runs (operations do not change the models) and dropped at its end.
    std::vector<object*> children_named(object* owner, std::uint32_t type, const std::string& name);
    // The objects the node map pairs with the object on the other side.
    void node_map_partners(const object* o, bool is_left, std::vector<object*>& out) const;

    // Marks one operation of the engine for its lifetime (compare_operation.h).
    class operation_scope;

private:
    friend class operation_scope;

    void clear();
    void attach_to_models();
    void detach_from_models();
    void notify_changed();
    void notify_released();
    void unregister_pair(object_node_impl* node);
    void flush_retired();
    void match_recording_ids(object* left, object* right, bool record_ids);
    void unmatch_with_log(object* left, object* right, bool log_it);
    void undo_log_entry(const compare_log_entry& entry);
    void redo_log_entry(const compare_log_entry& entry);
    void log_names(transaction_names& out, std::int32_t count, bool for_undo) const;
    // What a summary names, by object id: deleted objects with the owner
    // they had, modified and created objects.
    struct summary_ids {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> deleted;
        std::vector<std::uint32_t> modified;
        std::vector<std::uint32_t> created;
        static summary_ids of(const delta& summary);
    };

    void on_transaction_begin(model& m, std::uint32_t transaction_id);
    void on_transaction_end(model& m, std::uint32_t transaction_id);
    void on_discard(model& m, std::uint32_t transaction_id);
    void keep_summary(model& m);
    void process_for_sides(model& m, const summary_ids& summary, bool undoing);
    void process_summary_ids(const summary_ids& summary, bool left_side, bool undoing);
    void delete_summary_node(std::uint32_t object_id, bool left_side);
    void add_node_for(object* o, bool left_side);
    bool attached(const object_node_impl* node) const;
    object_node_impl* find_by_walk(std::uint32_t object_id, bool left_side) const;

    std::vector<compare_action> actions_;
    object* left_root_ = nullptr;
    object* right_root_ = nullptr;
    model* left_model_ = nullptr;
    model* right_model_ = nullptr;
    object_node_impl* root_ = nullptr;  // owned
    // The pairs by both objects; each side's object to its partner is kept
    // in the node index.
    compare_node_map node_map_;
    compare_id_map id_map_;
    meta_types_filter types_filter_;
    std::uint32_t node_counter_ = 0;
    std::unique_ptr<compare_log> log_;
    // What the transaction being undone (or discarded) changed, kept from
    // its begin to its end.
    std::optional<summary_ids> kept_summary_;
    std::uint32_t left_start_transaction_ = 0;
    std::uint32_t right_start_transaction_ = 0;
    std::vector<compare_observer*> observers_;
    // Nodes by id and by object id per side; each side's live partners;
    // created, changed, deleted ids.
    std::unique_ptr<compare_node_index> index_;
    std::vector<std::uint32_t> meta_object_order_;
    compare_rule_tables rules_;
    compare_merge_state merge_;
    std::unique_ptr<meta_filter> left_insert_filter_;
    std::unique_ptr<meta_filter> right_insert_filter_;
    bool id_map_mode_ = false;
    std::unique_ptr<meta_filter> meta_filter_;
    const known_pairs* known_pairs_ = nullptr;  // borrowed

    // Nodes taken out of the tree during the current operation: freed when
    // the outermost operation ends, so that no walk meets a freed node.
    std::vector<object_node_impl*> retired_;
    int operation_depth_ = 0;
    std::map<std::pair<const object*, std::uint32_t>, std::unordered_map<std::string, std::vector<object*>>>
        names_by_owner_;
    int compare_depth_ = 0;
    // The sorted, filtered meta properties per meta type while a full
    // compare runs.
    std::map<const meta_object*, std::vector<meta_property*>> property_cache_;
    // Which of those the right meta type has, per pair of meta types.
    std::map<std::pair<const meta_object*, const meta_object*>, std::vector<char>> right_has_cache_;
    // True while the engine itself undoes or redoes a model transaction of
    // its log, so that the log does not also follow it as an outside step.
    bool stepping_log_ = false;
    // The id of the transaction a model is replaying, per model.
    std::map<const model*, std::uint32_t> replayed_transaction_;
};

}  // namespace opf
