#include "filters/kept_reference_places.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "filters/reference_lists.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::filters {
namespace {

// One list as it was read, with the model's stamp it was read at.
struct KeptList {
    const opf::object* holder = nullptr;
    std::uint32_t property_id = 0;
    const opf::model* model = nullptr;
    std::uint64_t stamp = 0;
    std::unordered_map<const opf::object*, std::uint32_t> places;
};

// A few lists: a page asks about two orders of one table in turn.
struct KeptLists {
    std::array<KeptList, 4> lists;
    std::size_t next = 0;  // the one to read a new list into
};

KeptList& listOf(const opf::object* holder, std::uint32_t property_id, const opf::model* m) {
    thread_local KeptLists kept;
    const std::uint64_t stamp = m->change_stamp();
    KeptList* slot = nullptr;
    for (KeptList& list : kept.lists)
        if (list.holder == holder && list.property_id == property_id && list.model == m) {
            slot = &list;
            break;
        }
    if (slot != nullptr && slot->stamp == stamp) return *slot;
    if (slot == nullptr) {
        slot = &kept.lists[kept.next];
        kept.next = (kept.next + 1) % kept.lists.size();
    }
    slot->holder = holder;
    slot->property_id = property_id;
    slot->model = m;
    slot->stamp = stamp;
    slot->places.clear();
    const std::vector<opf::object*> listed = referencedObjects(holder, property_id);
    // An object listed twice keeps its first place, as a search from the start finds it.
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i] != nullptr) slot->places.emplace(listed[i], static_cast<std::uint32_t>(i));
    return *slot;
}

}  // namespace

std::uint32_t keptReferencePlace(const opf::object* holder, std::uint32_t property_id, const opf::object* target) {
    if (holder == nullptr || target == nullptr) return opf::not_found;
    const opf::model* m = holder->model();
    // Outside a model nothing tells when the list changes.
    if (m == nullptr) return opf::vector_prop_object_position(holder, target, property_id);
    const KeptList& list = listOf(holder, property_id, m);
    const auto found = list.places.find(target);
    return found != list.places.end() ? found->second : opf::not_found;
}

}  // namespace nbx::filters
