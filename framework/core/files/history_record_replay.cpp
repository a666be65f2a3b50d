// Checking a history read from a model file against what undo and redo will
// do with it, before the model is handed out.
//
// Undo and redo use the raw primitives, which trust the history: a set
// takes out of its object whatever value is there and frees it later as its
// own, a creation taken back frees its object when the message goes, a
// placement puts the child wherever the message says. A damaged field
// (another property id, another child, another owner) therefore corrupts
// memory or makes an owner cycle long after the file was read. So the
// history is walked on a shadow of the model (history_shadow.h): back to its
// start as undo goes, step by step with what each message's undo needs
// (the value it takes out is the one there, the child it takes out is
// placed where it says, the object it frees is no longer linked to
// anything), then forward again as redo goes. Redo restores exactly what
// the undo of the same message changed, except the owner pointers that the
// owner changes set on undo only; so the forward walk follows the owner
// pointers, and at its end they must be as the file gave them.
//
// Each message costs a few lookups; the walks up the owner chain and the
// inherits-from lists are those that undo and redo make themselves.

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>

#include "files/history_record.h"
#include "files/history_shadow.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "objects/object_impl.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/number_text.h"

namespace opf {
namespace {

bool history_record_replay_is_model_type(std::uint32_t type) {
    return type == meta_type::model || type == meta_type::library;
}

bool within(std::int32_t position, std::size_t size) {
    return position >= 0 && static_cast<std::size_t>(position) < size;
}

// The meta type and the user-defined property a message of kinds 26 to 28
// changes.
struct udp_target {
    const meta_object* owner;
    std::uint32_t property_id;
};
udp_target udp_target_of(const message_impl& m) {
    namespace kind = message_kind;
    const auto of = [](const auto& change) { return udp_target{change.owner_meta_object(), change.property_id()}; };
    switch (m.kind()) {
    case kind::udp_add: return of(static_cast<const udp_add_message_impl&>(m));
    case kind::udp_remove: return of(static_cast<const udp_remove_message_impl&>(m));
    default: return of(static_cast<const udp_set_attribute_value_message_impl&>(m));
    }
}

class replay_check {
public:
    replay_check(model_impl& m, std::span<message_impl* const> messages, const std::vector<object*>& deleted)
        : model_(m), messages_(messages), shadow_(m, deleted) {}

    bool run() {
        for (at_ = messages_.size(); at_-- > 0;)
            if (!undo(*messages_[at_])) return false;
        if (!shadow_.live_objects_placed()) {
            reason_ = "undo of the whole history would leave an object outside the model";
            return false;
        }
        for (at_ = 0; at_ < messages_.size(); ++at_)
            if (!redo(*messages_[at_])) return false;
        if (shadow_.owners_as_read()) return true;
        reason_ = "undo and redo of the history would not give the objects back their owners";
        return false;
    }
    const std::string& reason() const { return reason_; }

private:
    bool fail(const std::string& what) {
        reason_ = what + " (message " + format_uint(at_) + ")";
        return false;
    }
    // An object a message names must exist when the message is undone:
    // between its creation (or the undo of its deletion) and its deletion.
    bool live(const object* o) {
        if (o == nullptr) return fail("a message names an unknown object");
        if (!shadow_.live(o))
            return fail("a change names object " + format_uint(o->id()) + ", which does not exist then");
        return true;
    }
    bool live_or_none(const object* o) { return o == nullptr || live(o); }

    bool undo(const message_impl& m);
    bool redo(const message_impl& m);

    bool undo_create(const obj_create_message_impl& m);
    bool undo_delete(const obj_delete_message_impl& m);
    bool property_head(const message_impl& m, std::uint32_t property_id, const object* real_owner, bool declared);
    bool undo_set(const property_set_message_impl& m);
    bool undo_delete_value(const property_delete_message_impl& m);
    // Fails with the reason a value swap of the shadow gives.
    bool value_swapped(history_shadow::value_swap result);
    bool undo_element_change(const message_impl& m);
    bool undo_child_change(const message_impl& m);
    bool undo_inherits_change(const message_impl& m);

    model_impl& model_;
    std::span<message_impl* const> messages_;
    history_shadow shadow_;
    std::size_t at_ = 0;
    std::string reason_;
    // The meta type of the last property change: mostly the next one's too.
    std::uint32_t meta_type_id_ = 0;
    const meta_object* meta_type_ = nullptr;
};

bool replay_check::undo(const message_impl& m) {
    namespace kind = message_kind;
    switch (m.kind()) {
    case kind::tran_begin:
    case kind::tran_end: return true;
    case kind::obj_create: return undo_create(static_cast<const obj_create_message_impl&>(m));
    case kind::obj_pre_delete:
        return live(m.object()) && live_or_none(static_cast<const obj_pre_delete_message_impl&>(m).owner());
    case kind::obj_delete: return undo_delete(static_cast<const obj_delete_message_impl&>(m));
    case kind::property_set:
    case kind::property_delete: {
        if (typeid(m) == typeid(property_set_message_impl))
            return undo_set(static_cast<const property_set_message_impl&>(m));
        if (typeid(m) == typeid(property_delete_message_impl))
            return undo_delete_value(static_cast<const property_delete_message_impl&>(m));
        // A refresh: the object does not store the value, and the message
        // keeps copies of its own.
        const auto& refresh = static_cast<const property_message_base&>(m);
        return property_head(m, refresh.property_id(), refresh.real_owner(), true);
    }
    case kind::property_set_vec_prop:
    case kind::property_insert_vec_prop:
    case kind::property_delete_vec_prop:
    case kind::element_position_vec_prop: return undo_element_change(m);
    case kind::property_set_not_inheritable: {
        // A mark may be set for any property id.
        const auto& mark = static_cast<const property_set_not_inheritable_message_impl&>(m);
        if (!property_head(m, mark.property_id(), mark.real_owner(), false)) return false;
        if (shadow_.not_inheritable(m.object(), mark.property_id()) != mark.not_inheritable())
            return fail("a change of a not-inheritable mark finds the mark otherwise");
        shadow_.set_not_inheritable(m.object(), mark.property_id(), !mark.not_inheritable());
        return true;
    }
    case kind::child_add:
    case kind::child_pre_remove:
    case kind::child_remove:
    case kind::child_order:
    case kind::owner_set: return undo_child_change(m);
    case kind::inherits_add:
    case kind::inherits_insert:
    case kind::inherits_cancel:
    case kind::inherits_from_order:
    case kind::inherits_replace: return undo_inherits_change(m);
    case kind::observer_add: {
        // Redo attaches the observer whatever exists then, so a link made
        // with an object deleted at that point would come back on an object
        // that nothing lets go of afterwards.
        const auto& change = static_cast<const observer_message_base&>(m);
        if (m.object() == nullptr || change.watcher() == nullptr) return true;  // undo and redo pass it over
        const auto* watcher = dynamic_cast<const object*>(change.watcher());
        return live(m.object()) && (watcher == nullptr || live(watcher));
    }
    case kind::observer_remove:
        // Both ends of an observer link let go of each other when either is
        // freed, and a deletion may record the end of a link after the
        // object went: this changes nothing undo relies on.
        return true;
    case kind::udp_add:
    case kind::udp_remove:
    case kind::udp_set_attribute_value:
        if (udp_target_of(m).owner == nullptr)
            return fail("a change of a user-defined property names an unknown meta type");
        return true;
    default: return fail("a change of kind " + format_uint(m.kind()) + " cannot be undone");
    }
}

bool replay_check::redo(const message_impl& m) {
    namespace kind = message_kind;
    switch (m.kind()) {
    case kind::obj_create:
    case kind::obj_delete:
        // Redo enters the object in the model's id map, or takes it out,
        // through its owner chain.
        if (!shadow_.below_model(m.object()))
            return fail("an object created or deleted by a change is not below the model");
        return true;
    case kind::child_add: {
        const auto& add = static_cast<const child_add_message_impl&>(m);
        if (!shadow_.set_owner_of(add.child(), m.object()))
            return fail("redoing a placement would put an object below itself");
        return true;
    }
    default: return true;
    }
}

// --- objects -----------------------------------------------------------------------------------

bool replay_check::undo_create(const obj_create_message_impl& m) {
    const object* o = m.object();
    if (!live(o) || !live_or_none(m.owner())) return false;
    if (history_record_replay_is_model_type(o->type())) return fail("a change creates a model");
    if (m.object_type() != o->type())
        return fail("a creation of meta type " + format_uint(m.object_type()) + " names an object of meta type " +
                    format_uint(o->type()));
    // Undone, the message owns the object and frees it when it goes, with
    // the values no change of the file names.
    if (!shadow_.unlinked(o) || (shadow_.value_count(o) != 0 && shadow_.linking_value_count(o) != 0))
        return fail("undo takes back the creation of an object that still has children, values or links");
    if (!shadow_.below_model(o)) return fail("an object created or deleted by a change is not below the model");
    shadow_.set_live(o, false);
    return true;
}

bool replay_check::undo_delete(const obj_delete_message_impl& m) {
    const object* o = m.object();
    if (o == nullptr) return fail("a message names an unknown object");
    if (shadow_.live(o)) return fail("a deletion names object " + format_uint(o->id()) + ", which exists then");
    if (!live_or_none(m.owner())) return false;
    // Done, the message owns the object (its own values go with it).
    if (!shadow_.unlinked(o)) return fail("a deleted object still has children or links");
    if (!shadow_.below_model(o)) return fail("an object created or deleted by a change is not below the model");
    shadow_.set_live(o, true);
    return true;
}

// --- values --------------------------------------------------------------------------------------

bool replay_check::property_head(const message_impl& m, std::uint32_t property_id, const object* real_owner,
                                 bool declared) {
    const object* o = m.object();
    if (!live(o)) return false;
    // Undo and redo change the message's own object; a record naming
    // another holder would have found its values there.
    if (real_owner != o) return fail("a change of a value names another holder than its object");
    if (!declared) return true;
    if (o->type() != meta_type_id_) {
        meta_type_id_ = o->type();
        meta_type_ = model_.meta_model().meta_object(meta_type_id_);
    }
    if (meta_type_ == nullptr || meta_type_->property(property_id) == nullptr)
        return fail("a change of property " + format_uint(property_id) + ", which meta type " + format_uint(o->type()) +
                    " does not declare");
    return true;
}

bool replay_check::undo_set(const property_set_message_impl& m) {
    const object* o = m.object();
    const std::uint32_t id = m.property_id();
    if (!property_head(m, id, m.real_owner(), true) || !live_or_none(m.old_owner())) return false;
    const abstract_property* now = m.slot_value(0);
    abstract_property* before = m.slot_value(1);
    // The old value goes back only when it was the object's own.
    const bool restored = before != nullptr && m.old_owner() == o;
    return now != nullptr ? value_swapped(shadow_.swap_value(o, id, now, restored ? before : nullptr))
                          : fail("a change refers to a value that its object does not hold then");
}

bool replay_check::value_swapped(history_shadow::value_swap result) {
    using swap = history_shadow::value_swap;
    if (result == swap::other_value) return fail("a change refers to a value that its object does not hold then");
    if (result == swap::refers_to_gone)
        return fail("a value put back by undo refers to an object that does not exist then");
    return true;
}

bool replay_check::undo_delete_value(const property_delete_message_impl& m) {
    const object* o = m.object();
    const std::uint32_t id = m.property_id();
    if (!property_head(m, id, m.real_owner(), true)) return false;
    abstract_property* before = m.slot_value(0);
    if (before == nullptr) return fail("a deletion of a value keeps no value to put back");
    const history_shadow::value_swap result = shadow_.swap_value(o, id, nullptr, before);
    if (result == history_shadow::value_swap::other_value)
        return fail("a deletion of a value finds the object holding one");
    return value_swapped(result);
}

bool replay_check::undo_element_change(const message_impl& m) {
    namespace kind = message_kind;
    const object* o = m.object();
    const auto& change = static_cast<const property_message_base&>(m);
    const std::uint32_t id = change.property_id();
    if (!property_head(m, id, change.real_owner(), true)) return false;
    const std::vector<abstract_property*>* elements = shadow_.elements(o, id);
    if (elements == nullptr) return fail("a change of an element finds no vector value");
    const std::size_t size = elements->size();
    const auto element_at = [&](std::int32_t position, const abstract_property* expected) {
        return within(position, size) && (*elements)[static_cast<std::size_t>(position)] == expected;
    };
    bool refers_to_live = true;
    switch (m.kind()) {
    case kind::property_set_vec_prop: {
        const auto& set = static_cast<const property_set_vec_prop_message_impl&>(m);
        if (!element_at(set.position(), set.slot_value(0)) || set.slot_value(0) == nullptr ||
            set.slot_value(1) == nullptr)
            return fail("a change refers to an element that its vector does not hold then");
        refers_to_live = shadow_.set_element(o, id, static_cast<std::size_t>(set.position()), set.slot_value(1));
        break;
    }
    case kind::property_insert_vec_prop: {
        const auto& insert = static_cast<const property_insert_vec_prop_message_impl&>(m);
        if (insert.slot_value(0) == nullptr || !element_at(insert.position(), insert.slot_value(0)))
            return fail("a change refers to an element that its vector does not hold then");
        shadow_.erase_element(o, id, static_cast<std::size_t>(insert.position()));
        break;
    }
    case kind::property_delete_vec_prop: {
        const auto& removal = static_cast<const property_delete_vec_prop_message_impl&>(m);
        if (removal.slot_value(0) == nullptr || !within(removal.position(), size + 1))
            return fail("a removal of an element names a position its vector does not have");
        refers_to_live =
            shadow_.insert_element(o, id, static_cast<std::size_t>(removal.position()), removal.slot_value(0));
        break;
    }
    default: {
        const auto& move = static_cast<const element_position_vec_prop_message_impl&>(m);
        if (!within(move.old_position(), size) || !within(move.new_position(), size))
            return fail("a move of an element names a position its vector does not have");
        shadow_.move_element(o, id, static_cast<std::size_t>(move.new_position()),
                             static_cast<std::size_t>(move.old_position()));
    }
    }
    return refers_to_live || fail("a value put back by undo refers to an object that does not exist then");
}

// --- children and owners -------------------------------------------------------------------------

bool replay_check::undo_child_change(const message_impl& m) {
    namespace kind = message_kind;
    const object* owner = m.object();
    if (m.kind() == kind::owner_set) {
        // The object moves back under its old owner once the child
        // messages before this one are undone; its owner pointer now.
        const auto& change = static_cast<const owner_set_message_impl&>(m);
        if (!live(owner) || !live(change.new_owner()) || !live(change.old_owner())) return false;
        if (!shadow_.set_owner_of(owner, change.old_owner()))
            return fail("undoing an owner change would put an object below itself");
        return true;
    }
    const object* child = child_named_by(m);
    if (!live(owner) || !live(child)) return false;
    // Redo puts a child back at the place its message gives, and a place
    // past the end puts it last: so the child must be where the message
    // says, or undo and redo would change the order of the children.
    const std::size_t siblings = shadow_.children_of_type(owner, child->type());
    if (m.kind() == kind::child_remove) {
        if (shadow_.placed_in(child) != nullptr) return fail("a removed child is in a child list then");
        const std::int32_t position = static_cast<const child_remove_message_impl&>(m).position();
        if (!within(position, siblings + 1)) return fail("undoing a removal would put a child past its siblings");
        if (!shadow_.place(child, owner, static_cast<std::size_t>(position)))
            return fail("undoing a removal would put an object below itself");
        return true;
    }
    if (shadow_.placed_in(child) != owner) return fail("a change of a child finds it outside its owner's child list");
    const auto found_at = [&](std::int32_t position) {
        return position >= 0 && shadow_.child_position(child) == position;
    };
    if (m.kind() == kind::child_add) {
        if (!found_at(static_cast<const child_add_message_impl&>(m).position()))
            return fail("an added child is not where its message placed it");
        shadow_.take_out(child);
    } else if (m.kind() == kind::child_order) {
        const auto& order = static_cast<const child_order_message_impl&>(m);
        if (!found_at(order.new_position())) return fail("a moved child is not where its message moved it");
        if (!within(order.old_position(), siblings)) return fail("undoing a move would put a child past its siblings");
        shadow_.move_child(child, static_cast<std::size_t>(order.old_position()));
    }
    return true;
}

// --- inherits-from lists ----------------------------------------------------------------------------

bool replay_check::undo_inherits_change(const message_impl& m) {
    namespace kind = message_kind;
    const object* o = m.object();
    const object* parent = entry_named_by(m);
    if (!live(o) || !live(parent)) return false;
    const std::vector<const object*>& list = shadow_.inherits(o);
    const auto entry_at = [&](std::int32_t position, const object* expected) {
        return within(position, list.size()) && list[static_cast<std::size_t>(position)] == expected;
    };
    // An entry that undo puts (back) into the list: neither the object
    // itself, nor one it lists already, nor one that inherits from it.
    const auto may_enter = [&](const object* entry) {
        return entry != o && std::find(list.begin(), list.end(), entry) == list.end() &&
               !shadow_.inherits_deep(entry, o);
    };
    switch (m.kind()) {
    case kind::inherits_add:
    case kind::inherits_insert: {
        const std::int32_t at = static_cast<const inherits_position_message_base&>(m).position();
        if (!entry_at(at, parent)) return fail("a change of an inherits-from list finds another entry there");
        shadow_.erase_inherits(o, static_cast<std::size_t>(at));
        return true;
    }
    case kind::inherits_cancel: {
        const std::int32_t at = static_cast<const inherits_cancel_message_impl&>(m).position();
        if (!within(at, list.size() + 1) || !may_enter(parent))
            return fail("undoing a cancelled inherits-from entry cannot put it back");
        shadow_.insert_inherits(o, static_cast<std::size_t>(at), parent);
        return true;
    }
    case kind::inherits_from_order: {
        const auto& order = static_cast<const inherits_from_order_message_impl&>(m);
        if (!entry_at(order.new_position(), parent) || !within(order.old_position(), list.size()))
            return fail("a change of an inherits-from list finds another entry there");
        shadow_.move_inherits(o, static_cast<std::size_t>(order.new_position()),
                              static_cast<std::size_t>(order.old_position()));
        return true;
    }
    default: {
        const auto& replace = static_cast<const inherits_replace_message_impl&>(m);
        const object* old_parent = replace.old_inherits_from();
        if (!live(old_parent)) return false;
        if (!entry_at(replace.position(), parent))
            return fail("a change of an inherits-from list finds another entry there");
        if (old_parent == parent || !may_enter(old_parent))
            return fail("undoing a replaced inherits-from entry cannot put it back");
        shadow_.replace_inherits(o, static_cast<std::size_t>(replace.position()), old_parent);
        return true;
    }
    }
}

// Undo of an observer change takes the observer out of its subject's list
// or puts it back, and redo does the opposite, whatever the list holds: so
// after undo and redo of the whole history, each observer of a subject the
// history names is listed exactly when the last change of the pair added
// it. A list read from the file that says otherwise is not what was saved,
// and undo and redo would change the model. Deleted subjects kept for undo
// are left out: their observers stay attached until they are freed. A
// deleted observer is not: its deletion lets go of every subject it
// observes and records that, so a history whose last change of the pair
// attaches it is not what was saved, and redo would leave the deleted
// object observing a subject of the model.
bool observers_agree(model_impl& m, std::span<message_impl* const> messages, std::string& reason) {
    std::map<std::pair<object*, std::uint32_t>, bool> last_added;
    for (const message_impl* msg : messages) {
        if (msg->kind() != message_kind::observer_add && msg->kind() != message_kind::observer_remove) continue;
        const auto& change = static_cast<const observer_message_base&>(*msg);
        if (msg->object() == nullptr || change.watcher() == nullptr) continue;  // undo and redo pass it over
        last_added[{msg->object(), change.watcher_id()}] = msg->kind() == message_kind::observer_add;
    }
    for (const auto& [pair, added] : last_added) {
        object* subject = pair.first;
        if (m.find_object(subject->id()) != subject) continue;
        if (m.find_object(pair.second) == nullptr) {
            if (!added) continue;
            reason = "the history attaches deleted object " + format_uint(pair.second) + " to object " +
                     format_uint(subject->id()) + " last, which redo would leave observing it";
            return false;
        }
        const auto* subject_impl = dynamic_cast<const object_impl*>(subject);
        if (subject_impl == nullptr || subject_impl->is_observed_by(pair.second) == added) continue;
        reason = "the observers of object " + format_uint(subject->id()) + (added ? " lack object " : " list object ") +
                 format_uint(pair.second) + ", which the history " + (added ? "added" : "removed") + " last";
        return false;
    }
    return true;
}

// The state of a user-defined property as its owner meta type answers it:
// its record, or nothing when the owner has no such property.
std::string udp_state(const meta_object& owner, std::uint32_t property_id) {
    const meta_property* property = owner.property(property_id);
    if (property == nullptr) return {};
    binary_output out;
    out.write_byte(1);
    property->write(out);
    return out.take();
}

// Changes of user-defined properties act on the model's meta types alone,
// never on its objects: undo of an addition takes the property away and its
// redo makes it anew from the name and datatype the message keeps, undo of
// an attribute change puts back the old value. So a property whose
// definition the file gives otherwise than its history makes it (a name or
// an attribute changed where no message did) comes back changed after undo
// and redo. The walk is made on the model itself, which the caller discards
// when it fails, and gives back what was read when it succeeds.
bool udp_changes_replay(std::span<message_impl* const> messages, std::string& reason) {
    std::vector<message_impl*> changes;
    std::map<std::pair<const meta_object*, std::uint32_t>, std::string> read;
    for (message_impl* msg : messages) {
        const auto kind = msg->kind();
        if (kind != message_kind::udp_add && kind != message_kind::udp_remove &&
            kind != message_kind::udp_set_attribute_value)
            continue;
        const udp_target target = udp_target_of(*msg);
        if (target.owner == nullptr) continue;  // refused by the walk over the objects
        changes.push_back(msg);
        read.try_emplace({target.owner, target.property_id}, udp_state(*target.owner, target.property_id));
    }
    if (changes.empty()) return true;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) (*it)->undo();
    for (message_impl* msg : changes) msg->redo();
    for (const auto& [key, state] : read) {
        if (udp_state(*key.first, key.second) == state) continue;
        reason = "user-defined property " + format_uint(key.second) + " of meta type " + format_uint(key.first->id()) +
                 " is defined otherwise than its history makes it";
        return false;
    }
    return true;
}

}  // namespace

bool history_replays(model_impl& m, std::span<message_impl* const> messages, const std::vector<object*>& deleted,
                     std::string& reason) {
    replay_check check(m, messages, deleted);
    if (!check.run()) {
        reason = check.reason();
        return false;
    }
    return observers_agree(m, messages, reason) && udp_changes_replay(messages, reason);
}

}  // namespace opf
