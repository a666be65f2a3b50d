#pragma once
// One merge of a compare engine at work on its receiving model: the actions
// (compare_merge_actions.cpp), property transfer (compare_merge_transfer.cpp),
// insert (compare_merge_insert.cpp), pair and inherits-from synchronization
// (compare_merge_sync.cpp) and the post-processing (compare_merge_post.cpp,
// compare_merge_finish.cpp). What it queues lives in the engine's merge
// state, so that post_process can also run on its own after run_actions.
//
// Throughout, `source_is_left` is true when the objects values are taken
// from lie on the left; every reference in a source value is translated to
// its counterpart on the other side.
//
// A hook that refuses a change rolls back the model's innermost open
// transaction itself. A run notes the transaction that was innermost when it
// started; once that one is gone it changes nothing more and fails.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "opf/compare_impl.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace opf {

class meta_object;
class meta_property;

// A value read through an object's own read (local or inherited, hooks
// applied), in place; empty for a null object.
value_ref read_value(const object* o, std::uint32_t property_id);

// Two values are the same: both missing, or of one class and equal.
bool same_merge_value(const abstract_property* a, const abstract_property* b);
bool is_deleted(const object* o);
// The object's meta property in its model's meta model; null when none.
const meta_property* merge_meta_property(const object* o, std::uint32_t property_id);
// Whether the Boolean meta attribute is set on the object's meta property.
bool merge_property_flag(const object* o, std::uint32_t property_id, std::uint32_t attribute_id);

// A value carried to the other side: references aimed at counterparts.
struct translation {
    std::unique_ptr<abstract_property> value;  // null: nothing could be placed
    bool complete = false;
};

class merge_run {
public:
    merge_run(compare_impl& engine, model& receiving);
    merge_run(const merge_run&) = delete;
    merge_run& operator=(const merge_run&) = delete;

    // compare_merge_actions.cpp
    bool run_action(compare_action& action);

    // compare_merge_post.cpp, compare_merge_finish.cpp
    bool post_processing(bool source_is_left);
    bool post_process(bool source_is_left);

    // Whether the transaction the run started in is still the innermost open
    // one (true when none was open).
    bool alive() const;
    // Rolls that transaction back when it is still the innermost open one.
    void roll_back();

private:
    struct insert_result {
        bool ok = true;
        object* inserted = nullptr;
        bool deferred = false;
    };
    static insert_result failed() { return {false, nullptr, false}; }

    // compare_merge_actions.cpp
    bool source_side(const object* source) const;
    bool in_receiving_model(const object* o) const;
    bool insert_action(compare_action& action);

    // compare_merge_transfer.cpp
    bool transfer_property(object* source, object* target, std::uint32_t property_id, bool source_is_left, bool defer,
                           const abstract_property* given);
    bool transfer_reference(object* source, object* target, std::uint32_t property_id, bool source_is_left, bool defer,
                            const abstract_property& value, const meta_property* source_property);
    // The target's property for the source's: the same id when the target's
    // type has it; a user-defined property is found (or made) by name.
    // `out` 0: the value has no place on the target.
    bool target_property(object* source, object* target, std::uint32_t property_id, std::uint32_t& out);
    bool make_user_defined_property(object* target, const std::string& name, std::uint32_t& out);
    // The property compare rule's verdict, the source's value on its side.
    bool equal_by_rule(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                       const abstract_property& source_value, const abstract_property& target_value);
    // The set property rule, else the target's own set.
    bool set_through_rule(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                          const abstract_property& value);
    // ... followed by the post property set rule.
    bool set_and_follow(object* source, object* target, std::uint32_t property_id, bool source_is_left,
                        const abstract_property& value);

    // compare_merge_values.cpp
    translation translate(const abstract_property& value, bool source_is_left, bool skip_unresolved) const;
    // False when an entry for (target, property id) is already pending.
    bool add_pending_reference(object* target, object* source, std::uint32_t property_id,
                               const abstract_property& value);
    void add_pending_copy(object* o, object* owner);
    void add_pending_inherits_from(object* target, object* entry);
    void queue_referenced_copies(const abstract_property& value, const meta_property* source_property,
                                 bool source_is_left);
    void record_uncommitted(object* source, object* made, bool source_is_left);
    // Maps the left object's id to the right object's id (and back),
    // noting what was there before.
    void map_ids(object* source, object* made, bool source_is_left);

    // compare_merge_insert.cpp
    insert_result insert(object* source, object* owner, bool source_is_left, bool second_pass);
    insert_result insert_by_rule(object* source, object* owner, bool source_is_left, bool second_pass,
                                 object*& adopted);
    bool copy_effective_values(object* source, object* made);
    bool copy_marks(object* source, object* made);
    bool copy_inherits_from(object* source, object* made, bool source_is_left);
    bool copy_local_values(object* source, object* made, bool source_is_left, bool second_pass);
    bool copy_children(object* source, object* made, bool source_is_left, bool second_pass);

    // compare_merge_sync.cpp
    bool synchronize_pair(object* source, object* target, bool source_is_left, bool allow_deletes);
    bool synchronize_children(const object_node& node, object* target, bool source_is_left, bool allow_deletes);
    bool synchronize_properties(const object_node& node, object* source, object* target, bool source_is_left);
    bool synchronize_inherits_from(object* source, object* target, bool source_is_left, bool with_removals);

    // compare_merge_post.cpp
    bool resolve_pending_references(bool source_is_left, bool second_pass, bool& progress);
    bool resolve_pending_inherits_from(bool source_is_left, bool& progress);
    bool perform_pending_copies(bool source_is_left, bool second_pass, bool& progress);

    // compare_merge_finish.cpp
    bool delete_what_must_exist(bool source_is_left);
    void report_leftovers(bool source_is_left);
    bool apply_effective_values(bool source_is_left);
    bool apply_child_order_rules(bool source_is_left);

    compare_impl& engine_;
    model& receiving_;
    compare_merge_state& state_;
    compare_rule_tables& rules_;
    std::uint32_t transaction_id_ = 0;  // 0: none was open
};

}  // namespace opf
