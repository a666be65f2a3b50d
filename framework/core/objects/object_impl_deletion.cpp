// The two steps through which an object takes itself apart when the
// framework deletes it, and the teardown that frees a sub-tree without
// hooks or messages (destructor, closing a model).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "history/message_impl.h"
#include "model/model_internals.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"

namespace opf {

using detail::impl;

bool object_impl::prepare_delete() {
    object* self = this;
    object* owner = owner_;
    object_impl* owner_impl = impl(owner);
    if (owner_impl && !hooks::pre_remove_child(owner_impl->hooks_, owner, self)) {
        rollback_open_transaction();
        return false;
    }

    // Always the first remaining child: hooks may change the list. A child
    // that stays after its deletion answered true (it was not in a state to
    // be deleted) is stepped over so that the loop ends.
    for (std::size_t next = 0; children_ && next < children_->size();) {
        object* child = (*children_)[next];
        if (!framework::instance().delete_object(child)) return false;
        if (children_ && next < children_->size() && (*children_)[next] == child) ++next;
    }

    // Local values, smallest id first.
    for (std::uint32_t from = 0;;) {
        auto it = properties_.lower_bound(from);
        if (it == properties_.end()) break;
        const std::uint32_t id = it->first;
        if (!delete_property(id)) return false;
        if (id == 0xFFFFFFFFu) break;
        from = id + 1;
    }

    for (std::size_t next = 0; next < inherits_from_.size();) {
        object* entry = inherits_from_[next];
        if (!cancel_inherits_from(entry)) return false;
        if (next < inherits_from_.size() && inherits_from_[next] == entry) ++next;
    }

    // In id order, as every walk of the objects that react to a change: a
    // cancel runs the inheritor's hooks. A cancel may take any entry out of
    // the list; one that came in meanwhile is taken below, in address order,
    // each step a search (the column template's list is as long as the model).
    if (inheriting_) {
        std::vector<object*> inheritors = inheriting_->in_order();
        detail::in_id_order(inheritors);
        for (object* inheritor : inheritors) {
            if (!inheriting_) break;
            if (has_inheriting_object(inheritor) && !inheritor->cancel_inherits_from(self)) return false;
        }
    }
    for (object* done = nullptr; inheriting_;) {
        object* inheritor = inheriting_->first_after(done);
        if (inheritor == nullptr) break;
        if (!inheritor->cancel_inherits_from(self)) return false;
        done = inheritor;
    }
    inheriting_.reset();

    // Leave every subject this object observes, model objects in id order:
    // each leave is recorded, and the history of the same edits reads the same.
    observer* as_watcher = detail::as_observer(self);
    std::vector<subject*> subjects = observer_impl::subjects();
    if (subjects.size() > 1) {
        std::vector<std::pair<std::uint32_t, subject*>> turns;
        turns.reserve(subjects.size());
        for (subject* s : subjects) {
            const auto* o = dynamic_cast<const object_impl*>(s);
            turns.emplace_back(o != nullptr ? o->recorded_id() : std::numeric_limits<std::uint32_t>::max(), s);
        }
        std::stable_sort(turns.begin(), turns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < turns.size(); ++i) subjects[i] = turns[i].second;
    }
    for (subject* s : subjects)
        if (s->is_attached(as_watcher)) s->detach(as_watcher);

    if (owner_impl) {
        const std::int32_t position = owner_impl->do_remove_child(self);
        if (position >= 0) {
            if (opf::model* m = model()) {
                auto* msg = make_child_remove_message(owner, self, position);
                record_message(*m, msg);
                if (!owner_impl->notify(*msg)) return false;
            }
            if (!hooks::post_remove_child(owner_impl->hooks_, owner, self)) {
                rollback_open_transaction();
                return false;
            }
        }
    }
    return true;
}

bool object_impl::clear_references() {
    if (referencing_.empty()) return true;
    object* self = this;
    std::vector<object*> snapshot = referencing_.in_order();
    detail::in_id_order(snapshot);
    for (object* r : snapshot) {
        if (!has_referencing_object(r)) continue;
        object_impl* referrer = impl(r);
        if (!referrer) continue;

        // (property id, plain): a plain reference value, or one entry per
        // element of a vector value that references this object.
        std::vector<std::pair<std::uint32_t, bool>> pairs;
        for (const auto& [id, value] : referrer->properties_) {
            if (detail::reference_target(value.get()) == self) {
                pairs.emplace_back(id, true);
            } else if (const auto* vector = dynamic_cast<const vector_property*>(value.get())) {
                for (const abstract_property* element : vector->elements())
                    if (detail::reference_target(element) == self) pairs.emplace_back(id, false);
            }
        }

        for (const auto& [id, plain] : pairs) {
            if (!has_referencing_object(r)) break;
            if (!referrer->has_local_property(id)) continue;
            if (plain) {
                if (!referrer->delete_property(id)) return false;
                continue;
            }
            // Remove the referencing elements one at a time, first first.
            const abstract_property* last_removed = nullptr;
            for (;;) {
                const vector_property* vector = referrer->local_vector(id);
                if (!vector) break;
                std::size_t index = 0;
                while (index < vector->size() && detail::reference_target(vector->element_at(index)) != self) ++index;
                if (index == vector->size()) break;
                // The same element found again: the referrer changes nothing
                // (it is deleted); go no further with it.
                if (vector->element_at(index) == last_removed) break;
                last_removed = vector->element_at(index);
                if (!referrer->delete_vecprop_element(id, static_cast<std::uint32_t>(index))) return false;
            }
            const vector_property* vector = referrer->local_vector(id);
            if (vector && vector->empty() && referrer->state() == state_normal && !referrer->delete_property(id))
                return false;
        }
    }
    referencing_.clear();
    return true;
}

namespace {

// Set while the objects under the top of a sub-tree are taken apart: the top
// has released their observers already.
thread_local bool releasing_sub_tree = false;

}  // namespace

void object_impl::release_observers_of_sub_tree() {
    // Every object of the sub-tree lets go of its observers before any of
    // them is freed, each list from its end. An observer list is kept in
    // address order: when the figures of a large diagram went one by one,
    // each leaving the display entry they all observe, the rest of that list
    // moved up each time: most of the time of closing a model of 10,000 tables.
    std::vector<object_impl*> pending{this};
    while (!pending.empty()) {
        object_impl* o = pending.back();
        pending.pop_back();
        o->detach_observers_from_the_end();
        if (o->children_)
            for (object* child : *o->children_)
                if (object_impl* c = impl(child)) pending.push_back(c);
    }
}

void object_impl::teardown() {
    // A deleted sub-tree is in no model any more: its objects must not walk up
    // to a former owner, which may already be gone when the history that
    // holds the sub-tree is freed after the model's tree.
    if (state_ == state_deleted) set_owner_pointer(nullptr);
    // Children first, each taking its own sub-tree apart.
    if (children_) {
        const bool top = !releasing_sub_tree;
        if (top) {
            release_observers_of_sub_tree();
            releasing_sub_tree = true;
        }
        std::unique_ptr<child_list> children = std::move(children_);
        for (object* child : *children) delete child;
        if (top) releasing_sub_tree = false;
    }
    if (owner_ && state_ != state_deleted) {
        if (opf::model* m = model()) unregister_object(*m, id_);
    }
    // Whoever is still attached to this object, or attached to by it, lets
    // go now: nobody may reach a freed object through a subject or observer
    // list.
    detach_all_raw();
    set_owner_pointer(nullptr);
    state_ = state_deleted;
    note_inherited_change();
    properties_.clear();
    inherits_from_.clear();
    referencing_.clear();
    inheriting_.reset();
    not_inheritable_.reset();
    forget_sources();
}

}  // namespace opf
