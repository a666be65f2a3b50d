#pragma once
// The order in which a merge walks children: a compare engine's meta object
// order (compare::set_meta_object_order). A type earlier in the order comes
// first; a type in the order comes before one that is not; two types not in
// the order compare by type id. Objects of one type keep their order.

#include <cstdint>
#include <vector>

namespace opf {

class object;
class object_node;

void sort_objects_by_meta_object_order(std::vector<object*>& objects, const std::vector<std::uint32_t>& order);
void sort_nodes_by_meta_object_order(std::vector<object_node*>& nodes, const std::vector<std::uint32_t>& order);

}  // namespace opf
