// Building a transaction summary: each message of the span, met newest
// first, reverts one change in the summary's picture of the state before
// the span.

#include "history/delta_impl.h"

#include <algorithm>

#include "history/messages.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace opf {
namespace {

template <class Detail>
std::vector<delta_detail*> without_holes(const std::vector<Detail*>& details) {
    std::vector<delta_detail*> out;
    out.reserve(details.size());
    for (Detail* d : details)
        if (d) out.push_back(d);
    return out;
}

// Object ids are unique within a model: a detail is found by its object's id.
template <class Detail>
Detail* find_in(const std::map<std::uint32_t, std::unique_ptr<Detail>>& details, const object* o) {
    if (!o) return nullptr;
    auto found = details.find(o->id());
    return found == details.end() ? nullptr : found->second.get();
}

// Inserts at the position, or appends when the position is past the end.
void insert_or_append(std::vector<object*>& list, std::int32_t position, object* entry) {
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
        list.push_back(entry);
    } else {
        list.insert(list.begin() + position, entry);
    }
}

void remove_first(std::vector<object*>& list, const object* entry) {
    auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end()) list.erase(found);
}

}  // namespace

void delete_delta(delta* summary) { delete dynamic_cast<delta_impl*>(summary); }

delta_impl::delta_impl(opf::model* m, bool reads_on_demand) : model_(m), reads_on_demand_(reads_on_demand) {}

// The details go with the maps that own them.
delta_impl::~delta_impl() = default;

std::vector<delta_detail*> delta_impl::deleted() const { return without_holes(deleted_); }
std::vector<delta_detail*> delta_impl::created() const { return without_holes(created_); }
std::vector<delta_detail*> delta_impl::modified() const { return without_holes(modified_); }

detail_delete_impl* delta_impl::deleted_detail(const object* o) const { return find_in(deleted_by_id_, o); }
detail_create_impl* delta_impl::created_detail(const object* o) const { return find_in(created_by_id_, o); }
detail_modified_impl* delta_impl::modified_detail(const object* o) const { return find_in(modified_by_id_, o); }

const detail_base_original_properties_impl* delta_impl::original_detail(const object* o) const {
    if (const detail_delete_impl* d = deleted_detail(o)) return d;
    return modified_detail(o);
}

std::string delta_impl::display_name(const object* o) const {
    if (!o) return "NULL";
    if (const detail_base_original_properties_impl* d = original_detail(o)) return d->original_name();
    return fast_unsafe_object_name(o);
}

detail_modified_impl& delta_impl::modified_detail_made(object* o) {
    if (detail_modified_impl* existing = modified_detail(o)) return *existing;
    auto made = std::make_unique<detail_modified_impl>(this, o);
    made->list_slot = modified_.size();
    modified_.push_back(made.get());
    return *(modified_by_id_[o->id()] = std::move(made));
}

detail_base_original_properties_impl& delta_impl::target_detail(object* o) {
    if (detail_delete_impl* d = deleted_detail(o)) return *d;
    return modified_detail_made(o);
}

void delta_impl::add_message(const message& msg) {
    if (!msg.object()) return;
    switch (msg.kind()) {
    case message_kind::obj_create: on_created(msg); break;
    case message_kind::obj_delete: on_deleted(msg); break;
    case message_kind::property_set: on_property_set(msg); break;
    case message_kind::property_delete: on_property_deleted(msg); break;
    case message_kind::property_set_vec_prop:
    case message_kind::property_insert_vec_prop:
    case message_kind::property_delete_vec_prop:
    case message_kind::element_position_vec_prop: on_vector_message(msg); break;
    case message_kind::property_set_not_inheritable: on_not_inheritable(msg); break;
    case message_kind::inherits_add:
    case message_kind::inherits_cancel:
    case message_kind::inherits_insert:
    case message_kind::inherits_from_order:
    case message_kind::inherits_replace: on_inherits_message(msg); break;
    case message_kind::child_add:
    case message_kind::child_remove: on_child_added_or_removed(msg); break;
    case message_kind::child_order: on_child_moved(msg); break;
    case message_kind::owner_set: on_owner_set(msg); break;
    default: break;  // nothing of the objects' state (transactions, observers, user-defined properties)
    }
}

// --- objects --------------------------------------------------------------------------

void delta_impl::on_created(const message& msg) {
    const auto* create = dynamic_cast<const obj_create_message*>(&msg);
    object* o = msg.object();
    if (!create) return;

    if (auto deleted = deleted_by_id_.find(o->id()); deleted != deleted_by_id_.end()) {
        // Created and deleted inside the span: the object is in no list.
        deleted_made_[deleted->second->list_slot] = nullptr;
        deleted_by_id_.erase(deleted);
        return;
    }
    if (auto modified = modified_by_id_.find(o->id()); modified != modified_by_id_.end()) {
        // Its changes are part of its creation.
        modified_[modified->second->list_slot] = nullptr;
        modified_by_id_.erase(modified);
    }
    if (created_detail(o)) return;  // one creation per object

    auto made = std::make_unique<detail_create_impl>(this, o, create->owner());
    detail_create_impl* detail = made.get();
    if (auto waiting = created_under_.find(o->id()); waiting != created_under_.end()) {
        std::vector<detail_create_impl*> children = std::move(waiting->second);
        created_under_.erase(waiting);
        std::sort(children.begin(), children.end(), [](const detail_create_impl* a, const detail_create_impl* b) {
            return a->object_id() < b->object_id();
        });
        for (detail_create_impl* child : children) {
            child->set_parent(detail);
            detail->add_child(child);
            created_[child->list_slot] = nullptr;
        }
    }
    detail->list_slot = created_.size();
    created_.push_back(detail);
    if (object* owner = create->owner()) created_under_[owner->id()].push_back(detail);
    created_by_id_[o->id()] = std::move(made);
}

void delta_impl::on_deleted(const message& msg) {
    const auto* deletion = dynamic_cast<const obj_delete_message*>(&msg);
    object* o = msg.object();
    if (!deletion || deleted_detail(o)) return;
    auto made = std::make_unique<detail_delete_impl>(this, o, deletion->owner());
    made->list_slot = deleted_made_.size();
    deleted_made_.push_back(made.get());
    deleted_by_id_[o->id()] = std::move(made);
}

void delta_impl::on_child_added_or_removed(const message& msg) {
    object* child = nullptr;
    if (const auto* removal = dynamic_cast<const child_remove_message*>(&msg)) {
        child = removal->child();
        if (detail_delete_impl* d = deleted_detail(child)) d->set_position(removal->position());
    } else if (const auto* addition = dynamic_cast<const child_add_message*>(&msg)) {
        child = addition->child();
    }
    if (!child) return;
    if (detail_modified_impl* owner = modified_detail(msg.object())) owner->note_child_event(child->type());
}

void delta_impl::on_child_moved(const message& msg) {
    const auto* move = dynamic_cast<const child_order_message*>(&msg);
    object* owner = msg.object();
    if (!move || !move->child() || deleted_detail(owner) || deleted_detail(move->child())) return;
    modified_detail_made(owner).revert_child_move(move->child(), move->old_position(), move->new_position());
}

void delta_impl::on_owner_set(const message& msg) {
    const auto* owner_change = dynamic_cast<const owner_set_message*>(&msg);
    object* o = msg.object();
    if (!owner_change) return;
    // A deleted object's tree place is the one it had before the span: a
    // deleted object is never among the modified ones.
    if (detail_delete_impl* d = deleted_detail(o)) {
        d->set_original_owner(owner_change->old_owner());
        return;
    }
    modified_detail_made(o).set_old_owner(owner_change->old_owner());
}

// --- property values ----------------------------------------------------------------------

void delta_impl::on_property_set(const message& msg) {
    const auto* set = dynamic_cast<const property_set_message*>(&msg);
    if (!set) return;
    object* o = msg.object();
    detail_base_original_properties_impl& target = target_detail(o);
    const std::uint32_t id = set->property_id();
    target.drop_vector_copy(id);
    property_ptr_shared old_value = set->old_value();
    // An old value that another object held was inherited: the object had
    // no value of its own, and the original lookup finds the inherited one
    // through the inherits-from list as it was before the span.
    const object* old_holder = set->old_owner();
    if (!old_value || (old_holder && old_holder != o)) {
        target.erase_original(id);
        return;
    }
    target.set_original(id, std::move(old_value));
}

void delta_impl::on_property_deleted(const message& msg) {
    const auto* deletion = dynamic_cast<const property_delete_message*>(&msg);
    if (!deletion) return;
    detail_base_original_properties_impl& target = target_detail(msg.object());
    const std::uint32_t id = deletion->property_id();
    target.drop_vector_copy(id);
    property_ptr_shared old_value = deletion->old_value();
    if (!old_value) return;
    target.set_original(id, std::move(old_value));
}

void delta_impl::on_vector_message(const message& msg) {
    const auto* change = dynamic_cast<const property_change_message*>(&msg);
    if (!change) return;
    vector_property& vector = target_detail(msg.object()).vector_copy(change->property_id());
    auto below_size = [&vector](int index) { return index >= 0 && static_cast<std::size_t>(index) < vector.size(); };

    switch (msg.kind()) {
    case message_kind::property_insert_vec_prop: {
        const auto* insert = dynamic_cast<const property_insert_vec_prop_message*>(&msg);
        if (!insert || !below_size(insert->position())) return;
        const auto index = static_cast<std::size_t>(insert->position());
        abstract_property* inserted = vector.element_at(index);
        vector.remove_at(index);
        delete inserted;
        return;
    }
    case message_kind::property_delete_vec_prop: {
        const auto* removal = dynamic_cast<const property_delete_vec_prop_message*>(&msg);
        if (!removal || removal->position() < 0) return;
        property_ptr_shared element = removal->element();
        if (!element) return;
        abstract_property* copy = element->clone();
        if (!vector.insert_at(static_cast<std::size_t>(removal->position()), copy)) delete copy;
        return;
    }
    case message_kind::property_set_vec_prop: {
        const auto* replace = dynamic_cast<const property_set_vec_prop_message*>(&msg);
        if (!replace || !below_size(replace->position())) return;
        property_ptr_shared old_element = replace->old_element();
        if (!old_element) return;
        const auto index = static_cast<std::size_t>(replace->position());
        abstract_property* replaced = vector.element_at(index);
        vector.set_at(index, old_element->clone());
        delete replaced;
        return;
    }
    case message_kind::element_position_vec_prop: {
        const auto* move = dynamic_cast<const element_position_vec_prop_message*>(&msg);
        if (!move || !below_size(move->new_position()) || move->old_position() < 0) return;
        const auto index = static_cast<std::size_t>(move->new_position());
        abstract_property* moved = vector.element_at(index);
        vector.remove_at(index);
        if (!vector.insert_at(static_cast<std::size_t>(move->old_position()), moved)) vector.push_back(moved);
        return;
    }
    default: return;
    }
}

void delta_impl::on_not_inheritable(const message& msg) {
    const auto* mark = dynamic_cast<const property_set_not_inheritable_message*>(&msg);
    if (!mark) return;
    std::vector<std::uint32_t>& marks = target_detail(msg.object()).original_not_inheritable();
    const std::uint32_t id = mark->property_id();
    auto found = std::find(marks.begin(), marks.end(), id);
    if (mark->not_inheritable()) {
        if (found != marks.end()) marks.erase(found);
    } else if (found == marks.end()) {
        marks.push_back(id);
    }
}

// --- the inherits-from list -------------------------------------------------------------------

void delta_impl::on_inherits_message(const message& msg) {
    std::vector<object*>& list = target_detail(msg.object()).original_inherits_from();
    switch (msg.kind()) {
    case message_kind::inherits_add:
        if (const auto* add = dynamic_cast<const inherits_add_message*>(&msg)) remove_first(list, add->inherits_from());
        return;
    case message_kind::inherits_insert:
        if (const auto* insert = dynamic_cast<const inherits_insert_message*>(&msg))
            remove_first(list, insert->inherits_from());
        return;
    case message_kind::inherits_cancel:
        if (const auto* cancel = dynamic_cast<const inherits_cancel_message_impl*>(&msg))
            insert_or_append(list, cancel->position(), cancel->inherits_from());
        return;
    case message_kind::inherits_replace:
        if (const auto* replace = dynamic_cast<const inherits_replace_message_impl*>(&msg)) {
            const std::int32_t position = replace->position();
            if (position >= 0 && static_cast<std::size_t>(position) < list.size()) {
                list[static_cast<std::size_t>(position)] = replace->old_inherits_from();
            } else {
                list.push_back(replace->old_inherits_from());
            }
        }
        return;
    case message_kind::inherits_from_order:
        if (const auto* order = dynamic_cast<const inherits_from_order_message*>(&msg)) {
            remove_first(list, order->inherits_from());
            insert_or_append(list, order->old_position(), order->inherits_from());
        }
        return;
    default: return;
    }
}

}  // namespace opf
