#pragma once
// What a merge of compare actions queues while it runs: references that
// cannot be resolved yet, objects still to copy, inherits-from entries still
// to add, matches of objects the merge created, values to apply at the end
// and owners whose children are to be reordered. Every transaction begin of
// either model empties it, except the report of the last merge and the
// record of the id-map entries the running merge made.

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "opf/compare_merge_report.h"

namespace opf {

class abstract_property;
class object;

struct pending_reference {
    object* target = nullptr;
    object* source = nullptr;
    std::uint32_t property_id = 0;
    abstract_property* value = nullptr;
    bool owned = false;  // the entry deletes the value
};

struct effective_value {
    object* o = nullptr;
    std::uint32_t property_id = 0;
    abstract_property* value = nullptr;
    bool owned = false;
};

struct compare_merge_state {
    compare_merge_state();
    ~compare_merge_state();
    compare_merge_state(const compare_merge_state&) = delete;
    compare_merge_state& operator=(const compare_merge_state&) = delete;

    // At most one entry per (target, property id).
    std::vector<pending_reference> pending_references;
    // (object to copy, target owner), no duplicates.
    std::vector<std::pair<object*, object*>> pending_copies;
    // (target object, inherits-from entry of the source side), no duplicates.
    std::vector<std::pair<object*, object*>> pending_inherits_from;
    // Objects created or adopted by inserts and the objects they stand for.
    std::map<object*, object*> uncommitted_left_right;
    std::map<object*, object*> uncommitted_right_left;
    std::vector<effective_value> effective_values;
    // (owner, child meta type), no duplicates.
    std::set<std::pair<object*, std::uint32_t>> reorder;

    // The keys of the three pending lists, so that keeping them free of
    // duplicates costs a lookup, not a walk over the list.
    std::set<std::pair<const object*, std::uint32_t>> pending_reference_keys;
    std::set<std::pair<const object*, const object*>> pending_copy_keys;
    std::set<std::pair<const object*, const object*>> pending_inherits_from_keys;

    // What the last merge (or post-processing) left out; kept until the next
    // one starts.
    merge_report report;

    // The id-map entries the running merge replaced or made, oldest first:
    // (left id, right id) it mapped, and what either id was mapped to before
    // (0: nothing). A merge whose work is rolled back puts them back, so that
    // no id stays mapped to an object that no longer exists.
    struct id_map_change {
        std::uint32_t left_id = 0;
        std::uint32_t right_id = 0;
        std::uint32_t left_was_mapped_to = 0;
        std::uint32_t right_was_mapped_to = 0;
    };
    std::vector<id_map_change> id_map_changes;

    // Counts the clears: a merge step that hands control to a rule or a hook
    // while it walks a list sees from it whether the list was emptied under
    // it (a transaction begun on either model does that).
    std::uint32_t generation = 0;

    // True while execute_actions runs: the action list is one, so a rule may
    // not start another execution of it from inside.
    bool executing = false;

    // Empties every list, deleting the values the entries own. The report
    // and the id-map changes stay.
    void clear();
};

}  // namespace opf
