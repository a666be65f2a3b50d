#pragma once
// Private to the library: numbers of the compact object records, written in
// as few bytes as they need. An unsigned number takes seven bits a byte,
// lowest first, the high bit of each byte set when another follows (0 to
// 127 in one byte, up to 16383 in two). A signed difference is first folded
// into an unsigned one, 0, -1, 1, -2, 2 ... as 0, 1, 2, 3, 4 ..., so that a
// small step either way stays small.

#include <bit>
#include <cstdint>
#include <cstring>

#include "opf/binary_io.h"

namespace opf::compact {

inline void write_number(binary_output& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.write_byte(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.write_byte(static_cast<std::uint8_t>(v));
}

namespace detail {

// A number in the next eight bytes, read as one word: its length in bytes,
// or 0 when all eight carry a next byte. Only for an input with eight bytes
// left; most numbers of a file are a byte or two, and reading them byte by
// byte, each byte checked against the end, was a measurable part of an open.
inline unsigned word_number(const std::uint8_t* p, std::uint64_t& v) {
    // One and two bytes, most of a file's numbers, without the word.
    if (p[0] < 0x80) {
        v = p[0];
        return 1;
    }
    if (p[1] < 0x80) {
        v = std::uint64_t{p[0] & 0x7Fu} | std::uint64_t{p[1]} << 7;
        return 2;
    }
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, p, sizeof word);
    } else {
        for (unsigned i = 0; i < 8; ++i) word |= std::uint64_t{p[i]} << (8 * i);
    }
    const std::uint64_t last_bytes = ~word & 0x8080808080808080ull;
    if (last_bytes == 0) return 0;
    const unsigned length = static_cast<unsigned>(std::countr_zero(last_bytes)) / 8 + 1;
    if (length < 8) word &= (std::uint64_t{1} << (8 * length)) - 1;
    // The seven bits of each byte side by side: pairs, then fours, then all.
    word &= 0x7F7F7F7F7F7F7F7Full;
    word = (word & 0x007F007F007F007Full) | ((word & 0x7F007F007F007F00ull) >> 1);
    word = (word & 0x00003FFF00003FFFull) | ((word & 0x3FFF00003FFF0000ull) >> 2);
    word = (word & 0x000000000FFFFFFFull) | ((word & 0x0FFFFFFF00000000ull) >> 4);
    v = word;
    return length;
}

}  // namespace detail

// A number of at most 32 bits; one beyond is damage.
inline bool read_number(binary_input& in, std::uint32_t& v) {
    if (in.remaining() >= 8) {
        std::uint64_t word = 0;
        const unsigned length = detail::word_number(in.unread(), word);
        if (length == 0 || length > 5 || word > 0xFFFFFFFFu) {
            in.fail();
            return false;
        }
        if (!in.advance(length)) return false;
        v = static_cast<std::uint32_t>(word);
        return true;
    }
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
    if (in.remaining() >= 8) {
        std::uint64_t word = 0;
        const unsigned length = detail::word_number(in.unread(), word);
        if (length != 0) {
            if (!in.advance(length)) return false;
            v = word;
            return true;
        }
        // Nine or ten bytes: read as the bytes come.
    }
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
