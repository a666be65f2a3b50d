// The id maps of a running change of database kind. The maps belong to the
// caller that installs them (a derivation or a proxy model keeps them to
// pair the objects of two models later); the operations that replace an
// object by a new one during the change record the replacement here.

#include <cstdint>

#include "nbx/model.h"

namespace nbx {
namespace {

NBXModel::ConversionIdMap* current_forward_map = nullptr;
NBXModel::ConversionIdMap* current_reverse_map = nullptr;

// The first entry (key, value), in map order; one copy of a pair that was
// recorded twice stays.
void eraseFirstConversionEntry(NBXModel::ConversionIdMap& map, std::uint32_t key, std::uint32_t value) {
    const auto [first, last] = map.equal_range(key);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second != value) continue;
        map.erase(entry);
        return;
    }
}

bool conversionMapHolds(const NBXModel::ConversionIdMap& map, std::uint32_t key, std::uint32_t value) {
    const auto [first, last] = map.equal_range(key);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second == value) return true;
    return false;
}

// The forward map is keyed by the converted model's ids: the new object.
void insertConversionPair(std::uint32_t newId, std::uint32_t otherId) {
    current_forward_map->emplace(newId, otherId);
    current_reverse_map->emplace(otherId, newId);
}

}  // namespace

void NBXModel::setConversionIDMaps(ConversionIdMap* forward, ConversionIdMap* reverse) {
    // Half a pair would record into one map only.
    if (forward == nullptr || reverse == nullptr) forward = reverse = nullptr;
    current_forward_map = forward;
    current_reverse_map = reverse;
}

bool NBXModel::hasConversionIDMaps() { return current_forward_map != nullptr; }

void NBXModel::recordConversionReplacement(std::uint32_t replacedId, std::uint32_t newId) {
    if (!hasConversionIDMaps()) return;
    // The replaced object no longer stands for itself on the other side.
    if (conversionMapHolds(*current_forward_map, replacedId, replacedId)) {
        eraseFirstConversionEntry(*current_forward_map, replacedId, replacedId);
        eraseFirstConversionEntry(*current_reverse_map, replacedId, replacedId);
    }
    insertConversionPair(newId, replacedId);
}

void NBXModel::recordConversionCounterpart(std::uint32_t counterpartId, std::uint32_t newId) {
    if (!hasConversionIDMaps()) return;
    insertConversionPair(newId, counterpartId);
}

}  // namespace nbx
