#include "qm/vbscript/runtime/random.h"

#include <bit>

namespace qm::vbscript::runtime {
namespace {

constexpr std::uint32_t kMultiplier = 0x43FD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr float kRange = 16777216.0f;  // 2^24

}  // namespace

float RandomNumberGenerator::next() noexcept {
    seed_ = (seed_ * kMultiplier + kIncrement) & kSeedMask;
    return last();
}

float RandomNumberGenerator::last() const noexcept { return static_cast<float>(seed_) / kRange; }

float RandomNumberGenerator::reseedAndNext(float argument) noexcept {
    const auto bits = std::bit_cast<std::uint32_t>(argument);
    seed_ = (bits + (bits >> 24)) & kSeedMask;
    return next();
}

void RandomNumberGenerator::randomize(double value) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto high = static_cast<std::uint32_t>(bits >> 32);
    const std::uint32_t mixed = ((high >> 16) ^ high) & 0xFFFF;
    seed_ = ((seed_ & 0xFF0000FFu) | (mixed << 8)) & kSeedMask;
}

}  // namespace qm::vbscript::runtime
