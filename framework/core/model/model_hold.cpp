#include "opf/model_hold.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "opf/model.h"

namespace opf {
namespace {

// The held models with their counts: as few as runs nest.
std::vector<std::pair<guid, std::uint32_t>>& holds() {
    static std::vector<std::pair<guid, std::uint32_t>> held;
    return held;
}

auto heldEntry(const guid& id) { return std::ranges::find(holds(), id, &std::pair<guid, std::uint32_t>::first); }

}  // namespace

model_hold::model_hold(const model* m) : id_(m != nullptr ? m->model_id() : guid{}) {
    if (id_.is_null()) return;
    if (const auto found = heldEntry(id_); found != holds().end()) {
        ++found->second;
    } else {
        holds().emplace_back(id_, 1);
    }
}

model_hold::~model_hold() {
    if (id_.is_null()) return;
    const auto found = heldEntry(id_);
    if (found == holds().end()) return;
    if (--found->second == 0) holds().erase(found);
}

bool model_held_open(const model& m) { return heldEntry(m.model_id()) != holds().end(); }

}  // namespace opf
