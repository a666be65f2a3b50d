#include "merge/compare_merge_order.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "opf/compare_nodes.h"
#include "opf/object.h"

namespace opf {
namespace {

// (rank in the order, type id): types in the order by their place, the rest
// after them by id.
class meta_order_key {
public:
    explicit meta_order_key(const std::vector<std::uint32_t>& order) {
        rank_.reserve(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) rank_.emplace(order[i], i);  // the first place counts
    }
    std::pair<std::size_t, std::uint32_t> operator()(std::uint32_t type) const {
        const auto found = rank_.find(type);
        return {found != rank_.end() ? found->second : std::numeric_limits<std::size_t>::max(), type};
    }

private:
    std::unordered_map<std::uint32_t, std::size_t> rank_;
};

template <class Item, class TypeOf>
void sort_by_meta_order(std::vector<Item*>& items, const std::vector<std::uint32_t>& order, TypeOf type_of) {
    // Children of one type (the common case) keep their order as they are.
    const auto other_type = std::adjacent_find(items.begin(), items.end(),
                                               [&](const Item* a, const Item* b) { return type_of(a) != type_of(b); });
    if (other_type == items.end()) return;
    const meta_order_key key(order);
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item* a, const Item* b) { return key(type_of(a)) < key(type_of(b)); });
}

}  // namespace

void sort_objects_by_meta_object_order(std::vector<object*>& objects, const std::vector<std::uint32_t>& order) {
    sort_by_meta_order(objects, order, [](const object* o) { return o->type(); });
}

void sort_nodes_by_meta_object_order(std::vector<object_node*>& nodes, const std::vector<std::uint32_t>& order) {
    sort_by_meta_order(nodes, order, [](const object_node* n) { return n->type(); });
}

}  // namespace opf
