// The compare engine: manual matching and unmatching, and the compare log's
// undo and redo, names and revert to the start.

#include "engine/compare_log.h"
#include "engine/compare_operation.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf_internal/history_control.h"

namespace opf {
namespace {

object* find_in(const model* m, std::uint32_t id) { return m && id != 0 ? m->find_object(id) : nullptr; }

std::uint32_t last_transaction_id(const model& m) {
    const tran_begin_message* last = m.last_transaction();
    return last ? last->transaction_id() : 0;
}

std::uint32_t next_redo_id(const model& m) {
    transaction_names next;
    m.redo_names(next, 1);
    return next.empty() ? 0 : next.front().first;
}

// Whether the model's own undo (redo) would take exactly the transaction of
// the entry: the log moves only when the model does.
bool model_can_undo(const compare_log_entry& e) {
    return e.owner && e.owner->can_undo() && last_transaction_id(*e.owner) == e.transaction_id;
}

bool model_can_redo(const compare_log_entry& e) {
    return e.owner && e.owner->can_redo() && next_redo_id(*e.owner) == e.transaction_id;
}

// Sets a flag for its lifetime and restores it on every way out.
class flag_scope {
public:
    explicit flag_scope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~flag_scope() { flag_ = saved_; }
    flag_scope(const flag_scope&) = delete;
    flag_scope& operator=(const flag_scope&) = delete;

private:
    bool& flag_;
    bool saved_;
};

}  // namespace

void compare_impl::match_recording_ids(object* left, object* right, bool record_ids) {
    if (!left || !right) return;
    object_node* owners = find_node(left->owner(), right->owner());
    if (!owners) return;
    if (id_map_.mapped_to_each_other(left->id(), right->id())) return;
    id_map_.erase_key(left->id());
    id_map_.erase_value(right->id());
    if (record_ids) id_map_.insert(left->id(), right->id());
    static_cast<object_node_impl*>(owners)->match_children(left, right);
}

void compare_impl::unmatch_with_log(object* left, object* right, bool log_it) {
    if (!left || !right) return;
    object_node* owners = find_node(left->owner(), right->owner());
    if (!owners) return;
    const bool mapped = id_map_.mapped_to_each_other(left->id(), right->id());
    if (log_it && log_) {
        compare_log_entry entry;
        entry.kind = compare_log_kind::unmatch;
        entry.unmatched_left_id = left->id();
        entry.unmatched_right_id = right->id();
        entry.were_mapped = mapped;
        log_->append(entry);
    }
    if (mapped) id_map_.erase_key(left->id());
    static_cast<object_node_impl*>(owners)->unmatch_children(left, right);
}

void compare_impl::match_objects(object* left, object* right) {
    operation_scope operation(*this);
    reset();
    if (!left || !right || !log_) return;
    compare_log_entry entry;
    entry.kind = compare_log_kind::match;
    entry.left_id = left->id();
    entry.right_id = right->id();
    if (object* partner = live_partner(left, true)) {
        entry.previous_right_partner = partner->id();
        entry.left_was_mapped = id_map_.mapped_to_each_other(left->id(), partner->id());
    }
    if (object* partner = live_partner(right, false)) {
        entry.previous_left_partner = partner->id();
        entry.right_was_mapped = id_map_.mapped_to_each_other(partner->id(), right->id());
    }
    log_->append(entry);
    match_recording_ids(left, right, true);
    notify_changed();
}

void compare_impl::unmatch_objects(object* left, object* right) {
    operation_scope operation(*this);
    reset();
    unmatch_with_log(left, right, true);
    notify_changed();
}

bool compare_impl::can_undo() const {
    if (!log_ || !log_->can_undo()) return false;
    const compare_log_entry& e = log_->at(log_->cursor() - 1);
    return e.kind != compare_log_kind::model_transaction || model_can_undo(e);
}

bool compare_impl::can_redo() const {
    if (!log_ || !log_->can_redo()) return false;
    const compare_log_entry& e = log_->at(log_->cursor());
    return e.kind != compare_log_kind::model_transaction || model_can_redo(e);
}

void compare_impl::undo() {
    operation_scope operation(*this);
    reset();
    if (!can_undo()) return;
    const std::size_t index = log_->cursor() - 1;
    const compare_log_entry e = log_->at(index);
    log_->set_cursor(index);
    if (e.kind == compare_log_kind::model_transaction) {
        // The model's messages update the trees and tell the observers.
        flag_scope stepping(stepping_log_);
        e.owner->undo();
        if (log_ && !(e.owner->can_redo() && next_redo_id(*e.owner) == e.transaction_id)) log_->set_cursor(index + 1);
        return;
    }
    undo_log_entry(e);
    notify_changed();
}

void compare_impl::redo() {
    operation_scope operation(*this);
    reset();
    if (!can_redo()) return;
    const std::size_t index = log_->cursor();
    const compare_log_entry e = log_->at(index);
    log_->set_cursor(index + 1);
    if (e.kind == compare_log_kind::model_transaction) {
        flag_scope stepping(stepping_log_);
        e.owner->redo();
        if (log_ && last_transaction_id(*e.owner) != e.transaction_id) log_->set_cursor(index);
        return;
    }
    redo_log_entry(e);
    notify_changed();
}

void compare_impl::undo_log_entry(const compare_log_entry& e) {
    if (e.kind == compare_log_kind::match) {
        object* left = find_in(left_model_, e.left_id);
        object* right = find_in(right_model_, e.right_id);
        object* previous_right = find_in(right_model_, e.previous_right_partner);
        object* previous_left = find_in(left_model_, e.previous_left_partner);
        unmatch_with_log(left, right, false);
        if (previous_right) match_recording_ids(left, previous_right, e.left_was_mapped);
        if (previous_left) match_recording_ids(previous_left, right, e.right_was_mapped);
    } else if (e.kind == compare_log_kind::unmatch) {
        match_recording_ids(find_in(left_model_, e.unmatched_left_id), find_in(right_model_, e.unmatched_right_id),
                            e.were_mapped);
    }
}

void compare_impl::redo_log_entry(const compare_log_entry& e) {
    if (e.kind == compare_log_kind::match)
        match_recording_ids(find_in(left_model_, e.left_id), find_in(right_model_, e.right_id), true);
    else if (e.kind == compare_log_kind::unmatch)
        unmatch_with_log(find_in(left_model_, e.unmatched_left_id), find_in(right_model_, e.unmatched_right_id), false);
}

void compare_impl::log_names(transaction_names& out, std::int32_t count, bool for_undo) const {
    if (!log_) return;
    const std::int32_t fetch = count > 0 ? count : 0;
    transaction_names left_names;
    transaction_names right_names;
    auto fetch_names = [&](const model* m, transaction_names& names) {
        if (!m) return;
        if (for_undo && m->can_undo()) m->undo_names(names, fetch);
        if (!for_undo && m->can_redo()) m->redo_names(names, fetch);
    };
    fetch_names(left_model_, left_names);
    if (right_model_ != left_model_) fetch_names(right_model_, right_names);
    std::size_t next_left = 0;
    std::size_t next_right = 0;
    const std::size_t limit = count > 0 ? static_cast<std::size_t>(count) : log_->size();
    for (std::size_t walked = 0; walked < limit; ++walked) {
        const std::size_t cursor = log_->cursor();
        if (for_undo ? walked >= cursor : cursor + walked >= log_->size()) break;
        const compare_log_entry& e = log_->at(for_undo ? cursor - 1 - walked : cursor + walked);
        if (e.kind == compare_log_kind::match) {
            out.emplace_back(0, "Match Objects");
        } else if (e.kind == compare_log_kind::unmatch) {
            out.emplace_back(0, "Un-Match Objects");
        } else {
            const bool left = e.owner == left_model_;
            transaction_names& names = left ? left_names : right_names;
            std::size_t& next = left ? next_left : next_right;
            if (next < names.size()) out.push_back(names[next++]);
        }
    }
}

void compare_impl::undo_names(transaction_names& out, std::int32_t count) const { log_names(out, count, true); }

void compare_impl::redo_names(transaction_names& out, std::int32_t count) const { log_names(out, count, false); }

tran_begin_message* compare_impl::revert_to_start(bool left_side) {
    operation_scope operation(*this);
    model* m = left_side ? left_model_ : right_model_;
    if (!m) return nullptr;
    const std::uint32_t start_id = start_transaction_id(left_side);
    const tran_begin_message* start = start_id != 0 ? m->find_transaction(start_id) : nullptr;
    tran_begin_message* stop = m->next_transaction(start);
    if (!stop) return nullptr;
    return history_control::undo_until(*m, stop);
}

std::shared_ptr<delta> compare_impl::transaction_summary(bool left_side, std::uint32_t transaction_id) {
    model* m = left_side ? left_model_ : right_model_;
    const tran_begin_message* begin = m ? m->find_transaction(transaction_id) : nullptr;
    // Without the begin the model would sum up its whole history.
    return begin ? m->transaction_delta(begin) : nullptr;
}

bool compare_impl::begin_transaction(model* m, const std::string& name) {
    return m && m->begin_transaction(name) != nullptr;
}

}  // namespace opf
