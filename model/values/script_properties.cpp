#include "nbx/script_properties.h"

#include <array>
#include <cstddef>

#include "values/text_property_ids.h"

namespace nbx {
namespace {

// Every property read of a database object asks, so the answer is one bit
// of a table made at compile time rather than a search of the list.
constexpr std::uint32_t largestScriptProperty() {
    std::uint32_t largest = 0;
    for (const std::uint32_t id : values::type_script_property_ids) largest = id > largest ? id : largest;
    return largest;
}

constexpr std::size_t script_property_words = largestScriptProperty() / 64 + 1;

constexpr std::array<std::uint64_t, script_property_words> scriptPropertyBits() {
    std::array<std::uint64_t, script_property_words> bits{};
    for (const std::uint32_t id : values::type_script_property_ids) bits[id / 64] |= std::uint64_t{1} << (id % 64);
    return bits;
}

constexpr std::array<std::uint64_t, script_property_words> script_property_bits = scriptPropertyBits();

}  // namespace

bool isTypeScriptProperty(std::uint32_t property_id) {
    const std::size_t word = property_id / 64;
    return word < script_property_words && ((script_property_bits[word] >> (property_id % 64)) & 1) != 0;
}

}  // namespace nbx
