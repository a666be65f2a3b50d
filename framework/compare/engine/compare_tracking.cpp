// The compare engine follows both models: every committed transaction, undo
// and redo brings the trees up to date from the transaction's summary, and
// the compare log keeps each model's transactions in the model's order.

#include <algorithm>

#include "engine/compare_log.h"
#include "engine/compare_operation.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/delta.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"

namespace opf {
namespace {

std::uint32_t transaction_id_of(const message& msg) {
    if (const auto* begin = dynamic_cast<const tran_begin_message*>(&msg)) return begin->transaction_id();
    if (const auto* end = dynamic_cast<const tran_end_message*>(&msg)) return end->transaction_id();
    return 0;
}

// Whether the transaction the last message ends holds no message: such a
// transaction leaves nothing to follow. (The model's last_transaction_empty
// also answers true whenever undo is impossible, with undo turned off or
// the undo depth used up, which would hide every change from the engine.)
bool last_transaction_is_empty(const model& m) {
    const tran_begin_message* begin = m.last_transaction();
    if (!begin) return true;
    std::uint32_t index = 0;
    if (!m.find_transaction(begin->transaction_id(), &index)) return true;
    const message* next = m.history_message(index + 1);
    return !next || next == begin->end_message();
}

}  // namespace

bool compare_impl::notify(subject& sender, const message& msg) {
    (void)sender;
    object* root = msg.object();
    model* m = root ? root->model() : nullptr;
    if (!m || (m != left_model_ && m != right_model_)) return true;
    operation_scope operation(*this);
    switch (msg.kind()) {
    case message_kind::model_close: clear(); break;
    case message_kind::tran_begin: on_transaction_begin(*m, transaction_id_of(msg)); break;
    case message_kind::tran_end: on_transaction_end(*m, transaction_id_of(msg)); break;
    case message_kind::tran_rollback:
        if (const auto* rollback = dynamic_cast<const tran_rollback_message*>(&msg); rollback && rollback->discarded())
            on_discard(*m, rollback->transaction_id());
        break;
    default: break;
    }
    return true;
}

void compare_impl::on_transaction_begin(model& m, std::uint32_t transaction_id) {
    if (m.in_rollback()) {
        // Only the discarding of the last committed transaction sends a begin
        // while rolling back: keep what it changed, as for an undo.
        keep_summary(m);
        return;
    }
    reset();
    if (m.in_undo()) keep_summary(m);
    if (m.in_undo() || m.in_redo()) replayed_transaction_[&m] = transaction_id;
}

// The ids the summary names, taken while the transaction's messages still
// exist: a discarded transaction's messages are freed before its end is
// reported.
void compare_impl::keep_summary(model& m) {
    kept_summary_.reset();
    std::shared_ptr<delta> summary = m.transaction_delta(m.last_transaction());
    if (summary) kept_summary_ = summary_ids::of(*summary);
}

void compare_impl::on_transaction_end(model& m, std::uint32_t transaction_id) {
    if (m.in_rollback()) return;
    if (!m.in_undo()) {
        if (last_transaction_is_empty(m)) return;
        if (transaction_id == 0) transaction_id = m.last_transaction()->transaction_id();
        if (const delta* summary = m.last_delta()) process_for_sides(m, summary_ids::of(*summary), false);
        if (log_ && !m.in_redo()) {
            compare_log_entry entry;
            entry.kind = compare_log_kind::model_transaction;
            entry.owner = &m;
            entry.transaction_id = transaction_id;
            log_->append(entry);
        } else if (log_ && !stepping_log_) {
            log_->follow_outside_redo(&m, transaction_id);
        }
    } else {
        if (std::optional<summary_ids> kept = std::move(kept_summary_)) process_for_sides(m, *kept, true);
        kept_summary_.reset();
        if (log_ && !stepping_log_) log_->follow_outside_undo(&m, replayed_transaction_[&m]);
    }
    replayed_transaction_.erase(&m);
    notify_changed();
}

void compare_impl::on_discard(model& m, std::uint32_t transaction_id) {
    if (std::optional<summary_ids> kept = std::move(kept_summary_)) process_for_sides(m, *kept, true);
    kept_summary_.reset();
    // The transaction is gone for good: it can be neither undone nor redone.
    if (log_) log_->forget(&m, transaction_id);
    notify_changed();
}

compare_impl::summary_ids compare_impl::summary_ids::of(const delta& summary) {
    summary_ids ids;
    for (const delta_detail* detail : summary.deleted()) {
        const auto* deletion = dynamic_cast<const detail_delete*>(detail);
        const object* owner = deletion ? deletion->owner() : nullptr;
        ids.deleted.emplace_back(detail->object_id(), owner ? owner->id() : 0);
    }
    for (const delta_detail* detail : summary.modified()) ids.modified.push_back(detail->object_id());
    for (const delta_detail* detail : summary.created()) ids.created.push_back(detail->object_id());
    return ids;
}

void compare_impl::process_for_sides(model& m, const summary_ids& summary, bool undoing) {
    if (&m == left_model_) process_summary_ids(summary, true, undoing);
    if (&m == right_model_) process_summary_ids(summary, false, undoing);
}

void compare_impl::process_transaction_summary(const delta* summary, bool left_side, bool undoing) {
    if (summary) process_summary_ids(summary_ids::of(*summary), left_side, undoing);
}

void compare_impl::process_summary_ids(const summary_ids& summary, bool left_side, bool undoing) {
    model* m = left_side ? left_model_ : right_model_;
    if (!m || !root_) return;
    operation_scope operation(*this);
    for (const auto& [object_id, owner_id] : summary.deleted) {
        if (!undoing) {
            delete_summary_node(object_id, left_side);
            continue;
        }
        // The object exists again, under the owner it had.
        object* o = m->find_object(object_id);
        if (!o) continue;
        object* owner = owner_id ? m->find_object(owner_id) : nullptr;
        object_node_impl* owner_node = node_of(owner ? owner : o->owner(), left_side);
        if (owner_node && owner_node->has_both())
            if (object_node_impl* added = owner_node->insert_child_for(o, left_side)) record_created(added->id());
    }
    for (std::uint32_t object_id : summary.modified) {
        object* o = m->find_object(object_id);
        if (!o || !node_of(o, left_side)) continue;
        rematch_visited visited;
        std::vector<object_node*> replaced;
        if (redo_object_matching(o, left_side, visited, replaced)) continue;
        if (object_node_impl* node = node_of(o, left_side)) {
            node->rebuild_property_nodes();
            record_changed(node->id());
            node->invalidate_upwards();
        }
    }
    for (std::uint32_t object_id : summary.created) {
        if (undoing) {
            // The object is gone again.
            delete_summary_node(object_id, left_side);
            continue;
        }
        object* o = m->find_object(object_id);
        object_node_impl* owner_node = o ? node_of(o->owner(), left_side) : nullptr;
        if (owner_node && owner_node->has_both())
            if (object_node_impl* added = owner_node->insert_child_for(o, left_side)) record_created(added->id());
    }
}

void compare_impl::delete_summary_node(std::uint32_t object_id, bool left_side) {
    auto* node = static_cast<object_node_impl*>(find_node_by_object_id(object_id, left_side));
    object_node_impl* parent = node ? node->impl_parent() : nullptr;
    if (!parent) return;
    record_deleted(node->id());
    parent->remove_child(node);
    object* other = left_side ? node->right() : node->left();
    retire(node);
    // What the deleted object was matched to looks for a partner anew.
    if (other && parent->has_both())
        if (object_node_impl* added = parent->insert_child_for(other, !left_side)) record_created(added->id());
}

bool compare_impl::redo_object_matching(object* o, bool left_side, rematch_visited& visited_objects,
                                        std::vector<object_node*>& visited_nodes) {
    operation_scope operation(*this);
    object_node_impl* node = node_of(o, left_side);
    if (!node) return false;
    object_node_impl* parent = node->impl_parent();
    if (!node->has_both()) {
        object_node_impl* added = parent ? parent->insert_child_for(o, left_side) : nullptr;
        if (!added) return false;
        record_created(added->id());
        rematch_dependents(o, left_side, visited_objects, visited_nodes);
        return true;
    }
    // The root pair is never split: it is what the compare was asked for.
    if (!parent || same_objects_by_id_or_rule(node->left(), node->right())) {
        node->rebuild_property_nodes();
        record_changed(node->id());
        node->invalidate_upwards();
        return true;
    }
    if (std::find(visited_nodes.begin(), visited_nodes.end(), node) != visited_nodes.end()) return false;
    visited_nodes.push_back(node);
    object* left = node->left();
    object* right = node->right();
    record_deleted(node->id());
    parent->remove_child(node);
    retire(node);
    node->clear_objects();
    auto split_off = [&](object* alone, bool alone_left) {
        object_node_impl* added =
            alone_left ? parent->new_child(alone, nullptr, true) : parent->new_child(nullptr, alone, true);
        parent->insert_child(added);
        record_created(added->id());
        rematch_dependents(alone, alone_left, visited_objects, visited_nodes);
        if (added->in_tree() && added->impl_parent() == parent) parent->seek_partner(added);
    };
    split_off(left, true);
    split_off(right, false);
    return true;
}

void compare_impl::rematch_dependents(object* o, bool left_side, rematch_visited& visited,
                                      std::vector<object_node*>& visited_nodes) {
    if (!o || std::find(visited.begin(), visited.end(), o) != visited.end()) return;
    visited.push_back(o);
    std::vector<object*> dependents = o->referencing_objects();
    const std::vector<object*> inheriting = o->inheriting_objects();
    dependents.insert(dependents.end(), inheriting.begin(), inheriting.end());
    if (object_dependency_rule* rule = rules_.object_dependency.find(o->type())) rule->do_it(dependents, o);
    for (object* dependent : dependents) redo_object_matching(dependent, left_side, visited, visited_nodes);
}

void compare_impl::rematch_dependents(object* o, bool left_side) {
    rematch_visited visited;
    std::vector<object_node*> replaced;
    rematch_dependents(o, left_side, visited, replaced);
}

}  // namespace opf
