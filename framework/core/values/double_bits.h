#pragma once

// The double a file's eight bytes give. A NaN keeps its sign but not its
// payload: the XML and text forms can only say "nan", so a payload carried
// by the binary form would make the two forms of one model read into
// different values.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace opf::detail {

inline double double_from_file_bits(std::uint64_t bits) {
    const double v = std::bit_cast<double>(bits);
    return std::isnan(v) ? std::copysign(std::numeric_limits<double>::quiet_NaN(), v) : v;
}

}  // namespace opf::detail
