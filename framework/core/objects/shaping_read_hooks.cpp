#include "opf/shaping_read_hooks.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "meta/meta_property_inheritance.h"

namespace opf {
namespace {

constexpr int id_count = 65536;
constexpr std::size_t bits_per_word = 64;

// A bit per id: declared while libraries load, asked before marks from any
// thread.
std::array<std::atomic<std::uint64_t>, id_count / bits_per_word>& declared() {
    static std::array<std::atomic<std::uint64_t>, id_count / bits_per_word> bits{};
    return bits;
}

}  // namespace

void declare_shaping_read_hook(int hook_id, bool shaping) {
    if (hook_id < 0 || hook_id >= id_count) return;
    const auto index = static_cast<std::size_t>(hook_id);
    const std::uint64_t bit = std::uint64_t{1} << (index % bits_per_word);
    auto& word = declared()[index / bits_per_word];
    const std::uint64_t before =
        shaping ? word.fetch_or(bit, std::memory_order_relaxed) : word.fetch_and(~bit, std::memory_order_relaxed);
    // The read dispatch keeps which hooks do more than shape with its
    // answers (hook_dispatch.h): a change of declaration lets them go.
    if ((before & bit) != (shaping ? bit : 0)) meta_structure_changes::note();
}

bool is_shaping_read_hook(int hook_id) {
    if (hook_id < 0 || hook_id >= id_count) return false;
    const auto index = static_cast<std::size_t>(hook_id);
    return (declared()[index / bits_per_word].load(std::memory_order_relaxed) >> (index % bits_per_word) & 1u) != 0;
}

}  // namespace opf
