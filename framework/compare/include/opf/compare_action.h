#pragma once
// One merge action of a compare: what the user decided to carry from one side
// to the other. The caller fills the list with compare::add_action; the
// engine executes it and fills in the ids of inserted and deleted objects.

#include <cstdint>

namespace opf {

class abstract_property;
class object;

namespace compare_action_kind {
inline constexpr std::int32_t set_value = 1;              // the target's property := value (from the source's side)
inline constexpr std::int32_t delete_value = 2;           // delete the target's local value
inline constexpr std::int32_t copy_value = 3;             // the target's property := the source's current value
inline constexpr std::int32_t insert = 4;                 // copy the source (with its sub-tree) under the target
inline constexpr std::int32_t remove = 5;                 // delete the target when the flag is set
inline constexpr std::int32_t synchronize = 6;            // make the target like the source
inline constexpr std::int32_t set_value_again = 7;        // as set_value
inline constexpr std::int32_t sync_inherits_from = 8;     // the target's inherits-from list := the source's
inline constexpr std::int32_t cancel_inherits_from = 9;   // drop `other` from the target's inherits-from list
inline constexpr std::int32_t insert_inherits_from = 10;  // insert `insert_object` before `other`
inline constexpr std::int32_t move = 11;                  // move the target under `other`
inline constexpr std::int32_t reorder = 12;               // move the target's child `other` to `position`
}  // namespace compare_action_kind

struct compare_action {
    std::int32_t kind = 0;
    object* source = nullptr;
    // Two words that the engine does not read.
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;
    object* target = nullptr;
    object* other = nullptr;
    object* insert_object = nullptr;
    std::uint32_t property_id = 0;
    bool flag = false;
    std::uint32_t new_id = 0;                  // filled by an insert
    std::uint32_t deleted_id = 0;              // filled by a delete
    const abstract_property* value = nullptr;  // not owned
    std::int32_t position = 0;
};

}  // namespace opf
