// Object nodes: building the children and the property nodes of a pair, and
// the insertion and removal of child nodes.

#include <algorithm>

#include "engine/child_matcher.h"
#include "engine/compare_detail.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/semantic.h"
#include "opf/value_read.h"

namespace opf {
namespace {

bool type_not_greater(std::uint32_t type, const object_node* node) { return type < node->type(); }

}  // namespace

void object_node_impl::compute() {
    if (!has_both()) return;
    same_ = -1;
    clear();
    engine_->register_pair(this);
    compare_children();
    build_property_nodes();
}

void object_node_impl::clear() {
    property_nodes_.clear();
    retire_children();
    same_ = -1;
}

void object_node_impl::sort_children() {
    std::stable_sort(children_.begin(), children_.end(),
                     [](const object_node* a, const object_node* b) { return a->type() < b->type(); });
}

bool object_node_impl::compare_children() {
    if (!has_both() || left_->type() != right_->type()) return false;
    const meta_object* meta = compare_detail::meta_of(left_);
    if (!meta) return false;
    try {
        for (const meta_composition* composition : meta->compositions())
            if (composition) child_matcher(*this).match(*composition);
    } catch (...) {
        // What was built stays, in order.
        sort_children();
        throw;
    }
    sort_children();
    return true;
}

void object_node_impl::append_matched(object* left, object* right) {
    object_node_impl* child = new_child(left, right, true);
    children_.push_back(child);
    child->in_tree_ = true;
}

object_node_impl* object_node_impl::new_child(object* left, object* right, bool compute_it) {
    const std::uint32_t child_type = left ? left->type() : right ? right->type() : 0;
    auto* child = new object_node_impl(*engine_, left, right, this, child_filter_item(child_type));
    if (compute_it) {
        try {
            child->compute();
        } catch (...) {
            engine_->retire(child);
            throw;
        }
    }
    return child;
}

bool object_node_impl::build_property_nodes() {
    if (!has_both() || left_->type() != right_->type()) return false;
    const meta_object* left_meta = compare_detail::meta_of(left_);
    const meta_object* right_meta = compare_detail::meta_of(right_);
    if (!left_meta) return false;
    std::vector<meta_property*> scratch;
    const std::vector<meta_property*>& properties = engine_->properties_to_compare(*left_meta, scratch);
    property_nodes_.reserve(properties.size());
    // Text hooks may shape a value's text, or refuse the read, by what the
    // object is at the time: their texts are taken now. Without them the
    // node makes the texts from its values when they are asked for.
    std::vector<semantic_ptr> text_hooks;
    const bool texts_shaped = left_->semantics(semantic_kind::post_prop_get_as_string, text_hooks) ||
                              right_->semantics(semantic_kind::post_prop_get_as_string, text_hooks);
    std::vector<char> flags_scratch;
    const std::vector<char>& right_has_property =
        engine_->right_has_properties(*left_meta, right_meta, properties, flags_scratch);
    std::string left_text;
    std::string right_text;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const std::uint32_t id = properties[i]->id();
        const bool right_has = right_has_property[i] != 0;
        value_ref left_value = texts_shaped ? left_->read_property_as_string(id, left_text) : left_->read_property(id);
        value_ref right_value;
        if (right_has)
            right_value = texts_shaped ? right_->read_property_as_string(id, right_text) : right_->read_property(id);
        else
            right_text.clear();
        if (!left_value && !right_value) continue;
        // The node keeps copies of its own, so that a later change of the
        // object cannot leave it pointing at a freed value.
        property_node_impl& node =
            property_nodes_.emplace_back(*engine_, left_, right_, id, left_value.take_copy(), right_value.take_copy());
        if (texts_shaped) node.keep_texts(left_text, right_text);
    }
    return true;
}

bool object_node_impl::rebuild_property_nodes() {
    property_nodes_.clear();
    same_ = -1;
    return build_property_nodes();
}

object_node_impl* object_node_impl::find_child(const object* o, bool left_side) const {
    if (!o) return nullptr;
    std::vector<object_node_impl*> held;
    engine_->candidate_nodes(o, left_side, held);
    object_node_impl* found = nullptr;
    for (object_node_impl* node : held) {
        if (node->parent_ != this || !node->in_tree_) continue;
        // Two children holding one object happen only in passing; the first
        // in child order counts.
        if (found) return child_in_order(found, node);
        found = node;
    }
    return found;
}

object_node_impl* object_node_impl::child_in_order(object_node_impl* a, object_node_impl* b) const {
    for (object_node* child : children_)
        if (child == a || child == b) return static_cast<object_node_impl*>(child);
    return a;
}

bool object_node_impl::remove_child(object_node_impl* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return false;
    children_.erase(it);
    child->in_tree_ = false;
    invalidate_upwards();
    return true;
}

std::size_t object_node_impl::insert_child(object_node_impl* child) {
    auto it = std::upper_bound(children_.begin(), children_.end(), child->type(), type_not_greater);
    const auto position = static_cast<std::size_t>(it - children_.begin());
    insert_child_at(child, position);
    return position;
}

void object_node_impl::insert_child_at(object_node_impl* child, std::size_t position) {
    position = std::min(position, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(position), child);
    child->parent_ = this;
    child->in_tree_ = true;
    invalidate_upwards();
}

void object_node_impl::retire_children() {
    std::vector<object_node*> children;
    children.swap(children_);
    for (object_node* child : children) {
        auto* node = static_cast<object_node_impl*>(child);
        node->in_tree_ = false;
        engine_->retire(node);
    }
}

}  // namespace opf
