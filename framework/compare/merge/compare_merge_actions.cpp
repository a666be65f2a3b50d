// The twelve kinds of merge action. Every action names objects of the
// receiving model as its targets: an action that would change another model
// (outside the merge's transaction, beyond its undo and its rollback) fails.

#include "merge/compare_merge_run.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"

namespace opf {

namespace kind = compare_action_kind;

bool merge_run::source_side(const object* source) const { return source->model() == engine_.left_model(); }

bool merge_run::in_receiving_model(const object* o) const { return o && o->model() == &receiving_; }

bool merge_run::run_action(compare_action& action) {
    if (action.kind == kind::remove && !action.flag) return true;
    object* target = action.target;
    if (!target) return false;
    if (action.kind == kind::insert) return insert_action(action);
    // A deleted target is left alone (a deletion still records its id).
    if (is_deleted(target)) {
        if (action.kind == kind::remove) action.deleted_id = target->id();
        return action.kind >= kind::set_value && action.kind <= kind::reorder;
    }
    if (!in_receiving_model(target)) return false;
    switch (action.kind) {
    case kind::set_value:
    case kind::set_value_again:
    case kind::copy_value:
        if (!action.source) return false;
        return transfer_property(action.source, target, action.property_id, source_side(action.source), false,
                                 action.kind == kind::copy_value ? nullptr : action.value);
    case kind::delete_value: return target->delete_property(action.property_id) && alive();
    case kind::remove: action.deleted_id = target->id(); return framework::instance().delete_object(target) && alive();
    case kind::synchronize:
        return action.source && synchronize_pair(action.source, target, source_side(action.source), action.flag);
    case kind::sync_inherits_from:
        return action.source && synchronize_inherits_from(action.source, target, source_side(action.source), true);
    case kind::cancel_inherits_from:
        if (!in_receiving_model(action.other)) return false;
        return !target->inherits_from(action.other, false) || (target->cancel_inherits_from(action.other) && alive());
    case kind::insert_inherits_from: {
        if (!in_receiving_model(action.other) || !in_receiving_model(action.insert_object)) return false;
        if (!target->inherits_from(action.other, false)) return true;
        const std::int32_t index = target->inherits_from_index(action.other);
        return index >= 0 && target->insert_inherits_from(action.insert_object, static_cast<std::uint32_t>(index)) &&
               alive();
    }
    case kind::move: return in_receiving_model(action.other) && target->set_owner(action.other) && alive();
    case kind::reorder:
        return in_receiving_model(action.other) && action.position >= 0 &&
               target->set_child_order(action.other, static_cast<std::uint32_t>(action.position)) && alive();
    default: return false;
    }
}

bool merge_run::insert_action(compare_action& action) {
    object* source = action.source;
    if (!source || (!is_deleted(action.target) && !in_receiving_model(action.target))) return false;
    const bool source_is_left = source_side(source);
    object* inserted = nullptr;
    if (engine_.id_map_mode()) {
        // Replaying: the object alone; its values, children and links come
        // as actions of their own.
        inserted = framework::instance().create_object(source->type(), action.target);
        if (!inserted || !alive()) return false;
        map_ids(source, inserted, source_is_left);
    } else {
        const insert_result result = insert(source, action.target, source_is_left, false);
        if (!result.ok) return false;
        inserted = result.inserted;
    }
    action.new_id = inserted ? inserted->id() : 0;
    if (object_inserted_rule* rule = rules_.object_inserted.get()) {
        rule->do_it(inserted, source);
        if (!alive()) return false;
    }
    return true;
}

}  // namespace opf
