#pragma once
// The nodes of the compare result tree. An object node builds its children
// and property nodes when its pair is compared, caches whether it differs,
// and is edited in place when the user matches or unmatches objects or a
// transaction changes one side. Nodes are created and freed only by their
// engine and their parents.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "opf/compare_nodes.h"
#include "opf/compare_rules.h"
#include "opf/meta_types_filter.h"

namespace opf {

class compare_impl;

using object_side = std::pair<object*, bool>;  // (object, true for the left side)

// The two integers that a node keeps for its caller.
template <class Node>
class with_user_data : public Node {
public:
    std::int32_t user_data() const override { return user_data_; }
    std::int32_t user_data2() const override { return user_data2_; }
    void set_user_data(std::int32_t v) override { user_data_ = v; }
    void set_user_data2(std::int32_t v) override { user_data2_ = v; }

private:
    std::int32_t user_data_ = 0;
    std::int32_t user_data2_ = 0;
};

class property_node_impl final : public with_user_data<property_node> {
public:
    // Takes both values over. The texts are made from the values when first
    // asked for, unless keep_texts gave them.
    property_node_impl(compare_impl& engine, object* left, object* right, std::uint32_t property_id,
                       std::unique_ptr<abstract_property> left_value, std::unique_ptr<abstract_property> right_value);
    // The old form: values and texts given.
    property_node_impl(compare_impl& engine, object* left, object* right, std::uint32_t property_id,
                       abstract_property* left_value, std::string left_text, abstract_property* right_value,
                       std::string right_text);
    ~property_node_impl() override;
    property_node_impl(const property_node_impl&) = delete;
    property_node_impl& operator=(const property_node_impl&) = delete;
    // An object node keeps its property nodes in one block.
    property_node_impl(property_node_impl&&) noexcept = default;
    property_node_impl& operator=(property_node_impl&&) noexcept = default;

    // Texts the objects' text hooks shaped when the node was built; they
    // stand instead of the values' own texts.
    void keep_texts(std::string left_text, std::string right_text);

    std::uint32_t property_id() const override { return property_id_; }
    std::uint32_t type() const override;
    bool is_same() const override;
    bool has_both() const override { return left_value_ && right_value_; }
    const abstract_property* left_value() const override { return left_value_.get(); }
    const abstract_property* right_value() const override { return right_value_.get(); }
    const std::string& left_text() const override { return texts().left; }
    const std::string& right_text() const override { return texts().right; }
    object* left() const override { return left_; }
    object* right() const override { return right_; }

    property_node_filter_rule* node_filter_rule() const;

private:
    struct value_texts {
        std::string left;
        std::string right;
    };
    // Most nodes are never shown: their texts are made on the first ask.
    const value_texts& texts() const;

    std::unique_ptr<abstract_property> left_value_;
    std::unique_ptr<abstract_property> right_value_;
    mutable std::unique_ptr<value_texts> texts_;
    std::uint32_t property_id_;
    object* left_;
    object* right_;
    compare_impl* engine_;
};

class object_node_impl final : public with_user_data<object_node> {
public:
    // Takes the next node id (throws std::runtime_error at the limit before
    // anything else happens) and enters the node in the engine's tables.
    // The node is not computed: see compute.
    object_node_impl(compare_impl& engine, object* left, object* right, object_node_impl* parent,
                     const meta_types_filter::filter_item* item);
    // Frees the property nodes and the sub-tree; the engine has taken them
    // out of its tables (retire) or is clearing itself.
    ~object_node_impl() override;
    object_node_impl(const object_node_impl&) = delete;
    object_node_impl& operator=(const object_node_impl&) = delete;

    // --- the node interface ------------------------------------------------
    bool has_both() const override { return left_ && right_; }
    bool is_same() const override;
    std::uint32_t type() const override;
    std::uint32_t id() const override { return id_; }
    object_node* parent() const override { return parent_; }
    std::size_t children(std::vector<object_node*>& out, const object_node_filter& f) const override;
    std::size_t children(std::vector<object_node*>& out) const override;
    std::size_t property_nodes(std::vector<property_node*>& out, const property_node_filter& f) const override;
    std::size_t property_nodes(std::vector<property_node*>& out) const override;
    object* left() const override { return left_; }
    object* right() const override { return right_; }

    // --- exported to the main program -----------------------------------------
    // Every child, unfiltered, ordered by meta type.
    const std::vector<object_node*>& fast_object_differences() const { return children_; }
    // Builds the children of the pair; false (nothing built) for a one-sided
    // node or a pair of different meta types.
    bool compare_children();

    // --- what the engine asks of a node ------------------------------------------
    // Registers the pair and builds the whole sub-tree with property nodes.
    void compute();
    // Frees the property nodes and retires the children.
    void clear();
    bool build_property_nodes();
    bool rebuild_property_nodes();
    object_node_impl* find_child(const object* o, bool left_side) const;
    // Takes the node out of the children without freeing it; true if found.
    bool remove_child(object_node_impl* child);
    // A node for an object added on one side: paired with the first object
    // of the other side that the engine holds to be the same, else one-sided.
    object_node_impl* insert_child_for(object* o, bool left_side);
    // Looks among the other side's children for a partner of the one-sided
    // child node and pairs them; answers the node that now holds the object.
    object_node_impl* seek_partner(object_node_impl* child);
    object_node_impl* match_children(object* left, object* right);
    void unmatch_children(object* left, object* right);
    void rematch_children();
    void collect_sides(object* o, bool left_side, std::set<object_side>& out);
    void invalidate_upwards();
    // A new child node with the filter item for its type; computed when
    // asked (a failing compute retires it again before passing the error on).
    object_node_impl* new_child(object* left, object* right, bool compute_it);
    // Inserts after the last child whose type is not greater; answers the
    // position.
    std::size_t insert_child(object_node_impl* child);
    void insert_child_at(object_node_impl* child, std::size_t position);
    // The filter item of a child of the type.
    const meta_types_filter::filter_item* child_filter_item(std::uint32_t type) const;
    const meta_types_filter::filter_item* filter_item() const { return item_; }
    object_node_filter_rule* node_filter_rule() const;
    const std::vector<property_node_impl>& own_property_nodes() const { return property_nodes_; }
    // Forgets both objects (a node split by re-matching).
    void clear_objects();
    object_node_impl* impl_parent() const { return parent_; }
    // The ids of the objects as they were when the node took them.
    std::uint32_t left_id() const { return left_id_; }
    std::uint32_t right_id() const { return right_id_; }
    bool in_tree() const { return in_tree_; }
    void set_in_tree(bool in) { in_tree_ = in; }
    compare_impl& engine() const { return *engine_; }
    // Takes every child out and retires it.
    void retire_children();
    // Appends a computed node for the pair (or one-sided node) while the
    // children are built; compare_children orders them by type at the end.
    void append_matched(object* left, object* right);

private:
    void sort_children();
    object_node_impl* child_in_order(object_node_impl* a, object_node_impl* b) const;

    std::uint32_t id_;
    compare_impl* engine_;
    object* left_;
    object* right_;
    std::uint32_t left_id_;
    std::uint32_t right_id_;
    object_node_impl* parent_;
    mutable std::int32_t same_ = -1;      // -1 not computed, 0 differs, 1 same
    std::vector<object_node*> children_;  // owned, ordered by meta type
    std::vector<property_node_impl> property_nodes_;
    // Points into the engine's types filter, which outlives every node.
    const meta_types_filter::filter_item* item_;
    bool in_tree_ = false;
};

}  // namespace opf
