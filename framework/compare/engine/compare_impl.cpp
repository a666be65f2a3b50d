// The compare engine: construction, clearing, rule registration, observers
// and the bookkeeping of nodes.

#include "opf/compare_impl.h"

#include <algorithm>
#include <stdexcept>

#include "engine/compare_log.h"
#include "engine/compare_node_index.h"
#include "engine/compare_operation.h"
#include "opf/compare_nodes_impl.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"

namespace opf {
namespace {

constexpr std::uint32_t last_node_id = 0xFFFFFFFEu;

std::uint32_t last_transaction_id(const model* m) {
    const tran_begin_message* last = m ? m->last_transaction() : nullptr;
    return last ? last->transaction_id() : 0;
}

}  // namespace

compare_impl::compare_impl(object* left_root, object* right_root, const meta_types_filter* types)
    : left_root_(left_root),
      right_root_(right_root),
      left_model_(left_root ? left_root->model() : nullptr),
      right_model_(right_root ? right_root->model() : nullptr),
      log_(std::make_unique<compare_log>()),
      index_(std::make_unique<compare_node_index>()) {
    if (types) types_filter_ = *types;
    rules_.object_compare.fallback.set(object_compare_by_name{});
    rules_.property_compare.fallback.set(property_compare_by_value{});
    root_ = new object_node_impl(*this, left_root, right_root, nullptr, root_filter_item());
    root_->set_in_tree(true);
    attach_to_models();
    left_start_transaction_ = last_transaction_id(left_model_);
    right_start_transaction_ = last_transaction_id(right_model_);
}

compare_impl::~compare_impl() { clear(); }

void compare_impl::attach_to_models() {
    for (model* m : {left_model_, right_model_})
        if (m) static_cast<subject*>(m->as_object())->attach(this);
}

void compare_impl::detach_from_models() {
    for (model* m : {left_model_, right_model_})
        if (m) static_cast<subject*>(m->as_object())->detach(this);
}

void compare_impl::clear() {
    detach_from_models();
    merge_.clear();
    flush_retired();
    delete root_;
    root_ = nullptr;
    node_map_.clear();
    index_->clear();
    property_cache_.clear();
    rules_.clear();
    log_.reset();
    left_insert_filter_.reset();
    right_insert_filter_.reset();
    meta_filter_.reset();
    kept_summary_.reset();
    replayed_transaction_.clear();
    left_root_ = right_root_ = nullptr;
    left_model_ = right_model_ = nullptr;
    notify_released();
}

void compare_impl::notify_released() {
    std::vector<compare_observer*> observers;
    observers.swap(observers_);
    for (compare_observer* o : observers) o->compare_released();
}

void compare_impl::notify_changed() {
    const std::vector<compare_observer*> observers = observers_;
    for (compare_observer* o : observers)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->compare_changed();
}

void compare_impl::add_observer(compare_observer* o) {
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void compare_impl::remove_observer(compare_observer* o) {
    auto it = std::find(observers_.begin(), observers_.end(), o);
    if (it != observers_.end()) observers_.erase(it);
}

model* compare_impl::left_model() const { return left_model_; }
model* compare_impl::right_model() const { return right_model_; }
object_node* compare_impl::root_node() const { return root_; }

void compare_impl::reset() {
    index_->created.clear();
    index_->changed.clear();
    index_->deleted.clear();
    merge_.clear();
}

std::vector<std::uint32_t> compare_impl::created_node_ids() const { return index_->created.ids(); }
std::vector<std::uint32_t> compare_impl::changed_node_ids() const { return index_->changed.ids(); }
std::vector<std::uint32_t> compare_impl::deleted_node_ids() const { return index_->deleted.ids(); }

bool compare_impl::add_action(const compare_action& action) {
    actions_.push_back(action);
    return true;
}

// --- node bookkeeping ------------------------------------------------------------

std::uint32_t compare_impl::take_node_id() {
    if (node_counter_ == last_node_id) throw std::runtime_error("Maximum Number of Nodes Allowed Has Been Reached....");
    return ++node_counter_;
}

void compare_impl::node_created(object_node_impl* node) {
    index_->add_node(node);
    if (node->left()) index_->add_object(node->left_id(), true, node);
    if (node->right()) index_->add_object(node->right_id(), false, node);
}

void compare_impl::forget_objects(object_node_impl* node) {
    if (node->left()) index_->remove_object(node->left_id(), true, node);
    if (node->right()) index_->remove_object(node->right_id(), false, node);
}

void compare_impl::register_pair(object_node_impl* node) {
    object* left = node->left();
    object* right = node->right();
    if (!left || !right) return;
    node_map_[{left, right}] = node;
    index_->left_partners.assign(left, right);
    index_->right_partners.assign(right, left);
    if (id_map_mode_ && !id_map_.mapped_to_each_other(left->id(), right->id())) id_map_.insert(left->id(), right->id());
}

void compare_impl::unregister_pair(object_node_impl* node) {
    object* left = node->left();
    object* right = node->right();
    if (!left || !right) return;
    auto it = node_map_.find({left, right});
    // A pair that another node holds by now stays registered.
    if (it == node_map_.end() || it->second != node) return;
    node_map_.erase(it);
    index_->left_partners.erase_if_paired_with(left, right);
    index_->right_partners.erase_if_paired_with(right, left);
    if (id_map_mode_) {
        id_map_.erase_key(node->left_id());
        id_map_.erase_value(node->right_id());
    }
}

void compare_impl::retire(object_node_impl* node) {
    if (!node) return;
    std::vector<object_node_impl*> pending{node};
    while (!pending.empty()) {
        object_node_impl* n = pending.back();
        pending.pop_back();
        unregister_pair(n);
        index_->remove_node(n->id(), n);
        forget_objects(n);
        for (object_node* child : n->fast_object_differences())
            pending.push_back(static_cast<object_node_impl*>(child));
    }
    if (operation_depth_ == 0)
        delete node;
    else
        retired_.push_back(node);
}

void compare_impl::flush_retired() {
    names_by_owner_.clear();
    std::vector<object_node_impl*> retired;
    retired.swap(retired_);
    for (object_node_impl* node : retired) delete node;
}

void compare_impl::record_created(std::uint32_t node_id) { index_->created.add(node_id); }

void compare_impl::record_changed(std::uint32_t node_id) {
    if (!index_->created.contains(node_id)) index_->changed.add(node_id);
}

void compare_impl::record_deleted(std::uint32_t node_id) {
    index_->changed.remove(node_id);
    index_->deleted.add(node_id);
}

object_node* compare_impl::find_node(const object* left, const object* right) const {
    auto it = node_map_.find({const_cast<object*>(left), const_cast<object*>(right)});
    return it == node_map_.end() ? nullptr : it->second;
}

object_node* compare_impl::find_node_by_id(std::uint32_t node_id) const { return index_->node(node_id); }

void compare_impl::candidate_nodes(const object* o, bool left_side, std::vector<object_node_impl*>& out) const {
    if (o) index_->nodes_of(o->id(), left_side, out);
}

bool compare_impl::attached(const object_node_impl* node) const {
    for (const object_node_impl* n = node; n; n = n->impl_parent()) {
        if (!n->in_tree()) return false;
        if (n == root_) return true;
    }
    return false;
}

object_node* compare_impl::find_node_by_object_id(std::uint32_t object_id, bool left_side) const {
    std::vector<object_node_impl*> held;
    index_->nodes_of(object_id, left_side, held);
    object_node_impl* found = nullptr;
    for (object_node_impl* node : held) {
        if (!attached(node)) continue;
        // Two nodes holding one object happen only in passing: then the
        // first depth first from the root counts.
        if (found) return find_by_walk(object_id, left_side);
        found = node;
    }
    return found;
}

object_node_impl* compare_impl::find_by_walk(std::uint32_t object_id, bool left_side) const {
    std::vector<object_node_impl*> pending;
    if (root_) pending.push_back(root_);
    while (!pending.empty()) {
        object_node_impl* n = pending.back();
        pending.pop_back();
        object* o = left_side ? n->left() : n->right();
        if (!o) continue;  // nothing below a node without an object on that side
        if ((left_side ? n->left_id() : n->right_id()) == object_id) return n;
        const std::vector<object_node*>& children = n->fast_object_differences();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(static_cast<object_node_impl*>(*it));
    }
    return nullptr;
}

object_node_impl* compare_impl::node_of(const object* o, bool left_side) const {
    return o ? static_cast<object_node_impl*>(find_node_by_object_id(o->id(), left_side)) : nullptr;
}

bool compare_impl::remove_node_of_object(std::uint32_t object_id, bool left_side) {
    operation_scope operation(*this);
    auto* node = static_cast<object_node_impl*>(find_node_by_object_id(object_id, left_side));
    object_node_impl* parent = node ? node->impl_parent() : nullptr;
    if (!parent) return false;
    record_deleted(node->id());
    parent->remove_child(node);
    parent->invalidate_upwards();
    retire(node);
    return true;
}

bool compare_impl::remove_node_of(const object* o, bool left_side) {
    return o && remove_node_of_object(o->id(), left_side);
}

}  // namespace opf
