// The numbers of the compact records read alike whether the input has room
// to read them a word at a time or holds only their last bytes, and a number
// that runs past the input's end, or past its width, fails the input without
// a byte read beyond it.

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "files/compact_numbers.h"
#include "opf/binary_io.h"

namespace {

using namespace opf;

struct number_case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint64_t> as_32_bits;  // none: refused
    std::optional<std::uint64_t> as_64_bits;
};

const std::vector<number_case>& number_cases() {
    static const std::vector<number_case> all = {
        {"zero", {0x00}, 0, 0},
        {"one byte, largest", {0x7F}, 127, 127},
        {"two bytes", {0x80, 0x01}, 128, 128},
        {"two bytes, largest", {0xFF, 0x7F}, 16383, 16383},
        {"a longer form of a small number", {0x81, 0x80, 0x00}, 1, 1},
        {"largest of 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"one above 32 bits", {0x80, 0x80, 0x80, 0x80, 0x10}, std::nullopt, 0x100000000ull},
        {"six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, std::nullopt, 1ull << 35},
        {"zero in six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, std::nullopt, 0},
        {"seven bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, std::nullopt, (1ull << 49) - 1},
        {"eight bytes", {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x7F}, std::nullopt,
         1ull | 2ull << 7 | 3ull << 14 | 4ull << 21 | 5ull << 28 | 6ull << 35 | 7ull << 42 | 0x7Full << 49},
        {"nine bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, std::nullopt, 1ull << 56},
        {"largest of 64 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, std::nullopt,
         0xFFFFFFFFFFFFFFFFull},
        {"a tenth byte beyond 64 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}, std::nullopt,
         std::nullopt},
        {"eleven bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, std::nullopt,
         std::nullopt},
    };
    return all;
}

// What follows the number: nothing, so its last byte is the input's last;
// bytes with and without a next-byte flag, enough to read a word at a time.
const std::vector<std::vector<std::uint8_t>>& followers() {
    static const std::vector<std::vector<std::uint8_t>> all = {
        {}, std::vector<std::uint8_t>(9, 0x00), std::vector<std::uint8_t>(9, 0xFF), {0x05}};
    return all;
}

struct read_result {
    std::optional<std::uint64_t> value;
    std::size_t position;
    bool failed;
};

// The input is a vector of its exact size: a read beyond it is an error of
// the address checker.
template <class Read>
read_result read_from(const std::vector<std::uint8_t>& bytes, Read read) {
    binary_input in(bytes.data(), bytes.size());
    std::optional<std::uint64_t> value = read(in);
    return {value, in.position(), in.failed()};
}

std::optional<std::uint64_t> read32(binary_input& in) {
    std::uint32_t v = 0;
    if (!compact::read_number(in, v)) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> read64(binary_input& in) {
    std::uint64_t v = 0;
    if (!compact::read_number64(in, v)) return std::nullopt;
    return v;
}

TEST(CompactNumbers, ReadAlikeWithAndWithoutRoomForAWord) {
    for (const number_case& c : number_cases()) {
        for (const std::vector<std::uint8_t>& after : followers()) {
            std::vector<std::uint8_t> bytes = c.bytes;
            bytes.insert(bytes.end(), after.begin(), after.end());
            for (const bool wide : {false, true}) {
                const read_result r = read_from(bytes, wide ? read64 : read32);
                const std::optional<std::uint64_t>& expected = wide ? c.as_64_bits : c.as_32_bits;
                const auto where = ::testing::Message() << c.name << ", " << after.size() << " bytes after, "
                                                        << (wide ? 64 : 32) << " bits";
                EXPECT_EQ(r.value, expected) << where;
                EXPECT_EQ(r.failed, !expected.has_value()) << where;
                // A number read takes its own bytes and no more.
                if (expected.has_value()) {
                    EXPECT_EQ(r.position, c.bytes.size()) << where;
                }
            }
        }
    }
}

// A number whose next-byte flags run on to the end of the input, at every
// length: with fewer bytes left than a word and with exactly a word left.
TEST(CompactNumbers, ANumberRunningPastTheEndFailsTheInput) {
    for (std::size_t length = 0; length <= 10; ++length) {
        const std::vector<std::uint8_t> bytes(length, 0x80);
        for (const bool wide : {false, true}) {
            const read_result r = read_from(bytes, wide ? read64 : read32);
            EXPECT_FALSE(r.value.has_value()) << length;
            EXPECT_TRUE(r.failed) << length;
        }
    }
}

// Once failed, an input gives no number, even where bytes are left.
TEST(CompactNumbers, AFailedInputReadsNoMore) {
    const std::vector<std::uint8_t> bytes(12, 0x01);
    binary_input in(bytes.data(), bytes.size());
    in.fail();
    std::uint32_t v = 7;
    std::uint64_t w = 7;
    EXPECT_FALSE(compact::read_number(in, v));
    EXPECT_FALSE(compact::read_number64(in, w));
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(w, 7u);
}

struct step_case {
    const char* name;
    std::uint32_t from;
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint32_t> to;
};

TEST(CompactNumbers, StepsStayInTheRangeOfIds) {
    const std::vector<step_case> cases = {
        {"no step", 5, {0x00}, 5},
        {"one back", 5, {0x01}, 4},
        {"one on", 5, {0x02}, 6},
        {"from zero to the largest id", 0, {0xFE, 0xFF, 0xFF, 0xFF, 0x1F}, 0xFFFFFFFFu},
        {"from the largest id to zero", 0xFFFFFFFFu, {0xFD, 0xFF, 0xFF, 0xFF, 0x1F}, 0u},
        {"below zero", 0, {0x01}, std::nullopt},
        {"beyond the largest id", 0xFFFFFFFFu, {0x02}, std::nullopt},
        {"a step wider than any two ids", 0, {0x80, 0x80, 0x80, 0x80, 0x40}, std::nullopt},
    };
    for (const step_case& c : cases) {
        for (const std::vector<std::uint8_t>& after : followers()) {
            std::vector<std::uint8_t> bytes = c.bytes;
            bytes.insert(bytes.end(), after.begin(), after.end());
            binary_input in(bytes.data(), bytes.size());
            std::uint32_t to = 0;
            const bool read = compact::read_step(in, c.from, to);
            EXPECT_EQ(read, c.to.has_value()) << c.name << ", " << after.size() << " bytes after";
            if (read && c.to.has_value()) {
                EXPECT_EQ(to, *c.to) << c.name;
            }
            EXPECT_EQ(in.failed(), !c.to.has_value()) << c.name;
        }
    }
}

}  // namespace
