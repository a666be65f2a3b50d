// The id-map pair that keeps the objects of two models paired. The maps are
// the caller's; nothing here holds state.

#include "nbx/model_id_maps.h"

#include <algorithm>
#include <vector>

#include "opf/compare_nodes.h"
#include "opf/compare_nodes_impl.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using IdMap = NBXModelToModelCompare::IdMap;

std::uint32_t idOfNodeSide(const opf::object* o) { return o != nullptr ? o->id() : 0; }

// The key keeps only its pairing with `kept`: every other value goes, and
// `kept` is added when the key did not have it.
void keepOnlyPairing(IdMap& map, std::uint32_t key, std::uint32_t kept) {
    std::vector<std::uint32_t> values;
    NBXModelToModelCompare::find(map, key, values);
    for (const std::uint32_t value : values)
        if (value != kept) NBXModelToModelCompare::remove(map, key, value);
    if (std::find(values.begin(), values.end(), kept) == values.end()) NBXModelToModelCompare::insert(map, key, kept);
}

}  // namespace

std::vector<const opf::object_node*> NBXModelToModelCompare::childNodes(const opf::object_node* node) {
    std::vector<const opf::object_node*> out;
    if (node == nullptr) return out;
    if (const auto* impl = dynamic_cast<const opf::object_node_impl*>(node)) {
        const std::vector<opf::object_node*>& children = impl->fast_object_differences();
        out.assign(children.begin(), children.end());
        return out;
    }
    std::vector<opf::object_node*> children;
    node->children(children);
    out.assign(children.begin(), children.end());
    return out;
}

bool NBXModelToModelCompare::is_pair(const IdMap& map, std::uint32_t key, std::uint32_t value) {
    const auto [first, last] = map.equal_range(key);
    return std::any_of(first, last, [value](const IdMap::value_type& entry) { return entry.second == value; });
}

void NBXModelToModelCompare::find(const IdMap& map, std::uint32_t key, std::vector<std::uint32_t>& out) {
    const auto [first, last] = map.equal_range(key);
    for (auto entry = first; entry != last; ++entry) out.push_back(entry->second);
}

void NBXModelToModelCompare::insert(IdMap& map, std::uint32_t key, std::uint32_t value) {
    // A multimap puts a new entry after those of its key.
    map.emplace(key, value);
}

void NBXModelToModelCompare::remove(IdMap& map, std::uint32_t key, std::uint32_t value) {
    const auto [first, last] = map.equal_range(key);
    const auto entry =
        std::find_if(first, last, [value](const IdMap::value_type& candidate) { return candidate.second == value; });
    if (entry != last) map.erase(entry);
}

void NBXModelToModelCompare::insert_pair(IdMap& forward, IdMap& reverse, std::uint32_t source, std::uint32_t target) {
    insert(forward, source, target);
    insert(reverse, target, source);
}

void NBXModelToModelCompare::remove_pair(IdMap& forward, IdMap& reverse, std::uint32_t source, std::uint32_t target) {
    remove(forward, source, target);
    remove(reverse, target, source);
}

void NBXModelToModelCompare::remove_dangling_ids(IdMap& forward, IdMap& reverse, const opf::model* sourceModel) {
    // The walk goes over a copy: the pairs change under it.
    const IdMap entries = forward;
    for (const auto& [source, target] : entries) {
        if (source == 0) continue;
        const bool exists = sourceModel != nullptr && sourceModel->find_object(source) != nullptr;
        if (!exists) {
            remove_pair(forward, reverse, source, target);
            if (target != 0) insert_pair(forward, reverse, 0, target);
        } else if (target == 0) {
            remove_pair(forward, reverse, source, 0);
        }
    }
}

void NBXModelToModelCompare::commitNode(const opf::object_node* node, IdMap& forward, IdMap& reverse) {
    if (node == nullptr) return;
    const opf::object* left = node->left();
    const opf::object* right = node->right();
    if (left != nullptr) keepOnlyPairing(forward, left->id(), idOfNodeSide(right));
    if (right != nullptr) keepOnlyPairing(reverse, right->id(), idOfNodeSide(left));
}

void NBXModelToModelCompare::commitChildCompareIDMaps(const opf::object_node* node, IdMap& forward, IdMap& reverse) {
    if (node == nullptr) return;
    for (const opf::object_node* child : childNodes(node)) {
        commitNode(child, forward, reverse);
        commitChildCompareIDMaps(child, forward, reverse);
    }
}

void NBXModelToModelCompare::commitCompareIDMaps(const opf::object_node* node, IdMap& forward, IdMap& reverse) {
    commitNode(node, forward, reverse);
    commitChildCompareIDMaps(node, forward, reverse);
}

bool NBXModelToModelCompare::propChangedSincePrevVersion(const opf::model* m, const opf::model* previous,
                                                         std::uint32_t objectId, std::uint32_t propertyId) {
    const opf::object* current = m != nullptr ? m->find_object(objectId) : nullptr;
    if (current == nullptr) return false;
    const opf::object* before = previous != nullptr ? previous->find_object(objectId) : nullptr;
    if (before == nullptr) return true;
    const opf::value_ref now = current->read_property(propertyId);
    const opf::value_ref then = before->read_property(propertyId);
    if (now && then) return !now->equals(then.get());
    return static_cast<bool>(now) != static_cast<bool>(then);
}

}  // namespace nbx
