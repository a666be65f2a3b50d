// Insert: a source object copied with its sub-tree under an owner of the
// receiving side: its values, not-inheritable marks and inherits-from links,
// what cannot be resolved yet left pending for the post-processing.

#include "engine/compare_detail.h"
#include "merge/compare_merge_order.h"
#include "merge/compare_merge_run.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"

namespace opf {
namespace {

namespace create_answer {
inline constexpr std::int32_t delete_and_create = 1;
inline constexpr std::int32_t use = 2;
inline constexpr std::int32_t defer = 3;
inline constexpr std::int32_t use_as_match = 4;
inline constexpr std::int32_t fail = 5;
}  // namespace create_answer

}  // namespace

merge_run::insert_result merge_run::insert(object* source, object* owner, bool source_is_left, bool second_pass) {
    insert_result result;
    // The receiving side's insert filter: the right one when the source is
    // on the left.
    meta_filter* filter = source_is_left ? engine_.right_insert_filter() : engine_.left_insert_filter();
    const meta_object* meta =
        owner && owner->model() ? owner->model()->meta_model().meta_object(source->type()) : nullptr;
    if (filter && meta && !filter->evaluate(*meta)) return result;
    if (!owner) return failed();
    if (is_deleted(owner)) return result;

    object* made = nullptr;
    if (rules_.object_create.find(source->type())) {
        const insert_result asked = insert_by_rule(source, owner, source_is_left, second_pass, made);
        if (!asked.ok || asked.deferred || asked.inserted) return asked;
    }
    const bool created = !made;
    if (created) {
        made = framework::instance().create_object(source->type(), owner);
        if (!made || !alive()) return failed();
        if (!source->has_local_property(property_id::name) && (!made->delete_property(property_id::name) || !alive()))
            return failed();
    }
    if (is_deleted(made)) return result;
    record_uncommitted(source, made, source_is_left);
    if (created) map_ids(source, made, source_is_left);
    result.inserted = made;
    // Replaying by ids: values, links and children come as actions of their own.
    if (engine_.id_map_mode()) return result;

    if (!copy_effective_values(source, made) || !copy_marks(source, made)) return failed();
    if (is_deleted(made)) return result;
    if (!copy_inherits_from(source, made, source_is_left)) return failed();
    if (is_deleted(made)) return result;
    if (!copy_local_values(source, made, source_is_left, second_pass)) return failed();
    if (is_deleted(made)) return result;
    if (!copy_children(source, made, source_is_left, second_pass)) return failed();
    if (rules_.child_order.find({owner->type(), made->type()})) state_.reorder.emplace(owner, made->type());
    return result;
}

// Asks the object create rule. `adopted` is the object to go on with (the
// rule's, or null for a normal creation); a result that is deferred or holds
// an inserted object ends the insert.
merge_run::insert_result merge_run::insert_by_rule(object* source, object* owner, bool source_is_left, bool second_pass,
                                                   object*& adopted) {
    object_create_rule* rule = rules_.object_create.find(source->type());
    property_map values;
    property_map locals;
    source->local_properties(locals);
    for (const auto& [id, value] : locals) {
        if (!value) continue;
        translation t = translate(*value, source_is_left, false);
        if (t.value) values.emplace(id, std::shared_ptr<abstract_property>(t.value.release()));
    }
    std::vector<object*> entries;
    source->inherits_from_list(entries);
    for (object*& entry : entries) entry = engine_.counterpart(entry, source_is_left);

    const std::int32_t answer = rule->do_it(owner, source->type(), values, entries, second_pass, source->id());
    if (!alive()) return failed();
    if (engine_.id_map_mode()) return {};
    insert_result result;
    switch (answer) {
    case create_answer::delete_and_create:
        if (object* doomed = rule->created_object())
            if (!framework::instance().delete_object(doomed) || !alive()) return failed();
        return result;
    case create_answer::use:
        adopted = rule->created_object();
        // A rule that names no object to use cannot be followed.
        return adopted ? result : failed();
    case create_answer::defer:
        add_pending_copy(source, owner);
        result.deferred = true;
        return result;
    case create_answer::use_as_match:
        if (object* match = rule->created_object()) {
            record_uncommitted(source, match, source_is_left);
            result.inserted = match;
            return result;
        }
        return failed();
    case create_answer::fail: return failed();
    default: return result;
    }
}

bool merge_run::copy_effective_values(object* source, object* made) {
    const meta_object* meta = compare_detail::meta_of(made);
    const auto [first, last] = rules_.effective_value_properties.equal_range(source->type());
    for (auto it = first; it != last; ++it) {
        const std::uint32_t id = it->second;
        const meta_property* property = meta ? meta->property(id) : nullptr;
        if (source->has_local_property(id) || !property || engine_.property_excluded(*meta, *property)) continue;
        const value_ref value = read_value(source, id);
        if (value) state_.effective_values.push_back({made, id, value.get()->clone(), true});
    }
    return true;
}

bool merge_run::copy_marks(object* source, object* made) {
    // Marking a copy is no change of the user's own.
    const semantics_suspension suspended;
    for (const std::uint32_t id : source->not_inheritable_properties()) {
        if (made->is_not_inheritable(id)) continue;
        if (!made->set_not_inheritable(id, true) || !alive()) return false;
        if (is_deleted(made)) return true;
    }
    return true;
}

bool merge_run::copy_inherits_from(object* source, object* made, bool source_is_left) {
    std::vector<object*> entries;
    source->inherits_from_list(entries);
    for (object* entry : entries) {
        object* counterpart = engine_.counterpart(entry, source_is_left);
        if (!counterpart) {
            add_pending_inherits_from(made, entry);
            continue;
        }
        if (counterpart == made || made->inherits_from(counterpart, true)) continue;
        if (!made->add_inherits_from(counterpart) || !alive()) return false;
        if (is_deleted(made)) return true;
    }
    return true;
}

bool merge_run::copy_local_values(object* source, object* made, bool source_is_left, bool second_pass) {
    deferred_property_rule* deferral = rules_.deferred_property.find(made->type());
    const meta_object* meta = compare_detail::meta_of(made);
    property_map locals;
    source->local_properties(locals);
    for (const auto& [source_id, value] : locals) {
        if (!value) continue;
        std::uint32_t id = 0;
        if (!target_property(source, made, source_id, id)) return false;
        if (is_deleted(made)) return true;
        const meta_property* property = id != 0 && meta ? meta->property(id) : nullptr;
        if (!property || engine_.property_excluded(*meta, *property)) continue;
        const translation t = translate(*value, source_is_left, false);
        const abstract_property* to_set = t.complete ? t.value.get() : nullptr;
        const bool wait = (deferral && deferral->do_it(made, id, to_set, second_pass)) || !to_set;
        if (!alive()) return false;
        if (wait) {
            if (add_pending_reference(made, source, id, *value))
                queue_referenced_copies(*value, merge_meta_property(source, source_id), source_is_left);
            continue;
        }
        const value_ref current = read_value(made, id);
        if (same_merge_value(current.get(), to_set)) continue;
        if (!set_through_rule(source, made, id, source_is_left, *to_set)) return false;
        if (is_deleted(made)) return true;
    }
    return true;
}

bool merge_run::copy_children(object* source, object* made, bool source_is_left, bool second_pass) {
    std::vector<object*> children = source->children();
    sort_objects_by_meta_object_order(children, engine_.meta_object_order());
    const meta_object* meta = compare_detail::meta_of(made);
    for (object* child : children) {
        const meta_composition* composition = meta ? meta->composition(child->type()) : nullptr;
        if (!composition || engine_.composition_excluded(*composition)) continue;
        if (engine_.counterpart(child, source_is_left)) continue;
        if (!insert(child, made, source_is_left, second_pass).ok) return false;
        if (is_deleted(made)) return true;
    }
    return true;
}

}  // namespace opf
