// Changing property values through the change protocol: pre-hooks (and
// their propagation to inheriting objects), the change, the recorded
// message, the observers (and the inheriting objects' observers), then the
// post-hooks (and their propagation).

#include <algorithm>
#include <span>

#include "history/message_impl.h"
#include "history/messages.h"
#include "model/model_internals.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"

namespace opf {

using detail::shared_copy;

namespace {

// The model's history takes the message; it stays valid for the rest of
// the operation (only a rollback, which ends the operation, frees it).
message* record(opf::model& m, message_impl* msg) {
    record_message(m, msg);
    return msg;
}

}  // namespace

bool object_impl::set_property(std::uint32_t id, const abstract_property& value) {
    object* self = this;
    if (!hooks::pre_prop_set(hooks_, self, id, &value, self)) {
        rollback_open_transaction();
        return false;
    }
    if (!detail::propagate_hooks(*this, self, id,
                                 [&](object_impl& i) { return hooks::pre_prop_set(i.hooks_, &i, id, &value, self); }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    if (!m) return false;  // nowhere to record the change

    std::unique_ptr<abstract_property> fresh(value.clone());
    abstract_property* stored = fresh.get();
    abstract_property* old_value = nullptr;
    object* old_holder = nullptr;
    if (auto local = properties_.find(id); local != properties_.end()) {
        old_value = local->second.release();
        remove_back_references(old_value);
        local->second = std::move(fresh);
        old_holder = self;
        note_inherited_change();
    } else {
        const abstract_property* found = nullptr;
        bool is_new = false;
        // No local value: a plain read answers none (mostly a new
        // property of a fresh object), without the call.
        if (!read_plainly(id, found) && find_property(id, found, is_new, &old_holder))
            old_value = is_new ? const_cast<abstract_property*>(found) : found->clone();
        properties_[id] = std::move(fresh);
        forget_sources_below(id);
    }
    add_back_references(stored);
    if (id == property_id::name) note_name_changed();

    // The message owns the old value from here on; the post-hooks get copies.
    const bool post_hooks_may_run = hooks::has(hooks_, semantic_kind::post_prop_set) || inheriting_;
    std::unique_ptr<abstract_property> old_copy(post_hooks_may_run && old_value ? old_value->clone() : nullptr);
    message* msg = record(*m, make_property_set_message(self, old_value, stored, id, old_holder, self, m));
    if (!notify(*msg)) return false;
    if (!detail::notify_inheriting(*this, *msg, id)) return false;
    if (!hooks::post_prop_set(hooks_, self, id, &value, shared_copy(old_copy.get()), self, old_holder)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
        return hooks::post_prop_set(i.hooks_, &i, id, &value, shared_copy(old_copy.get()), self, old_holder);
    });
}

bool object_impl::delete_property(std::uint32_t id) {
    object* self = this;
    if (!hooks::pre_prop_delete(hooks_, self, id, self)) {
        rollback_open_transaction();
        return false;
    }
    if (!detail::propagate_hooks(*this, self, id,
                                 [&](object_impl& i) { return hooks::pre_prop_delete(i.hooks_, &i, id, self); }))
        return false;
    if (state_ == state_deleted) return true;
    if (!has_local_property(id)) return true;
    opf::model* m = model();
    if (!m) return false;

    abstract_property* old_value = do_take_property(id);
    const bool post_hooks_may_run = hooks::has(hooks_, semantic_kind::post_prop_delete) || inheriting_;
    std::unique_ptr<abstract_property> old_copy(post_hooks_may_run ? old_value->clone() : nullptr);
    message* msg = record(*m, make_property_delete_message(self, old_value, id, self));
    if (!notify(*msg)) return false;
    if (!detail::notify_inheriting(*this, *msg, id)) return false;
    if (!hooks::post_prop_delete(hooks_, self, id, shared_copy(old_copy.get()), self)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
        return hooks::post_prop_delete(i.hooks_, &i, id, shared_copy(old_copy.get()), self);
    });
}

bool object_impl::refresh_property(std::uint32_t id, const abstract_property* new_value,
                                   const abstract_property* old_value) {
    object* self = this;
    if (new_value) {
        // A refresh has no originator.
        if (!hooks::pre_prop_set(hooks_, self, id, new_value, nullptr)) {
            rollback_open_transaction();
            return false;
        }
        if (!detail::propagate_hooks(*this, nullptr, id, [&](object_impl& i) {
                return hooks::pre_prop_set(i.hooks_, &i, id, new_value, nullptr);
            }))
            return false;
        if (state_ == state_deleted) return true;
        opf::model* m = model();
        if (!m) return false;
        message* msg = record(*m, make_property_refresh_set_message(self, old_value ? old_value->clone() : nullptr,
                                                                    new_value->clone(), id, m));
        if (!notify(*msg)) return false;
        if (!detail::notify_inheriting(*this, *msg, id)) return false;
        if (!hooks::post_prop_set(hooks_, self, id, new_value, shared_copy(old_value), nullptr, nullptr)) {
            rollback_open_transaction();
            return false;
        }
        return detail::propagate_hooks(*this, nullptr, id, [&](object_impl& i) {
            return hooks::post_prop_set(i.hooks_, &i, id, new_value, shared_copy(old_value), nullptr, nullptr);
        });
    }
    if (!old_value) return true;

    if (!hooks::pre_prop_delete(hooks_, self, id, self)) {
        rollback_open_transaction();
        return false;
    }
    if (!detail::propagate_hooks(*this, self, id,
                                 [&](object_impl& i) { return hooks::pre_prop_delete(i.hooks_, &i, id, self); }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    if (!m) return false;
    message* msg = record(*m, make_property_refresh_delete_message(self, old_value->clone(), id));
    if (!notify(*msg)) return false;
    if (!detail::notify_inheriting(*this, *msg, id)) return false;
    if (!hooks::post_prop_delete(hooks_, self, id, shared_copy(old_value), self)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
        return hooks::post_prop_delete(i.hooks_, &i, id, shared_copy(old_value), self);
    });
}

bool object_impl::set_not_inheritable(std::uint32_t id, bool mark) {
    if (is_not_inheritable(id) == mark) return true;
    object* self = this;
    if (!hooks::pre_prop_set_not_inheritable(hooks_, self, id, mark, self)) {
        rollback_open_transaction();
        return false;
    }
    if (!detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
            return hooks::pre_prop_set_not_inheritable(i.hooks_, &i, id, mark, self);
        }))
        return false;
    if (state_ == state_deleted) return true;
    opf::model* m = model();
    if (!m) return false;

    // The value before is read only for a hook that looks at it; the hooks
    // of the inheriting objects are not asked one by one, any of them may.
    // A read that a read hook takes part in is made as ever, unless every
    // such hook only shapes the value (opf/shaping_read_hooks.h): another
    // may do more (ask a database plug-in, report).
    const bool value_before_read = inheriting_count() > 0 ||
                                   hooks::post_prop_set_not_inheritable_reads_value(hooks_, id) ||
                                   hooks::post_prop_get_wanted_beyond_shaping(hooks_, id);
    const shared_value value_before = value_before_read ? get_property(id) : shared_value();
    if (!do_set_not_inheritable(id, mark)) return true;
    record_mark(*m, self, id, mark);
    // A new column marks most of its properties with nobody watching it yet.
    if (observed() || inheriting_) {
        property_set_not_inheritable_message_impl msg(self, id, mark);
        if (!notify(msg)) return false;
        if (!detail::notify_inheriting(*this, msg, id)) return false;
    }
    if (!hooks::post_prop_set_not_inheritable(hooks_, self, id, value_before, mark, self)) {
        rollback_open_transaction();
        return false;
    }
    return detail::propagate_hooks(*this, self, id, [&](object_impl& i) {
        return hooks::post_prop_set_not_inheritable(i.hooks_, &i, id, value_before, mark, self);
    });
}

bool object_impl::notify_inheriting_objects(message& msg, std::uint32_t property_id) {
    if (!inheriting_) return true;
    std::vector<object*> snapshot = inheriting_->in_order();
    detail::in_id_order(snapshot);
    bool failed = false;
    for (object* o : snapshot) {
        if (!has_inheriting_object(o)) continue;
        object_impl* inheriting = detail::impl(o);
        if (!inheriting || inheriting->has_local_property(property_id) || inheriting->is_not_inheritable(property_id) ||
            !inheriting->can_inherit_property(property_id))
            continue;
        // Observers of the inheriting object see the same message, pointed
        // at that object.
        set_message_object(msg, o);
        bool ok = inheriting->notify(msg);
        if (ok && !failed) ok = detail::notify_inheriting(*inheriting, msg, property_id);
        if (!ok) failed = true;
        set_message_object(msg, this);
    }
    return !failed;
}

// --- raw primitives ---------------------------------------------------------------

abstract_property* object_impl::do_set_property(std::uint32_t id, abstract_property* value) {
    if (!value) return nullptr;
    std::unique_ptr<abstract_property>& slot = properties_[id];
    abstract_property* old_value = slot.release();
    slot.reset(value);
    if (id == property_id::name) note_name_changed();
    if (old_value) {
        remove_back_references(old_value);
        note_inherited_change();
    } else {
        forget_sources_below(id);
    }
    return old_value;
}

abstract_property* object_impl::do_take_property(std::uint32_t id) {
    auto local = properties_.find(id);
    if (local == properties_.end()) return nullptr;
    abstract_property* value = local->second.release();
    properties_.erase(local);
    if (id == property_id::name) note_name_changed();
    remove_back_references(value);
    forget_sources_below(id);
    return value;
}

bool object_impl::do_delete_property(std::uint32_t id) {
    // The value now belongs to whoever recorded it (the message undoing or
    // redoing the change).
    (void)do_take_property(id);
    return true;
}

bool object_impl::do_set_not_inheritable(std::uint32_t id, bool mark) {
    if (!(mark ? not_inheritable_.add(id) : not_inheritable_.remove(id))) return false;
    forget_sources_below(id);
    return true;
}

void object_impl::do_add_not_inheritable_marks(const std::vector<std::uint32_t>& ids) {
    not_inheritable_.add_all(ids);
    for (const std::uint32_t id : ids) forget_sources_below(id);
}

void object_impl::do_add_not_inheritable_marks(const mark_set_handle& marks) {
    if (!marks) return;
    const std::span<const std::uint32_t> ids = marks.ids();
    if (not_inheritable_) {
        do_add_not_inheritable_marks(std::vector<std::uint32_t>(ids.begin(), ids.end()));
        return;
    }
    not_inheritable_.share(marks);
    // A record being read has nothing inheriting from it yet: the change is
    // noted once instead of once per mark.
    if (inheriting_count() == 0) {
        note_inherited_change();
        return;
    }
    for (const std::uint32_t id : ids) forget_sources_below(id);
}

}  // namespace opf
