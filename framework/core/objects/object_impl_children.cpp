// The containment tree: children grouped by meta type id (ascending), in
// insertion order within a type; positions count within the child's type
// group. The owner change moves an object between owners.

#include <algorithm>

#include "history/message_impl.h"
#include "model/model_internals.h"
#include "objects/child_selection.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/filter.h"
#include "opf/message.h"
#include "opf/model.h"

namespace opf {

std::pair<std::size_t, std::size_t> object_impl::child_group(std::uint32_t type) const {
    if (!children_) return {0, 0};
    return children_->group(type);
}

std::uint32_t object_impl::append_child(object* child) {
    if (!children_) children_ = std::make_unique<child_list>();
    // Every child is an object_impl, whose type() is final: a load, not a
    // virtual call.
    const std::uint32_t type = detail::impl(child)->type();
    const auto [first, end] = children_->group(type);
    children_->insert(end, child, type);
    detail::impl(child)->set_owner_pointer(this);
    return static_cast<std::uint32_t>(end - first);
}

// --- queries ----------------------------------------------------------------------

bool object_impl::has_children() const {
    read_tracking::noted(this, read_tracking::read::children);
    return children_ && !children_->empty();
}

std::size_t object_impl::num_children_of_type(std::uint32_t type) const {
    read_tracking::noted(this, read_tracking::read::children_of_type, type);
    const auto [first, end] = child_group(type);
    return end - first;
}

std::int32_t object_impl::child_position(const object* child) const {
    if (!child) return -1;
    read_tracking::noted(this, read_tracking::read::children_of_type, child->type());
    if (!children_) return -1;
    const auto [first, end] = child_group(child->type());
    // From the back: undo, redo and deletion mostly touch the newest children.
    for (std::size_t i = end; i-- > first;)
        if ((*children_)[i] == child) return static_cast<std::int32_t>(i - first);
    return -1;
}

object* object_impl::child_at(std::uint32_t type, std::uint32_t n) const {
    read_tracking::noted(this, read_tracking::read::children_of_type, type);
    const auto [first, end] = child_group(type);
    return n < end - first ? (*children_)[first + n] : nullptr;
}

std::size_t object_impl::children(std::vector<object*>& out, const filter* f, const sorter* s) const {
    read_tracking::noted_children(this, f);
    auto* self = const_cast<object_impl*>(this);
    if (!hooks::pre_children_get(hooks_, self)) return 0;
    if (!children_ || children_->empty()) return 0;
    if (!f) {
        out = children_->items();
    } else {
        detail::collect_children(children_->items(), *f, out);
    }
    if (s) std::sort(out.begin(), out.end(), [s](const object* a, const object* b) { return s->do_it(a, b); });
    if (!hooks::post_children_get(hooks_, self)) out.clear();
    return out.size();
}

std::size_t object_impl::num_children(const filter& f) const {
    read_tracking::noted_children(this, &f);
    if (!children_) return 0;
    return detail::count_children(children_->items(), f);
}

// --- changes ----------------------------------------------------------------------

bool object_impl::add_child(object* child) {
    object* self = this;
    if (!child) return false;
    if (!has_room_for(*detail::impl(child))) {
        // Too deep for the model files, or under itself: refused like a veto.
        rollback_open_transaction();
        return false;
    }
    if (hooks::has(hooks_, semantic_kind::pre_add_child)) {
        if (!hooks::pre_add_child(hooks_, self, child)) {
            rollback_open_transaction();
            return false;
        }
        if (state_ == state_deleted) return true;
    }
    opf::model* m = model();
    if (!m) return false;
    const std::uint32_t position = append_child(child);
    note_unlisted_in_placed(*m, *detail::impl(child));
    auto* msg = make_child_add_message(self, child, static_cast<std::int32_t>(position), m);
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!hooks::post_add_child(hooks_, self, child)) {
        rollback_open_transaction();
        return false;
    }
    return true;
}

bool object_impl::remove_child(object* child) {
    if (!children_) return true;
    object* self = this;
    if (hooks::has(hooks_, semantic_kind::pre_remove_child)) {
        if (!hooks::pre_remove_child(hooks_, self, child)) {
            rollback_open_transaction();
            return false;
        }
        if (state_ == state_deleted) return true;
    }
    opf::model* m = model();
    if (!m) return false;
    const std::int32_t position = do_remove_child(child);
    if (position < 0) return true;
    auto* msg = make_child_remove_message(self, child, position);
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!hooks::post_remove_child(hooks_, self, child)) {
        rollback_open_transaction();
        return false;
    }
    return true;
}

bool object_impl::remove_children(const filter& f) {
    if (!children_) return true;
    std::vector<object*> listed;
    children(listed, &f, nullptr);
    bool all_removed = true;
    for (object* child : listed) {
        if (child_position(child) < 0) continue;  // gone meanwhile
        if (!remove_child(child)) all_removed = false;
    }
    return all_removed;
}

bool object_impl::set_child_order(object* child, std::uint32_t position) {
    object* self = this;
    if (hooks::has(hooks_, semantic_kind::pre_set_child_order)) {
        if (!hooks::pre_set_child_order(hooks_, self, child, position)) {
            rollback_open_transaction();
            return false;
        }
        if (state_ == state_deleted) return true;
    }
    opf::model* m = model();
    if (!m) return false;
    const std::int32_t old_position = do_set_child_order(child, position);
    if (old_position < 0) return true;
    // A position past the end of the group put the child last: record where
    // it really went, so that redo puts it back there.
    const auto new_position = static_cast<std::uint32_t>(child_position(child));
    auto* msg = make_child_order_message(self, child, static_cast<std::int32_t>(new_position), old_position);
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!hooks::post_set_child_order(hooks_, self, child, new_position, static_cast<std::uint32_t>(old_position))) {
        rollback_open_transaction();
        return false;
    }
    return true;
}

bool object_impl::set_owner(object* new_owner) {
    object* self = this;
    if (hooks::has(hooks_, semantic_kind::pre_set_owner)) {
        if (!hooks::pre_set_owner(hooks_, self, new_owner)) {
            rollback_open_transaction();
            return false;
        }
        if (state_ == state_deleted) return true;
    }
    // Only a placed object moves, and only under another object.
    object* old_owner = owner_;
    if (!old_owner || !new_owner || new_owner == self) return false;
    // Asked before the object leaves its owner, so that a refusal changes
    // nothing: too deep for the model files, or under its own sub-tree.
    if (!detail::impl(new_owner)->has_room_for(*this)) {
        rollback_open_transaction();
        return false;
    }
    if (!old_owner->remove_child(self)) return false;
    if (!new_owner->add_child(self)) return false;
    opf::model* m = model();
    if (!m) return false;
    auto* msg = make_owner_set_message(self, new_owner, old_owner);
    record_message(*m, msg);
    if (!notify(*msg)) return false;
    if (!hooks::post_set_owner(hooks_, self, new_owner, old_owner)) {
        rollback_open_transaction();
        return false;
    }
    return true;
}

// --- raw primitives ---------------------------------------------------------------

void object_impl::do_add_child(object* child, std::uint32_t position) {
    if (!child) return;
    if (!children_) children_ = std::make_unique<child_list>();
    const std::uint32_t type = detail::impl(child)->type();
    const auto [first, end] = children_->group(type);
    // A position past the end of the group puts the child last rather than
    // losing it.
    const std::size_t at = std::min<std::size_t>(first + position, end);
    children_->insert(at, child, type);
    detail::impl(child)->set_owner_pointer(this);
    if (opf::model* m = model()) note_unlisted_in_placed(*m, *detail::impl(child));
}

void object_impl::note_unlisted_in_placed(opf::model& m, const object_impl& child) const {
    // A new object enters the tree with nothing under it: one look-up. A
    // sub-tree (moved, brought back by undo, of another model) is looked at
    // whole, once per placing.
    const auto listed = [&m](const object_impl& o) { return m.find_object(o.id_) == &o; };
    if (!listed(child)) {
        note_unlisted_objects(m);
        return;
    }
    if (!child.children_ || child.children_->empty()) return;
    std::vector<const object_impl*> pending{&child};
    while (!pending.empty()) {
        const object_impl* o = pending.back();
        pending.pop_back();
        if (!o->children_) continue;
        for (const object* below : *o->children_) {
            const object_impl* b = detail::impl(below);
            if (!listed(*b)) {
                note_unlisted_objects(m);
                return;
            }
            pending.push_back(b);
        }
    }
}

std::int32_t object_impl::do_remove_child(object* child) {
    const std::int32_t position = child_position(child);
    if (position < 0) return -1;
    const std::uint32_t type = detail::impl(child)->type();
    const std::size_t first = children_->group(type).first;
    children_->erase(first + static_cast<std::size_t>(position), type);
    return position;
}

std::int32_t object_impl::do_set_child_order(object* child, std::uint32_t position) {
    const std::int32_t old_position = child_position(child);
    if (old_position < 0) return -1;
    const auto [first, end] = children_->group(detail::impl(child)->type());
    // A position past the end of the group puts the child last among its
    // type instead of letting it fall out of its group.
    const std::size_t target = std::min<std::size_t>(position, end - first - 1);
    children_->move_within_group(first + static_cast<std::size_t>(old_position), first + target);
    return old_position;
}

}  // namespace opf
