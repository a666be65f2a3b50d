// The id maps of a running change of database kind. The maps belong to the
// caller that installs them (a derivation or a proxy model keeps them to
// pair the objects of two models later); the operations that replace an
// object by a new one during the change record the replacement here.

#include <cstdint>

#include "nbx/model.h"
#include "nbx/model_id_maps.h"

namespace nbx {
namespace {

NBXModel::ConversionIdMap* current_forward_map = nullptr;
NBXModel::ConversionIdMap* current_reverse_map = nullptr;

// The forward map is keyed by the converted model's ids: the new object.
void insertConversionPair(std::uint32_t newId, std::uint32_t otherId) {
    NBXModelToModelCompare::insert_pair(*current_forward_map, *current_reverse_map, newId, otherId);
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
    if (NBXModelToModelCompare::is_pair(*current_forward_map, replacedId, replacedId))
        NBXModelToModelCompare::remove_pair(*current_forward_map, *current_reverse_map, replacedId, replacedId);
    insertConversionPair(newId, replacedId);
}

void NBXModel::recordConversionCounterpart(std::uint32_t counterpartId, std::uint32_t newId) {
    if (!hasConversionIDMaps()) return;
    insertConversionPair(newId, counterpartId);
}

}  // namespace nbx
