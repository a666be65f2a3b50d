#pragma once
// Helpers shared by the object implementation files. Internal.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "objects/object_impl.h"
#include "opf/meta_model.h"
#include "values/value_pool.h"

namespace opf::detail {

// Every object of the framework is an object_impl; null stays null.
// (object is a plain, non-virtual base of object_impl: no run-time cast needed.)
inline object_impl* impl(object* o) { return static_cast<object_impl*>(o); }
inline const object_impl* impl(const object* o) { return static_cast<const object_impl*>(o); }

// An object seen as an observer or a subject: always through its object
// interface, so that attaching and detaching meet the same pointer.
inline observer* as_observer(object* o) { return static_cast<observer*>(o); }
inline subject* as_subject(object* o) { return static_cast<subject*>(o); }

// Puts objects in id order: the order in which the framework walks the
// objects that react to a change (observers, inheriting and referencing
// objects), so that the same edits of the same model give the same model in
// every build and every run, whatever addresses the objects took. Objects
// made one after another mostly come in that order already. Stable: an
// object listed twice stays beside itself.
inline void in_id_order(std::vector<object*>& objects) {
    const auto by_id = [](const object* a, const object* b) { return impl(a)->recorded_id() < impl(b)->recorded_id(); };
    if (!std::is_sorted(objects.begin(), objects.end(), by_id)) std::stable_sort(objects.begin(), objects.end(), by_id);
}

// A list of objects: the children, the inherits-from entries.
using object_list = std::vector<object*>;

// The target of a reference value, null for anything else.
inline object* reference_target(const abstract_property* value) {
    const reference_property* ref = value != nullptr ? value->as_reference() : nullptr;
    return ref != nullptr ? ref->value() : nullptr;
}

// Shares a value a read hands over; null gives an empty pointer. Its count
// lives in a block of the value pool beside the value: a read of a property
// with its value (every property a template asks for) shares one, and the
// general heap's block for the count cost more to take and give back than the
// value itself. (A hook's copy of an old value, below, keeps its count on the
// general heap: taken from the pool too, it cost a build of many tables more
// than it saved.)
inline std::shared_ptr<abstract_property> share_value(abstract_property* value) {
    if (!value) return {};
    return std::shared_ptr<abstract_property>(value, std::default_delete<abstract_property>(),
                                              pooled_allocator<abstract_property, value_pool::area::values>());
}

// A copy for a hook; no value gives an empty pointer, with no block of its own.
inline std::shared_ptr<abstract_property> shared_copy(const abstract_property* value) {
    if (!value) return {};
    return std::shared_ptr<abstract_property>(value->clone());
}

}  // namespace opf::detail

#include "objects/hook_dispatch.h"

namespace opf {

inline bool object_impl::read_plainly(std::uint32_t id, const abstract_property*& local) const {
    if (read_tracking::active != nullptr || hooks::has(hooks_, semantic_kind::pre_prop_get)) return false;
    local = properties_.value_of(id);
    if (local == nullptr && !inherits_from_.empty()) return false;
    if (!hooks::has(hooks_, post_prop_get_semantic::kind)) return true;
    // An answer kept further along its walk is left to find_property: its
    // look-up costs a call.
    const hooks::detail::wanted_answer* answer = hooks::detail::read_hooks_wanting_kept(hooks_, id);
    return answer != nullptr && answer->wanting[local != nullptr ? 1 : 0] == 0;
}

}  // namespace opf

namespace opf::detail {

template <class RunOn>
bool propagate_hooks_below(const object_impl& from, const object* originator, std::uint32_t id, RunOn& run_on);

// Passes a property change on to the objects that inherit the property from
// `from`, and on from each of them: `run_on(I)` runs I's hooks of the kind.
// An object that has left `from`'s inheriting list meanwhile is passed over,
// and so is one that holds the property itself, marks it not inheritable or
// cannot inherit it; when there is no originator, or I's type differs from
// the originator's, I must declare the property. A refusal rolls back the
// innermost open transaction and ends the propagation with false.
template <class RunOn>
bool propagate_hooks(const object_impl& from, const object* originator, std::uint32_t id, RunOn&& run_on) {
    // Most objects pass nothing on: asked where the change is made, that
    // costs no call (nor the snapshot of an empty list).
    if (from.inheriting_count() == 0) return true;
    return propagate_hooks_below(from, originator, id, run_on);
}

// propagate_hooks for an object that others inherit from.
template <class RunOn>
bool propagate_hooks_below(const object_impl& from, const object* originator, std::uint32_t id, RunOn& run_on) {
    const std::vector<object*> snapshot = from.inheriting_objects();
    for (object* o : snapshot) {
        if (!from.has_inheriting_object(o)) continue;
        object_impl* inheriting = impl(o);
        if (!inheriting) continue;
        if (!originator || inheriting->type() != originator->type()) {
            const meta_object* meta_type = inheriting->meta();
            if (!meta_type || !meta_type->has_property(id)) continue;
        }
        if (inheriting->has_local_property(id) || inheriting->is_not_inheritable(id) ||
            !inheriting->can_inherit_property(id))
            continue;
        if (!run_on(*inheriting)) {
            inheriting->rollback_open_transaction();
            return false;
        }
        if (!propagate_hooks(*inheriting, originator, id, run_on)) return false;
    }
    return true;
}

// Tells the observers of the objects inheriting the property from `o` of the
// change `msg` (object_impl::notify_inheriting_objects). Most objects have
// nothing inheriting from them: asked here, that costs no call.
inline bool notify_inheriting(object_impl& o, message& msg, std::uint32_t property_id) {
    return o.inheriting_count() == 0 || o.notify_inheriting_objects(msg, property_id);
}

}  // namespace opf::detail
