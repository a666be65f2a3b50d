#pragma once
// Reading the decimal numbers of size texts, refusing what does not fit 64 bits.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nbx::util {

// 1024 to the power of the size letter's step (K 1, M 2, G 3, T 4); 1 for any other letter.
std::int64_t sizeMultiplier(char letter);

// Leading blanks, an optional sign, then decimal digits up to the first other
// character; no digits read as 0. Nullopt when the number does not fit 64 bits.
std::optional<std::int64_t> parseInt64Prefix(std::string_view text);

// The product, or nullopt when it does not fit 64 bits.
std::optional<std::int64_t> checkedMultiply(std::int64_t value, std::int64_t multiplier);

}  // namespace nbx::util
