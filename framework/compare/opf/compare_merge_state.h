#pragma once
// What a merge of compare actions queues while it runs: references that
// cannot be resolved yet, objects still to copy, inherits-from entries still
// to add, matches of objects the merge created, values to apply at the end
// and owners whose children are to be reordered. Every transaction begin of
// either model empties it.

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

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

    // Empties every list, deleting the values the entries own.
    void clear();
};

}  // namespace opf
