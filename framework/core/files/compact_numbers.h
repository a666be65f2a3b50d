#pragma once
// Private to the library: numbers of the compact object records, written in
// as few bytes as they need. An unsigned number takes seven bits a byte,
// lowest first, the high bit of each byte set when another follows (0 to
// 127 in one byte, up to 16383 in two). A signed difference is first folded
// into an unsigned one, 0, -1, 1, -2, 2 ... as 0, 1, 2, 3, 4 ..., so that a
// small step either way stays small.

#include <cstdint>

#include "opf/binary_io.h"

namespace opf::compact {

inline void write_number(binary_output& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.write_byte(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.write_byte(static_cast<std::uint8_t>(v));
}

// A number of at most 32 bits; one beyond is damage.
inline bool read_number(binary_input& in, std::uint32_t& v) {
    std::uint64_t result = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        std::uint8_t byte = 0;
        if (!in.read_byte(byte)) return false;
        result |= std::uint64_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80) == 0) {
            if (result > 0xFFFFFFFFu) break;
            v = static_cast<std::uint32_t>(result);
            return true;
        }
    }
    in.fail();
    return false;
}

// A number of up to 64 bits.
inline bool read_number64(binary_input& in, std::uint64_t& v) {
    std::uint64_t result = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        std::uint8_t byte = 0;
        if (!in.read_byte(byte)) return false;
        if (shift == 63 && byte > 1) break;
        result |= std::uint64_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80) == 0) {
            v = result;
            return true;
        }
    }
    in.fail();
    return false;
}

inline std::uint64_t fold(std::int64_t step) {
    return step < 0 ? (static_cast<std::uint64_t>(-(step + 1)) << 1) | 1 : static_cast<std::uint64_t>(step) << 1;
}

inline std::int64_t unfold(std::uint64_t folded) {
    return (folded & 1) != 0 ? -static_cast<std::int64_t>(folded >> 1) - 1 : static_cast<std::int64_t>(folded >> 1);
}

// The step from `from` to `to`, written folded.
inline void write_step(binary_output& out, std::uint32_t from, std::uint32_t to) {
    write_number(out, fold(std::int64_t{to} - std::int64_t{from}));
}

// The number a step from `from` leads to; false for a step that leaves the
// 32-bit range. A step between two 32-bit numbers takes up to 33 bits once
// folded, so it is read as a wider number.
inline bool read_step(binary_input& in, std::uint32_t from, std::uint32_t& to) {
    constexpr std::uint64_t widest_fold = 0x1FFFFFFFFull;
    std::uint64_t folded = 0;
    if (!read_number64(in, folded)) return false;
    if (folded > widest_fold) {
        in.fail();
        return false;
    }
    const std::int64_t reached = std::int64_t{from} + unfold(folded);
    if (reached < 0 || reached > 0xFFFFFFFFll) {
        in.fail();
        return false;
    }
    to = static_cast<std::uint32_t>(reached);
    return true;
}

}  // namespace opf::compact
