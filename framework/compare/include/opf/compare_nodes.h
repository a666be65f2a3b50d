#pragma once
// The result tree of a compare. An object node stands for a left object, a
// right object, or a pair of a left and a right object that the engine holds
// to be the same thing; its children are the nodes of the two objects'
// children, ordered by meta type, and its property nodes show each property's
// values on both sides. The engine owns the tree through its root node;
// callers read nodes and never delete them.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/iterator/filter_iterator.hpp>

#include "opf/meta_types_filter.h"

namespace opf {

class abstract_property;
class object;
class object_node_filter;
class property_node;
class property_node_filter;

class object_node {
public:
    object_node() = default;
    object_node(const object_node&) = default;

    virtual bool has_both() const = 0;
    // False for a one-sided node; else whether the pair and everything below
    // it that the node's filters keep is the same. Cached until an edit.
    virtual bool is_same() const = 0;
    // The left object's meta type, else the right object's.
    virtual std::uint32_t type() const = 0;
    virtual std::uint32_t id() const = 0;
    virtual object_node* parent() const = 0;
    // Append the children kept by the node's own filters (and, with a filter,
    // not left out by it); answer the size of `out`.
    virtual std::size_t children(std::vector<object_node*>& out, const object_node_filter& f) const = 0;
    virtual std::size_t children(std::vector<object_node*>& out) const = 0;
    virtual std::size_t property_nodes(std::vector<property_node*>& out, const property_node_filter& f) const = 0;
    virtual std::size_t property_nodes(std::vector<property_node*>& out) const = 0;
    virtual object* left() const = 0;
    virtual object* right() const = 0;
    // Two integers kept for the caller.
    virtual std::int32_t user_data() const = 0;
    virtual std::int32_t user_data2() const = 0;
    virtual void set_user_data(std::int32_t v) = 0;
    virtual void set_user_data2(std::int32_t v) = 0;

protected:
    virtual ~object_node() = default;
};

class property_node {
public:
    property_node() = default;
    property_node(const property_node&) = default;

    virtual std::uint32_t property_id() const = 0;
    // The left object's meta type.
    virtual std::uint32_t type() const = 0;
    // The engine's property compare rule's answer (not cached).
    virtual bool is_same() const = 0;
    virtual bool has_both() const = 0;
    // The values as they were when the node was built; the node keeps them.
    virtual const abstract_property* left_value() const = 0;
    virtual const abstract_property* right_value() const = 0;
    // Their texts, as the objects' text hooks shaped them when the node was
    // built; empty for a missing value.
    virtual const std::string& left_text() const = 0;
    virtual const std::string& right_text() const = 0;
    virtual object* left() const = 0;
    virtual object* right() const = 0;
    virtual std::int32_t user_data() const = 0;
    virtual std::int32_t user_data2() const = 0;
    virtual void set_user_data(std::int32_t v) = 0;
    virtual void set_user_data2(std::int32_t v) = 0;

protected:
    virtual ~property_node() = default;
};

// The node's own filters: over a filter item (the item of the node's meta
// type), true leaves a node out. A child node is left out when the item has
// a type and no child item of the child's type, or the child's node filter
// rule leaves it out; a property node when the item has a type and does not
// keep the property, or its node filter rule leaves it out.
class object_diff_filter {
public:
    explicit object_diff_filter(const meta_types_filter::filter_item* item) : item_(item) {}
    bool operator()(const object_node* node) const;

private:
    const meta_types_filter::filter_item* item_;
};

class property_diff_filter {
public:
    explicit property_diff_filter(const meta_types_filter::filter_item* item) : item_(item) {}
    bool operator()(const property_node* node) const;

private:
    const meta_types_filter::filter_item* item_;
};

// A view of the nodes of one meta type among a list of nodes, in list order.
class filtered_object_diffs_container {
public:
    struct filter_predicate {
        std::uint32_t type = 0;
        bool operator()(const object_node* node) const { return node && node->type() == type; }
    };
    using iterator = boost::filter_iterator<filter_predicate, std::vector<object_node*>::const_iterator>;

    filtered_object_diffs_container(std::vector<object_node*> nodes, std::uint32_t type)
        : nodes_(std::move(nodes)), type_(type) {}

    iterator begin() const { return iterator(filter_predicate{type_}, nodes_.begin(), nodes_.end()); }
    iterator end() const { return iterator(filter_predicate{type_}, nodes_.end(), nodes_.end()); }

private:
    std::vector<object_node*> nodes_;
    std::uint32_t type_;
};

}  // namespace opf
