#include "opf/model_hold.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace opf {
namespace {

// The held models with their counts: as few as runs nest.
using held_model = std::pair<const model*, std::uint32_t>;

std::vector<held_model>& holds() {
    static std::vector<held_model> held;
    return held;
}

auto held_entry(const model* m) { return std::ranges::find(holds(), m, &held_model::first); }

}  // namespace

model_hold::model_hold(const model* m) : model_(m) {
    if (model_ == nullptr) return;
    if (const auto found = held_entry(model_); found != holds().end()) {
        ++found->second;
    } else {
        holds().emplace_back(model_, 1);
    }
}

model_hold::~model_hold() {
    if (model_ == nullptr) return;
    const auto found = held_entry(model_);
    if (found == holds().end()) return;
    if (--found->second == 0) holds().erase(found);
}

bool model_held_open(const model& m) { return held_entry(&m) != holds().end(); }

}  // namespace opf
