#include "opf/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::string bytes_of(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

std::string encode(const std::string& bytes) {
    std::string out = "left over";
    const std::size_t count = opf::Base64::Encode(bytes.data(), bytes.size(), out);
    EXPECT_EQ(count, out.size());
    return out;
}

// Standard Base64 written plainly, as the reference our variant is checked against.
std::string standard_base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                                (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(table[(n >> shift) & 63]);
    }
    if (bytes.size() - i == 1) {
        const std::uint32_t n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        out += {table[n >> 18], table[(n >> 12) & 63], '=', '='};
    } else if (bytes.size() - i == 2) {
        const std::uint32_t n =
            (std::uint32_t(std::uint8_t(bytes[i])) << 16) | (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8);
        out += {table[n >> 18], table[(n >> 12) & 63], table[(n >> 6) & 63], '='};
    }
    return out;
}

std::string to_our_alphabet(std::string text) {
    for (char& c : text) {
        if (c == '+')
            c = '*';
        else if (c == '/')
            c = '-';
        else if (c == '=')
            c = '[';
    }
    return text;
}

struct encode_case {
    std::string bytes;
    std::string text;
};

TEST(Base64Encode, GoldenTexts) {
    const std::vector<encode_case> cases = {
        {"", ""},
        {bytes_of({0x00}), "AA[["},
        {bytes_of({0xFB, 0xFF}), "*-8["},
        {"abc", "YWJj"},
        {bytes_of({0xFB, 0xEF, 0xBE}), "****"},
        {bytes_of({0xFF, 0xFF, 0xFF}), "----"},
        {"ab", "YWI["},
        {"abcd", "YWJjZA[["},
    };
    for (const encode_case& c : cases) EXPECT_EQ(encode(c.bytes), c.text) << "bytes of \"" << c.text << "\"";
}

struct decode_case {
    std::string text;
    std::string bytes;
};

TEST(Base64Decode, ValidTexts) {
    const std::vector<decode_case> cases = {
        {"", ""},
        {"AA[[", bytes_of({0x00})},
        {"YWI[", "ab"},
        {"YWJj", "abc"},
        {"****", bytes_of({0xFB, 0xEF, 0xBE})},
        {"*-8[", bytes_of({0xFB, 0xFF})},
        // A last group cut short without padding gives nothing.
        {"YWJjYQ", "abc"},
        {"YWJjY", "abc"},
        {"YWJjYWJ", "abc"},
        // Padding ends the text: what follows is not read.
        {"YWI[YWJj", "ab"},
        {"YQ[[ not read !", "a"},
        // Padding at the start of a group or after one character still
        // gives the group's highest byte.
        {"YWJj[", bytes_of({'a', 'b', 'c', 0x00})},
        {"YWJjY[", bytes_of({'a', 'b', 'c', 0x60})},
    };
    for (const decode_case& c : cases) {
        std::string bytes = "previous content";
        EXPECT_TRUE(opf::Base64::Decode(c.text, bytes)) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

TEST(Base64Decode, CharactersOutsideTheAlphabetAreAnError) {
    const std::vector<std::string> cases = {
        "YW=j",          // standard padding
        "YW+j",          // standard 62
        "YW/j",          // standard 63
        "YWJj\r\nYWJj",  // line breaks
        "YWJj YWJj",     // blank
        "YWJ\xC3\xA4",   // a UTF-8 letter
        std::string("YW\0j", 4),
        "YWJjYQ==",
    };
    for (const std::string& text : cases) {
        std::string bytes = "previous content";
        EXPECT_FALSE(opf::Base64::Decode(text, bytes)) << text;
        EXPECT_TRUE(bytes.empty()) << text;
    }
}

TEST(Base64, MatchesStandardBase64MappedToOurAlphabet) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t size = 0; size < 200; ++size) {
        std::string bytes(size, '\0');
        for (char& b : bytes) b = static_cast<char>(byte(random));
        const std::string expected = to_our_alphabet(standard_base64(bytes));
        const std::string text = encode(bytes);
        ASSERT_EQ(text, expected) << "size " << size;
        std::string decoded;
        ASSERT_TRUE(opf::Base64::Decode(text, decoded)) << "size " << size;
        ASSERT_EQ(decoded, bytes) << "size " << size;
    }
}

}  // namespace
