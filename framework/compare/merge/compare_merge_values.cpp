// Values on their way to the other side of a merge, and what the merge
// queues and records while it runs: pending references, copies and
// inherits-from entries, uncommitted matches and id-map entries.

#include <typeinfo>

#include "engine/compare_detail.h"
#include "merge/compare_merge_run.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"

namespace opf {
namespace {

// The objects a reference or a list of references points to.
void referenced_objects(const abstract_property& value, std::vector<object*>& out) {
    if (const auto* reference = dynamic_cast<const reference_property*>(&value)) {
        if (reference->value()) out.push_back(reference->value());
    } else if (const auto* list = dynamic_cast<const vector_property*>(&value)) {
        for (const abstract_property* element : list->elements())
            if (const auto* reference = dynamic_cast<const reference_property*>(element);
                reference && reference->value())
                out.push_back(reference->value());
    }
}

}  // namespace

value_ref read_value(const object* o, std::uint32_t property_id) {
    return o ? o->read_property(property_id) : value_ref();
}

bool same_merge_value(const abstract_property* a, const abstract_property* b) {
    if (!a || !b) return a == b;
    return typeid(*a) == typeid(*b) && a->equals(b);
}

bool is_deleted(const object* o) { return o && o->state() == state_deleted; }

const meta_property* merge_meta_property(const object* o, std::uint32_t property_id) {
    const meta_object* meta = compare_detail::meta_of(o);
    return meta ? meta->property(property_id) : nullptr;
}

bool merge_property_flag(const object* o, std::uint32_t property_id, std::uint32_t attribute_id) {
    const meta_property* property = merge_meta_property(o, property_id);
    return property && compare_detail::is_true(property->find_attribute(attribute_id));
}

translation merge_run::translate(const abstract_property& value, bool source_is_left, bool skip_unresolved) const {
    translation out;
    if (const auto* reference = dynamic_cast<const reference_property*>(&value)) {
        // A reference to nothing stays one.
        object* counterpart = reference->value() ? engine_.counterpart(reference->value(), source_is_left) : nullptr;
        if (counterpart || !reference->value()) {
            out.value = std::make_unique<reference_property>(counterpart);
            out.complete = true;
        }
        return out;
    }
    if (const auto* list = dynamic_cast<const vector_property*>(&value)) {
        // An empty list is a value like any other: carrying it empties the
        // list on the other side.
        auto translated = std::make_unique<vector_property>();
        bool placed = list->empty();
        bool complete = true;
        for (const abstract_property* element : list->elements()) {
            if (!element) continue;
            translation part = translate(*element, source_is_left, false);
            if (!part.value) {
                if (skip_unresolved) continue;
                complete = false;
                translated->push_back(nullptr);  // the empty slot of an unresolved reference
                continue;
            }
            placed = true;
            translated->push_back(part.value.release());
        }
        if (placed) {
            out.value = std::move(translated);
            out.complete = complete;
        }
        return out;
    }
    out.value.reset(value.clone());
    out.complete = true;
    return out;
}

bool merge_run::add_pending_reference(object* target, object* source, std::uint32_t property_id,
                                      const abstract_property& value) {
    if (!state_.pending_reference_keys.emplace(target, property_id).second) return false;
    // The entry keeps a copy: the value it was given may be the caller's or
    // the source's own, and either may go before the entry resolves.
    state_.pending_references.push_back({target, source, property_id, value.clone(), true});
    return true;
}

void merge_run::add_pending_copy(object* o, object* owner) {
    if (state_.pending_copy_keys.emplace(o, owner).second) state_.pending_copies.emplace_back(o, owner);
}

void merge_run::add_pending_inherits_from(object* target, object* entry) {
    if (state_.pending_inherits_from_keys.emplace(target, entry).second)
        state_.pending_inherits_from.emplace_back(target, entry);
}

void merge_run::queue_referenced_copies(const abstract_property& value, const meta_property* source_property,
                                        bool source_is_left) {
    if (!source_property ||
        !compare_detail::is_true(source_property->find_attribute(meta_attr::copy_referenced_object)))
        return;
    std::vector<object*> referenced;
    referenced_objects(value, referenced);
    for (object* o : referenced) {
        // Only where the referenced object's owner is matched already.
        if (object* owner = engine_.live_partner(o->owner(), source_is_left)) add_pending_copy(o, owner);
    }
}

void merge_run::record_uncommitted(object* source, object* made, bool source_is_left) {
    object* left = source_is_left ? source : made;
    object* right = source_is_left ? made : source;
    state_.uncommitted_left_right[left] = right;
    state_.uncommitted_right_left[right] = left;
}

void merge_run::map_ids(object* source, object* made, bool source_is_left) {
    compare_id_map& ids = engine_.id_map();
    // Keyed by the left object's id whichever side the new object is on.
    compare_merge_state::id_map_change change;
    change.left_id = source_is_left ? source->id() : made->id();
    change.right_id = source_is_left ? made->id() : source->id();
    if (const std::uint32_t* was = ids.value_of(change.left_id)) change.left_was_mapped_to = *was;
    if (const std::uint32_t* was = ids.key_of(change.right_id)) change.right_was_mapped_to = *was;
    state_.id_map_changes.push_back(change);
    ids.insert(change.left_id, change.right_id);
}

}  // namespace opf
