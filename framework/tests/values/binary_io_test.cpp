#include "opf/binary_io.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

namespace {

std::string bytes(std::initializer_list<unsigned> list) {
    std::string s;
    for (unsigned b : list) s.push_back(static_cast<char>(b));
    return s;
}

TEST(BinaryOutput, WritesLittleEndianWithoutPadding) {
    opf::binary_output out;
    out.write_byte(0xAB);
    out.write_uint16(0x1234);
    out.write_uint32(0x89ABCDEF);
    out.write_int32(-2);
    out.write_uint64(0x0102030405060708ULL);
    out.write_int16(-1);
    out.write_double(1.0);
    out.write_string("ab");
    out.write_string("");
    EXPECT_EQ(out.bytes(), bytes({0xAB, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFE, 0xFF, 0xFF, 0xFF, 0x08, 0x07,
                                  0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0xF0, 0x3F, 0x02, 0x00, 0x00, 0x00, 0x61, 0x62, 0x00, 0x00, 0x00, 0x00}));
}

// Bytes given to a stream go there a megabyte at a time; with the rest
// flushed, the stream holds what an output that keeps its bytes holds.
TEST(BinaryOutput, DrainedIntoAStreamWritesTheSameBytes) {
    const auto write_all = [](opf::binary_output& out) {
        for (std::uint32_t i = 0; i < 400000; ++i) {
            out.write_uint32(i);
            out.write_byte(static_cast<std::uint8_t>(i));
            if (i % 1000 == 0) out.write_string(std::string(i % 5000, 'x'));
            if (i % 77 == 0) out.write_double(i / 3.0);
        }
    };
    opf::binary_output kept;
    write_all(kept);
    std::ostringstream stream;
    stream << "head";
    opf::binary_output drained(stream);
    write_all(drained);
    EXPECT_GT(stream.str().size(), 4u) << "a megabyte and more went to the stream before the end";
    EXPECT_LT(drained.size(), 1024u * 1024u + 5000u) << "no more than a megabyte and one write is kept";
    drained.flush();
    EXPECT_EQ(drained.size(), 0u);
    ASSERT_GT(kept.size(), 2u * 1024 * 1024);
    EXPECT_EQ(stream.str(), "head" + kept.bytes());
}

// A flag is the byte 0 or 1, as every writer writes it; any other byte is
// damage, refused with the input not marked failed, so that a reader tells
// it from a file cut short, and the flag as it was.
TEST(BinaryInput, AFlagIsTheByteZeroOrOne) {
    const struct {
        std::uint8_t byte;
        bool read;
        bool value;
    } rows[] = {{0, true, false}, {1, true, true}, {2, false, true}, {7, false, true}, {255, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.byte));
        const char byte = static_cast<char>(row.byte);
        opf::binary_input in(&byte, 1);
        bool flag = true;
        EXPECT_EQ(in.read_bool(flag), row.read);
        EXPECT_EQ(flag, row.value);
        EXPECT_FALSE(in.failed());
    }
}

TEST(BinaryInput, ReadsWhatWasWritten) {
    opf::binary_output out;
    out.write_byte(7);
    out.write_int16(-300);
    out.write_int32(std::numeric_limits<std::int32_t>::min());
    out.write_int64(-5);
    out.write_double(-0.1234567);
    out.write_string(std::string("a\0b", 3));
    out.write_byte(1);

    opf::binary_input in(out.bytes());
    std::uint8_t b = 0;
    std::int16_t s = 0;
    std::int32_t i = 0;
    std::int64_t l = 0;
    double d = 0;
    std::string str;
    bool flag = false;
    ASSERT_TRUE(in.read_byte(b));
    ASSERT_TRUE(in.read_int16(s));
    ASSERT_TRUE(in.read_int32(i));
    ASSERT_TRUE(in.read_int64(l));
    ASSERT_TRUE(in.read_double(d));
    ASSERT_TRUE(in.read_string(str));
    ASSERT_TRUE(in.read_bool(flag));
    EXPECT_EQ(b, 7);
    EXPECT_EQ(s, -300);
    EXPECT_EQ(i, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(l, -5);
    EXPECT_EQ(d, -0.1234567);
    EXPECT_EQ(str, std::string("a\0b", 3));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(in.at_end());
    EXPECT_FALSE(in.failed());
}

TEST(BinaryInput, ShortInputFailsLeavesTargetAndStaysFailed) {
    const std::string input = bytes({0x01, 0x02, 0x03});
    opf::binary_input in(input);
    std::uint32_t v = 99;
    EXPECT_FALSE(in.read_uint32(v));
    EXPECT_EQ(v, 99u);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
    // Bytes that would be there are no longer handed out.
    std::uint8_t b = 42;
    EXPECT_FALSE(in.read_byte(b));
    EXPECT_EQ(b, 42);
}

TEST(BinaryInput, EveryReaderFailsOnEmptyInput) {
    std::uint8_t b = 1;
    bool flag = true;
    std::uint16_t u16 = 1;
    std::uint64_t u64 = 1;
    double d = 1;
    std::string s = "kept";
    char buffer[2] = {'x', 'y'};
    const auto check = [](auto read) {
        opf::binary_input in("", 0);
        EXPECT_FALSE(read(in));
        EXPECT_TRUE(in.failed());
    };
    check([&](opf::binary_input& in) { return in.read_byte(b); });
    check([&](opf::binary_input& in) { return in.read_bool(flag); });
    check([&](opf::binary_input& in) { return in.read_uint16(u16); });
    check([&](opf::binary_input& in) { return in.read_uint64(u64); });
    check([&](opf::binary_input& in) { return in.read_double(d); });
    check([&](opf::binary_input& in) { return in.read_string(s); });
    check([&](opf::binary_input& in) { return in.read_bytes(buffer, 2); });
    check([&](opf::binary_input& in) { return in.skip(1); });
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(u16, 1);
    EXPECT_EQ(u64, 1u);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(buffer[0], 'x');
}

TEST(BinaryInput, FixedSizeReadsRefuseOneByteShortAndAfterAFailure) {
    // Each fixed-size reader at the edge: exactly its width reads, one byte
    // less is refused, and an input failed earlier refuses even with bytes
    // enough. A refused read leaves its target as it was.
    struct reader {
        const char* name;
        std::size_t width;
        // Reads into a target set to a marker; answers the read's answer and
        // whether the target still holds the marker.
        std::pair<bool, bool> (*read)(opf::binary_input&);
    };
    const reader readers[] = {
        {"byte", 1,
         [](opf::binary_input& in) {
             std::uint8_t v = 7;
             const bool ok = in.read_byte(v);
             return std::pair{ok, v == 7};
         }},
        {"bool", 1,
         [](opf::binary_input& in) {
             bool v = false;
             const bool ok = in.read_bool(v);
             return std::pair{ok, !v};
         }},
        {"uint16", 2,
         [](opf::binary_input& in) {
             std::uint16_t v = 7;
             const bool ok = in.read_uint16(v);
             return std::pair{ok, v == 7};
         }},
        {"int16", 2,
         [](opf::binary_input& in) {
             std::int16_t v = 7;
             const bool ok = in.read_int16(v);
             return std::pair{ok, v == 7};
         }},
        {"uint32", 4,
         [](opf::binary_input& in) {
             std::uint32_t v = 7;
             const bool ok = in.read_uint32(v);
             return std::pair{ok, v == 7};
         }},
        {"int32", 4,
         [](opf::binary_input& in) {
             std::int32_t v = 7;
             const bool ok = in.read_int32(v);
             return std::pair{ok, v == 7};
         }},
        {"uint64", 8,
         [](opf::binary_input& in) {
             std::uint64_t v = 7;
             const bool ok = in.read_uint64(v);
             return std::pair{ok, v == 7};
         }},
        {"int64", 8,
         [](opf::binary_input& in) {
             std::int64_t v = 7;
             const bool ok = in.read_int64(v);
             return std::pair{ok, v == 7};
         }},
        {"double", 8,
         [](opf::binary_input& in) {
             double v = 7;
             const bool ok = in.read_double(v);
             return std::pair{ok, v == 7};
         }},
    };
    const std::string input(9, '\x01');  // a flag too
    for (const reader& r : readers) {
        SCOPED_TRACE(r.name);
        {
            opf::binary_input in(input.data(), r.width);
            const auto [ok, kept] = r.read(in);
            EXPECT_TRUE(ok);
            EXPECT_FALSE(kept);
            EXPECT_TRUE(in.at_end());
        }
        {
            opf::binary_input in(input.data(), r.width - 1);
            const auto [ok, kept] = r.read(in);
            EXPECT_FALSE(ok);
            EXPECT_TRUE(kept);
            EXPECT_TRUE(in.failed());
            EXPECT_EQ(in.remaining(), 0u);
        }
        {
            opf::binary_input in(input.data(), input.size());
            in.fail();
            const auto [ok, kept] = r.read(in);
            EXPECT_FALSE(ok);
            EXPECT_TRUE(kept);
            EXPECT_EQ(in.position(), 0u);
        }
    }
}

TEST(BinaryInput, StringLengthBeyondTheInputFails) {
    struct string_case {
        const char* what;
        std::string input;
    };
    const string_case cases[] = {
        {"one byte short", bytes({0x03, 0x00, 0x00, 0x00, 0x61, 0x62})},
        {"huge length", bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x61})},
        {"length 2^31", bytes({0x00, 0x00, 0x00, 0x80})},
        {"length cut short", bytes({0x01, 0x00})},
    };
    for (const auto& c : cases) {
        opf::binary_input in(c.input);
        std::string s = "kept";
        EXPECT_FALSE(in.read_string(s)) << c.what;
        EXPECT_EQ(s, "kept") << c.what;
        EXPECT_TRUE(in.failed()) << c.what;
    }
}

TEST(BinaryInput, CanHoldChecksCountsAgainstWhatIsLeft) {
    const std::string eight(8, '\0');
    struct hold_case {
        std::uint64_t count;
        std::size_t item_size;
        bool fits;
    };
    const hold_case cases[] = {
        {0, 4, true},
        {2, 4, true},
        {3, 4, false},
        {8, 1, true},
        {9, 1, false},
        {0xFFFFFFFF, 4, false},
        {std::numeric_limits<std::uint64_t>::max(), 4, false},
        // A count times a size that overflows 64 bits must not wrap to "fits".
        {(std::numeric_limits<std::uint64_t>::max() / 4) + 2, 4, false},
    };
    for (const auto& c : cases) {
        opf::binary_input in(eight);
        EXPECT_EQ(in.can_hold(c.count, c.item_size), c.fits) << c.count << " x " << c.item_size;
        EXPECT_EQ(in.failed(), !c.fits);
    }
}

TEST(BinaryInput, SkipAndPosition) {
    const std::string input = bytes({1, 2, 3, 4, 5});
    opf::binary_input in(input);
    EXPECT_TRUE(in.skip(3));
    EXPECT_EQ(in.position(), 3u);
    EXPECT_EQ(in.remaining(), 2u);
    EXPECT_FALSE(in.skip(3));
    EXPECT_TRUE(in.failed());
}

}  // namespace
