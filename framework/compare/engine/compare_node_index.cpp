#include "engine/compare_node_index.h"

#include <algorithm>

#include "opf/compare_nodes_impl.h"

namespace opf {

void node_id_list::add(std::uint32_t id) {
    if (sequence_of_.count(id)) return;
    sequence_of_.emplace(id, next_);
    order_.emplace_back(next_++, id);
}

void node_id_list::remove(std::uint32_t id) { sequence_of_.erase(id); }

std::vector<std::uint32_t> node_id_list::ids() const {
    std::vector<std::uint32_t> out;
    out.reserve(sequence_of_.size());
    for (const auto& [sequence, id] : order_) {
        auto it = sequence_of_.find(id);
        if (it != sequence_of_.end() && it->second == sequence) out.push_back(id);
    }
    return out;
}

void node_id_list::clear() {
    sequence_of_.clear();
    order_.clear();
    next_ = 0;
}

void compare_node_index::add_node(object_node_impl* node) { by_id_.assign(node->id(), node); }

void compare_node_index::remove_node(std::uint32_t node_id, const object_node_impl* node) {
    by_id_.erase(node_id, node);
}

object_node_impl* compare_node_index::node(std::uint32_t node_id) const { return by_id_.find(node_id); }

void compare_node_index::add_object(std::uint32_t object_id, bool left_side, object_node_impl* node) {
    side(left_side).insert(object_id, node);
}

void compare_node_index::remove_object(std::uint32_t object_id, bool left_side, const object_node_impl* node) {
    side(left_side).erase(object_id, node);
}

void compare_node_index::nodes_of(std::uint32_t object_id, bool left_side, std::vector<object_node_impl*>& out) const {
    side(left_side).for_each(object_id, [&](object_node_impl* node) { out.push_back(node); });
}

void compare_node_index::clear() {
    by_id_.clear();
    left_.clear();
    right_.clear();
    left_partners.clear();
    right_partners.clear();
    created.clear();
    changed.clear();
    deleted.clear();
}

}  // namespace opf
