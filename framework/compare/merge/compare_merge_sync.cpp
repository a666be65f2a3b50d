// Pair synchronization: a target made like its source along the compare
// tree (children inserted, synchronized or deleted, differing values
// transferred, marks and inherits-from entries added), and the
// synchronization of an inherits-from list.

#include "merge/compare_merge_order.h"
#include "merge/compare_merge_run.h"
#include "opf/compare_nodes.h"
#include "opf/framework.h"

namespace opf {

bool merge_run::synchronize_pair(object* source, object* target, bool source_is_left, bool allow_deletes) {
    if (is_deleted(target)) return true;
    const object_node* node = source_is_left ? engine_.find_node(source, target) : engine_.find_node(target, source);
    if (!node) return true;
    if (!synchronize_children(*node, target, source_is_left, allow_deletes)) return false;
    if (is_deleted(target)) return true;
    if (!synchronize_properties(*node, source, target, source_is_left)) return false;
    if (is_deleted(target)) return true;
    for (const std::uint32_t id : source->not_inheritable_properties()) {
        if (target->is_not_inheritable(id)) continue;
        if (!target->set_not_inheritable(id, true) || !alive()) return false;
        if (is_deleted(target)) return true;
    }
    return synchronize_inherits_from(source, target, source_is_left, false);
}

bool merge_run::synchronize_children(const object_node& node, object* target, bool source_is_left, bool allow_deletes) {
    std::vector<object_node*> children;
    node.children(children);
    sort_nodes_by_meta_object_order(children, engine_.meta_object_order());
    for (const object_node* child : children) {
        object* from = source_is_left ? child->left() : child->right();
        object* to = source_is_left ? child->right() : child->left();
        if (from && to) {
            if (!child->is_same() && !synchronize_pair(from, to, source_is_left, allow_deletes)) return false;
        } else if (from) {
            // An object an earlier step of this merge copied already is not
            // copied twice.
            if (is_deleted(from) || engine_.counterpart(from, source_is_left)) continue;
            const insert_result inserted = insert(from, target, source_is_left, false);
            if (!inserted.ok) return false;
            if (inserted.deferred) add_pending_copy(from, target);
        } else if (to && allow_deletes && !is_deleted(to)) {
            if (!framework::instance().delete_object(to) || !alive()) return false;
        }
        if (is_deleted(target)) return true;
    }
    return true;
}

bool merge_run::synchronize_properties(const object_node& node, object* source, object* target, bool source_is_left) {
    std::vector<property_node*> properties;
    node.property_nodes(properties);
    for (const property_node* p : properties) {
        const bool source_has = (source_is_left ? p->left_value() : p->right_value()) != nullptr;
        const bool target_has = (source_is_left ? p->right_value() : p->left_value()) != nullptr;
        if (source_has) {
            if (target_has && p->is_same()) continue;
            if (!transfer_property(source, target, p->property_id(), source_is_left, true, nullptr)) return false;
        } else if (target_has) {
            if (!target->delete_property(p->property_id()) || !alive()) return false;
        }
        if (is_deleted(target)) return true;
    }
    return true;
}

bool merge_run::synchronize_inherits_from(object* source, object* target, bool source_is_left, bool with_removals) {
    if (is_deleted(target)) return true;
    std::vector<object*> entries;
    if (with_removals) {
        target->inherits_from_list(entries);
        for (object* entry : entries) {
            object* counterpart = engine_.counterpart(entry, !source_is_left);
            if (!counterpart || counterpart == source || source->inherits_from(counterpart, false)) continue;
            if (!target->cancel_inherits_from(entry) || !alive()) return false;
            if (is_deleted(target)) return true;
        }
        entries.clear();
    }
    source->inherits_from_list(entries);
    for (object* entry : entries) {
        object* counterpart = engine_.counterpart(entry, source_is_left);
        if (!counterpart || counterpart == target) {
            add_pending_inherits_from(target, entry);
            continue;
        }
        if (target->inherits_from(counterpart, true)) continue;
        if (!target->add_inherits_from(counterpart) || !alive()) return false;
        if (is_deleted(target)) return true;
    }
    return true;
}

}  // namespace opf
