#pragma once
// The engine's tables of nodes: by node id, by object id on each side, the
// live pairs from either side, and the ids of the nodes the current
// operation created, changed and deleted.
// Every lookup is a hash lookup, so that re-matching after a transaction
// costs nothing per untouched node; the tables are flat (node_table.h), so
// that a full compare does not allocate per node to index it.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/node_table.h"
#include "engine/partner_table.h"

namespace opf {

class object;
class object_node_impl;

// An ordered list of node ids without duplicates that can drop an id in
// constant time; an id added again moves to the end.
class node_id_list {
public:
    void add(std::uint32_t id);
    void remove(std::uint32_t id);
    bool contains(std::uint32_t id) const { return sequence_of_.count(id) != 0; }
    std::vector<std::uint32_t> ids() const;
    void clear();

private:
    std::unordered_map<std::uint32_t, std::uint64_t> sequence_of_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order_;
    std::uint64_t next_ = 0;
};

class compare_node_index {
public:
    void add_node(object_node_impl* node);
    void remove_node(std::uint32_t node_id, const object_node_impl* node);
    object_node_impl* node(std::uint32_t node_id) const;

    void add_object(std::uint32_t object_id, bool left_side, object_node_impl* node);
    void remove_object(std::uint32_t object_id, bool left_side, const object_node_impl* node);
    // Every node holding an object with the id on that side.
    void nodes_of(std::uint32_t object_id, bool left_side, std::vector<object_node_impl*>& out) const;

    // Each paired object to its partner, from the left and from the right.
    partner_table left_partners;
    partner_table right_partners;
    partner_table& partners(bool left_side) { return left_side ? left_partners : right_partners; }
    const partner_table& partners(bool left_side) const { return left_side ? left_partners : right_partners; }

    node_id_list created;
    node_id_list changed;
    node_id_list deleted;

    void clear();

private:
    using object_table = node_table<object_node_impl>;
    object_table& side(bool left_side) { return left_side ? left_ : right_; }
    const object_table& side(bool left_side) const { return left_side ? left_ : right_; }

    node_table<object_node_impl> by_id_;
    object_table left_;
    object_table right_;
};

}  // namespace opf
