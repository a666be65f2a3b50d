#include "objects/property_order.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "meta/meta_property_inheritance.h"
#include "objects/per_thread.h"
#include "opf/meta_model.h"

namespace opf {
namespace {

// Where each property of one list stands, by id. A list is made again, or
// freed with its type, only where the count of meta_structure_changes moves
// on: an index made at the count the list still shows stands for it.
class list_index {
public:
    bool indexes(const std::vector<meta_property*>& list, std::uint64_t structure) const {
        return list_ == &list && structure_ == structure;
    }
    void index(const std::vector<meta_property*>& list, std::uint64_t structure) {
        list_ = &list;
        structure_ = structure;
        slot_of_small_id_.clear();
        large_.clear();
        for (std::uint32_t position = 0; position < list.size(); ++position) {
            const std::uint32_t id = list[position]->id();
            if (id < small_id_limit) {
                if (slot_of_small_id_.size() <= id) slot_of_small_id_.resize(std::size_t{id} + 1, 0);
                slot_of_small_id_[id] = position + 1;
            } else {
                large_.emplace_back(id, position);
            }
        }
        std::sort(large_.begin(), large_.end());
    }
    // The position of the property with the id; false when the list has none.
    bool find(std::uint32_t id, std::uint32_t& position) const {
        if (id < small_id_limit) {
            if (id >= slot_of_small_id_.size() || slot_of_small_id_[id] == 0) return false;
            position = slot_of_small_id_[id] - 1;
            return true;
        }
        const auto at = std::lower_bound(large_.begin(), large_.end(), std::pair<std::uint32_t, std::uint32_t>{id, 0});
        if (at == large_.end() || at->first != id) return false;
        position = at->second;
        return true;
    }

private:
    static constexpr std::uint32_t small_id_limit = 4096;
    const std::vector<meta_property*>* list_ = nullptr;
    std::uint64_t structure_ = 0;
    std::vector<std::uint32_t> slot_of_small_id_;  // position + 1; 0: not in the list
    std::vector<std::pair<std::uint32_t, std::uint32_t>> large_;  // (id, position), ascending
};

// The indexes of the last few lists asked about, per thread: a build asks
// about the same two or three types over and over.
constexpr std::size_t list_indexes_kept = 8;
struct kept_list_indexes {
    std::array<list_index, list_indexes_kept> indexes;
    std::size_t next = 0;
};
using thread_list_indexes = per_thread<kept_list_indexes, kept_list_indexes>;

const list_index& index_of(const std::vector<meta_property*>& list) {
    kept_list_indexes& kept_here = thread_list_indexes::get();
    const std::uint64_t structure = meta_structure_changes::current();
    for (const list_index& kept : kept_here.indexes)
        if (kept.indexes(list, structure)) return kept;
    list_index& taken = kept_here.indexes[kept_here.next];
    kept_here.next = (kept_here.next + 1) % list_indexes_kept;
    taken.index(list, structure);
    return taken;
}

}  // namespace

void properties_in_list_order(const meta_object& type, std::span<const std::uint32_t> ids, placed_properties& out) {
    out.clear();
    if (ids.empty()) return;
    const std::vector<meta_property*>& list = type.all_properties();
    const list_index& index = index_of(list);
    for (const std::uint32_t id : ids) {
        std::uint32_t position = 0;
        if (index.find(id, position)) out.push_back({position, list[position]});
    }
    std::sort(out.begin(), out.end());
}

}  // namespace opf
