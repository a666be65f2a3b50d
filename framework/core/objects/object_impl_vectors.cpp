// Changing the elements of vector properties through the change protocol,
// and their raw primitives.

#include "history/message_impl.h"
#include "model/model_internals.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/message.h"
#include "opf/model.h"

namespace opf {

using detail::shared_copy;

vector_property* object_impl::local_vector(std::uint32_t id) const {
    auto local = properties_.find(id);
    return local == properties_.end() ? nullptr : value_as<vector_property>(local->second.get());
}

bool object_impl::set_vecprop_element(std::uint32_t id, const abstract_property& element, std::uint32_t index) {
    object* self = this;
    if (!hooks::pre_prop_set_vecprop(hooks_, self, id, &element, index, self)) {
        rollback_open_transaction();
        return false;
    }
    if (!detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
            return hooks::pre_prop_set_vecprop(i.hooks_, &i, id, &element, index, self);
        }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    vector_property* vector = local_vector(id);
    if (!m || !vector || index >= vector->size()) {
        rollback_open_transaction();
        return false;
    }
    abstract_property* fresh = element.clone();
    abstract_property* old_element = nullptr;
    do_set_vecprop_element(id, fresh, index, &old_element);
    std::unique_ptr<abstract_property> old_copy(old_element ? old_element->clone() : nullptr);
    auto* msg = make_property_set_vec_prop_message(self, old_element, fresh, id, static_cast<std::int32_t>(index));
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!detail::notify_inheriting(*this, *msg, id)) return false;
    if (!hooks::post_prop_set_vecprop(hooks_, self, id, &element, index, shared_copy(old_copy.get()), self)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
        return hooks::post_prop_set_vecprop(i.hooks_, &i, id, &element, index, shared_copy(old_copy.get()), self);
    });
}

bool object_impl::insert_vecprop_element(std::uint32_t id, const abstract_property& element, std::uint32_t index) {
    object* self = this;
    if (!hooks::pre_prop_insert_vecprop(hooks_, self, id, &element, index, self)) {
        rollback_open_transaction();
        return false;
    }
    if (!detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
            return hooks::pre_prop_insert_vecprop(i.hooks_, &i, id, &element, index, self);
        }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    vector_property* vector = local_vector(id);
    // An index beyond the end cannot be inserted at: refused like a missing
    // vector.
    if (!m || !vector || index > vector->size()) {
        rollback_open_transaction();
        return false;
    }
    abstract_property* fresh = element.clone();
    // The vector found above is still the one held: only the clone ran since.
    (void)insert_into_vector(*vector, fresh, index);
    auto* msg = make_property_insert_vec_prop_message(self, fresh, id, static_cast<std::int32_t>(index), m);
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!detail::notify_inheriting(*this, *msg, id)) return false;
    if (!hooks::post_prop_insert_vecprop(hooks_, self, id, &element, index, self)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
        return hooks::post_prop_insert_vecprop(i.hooks_, &i, id, &element, index, self);
    });
}

bool object_impl::append_vecprop_element(std::uint32_t id, const abstract_property& element) {
    // Asked once when the value is there: nothing in between could take it
    // away, and the read it notes for a recorded take would be noted again.
    if (!has_local_property(id)) {
        // Making the list is part of the caller's change, not a change of its own.
        semantics_suspension suspended;
        if (!set_property(id, vector_property())) return false;
        if (!has_local_property(id)) {
            rollback_open_transaction();
            return false;
        }
    }
    const vector_property* vector = local_vector(id);
    return insert_vecprop_element(id, element, vector ? static_cast<std::uint32_t>(vector->size()) : 0);
}

bool object_impl::delete_vecprop_element(std::uint32_t id, std::uint32_t index) {
    if (!local_vector(id)) {
        rollback_open_transaction();
        return false;
    }
    object* self = this;
    if (!hooks::pre_prop_delete_vecprop(hooks_, self, id, index, self)) {
        rollback_open_transaction();
        return false;
    }
    if (!detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
            return hooks::pre_prop_delete_vecprop(i.hooks_, &i, id, index, self);
        }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    vector_property* vector = local_vector(id);
    if (!m || !vector || index >= vector->size()) {
        rollback_open_transaction();
        return false;
    }
    abstract_property* removed = nullptr;
    do_delete_vecprop_element(id, index, &removed);
    std::unique_ptr<abstract_property> old_copy(removed ? removed->clone() : nullptr);
    auto* msg = make_property_delete_vec_prop_message(self, removed, id, static_cast<std::int32_t>(index));
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!detail::notify_inheriting(*this, *msg, id)) return false;
    if (!hooks::post_prop_delete_vecprop(hooks_, self, id, index, shared_copy(old_copy.get()), self)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
        return hooks::post_prop_delete_vecprop(i.hooks_, &i, id, index, shared_copy(old_copy.get()), self);
    });
}

bool object_impl::move_vecprop_element(std::uint32_t id, std::uint32_t from, std::uint32_t to) {
    object* self = this;
    if (!hooks::pre_prop_change_vecprop_elem_order(hooks_, self, id, from, to, self)) {
        rollback_open_transaction();
        return false;
    }
    if (!detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
            return hooks::pre_prop_change_vecprop_elem_order(i.hooks_, &i, id, from, to, self);
        }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    // Both positions must name elements; anything else would leave the
    // element where it was while the history said it moved.
    if (!m || !do_move_vecprop_element(id, from, to)) {
        rollback_open_transaction();
        return false;
    }
    auto* msg = make_element_position_vec_prop_message(self, id, static_cast<std::int32_t>(from),
                                                       static_cast<std::int32_t>(to));
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!detail::notify_inheriting(*this, *msg, id)) return false;
    if (!hooks::post_prop_change_vecprop_elem_order(hooks_, self, id, from, to, self)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
        return hooks::post_prop_change_vecprop_elem_order(i.hooks_, &i, id, from, to, self);
    });
}

// --- raw primitives ---------------------------------------------------------------

bool object_impl::do_set_vecprop_element(std::uint32_t id, abstract_property* element, std::uint32_t index,
                                         abstract_property** old_element) {
    if (old_element) *old_element = nullptr;
    vector_property* vector = local_vector(id);
    if (!vector || index >= vector->size() || !element) return false;
    abstract_property* old = vector->element_at(index);
    remove_back_references(old);
    vector->set_at(index, element);
    add_back_references(element);
    if (old_element) *old_element = old;  // not freed: the caller's
    return true;
}

bool object_impl::do_insert_vecprop_element(std::uint32_t id, abstract_property* element, std::uint32_t index) {
    vector_property* vector = local_vector(id);
    return vector != nullptr && insert_into_vector(*vector, element, index);
}

bool object_impl::insert_into_vector(vector_property& vector, abstract_property* element, std::uint32_t index) {
    if (!element || !vector.insert_at(index, element)) return false;
    add_back_references(element);
    return true;
}

bool object_impl::do_delete_vecprop_element(std::uint32_t id, std::uint32_t index, abstract_property** removed) {
    if (removed) *removed = nullptr;
    vector_property* vector = local_vector(id);
    if (!vector) return false;
    if (index >= vector->size()) return true;  // nothing to take out
    abstract_property* element = vector->element_at(index);
    remove_back_references(element);
    vector->remove_at(index);
    if (removed) *removed = element;  // not freed: the caller's
    return true;
}

bool object_impl::do_move_vecprop_element(std::uint32_t id, std::uint32_t from, std::uint32_t to) {
    vector_property* vector = local_vector(id);
    if (!vector || from >= vector->size() || to >= vector->size()) return false;
    return vector->move_element(from, to);
}

}  // namespace opf
