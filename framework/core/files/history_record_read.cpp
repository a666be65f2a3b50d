// Reading the history record of a model file, and the applied form of it
// that the script engine hands over as XML text.
//
// Read into a model's own history, the record must give back a history that
// undo and redo can walk safely: every message names the objects it changes,
// every value a message owns is a value of its own, each deleted object is
// owned by exactly one deletion message, and the transactions nest. A record
// that breaks any of this is refused as a whole: nothing of it is kept.

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "files/history_record.h"
#include "files/message_record.h"
#include "files/object_record.h"
#include "history/change_watch.h"
#include "history/message_history_impl.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/io_reference_manager.h"
#include "opf/number_text.h"

namespace opf {
namespace {

constexpr std::size_t min_deleted_entry_size = 8 + 24;  // parent id, meta type id, an empty object record
constexpr std::size_t min_message_entry_size = 8;       // kind and object id

bool is_model_type(std::uint32_t type) { return type == meta_type::model || type == meta_type::library; }

bool is_bracket(const message_impl& m) {
    return m.kind() == message_kind::tran_begin || m.kind() == message_kind::tran_end;
}

// Kinds 7 to 13, the messages of the property_message_base class. Tested
// by kind: run-time casts cost much on a long history.
bool is_property_change(const message_impl& m) {
    return m.kind() >= message_kind::property_set && m.kind() <= message_kind::property_set_not_inheritable;
}

class history_reader {
public:
    history_reader(model_impl& m, io_reference_manager& refs, file_version version, bool apply,
                   std::vector<opf::object*>& deleted)
        : model_(m), refs_(refs), version_(version), apply_(apply), deleted_(deleted) {}
    ~history_reader() {
        if (!taken_) discard();
    }
    history_reader(const history_reader&) = delete;
    history_reader& operator=(const history_reader&) = delete;

    bool read(const xml_element* element, binary_input& in);
    const std::string& error() const { return error_; }
    // The messages read, oldest first; the caller owns them from then on.
    std::vector<message_impl*> take_messages() {
        taken_ = true;
        return std::move(messages_);
    }

private:
    // Takes back everything a read made when the caller took nothing: the
    // messages and the deleted objects.
    void discard();

    bool fail(std::string text) {
        if (error_.empty()) error_ = std::move(text);
        return false;
    }
    bool read_deleted_objects(const xml_element* element, binary_input& in);
    bool read_deleted_object(std::uint32_t parent_id, std::uint32_t type, const xml_element* element, binary_input& in,
                             std::vector<std::pair<object_impl*, std::uint32_t>>& parents);
    bool deleted_owners_form_no_cycle() const;
    bool read_messages(const xml_element* element, binary_input& in);
    // Reads one message; false when reading must stop.
    bool read_message(std::uint32_t kind, std::uint32_t object_id, bool user_created, const xml_element* element,
                      binary_input& in, bool& level0_end);
    bool check_message(const message_impl& m);
    bool resolve_deferred();
    bool resolve_positional();
    // The position the element at `position` has now, after the changes of
    // the same vector that follow the message; -1 when it left the vector.
    // `later`: the indexes of the messages that change the same property
    // of the same object, ascending. With `kept_only`, the changes a model
    // file leaves out are passed over, as a reader of the saved file will.
    std::int32_t position_now(const positional_reference& ref, const std::vector<std::size_t>& later,
                              bool kept_only) const;
    bool transactions_nest() const;

    model_impl& model_;
    io_reference_manager& refs_;
    file_version version_;
    bool apply_;
    std::vector<message_impl*> messages_;
    // The begin read last of each transaction id (see message_read_context).
    std::unordered_map<std::uint32_t, tran_begin_message_impl*> begins_read_;
    std::vector<opf::object*>& deleted_;
    std::size_t first_deleted_ = deleted_.size();
    std::vector<deferred_reference> deferred_;
    std::vector<positional_reference> positional_;
    std::unordered_set<const opf::object*> deleted_set_;
    std::unordered_set<const opf::object*> claimed_;    // named by a deletion message
    std::unordered_set<const opf::object*> announced_;  // named by a pre-delete message
    std::int32_t level_before_apply_ = model_.history_impl().level();
    std::string error_;
    bool taken_ = false;
};

bool history_reader::read(const xml_element* element, binary_input& in) {
    framework::instance().log("message_history::read_transactions");
    if (!read_deleted_objects(element, in) || !read_messages(element, in)) {
        if (apply_) {
            // Transactions the applied text opened and did not close are
            // taken back, so that the model is not left inside one.
            while (model_.history_impl().level() > level_before_apply_) model_.rollback_transaction();
        }
        return false;
    }
    if (!apply_) {
        if (!resolve_deferred() || !resolve_positional()) return false;
        // A change whose value is missing could not be redone after an undo
        // without freeing what the object still holds.
        for (const message_impl* m : messages_)
            if (!m->replayable()) return fail("a value of a change refers to nothing the model holds");
        if (!transactions_nest()) return fail("the transactions of the history do not nest");
        // A model is saved between transactions only: a history that goes on
        // after its last transaction would leave the model as if one were
        // open, unable to save.
        const auto* last = messages_.empty() ? nullptr : dynamic_cast<const tran_end_message_impl*>(messages_.back());
        if (!messages_.empty() && (last == nullptr || last->level() != 0))
            return fail("the history does not end with a closed transaction");
        if (claimed_.size() != deleted_set_.size()) return fail("a deleted object has no deletion message");
        // The writer finds the deleted objects through their pre-delete
        // messages: one without would be lost when the model is saved again.
        for (const opf::object* o : deleted_set_)
            if (announced_.count(o) == 0) return fail("a deleted object has no pre-delete message");
    } else if (model_.history_impl().level() > level_before_apply_) {
        while (model_.history_impl().level() > level_before_apply_) model_.rollback_transaction();
        return fail("a transaction of the applied text is not closed");
    }
    framework::instance().log("message_history::read_transactions - returned true");
    return true;
}

// --- deleted objects -----------------------------------------------------------------------

bool history_reader::read_deleted_objects(const xml_element* element, binary_input& in) {
    std::vector<std::pair<object_impl*, std::uint32_t>> parents;
    if (element != nullptr) {
        std::vector<xml_element*> entries;
        get_child_elems_by_name(get_xml_elem(element, "deleted_objs"), "deleted_obj", entries);
        for (const xml_element* entry : entries) {
            std::uint32_t parent_id = 0;
            std::uint32_t type = 0;
            get_xml_text(get_xml_elem(entry, "parent_id"), parent_id);
            get_xml_att(entry, "type", type);
            if (!read_deleted_object(parent_id, type, entry, in, parents)) return false;
        }
    } else {
        std::uint32_t count = 0;
        if (!in.read_uint32(count) || !in.can_hold(count, min_deleted_entry_size))
            return fail("the history record is cut short");
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t parent_id = 0;
            std::uint32_t type = 0;
            if (!in.read_uint32(parent_id) || !in.read_uint32(type)) return fail("the history record is cut short");
            if (!read_deleted_object(parent_id, type, nullptr, in, parents)) return false;
        }
    }
    // Owners once every deleted object exists: a deleted child may come
    // before its deleted owner. The object is not put among its owner's
    // children.
    for (const auto& [o, parent_id] : parents)
        o->set_owner_pointer(parent_id == 0 ? nullptr : model_.find_object(parent_id));
    return deleted_owners_form_no_cycle() || fail("the owners of deleted objects form a cycle");
}

bool history_reader::read_deleted_object(std::uint32_t parent_id, std::uint32_t type, const xml_element* element,
                                         binary_input& in,
                                         std::vector<std::pair<object_impl*, std::uint32_t>>& parents) {
    // Deleting a model closes it: no history keeps one.
    if (is_model_type(type)) return fail("a deleted object cannot be a model");
    opf::object* made = framework::instance().do_create_object(type, &model_, false);
    if (made == nullptr) return fail("meta type " + format_uint(type) + " of a deleted object is unknown or abstract");
    auto* o = static_cast<object_impl*>(made);
    deleted_.push_back(o);

    // Applied records come from another model: their deleted objects are
    // loose copies that must not enter this model's id map or links.
    io_reference_manager loose_refs;
    object_record_context context{model_, apply_ ? loose_refs : refs_};
    context.register_ids = !apply_;
    context.note_file_version(version_.major, version_.minor);
    const std::size_t fixups_before = refs_.fixups().size();
    if (!object_record_io::read(*o, in, element, context)) return fail(context.error);
    o->set_state(state_deleted);
    parents.emplace_back(o, parent_id);
    deleted_set_.insert(o);

    // An object kept for undo has no children, parents or references: its
    // deletion took them away. A record that has them would leave links to
    // the object behind when its deletion message frees it, and children
    // that would reach into the model through their owner when freed.
    const std::string which = " (deleted object " + format_uint(o->id()) + ")";
    if (o->has_children()) return fail("a deleted object has children" + which);
    if (apply_) return true;
    if (refs_.has_inherits(o->id())) return fail("a deleted object inherits from others" + which);
    if (refs_.fixups().size() != fixups_before) return fail("a deleted object refers to others" + which);
    return true;
}

bool history_reader::deleted_owners_form_no_cycle() const {
    // Follows each owner chain through deleted objects; a chain that comes
    // back to an object still being followed is a cycle.
    enum class mark { walking, done };
    std::unordered_map<const opf::object*, mark> marks;
    for (std::size_t i = first_deleted_; i < deleted_.size(); ++i) {
        std::vector<const opf::object*> path;
        for (const opf::object* o = deleted_[i]; o != nullptr && deleted_set_.count(o) != 0; o = o->owner()) {
            auto [found, fresh] = marks.try_emplace(o, mark::walking);
            if (!fresh) {
                if (found->second == mark::walking) return false;
                break;
            }
            path.push_back(o);
        }
        for (const opf::object* o : path) marks[o] = mark::done;
    }
    return true;
}

// --- messages --------------------------------------------------------------------------------

bool history_reader::read_messages(const xml_element* element, binary_input& in) {
    if (element != nullptr) {
        std::vector<xml_element*> records;
        get_child_elems_by_name(get_xml_elem(element, "transactions"), "message", records);
        binary_input unused(nullptr, 0);
        for (const xml_element* record : records) {
            std::uint32_t kind = 0;
            std::uint32_t object_id = 0;
            bool user_created = false;
            get_xml_text(get_xml_elem(record, "type"), kind);
            get_xml_text(get_xml_elem(record, "obj_id"), object_id);
            get_xml_text_bool(get_xml_elem(record, "user_created"), user_created);
            bool level0_end = false;
            if (!read_message(kind, object_id, user_created, record, unused, level0_end)) return false;
        }
        return true;
    }

    // From 7.6 on the record says how many messages follow; older ones say
    // how many outermost transactions, and reading goes on until that many
    // have ended.
    std::uint32_t transactions = 0;
    std::uint32_t limit = 0;
    const bool counted = version_.above(7, 5);
    if (!in.read_uint32(transactions)) return fail("the history record is cut short");
    limit = transactions;
    if (counted && (!in.read_uint32(limit) || !in.can_hold(limit, min_message_entry_size)))
        return fail("the history record is cut short");
    for (std::uint32_t done = 0; done < limit;) {
        std::uint32_t kind = 0;
        std::uint32_t object_id = 0;
        bool user_created = false;
        if (!in.read_uint32(kind) || !in.read_uint32(object_id) ||
            (version_.above(7, 2) && !in.read_bool(user_created)))
            return fail(in.failed() ? "the history record is cut short"
                                    : "the history record is damaged (a message's flag is neither 0 nor 1)");
        bool level0_end = false;
        if (!read_message(kind, object_id, user_created, nullptr, in, level0_end)) return false;
        if (counted || level0_end) ++done;
    }
    return true;
}

bool history_reader::read_message(std::uint32_t kind, std::uint32_t object_id, bool user_created,
                                  const xml_element* element, binary_input& in, bool& level0_end) {
    opf::object* o = object_id == 0 ? nullptr : model_.find_object(object_id);
    std::unique_ptr<message_impl> msg(make_message_to_read(kind, o, model_.as_object()));
    if (!msg) {
        // A kind without a record (0 and 3 are never written): an XML record
        // is an element of its own and is passed over, but a binary one has
        // no length to step over its body by.
        if (element == nullptr) return fail("unknown change kind " + format_uint(kind));
        return true;
    }
    msg->set_user_created(user_created);

    message_read_context context;
    context.in = &in;
    context.element = element;
    context.model = &model_;
    context.refs = &refs_;
    context.read_so_far = &messages_;
    context.begins_read = &begins_read_;
    context.deferred = &deferred_;
    // An applied text is carried out as it is read: its current values are
    // the target model's as they are now.
    context.positional = apply_ ? nullptr : &positional_;
    context.version = version_;
    context.apply = apply_;
    const bool read = msg->read(context) && check_message(*msg);
    if (msg->kind() == message_kind::obj_delete && (!read || apply_)) {
        // Read for an applied text, or refused: the message must not free
        // the object when it goes.
        msg->set_object(nullptr);
    }
    if (!read) {
        msg->release_values();
        if (!context.error.empty()) return fail(context.error);
        return fail("a message record is damaged");
    }
    if (msg->kind() == message_kind::obj_delete) claimed_.insert(msg->object());
    if (msg->kind() == message_kind::obj_pre_delete) announced_.insert(msg->object());
    level0_end = msg->kind() == message_kind::tran_end && static_cast<const tran_end_message_impl&>(*msg).level() == 0;
    message_impl* kept = msg.release();
    messages_.push_back(kept);
    if (kept->kind() == message_kind::tran_begin)
        if (auto* begin = dynamic_cast<tran_begin_message_impl*>(kept)) begins_read_[begin->transaction_id()] = begin;
    // An applied end closes only a transaction the same text opened: it
    // must not close one of the caller's.
    if (apply_ && kept->kind() == message_kind::tran_end && model_.history_impl().level() <= level_before_apply_)
        return fail("an end of the applied text has no begin");
    // A change outside every transaction could not be undone as one and
    // would leave the model unable to save until the next transaction.
    if (apply_ && !is_bracket(*kept) && model_.history_impl().level() < 0)
        return fail("a change of the applied text lies outside any transaction");

    if (apply_ && !apply_read_message(model_, *kept, refs_))
        return fail("applying message " + format_uint(messages_.size() - 1) + " failed");
    return true;
}

bool history_reader::check_message(const message_impl& m) {
    namespace kind = message_kind;
    if (apply_) return true;  // applying checks what it needs
    const auto unknown = [&] {
        return fail("a message names an unknown object (message " + format_uint(messages_.size()) + ")");
    };
    if (m.object() == nullptr) return unknown();
    // The kind says the class (see is_property_change).
    const std::uint32_t k = m.kind();
    if (is_property_change(m) && static_cast<const property_message_base&>(m).real_owner() == nullptr) return unknown();
    if (k >= kind::child_add && k <= kind::child_order && child_named_by(m) == nullptr) return unknown();
    if (k >= kind::inherits_add && k <= kind::inherits_replace && entry_named_by(m) == nullptr) return unknown();
    if (k == kind::inherits_replace &&
        static_cast<const inherits_replace_message_impl&>(m).old_inherits_from() == nullptr)
        return unknown();
    if (k == kind::property_set && typeid(m) == typeid(property_set_message_impl)) {
        // A model file leaves out a set whose old holder does not keep the
        // property; saved again, the file would keep the value the set put
        // into its object, but not the set.
        const auto& set = static_cast<const property_set_message_impl&>(m);
        const auto keeps = [&](const opf::object* o) {
            return object_record_io::saves_property(static_cast<const object_impl&>(*o), set.property_id());
        };
        if (set.old_owner() != nullptr && keeps(m.object()) && !keeps(set.old_owner()))
            return fail("a change names an old holder that does not keep property " + format_uint(set.property_id()) +
                        " (message " + format_uint(messages_.size()) + ")");
    }
    if (k == kind::obj_delete) {
        // The deletion message owns the deleted object: exactly one may.
        if (deleted_set_.count(m.object()) == 0 || claimed_.count(m.object()) != 0)
            return fail("a deletion message does not name an object of its own (message " +
                        format_uint(messages_.size()) + ")");
    }
    return true;
}

bool history_reader::resolve_deferred() {
    const std::size_t count = messages_.size();
    for (const deferred_reference& ref : deferred_) {
        // A value a message does not own sits in its object or was taken out
        // by a later change: a reference always points forward.
        const auto target = static_cast<std::size_t>(ref.place.message_index);
        if (ref.place.message_index < 0 || target >= count || target <= ref.reader_index)
            return fail("a message refers to a value of no later message");
        const message_impl* owner = messages_[target];
        // Saved again, a change that the file keeps may not point into one
        // that it leaves out: the value would have nowhere to come from.
        if (!apply_ && saved_in_model_file(*ref.reader) && !saved_in_model_file(*owner))
            return fail("a change refers to a value the model file does not keep");
        ref.reader->set_shared_value(ref.reader_slot, owner->shared_value(ref.place.slot, ref.place.element_index));
    }
    return true;
}

std::int32_t history_reader::position_now(const positional_reference& ref, const std::vector<std::size_t>& later,
                                          bool kept_only) const {
    namespace kind = message_kind;
    std::int32_t p = ref.position;
    for (auto at = std::upper_bound(later.begin(), later.end(), ref.reader_index); at != later.end() && p >= 0; ++at) {
        const message_impl* m = messages_[*at];
        if (kept_only && !saved_in_model_file(*m)) continue;
        if (const auto* insert = dynamic_cast<const property_insert_vec_prop_message*>(m)) {
            if (insert->position() <= p) ++p;
        } else if (const auto* removal = dynamic_cast<const property_delete_vec_prop_message*>(m)) {
            if (removal->position() == p) return -1;
            if (removal->position() < p) --p;
        } else if (const auto* move = dynamic_cast<const element_position_vec_prop_message*>(m)) {
            // Taken out at the old position, put in at the new one counted
            // after the removal.
            if (move->old_position() == p) {
                p = move->new_position();
            } else {
                if (move->old_position() < p) --p;
                if (move->new_position() <= p) ++p;
            }
        } else if (const auto* set = dynamic_cast<const property_set_vec_prop_message*>(m)) {
            if (set->position() == p) return -1;  // replaced: a later message owns it
        } else if (m->kind() == kind::property_set || m->kind() == kind::property_delete) {
            if (dynamic_cast<const property_refresh_set_message_impl*>(m) == nullptr &&
                dynamic_cast<const property_refresh_delete_message_impl*>(m) == nullptr)
                return -1;  // the whole vector went
        }
    }
    return p;
}

bool history_reader::resolve_positional() {
    if (positional_.empty()) return true;
    // The property changes of each vector, found in one pass, so that each
    // reference walks only the changes of its own vector.
    using vector_key = std::pair<const opf::object*, std::uint32_t>;
    struct key_hash {
        std::size_t operator()(const vector_key& k) const {
            return std::hash<const void*>()(k.first) ^ (std::hash<std::uint32_t>()(k.second) * 31);
        }
    };
    std::unordered_map<vector_key, std::vector<std::size_t>, key_hash> changes;
    for (std::size_t i = 0; i < messages_.size(); ++i)
        if (is_property_change(*messages_[i]))
            changes[{messages_[i]->object(), static_cast<const property_message_base&>(*messages_[i]).property_id()}]
                .push_back(i);
    const std::vector<std::size_t> none;
    for (const positional_reference& ref : positional_) {
        const auto* holder = dynamic_cast<const object_impl*>(ref.holder);
        abstract_property* vector =
            holder != nullptr ? object_record_io::local_value(*holder, ref.property_id) : nullptr;
        const auto found = changes.find({ref.holder, ref.property_id});
        const std::vector<std::size_t>& later = found != changes.end() ? found->second : none;
        const std::int32_t p = position_now(ref, later, false);
        // Saved again, the file keeps the position only: a change that it
        // keeps may not find its element through one that it leaves out.
        if (!apply_ && saved_in_model_file(*ref.reader) && position_now(ref, later, true) != p)
            return fail("a change refers to a value the model file does not keep");
        ref.reader->set_shared_value(ref.reader_slot, p < 0 ? nullptr : value_or_element(vector, p));
    }
    return true;
}

bool history_reader::transactions_nest() const {
    std::vector<const tran_begin_message_impl*> open;
    for (const message_impl* m : messages_) {
        if (!is_bracket(*m)) continue;
        if (const auto* begin = dynamic_cast<const tran_begin_message_impl*>(m)) {
            if (begin->level() != static_cast<int>(open.size()) || begin->end() == nullptr) return false;
            open.push_back(begin);
        } else if (const auto* end = dynamic_cast<const tran_end_message_impl*>(m)) {
            if (open.empty() || end->begin() != open.back() || open.back()->end() != end ||
                end->level() != static_cast<int>(open.size()) - 1)
                return false;
            open.pop_back();
        }
    }
    return open.empty();
}

void history_reader::discard() {
    // The deletion messages read do not free their objects here: the
    // objects go below, all of them, claimed or not.
    for (message_impl* m : messages_) {
        if (m->kind() == message_kind::obj_delete) m->set_object(nullptr);
        m->release_values();
        delete m;
    }
    messages_.clear();
    begins_read_.clear();
    for (std::size_t i = first_deleted_; i < deleted_.size(); ++i) {
        auto* o = static_cast<object_impl*>(deleted_[i]);
        // A refused record may have entered children in the id map.
        for (const opf::object* below : object_record_io::descendants(*o)) model_.unregister_object_if(below);
        model_.unregister_object_if(o);
        delete o;
    }
    deleted_.resize(first_deleted_);
    refs_.clear();
}

}  // namespace

bool message_history_impl::read(binary_input& in, io_reference_manager& refs, std::vector<opf::object*>& deleted,
                                std::int32_t version, std::int32_t minor_version, const xml_element* parent,
                                std::string& reason) {
    change_watch::history_moved();
    const xml_element* record = nullptr;
    if (parent != nullptr) {
        record = get_xml_elem(parent, "message_history_impl");
        if (record == nullptr) return true;  // saved without history
    } else {
        bool saved = false;
        if (!in.read_bool(saved)) {
            reason = in.failed() ? "the file ends where the history record should begin"
                                 : "the history record is damaged (its flag is neither 0 nor 1)";
            return false;
        }
        if (!saved) return true;
    }

    std::uint32_t last_transaction_id = 0;
    std::int32_t executed = 0;
    bool have_counter = true;
    bool have_executed = true;
    if (record != nullptr) {
        have_counter = record->has_attribute("last_tran_id");
        have_executed = record->has_attribute("trans_executed");
        get_xml_att(record, "last_tran_id", last_transaction_id);
        get_xml_att(record, "trans_executed", executed);
    } else if (!in.read_uint32(last_transaction_id) || !in.read_int32(executed)) {
        reason = "the history record is cut short";
        return false;
    }
    if (have_counter && model_ != nullptr) model_->set_current_transaction_id(last_transaction_id);
    if (have_executed) executed_count_ = executed;

    history_reader reader(*model_, refs, file_version{version, minor_version}, false, deleted);
    if (!reader.read(record, in)) {
        reason = reader.error();
        return false;  // the reader takes back what it read
    }
    messages_.assign(reader.take_messages());
    recount();
    return true;
}

bool message_history::read_transactions(const xml_element* element, binary_input& in, std::vector<message*>& messages,
                                        io_reference_manager& refs, model& m, std::int32_t version,
                                        std::int32_t minor_version, std::vector<object*>& deleted, bool apply) {
    auto* target = dynamic_cast<model_impl*>(&m);
    if (target == nullptr) return false;
    history_reader reader(*target, refs, file_version{version, minor_version}, apply, deleted);
    const bool done = reader.read(element, in);
    // An applied text keeps what was read, as far as it got; a history
    // record that does not hold together is given back as a whole.
    if (!done && !apply) return false;
    const std::vector<message_impl*> read = reader.take_messages();
    messages.insert(messages.end(), read.begin(), read.end());
    return done;
}

void message_history::free_messages(std::vector<message*>& messages) {
    for (message* m : messages) {
        if (auto* impl = dynamic_cast<message_impl*>(m)) impl->release_values();
        delete m;
    }
    messages.clear();
}

}  // namespace opf
