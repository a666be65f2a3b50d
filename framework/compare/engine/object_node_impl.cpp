// Object nodes: construction, the read interface, the cached difference and
// the node's own filters.

#include <algorithm>

#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/object.h"

namespace opf {
namespace {

const meta_types_filter::filter_item no_filtering{};

std::uint32_t id_of(const object* o) { return o ? o->id() : 0; }

}  // namespace

object_node_impl::object_node_impl(compare_impl& engine, object* left, object* right, object_node_impl* parent,
                                   const meta_types_filter::filter_item* item)
    : id_(engine.take_node_id()),
      engine_(&engine),
      left_(left),
      right_(right),
      left_id_(id_of(left)),
      right_id_(id_of(right)),
      parent_(parent),
      item_(item ? item : &no_filtering) {
    engine.node_created(this);
}

object_node_impl::~object_node_impl() {
    for (object_node* child : children_) delete static_cast<object_node_impl*>(child);
}

std::uint32_t object_node_impl::type() const {
    if (left_) return left_->type();
    return right_ ? right_->type() : 0;
}

object_node_filter_rule* object_node_impl::node_filter_rule() const { return engine_->object_node_rule(type()); }

bool object_node_impl::is_same() const {
    if (!has_both()) return false;
    if (same_ != -1) return same_ == 1;
    same_ = 1;
    const object_diff_filter hidden(item_);
    for (const object_node* child : children_) {
        if (hidden(child)) continue;
        if (!child->is_same()) {
            same_ = 0;
            return false;
        }
    }
    const property_diff_filter hidden_property(item_);
    for (const property_node_impl& p : property_nodes_) {
        if (hidden_property(&p)) continue;
        if (!p.is_same()) {
            same_ = 0;
            return false;
        }
    }
    return true;
}

// Appends what the node's own filter keeps and the caller's filter (if any)
// does not leave out.
template <class Node, class Out, class Hidden, class Extra>
std::size_t append_kept(Node* const* first, std::size_t count, const Hidden& hidden, const Extra* extra,
                        std::vector<Out*>& out) {
    for (std::size_t i = 0; i < count; ++i)
        if (!hidden(first[i]) && !(extra && extra->do_it(first[i]))) out.push_back(first[i]);
    return out.size();
}

// The same over a block of nodes held by value.
template <class Node, class Out, class Hidden, class Extra>
std::size_t append_kept(const std::vector<Node>& nodes, const Hidden& hidden, const Extra* extra,
                        std::vector<Out*>& out) {
    for (const Node& node : nodes)
        if (!hidden(&node) && !(extra && extra->do_it(&node))) out.push_back(const_cast<Node*>(&node));
    return out.size();
}

std::size_t object_node_impl::children(std::vector<object_node*>& out) const {
    return append_kept(children_.data(), children_.size(), object_diff_filter(item_),
                       static_cast<const object_node_filter*>(nullptr), out);
}

std::size_t object_node_impl::children(std::vector<object_node*>& out, const object_node_filter& f) const {
    return append_kept(children_.data(), children_.size(), object_diff_filter(item_), &f, out);
}

std::size_t object_node_impl::property_nodes(std::vector<property_node*>& out) const {
    return append_kept(property_nodes_, property_diff_filter(item_), static_cast<const property_node_filter*>(nullptr),
                       out);
}

std::size_t object_node_impl::property_nodes(std::vector<property_node*>& out, const property_node_filter& f) const {
    return append_kept(property_nodes_, property_diff_filter(item_), &f, out);
}

const meta_types_filter::filter_item* object_node_impl::child_filter_item(std::uint32_t child_type) const {
    // A type that contains itself keeps its own item.
    if (item_->type == child_type) return item_;
    const meta_types_filter::filter_item* child = item_->child(child_type);
    return child ? child : &no_filtering;
}

void object_node_impl::invalidate_upwards() {
    for (object_node_impl* n = this; n; n = n->parent_) n->same_ = -1;
}

void object_node_impl::clear_objects() {
    engine_->forget_objects(this);
    left_ = nullptr;
    right_ = nullptr;
    left_id_ = 0;
    right_id_ = 0;
}

bool object_diff_filter::operator()(const object_node* node) const {
    if (!node) return true;
    if (item_ && item_->type != 0 && !item_->has_child(node->type())) return true;
    const auto* impl = dynamic_cast<const object_node_impl*>(node);
    object_node_filter_rule* rule = impl ? impl->node_filter_rule() : nullptr;
    return rule && rule->do_it(*node);
}

bool property_diff_filter::operator()(const property_node* node) const {
    if (!node) return true;
    if (item_ && item_->type != 0 && !item_->has_prop(node->property_id())) return true;
    const auto* impl = dynamic_cast<const property_node_impl*>(node);
    property_node_filter_rule* rule = impl ? impl->node_filter_rule() : nullptr;
    return rule && rule->do_it(*node);
}

}  // namespace opf
