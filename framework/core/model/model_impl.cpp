#include "model/model_impl.h"

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "history/change_watch.h"
#include "history/messages.h"
#include "meta/instance_meta_model.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/notifier.h"
#include "opf/object_table_changes.h"
#include "opf/semantic.h"

namespace opf {
namespace {

constexpr std::uint32_t id_limit = 0xFFFFFFFEu;
constexpr std::uint32_t udp_id_limit = 0xFFFFu;

const char* const transaction_limit_text = "Maximum Number of Transaction Allowed Has Been Reached....";
const char* const object_limit_text = "Maximum Number of Model Objects Allowed Has Been Reached....";
const char* const udp_limit_text = "Maximum Number of User Defined Properties Allowed Has Been Reached....";
const char* const transaction_failed_text = "Transaction Failed. Rollback done!";

tran_begin_message_impl* model_impl_as_begin(message_impl* m) {
    return m && m->kind() == message_kind::tran_begin ? dynamic_cast<tran_begin_message_impl*>(m) : nullptr;
}

}  // namespace

model_impl::model_impl(std::uint32_t root_type)
    : object_impl(root_type, nullptr, false, false),
      instance_meta_model_(make_instance_meta_model(framework::instance().meta_model())) {
    set_id(1);  // the root of every tree, Model or Library, has id 1
    history_.set_model(this);
    model_id_ = guid::generate();
}

model_impl::~model_impl() {
    // Recordings name the model and its objects.
    change_watch::history_moved();
    drop_last_delta();
    // Messages may still own deleted objects; they go before the tree's
    // meta model and the root itself.
    history_.clear();
    free_rolled_back_objects();
    id_map_.clear();
    object_table_changes::note();
}

guid model_impl::new_model_id() {
    model_id_ = guid::generate();
    object_table_changes::note();
    return model_id_;
}

void model_impl::free_rolled_back_objects() { history_.take_rolled_back_objects().clear(); }

// --- transactions -----------------------------------------------------------

tran_begin_message* model_impl::begin_transaction(const std::string& name) {
    if (current_transaction_id_ >= id_limit) throw std::runtime_error(transaction_limit_text);
    if (history_.level() < 0) free_rolled_back_objects();
    ++current_transaction_id_;
    auto* begin = new (history_.arena()) tran_begin_message_impl(this, current_transaction_id_, name);
    drop_last_delta();
    history_.add_message(begin);
    if (begin->level() != 0) return begin;
    return static_cast<subject&>(*this).notify(*begin) ? begin : nullptr;
}

tran_end_message* model_impl::end_transaction() {
    auto* end = new (history_.arena()) tran_end_message_impl(this);
    if (!history_.add_message(end)) return nullptr;
    if (end->level() != 0) return end;

    std::vector<semantic_ptr> hooks;
    if (semantics(semantic_kind::post_end_transaction, hooks)) {
        bool refused = false;
        {
            semantics_suspension running;
            for (const semantic_ptr& hook : hooks) {
                if (!static_cast<post_end_transaction_semantic&>(*hook).do_it(this)) {
                    refused = true;
                    break;
                }
            }
        }
        if (refused) {
            // The whole transaction is taken back (it can be redone); the
            // caller learns it from the null answer, the user from one notice.
            undo();
            notify_user(transaction_failed_text);
            return nullptr;
        }
    }
    return end;
}

tran_begin_message* model_impl::find_transaction(std::uint32_t id, std::uint32_t* index) const {
    return history_.find_transaction(id, index);
}

message* model_impl::history_message(std::uint32_t index) const { return history_.message_at(index); }

std::uint32_t model_impl::history_message_kind(std::uint32_t index) const { return history_.kind_at(index); }

std::uint32_t model_impl::history_size() const { return history_.message_count(); }

tran_begin_message* model_impl::next_transaction(const tran_begin_message* begin) const {
    const auto messages = history_.messages();
    if (messages.empty()) return nullptr;
    if (!begin) return model_impl_as_begin(messages.front());
    // A begin that is not in the history gives the oldest outermost one.
    std::size_t start = 0;
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (static_cast<const message*>(messages[i]) == static_cast<const message*>(begin)) {
            start = i + 1;
            break;
        }
    for (std::size_t i = start; i < messages.size(); ++i)
        if (tran_begin_message_impl* b = model_impl_as_begin(messages[i]); b && b->level() == 0) return b;
    return nullptr;
}

tran_begin_message* model_impl::previous_transaction(const tran_begin_message* begin) const {
    const auto messages = history_.messages();
    if (!begin) return history_.last_transaction();
    for (std::size_t i = messages.size(); i-- > 0;) {
        if (static_cast<const message*>(messages[i]) != static_cast<const message*>(begin)) continue;
        if (i == 0 || messages[i - 1]->kind() != message_kind::tran_end) return nullptr;
        auto* end = dynamic_cast<tran_end_message_impl*>(messages[i - 1]);
        return end && end->level() == 0 ? end->begin() : nullptr;
    }
    return nullptr;
}

tran_begin_message* model_impl::current_transaction() const {
    if (!in_transaction()) return last_transaction();
    return history_.outermost_open_begin();
}

tran_begin_message* model_impl::last_transaction() const { return history_.last_transaction(); }

bool model_impl::last_transaction_empty() const {
    if (!can_undo()) return true;
    const auto messages = history_.messages();
    return messages.size() >= 2 && static_cast<const message*>(messages[messages.size() - 2]) ==
                                       static_cast<const message*>(history_.last_transaction());
}

std::string model_impl::undo_name() const {
    if (!can_undo()) return {};
    tran_begin_message_impl* begin = history_.last_transaction();
    return begin ? begin->name() : std::string();
}

std::string model_impl::redo_name() const {
    if (!can_redo()) return {};
    tran_begin_message_impl* begin = model_impl_as_begin(history_.redo_list().back());
    return begin ? begin->name() : std::string();
}

void model_impl::undo() {
    drop_last_delta();
    if (!history_.undo()) return;
    if (tran_begin_message_impl* begin = history_.last_transaction()) current_transaction_id_ = begin->transaction_id();
}

void model_impl::redo() {
    drop_last_delta();
    if (!history_.redo()) return;
    if (tran_begin_message_impl* begin = history_.last_transaction()) current_transaction_id_ = begin->transaction_id();
}

void model_impl::clear_history() {
    // The summary points at messages and at the objects they keep alive.
    drop_last_delta();
    history_.clear();
    free_rolled_back_objects();
}

// --- transaction summaries ------------------------------------------------------

void model_impl::drop_last_delta() {
    last_delta_.reset();
    last_delta_begin_ = nullptr;
    last_delta_history_size_ = 0;
}

std::shared_ptr<delta> model_impl::transaction_delta(const tran_begin_message* begin) {
    return std::shared_ptr<delta>(history_.make_delta_from(begin));
}

delta* model_impl::make_delta(const tran_begin_message* begin) { return history_.make_delta(begin); }

delta* model_impl::last_delta() {
    const message* begin = history_.last_transaction();
    if (!begin) return nullptr;
    const std::size_t size = history_.message_count();
    if (last_delta_begin_ != begin || last_delta_history_size_ != size) {
        // Dropped before the model changes again: it may read values on demand.
        last_delta_.reset(history_.make_delta(begin, true));
        last_delta_begin_ = begin;
        last_delta_history_size_ = size;
    }
    return last_delta_.get();
}

// --- objects ---------------------------------------------------------------

std::uint32_t model_impl::take_next_object_id() {
    if (last_id_ >= id_limit) throw std::runtime_error(object_limit_text);
    return ++last_id_;
}

void model_impl::register_object(object* o) {
    if (o == nullptr) return;
    id_map_.emplace(o->id(), o);
    object_table_changes::note();
}

void model_impl::unregister_object(std::uint32_t id) {
    // An object on its way out leaves the map without a trace. Any other
    // under the id (one of this model whose id a newcomer from another model
    // shared, a tree taken apart) may stay in the tree without its entry.
    if (const object* listed = id_map_.object_of(id); listed != nullptr && listed->state() != state_being_deleted)
        note_unlisted_objects();
    id_map_.erase(id);
    object_table_changes::note();
}

void model_impl::set_model_id(const guid& id) {
    model_id_ = id;
    object_table_changes::note();
}

object* model_impl::find_object(std::uint32_t id) const { return id_map_.object_of(id); }

std::uint32_t model_impl::all_objects(std::vector<object*>& out) const {
    std::vector<std::pair<std::uint32_t, object*>> by_id;
    by_id.reserve(id_map_.size());
    for (const auto& entry : id_map_) by_id.emplace_back(entry.first, entry.second);
    // The map keeps ids that fit its table in id order: usually sorted already.
    const auto id_below = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(by_id.begin(), by_id.end(), id_below)) std::sort(by_id.begin(), by_id.end(), id_below);
    out.reserve(out.size() + by_id.size());
    for (const auto& entry : by_id) out.push_back(entry.second);
    return static_cast<std::uint32_t>(out.size());
}

namespace {

// Set for the time of a check: a check asked for by an object's own check
// answers true at once.
struct checking_mark {
    bool& flag;
    explicit checking_mark(bool& f) : flag(f) { flag = true; }
    checking_mark(const checking_mark&) = delete;
    checking_mark& operator=(const checking_mark&) = delete;
    ~checking_mark() { flag = false; }
};

// The objects a recorded change is about: the changed object, the child of
// a child message, the old and new owner of a move.
void add_objects_named_by(const message_impl& m, std::vector<object*>& out) {
    if (object* o = m.object()) out.push_back(o);
    switch (m.kind()) {
    case message_kind::child_add:
    case message_kind::child_pre_remove:
    case message_kind::child_remove:
    case message_kind::child_order:
        if (object* child = child_named_by(m)) out.push_back(child);
        break;
    case message_kind::owner_set: {
        const auto& moved = static_cast<const owner_set_message_impl&>(m);
        if (moved.new_owner()) out.push_back(moved.new_owner());
        if (moved.old_owner()) out.push_back(moved.old_owner());
        break;
    }
    default: break;
    }
}

}  // namespace

bool model_impl::check_all_objects() {
    if (checking_) return true;
    object_table_changes::note();
    std::vector<object*> pending{this};
    std::vector<object*> children;
    while (!pending.empty()) {
        object* o = pending.back();
        pending.pop_back();
        id_map_.emplace(o->id(), o);
        children.clear();
        o->children(children);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    unlisted_objects_possible_ = false;
    const checking_mark mark(checking_);
    if (!check_consistency()) return false;
    std::vector<object*> all;
    all_objects(all);
    for (object* o : all)
        if (o->state() != state_deleted) o->check_consistency();
    return true;
}

bool model_impl::check_transaction_objects() {
    if (checking_) return true;
    const tran_begin_message_impl* begin = history_.innermost_open_begin();
    // Only a walk of the whole tree finds objects that entered it outside
    // the id map; a Library placed in another model's tree has its objects
    // listed in the map of that model.
    if (begin == nullptr || unlisted_objects_possible_ || owner() != nullptr) return check_all_objects();

    // Every object of the tree is in the id map, so the whole check would
    // enter none: what is left of it is the objects' own checks, of which
    // only the root's answer counts.
    std::vector<object*> touched;
    const std::span<message_impl* const> entries = history_.messages();
    for (std::size_t i = entries.size(); i-- > 0;) {
        const message_impl* entry = entries[i];
        if (entry == static_cast<const message_impl*>(begin)) break;
        add_objects_named_by(*entry, touched);
    }
    const auto by_id = [](const object* a, const object* b) {
        return a->id() != b->id() ? a->id() < b->id() : std::less<const object*>()(a, b);
    };
    std::sort(touched.begin(), touched.end(), by_id);
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

    const checking_mark mark(checking_);
    if (!check_consistency()) return false;
    // As the whole check: the live objects of the id map, by ascending id.
    for (object* o : touched)
        if (o->state() != state_deleted && id_map_.object_of(o->id()) == o) o->check_consistency();
    return true;
}

bool model_impl::record_object_ids(const object* o) {
    if (!o) return true;
    auto it = recorded_ids_.begin();
    for (; it != recorded_ids_.end(); ++it)
        if (it->first == o->id()) break;
    if (it == recorded_ids_.end()) it = recorded_ids_.insert(recorded_ids_.end(), {o->id(), {}});
    for (const auto& entry : id_map_) it->second.emplace(entry.first, entry.first);
    return true;
}

// --- user-defined properties ---------------------------------------------------

meta_property* model_impl::add_udp(std::uint32_t type, const std::string& name, std::uint32_t datatype,
                                   const std::string& definition, std::uint32_t id) {
    meta_object* meta = instance_meta_model_->meta_object(type);
    if (!meta || meta->property_by_name(name)) return nullptr;
    if (id == 0) {
        if (last_udp_id_ + 1 >= udp_id_limit) throw std::runtime_error(udp_limit_text);
        id = ++last_udp_id_;
    }
    meta_property* property = meta->add_property(id, name, datatype, definition);
    if (!property) return nullptr;
    history_.add_message(new (history_.arena()) udp_add_message_impl(this, meta, id, name, datatype));
    return property;
}

bool model_impl::set_udp_attribute(meta_object* meta, meta_property* property, std::uint32_t attribute_id,
                                   const abstract_property& value) {
    if (!meta || !property) return false;
    std::shared_ptr<abstract_property> old = property->attribute_value(attribute_id);
    abstract_property* old_copy = old ? old->clone() : nullptr;
    property->set_attribute(attribute_id, value);
    history_.add_message(new (history_.arena()) udp_set_attribute_value_message_impl(
        this, meta, property->id(), attribute_id, value.clone(), old_copy));
    return true;
}

bool model_impl::remove_udp(std::uint32_t type, std::uint32_t property_id) {
    meta_object* meta = instance_meta_model_->meta_object(type);
    meta_property* property = meta ? meta->property(property_id) : nullptr;
    if (!property) return false;

    // Values go from objects of exactly this type; derived types keep theirs.
    std::vector<object*> pending{this};
    std::vector<object*> children;
    while (!pending.empty()) {
        object* o = pending.back();
        pending.pop_back();
        if (o->type() == type && !o->delete_property(property_id)) return false;
        children.clear();
        o->children(children);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }

    const std::string name = property->name();
    const std::uint32_t datatype = property->datatype();
    std::shared_ptr<abstract_property> default_value = property->attribute_value(meta_attr::property_default_value);
    abstract_property* default_copy = default_value ? default_value->clone() : nullptr;
    if (!meta->remove_property(property_id)) {
        delete default_copy;
        return false;
    }
    history_.add_message(new (history_.arena())
                             udp_remove_message_impl(this, meta, property_id, name, datatype, default_copy));
    return true;
}

}  // namespace opf
