#include "opf/compare_rule_tables.h"

#include "opf/compare_merge_state.h"
#include "opf/property.h"

namespace opf {

void compare_rule_tables::clear() {
    object_compare.clear();
    property_compare.clear();
    post_property_set.clear();
    object_sorter.clear();
    object_exclude.clear();
    meta_object_exclude.clear();
    property_exclude.clear();
    object_create.clear();
    child_order.clear();
    deferred_property.clear();
    effective_value_properties.clear();
    post_process.clear();
    object_dependency.clear();
    object_node_filter.clear();
    property_node_filter.clear();
    action_expansion.clear();
    get_children.clear();
    find_match.clear();
    executed_actions.clear();
    object_inserted.clear();
    set_property.clear();
}

compare_merge_state::compare_merge_state() {
    pending_references.reserve(100);
    pending_copies.reserve(100);
    pending_inherits_from.reserve(100);
}

compare_merge_state::~compare_merge_state() { clear(); }

void compare_merge_state::clear() {
    for (pending_reference& entry : pending_references)
        if (entry.owned) delete entry.value;
    pending_references.clear();
    pending_copies.clear();
    pending_inherits_from.clear();
    uncommitted_left_right.clear();
    uncommitted_right_left.clear();
    for (effective_value& entry : effective_values)
        if (entry.owned) delete entry.value;
    effective_values.clear();
    reorder.clear();
    pending_reference_keys.clear();
    pending_copy_keys.clear();
    pending_inherits_from_keys.clear();
    ++generation;
}

}  // namespace opf
