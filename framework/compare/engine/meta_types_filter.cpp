// The filter item tree: sorting, lookups and removal.

#include "opf/meta_types_filter.h"

#include <algorithm>

namespace opf {
namespace {

bool type_less(const meta_types_filter::filter_item& item, std::uint32_t type) { return item.type < type; }

}  // namespace

meta_types_filter::meta_types_filter(const filter_item& top) : top_(top) { prepare_set(top_); }

void meta_types_filter::prepare_set(filter_item& item) {
    std::sort(item.props.begin(), item.props.end());
    std::sort(item.childs.begin(), item.childs.end(),
              [](const filter_item& a, const filter_item& b) { return a.type < b.type; });
    for (filter_item& child : item.childs) prepare_set(child);
}

const meta_types_filter::filter_item* meta_types_filter::filter_item::child(std::uint32_t child_type) const {
    if (type == 0) return nullptr;
    auto it = std::lower_bound(childs.begin(), childs.end(), child_type, type_less);
    return it != childs.end() && it->type == child_type ? &*it : nullptr;
}

bool meta_types_filter::filter_item::has_child(std::uint32_t child_type) const {
    auto it = std::lower_bound(childs.begin(), childs.end(), child_type, type_less);
    return it != childs.end() && it->type == child_type;
}

meta_types_filter::filter_item meta_types_filter::filter_item::find_child(std::uint32_t child_type) const {
    const filter_item* found = child(child_type);
    return found ? *found : filter_item{};
}

bool meta_types_filter::filter_item::remove_child(std::uint32_t child_type) {
    auto it = std::lower_bound(childs.begin(), childs.end(), child_type, type_less);
    if (it == childs.end() || it->type != child_type) return false;
    childs.erase(it);
    return true;
}

bool meta_types_filter::filter_item::has_prop(std::uint32_t property_id) const {
    return std::binary_search(props.begin(), props.end(), property_id);
}

}  // namespace opf
