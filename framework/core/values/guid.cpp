// GUIDs: random generation, the 38-character registry text form and the
// 16-byte file form.

#include "opf/guid.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

namespace opf {

namespace {

constexpr char upper_hex[] = "0123456789ABCDEF";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Positions of the hyphens in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
bool is_hyphen_position(std::size_t i) { return i == 9 || i == 14 || i == 19 || i == 24; }

}  // namespace

guid guid::generate() {
    // Boost lays a UUID out in text order (most significant byte first);
    // reading Data1..Data3 big-endian from it puts the version nibble at the
    // start of the third group of the text form, where registry GUIDs show it.
    thread_local boost::uuids::random_generator generator;
    const boost::uuids::uuid u = generator();
    const std::uint8_t* b = u.data;
    guid g;
    g.data1 = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    g.data2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
    g.data3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
    for (std::size_t i = 0; i < 8; ++i) g.data4[i] = b[8 + i];
    return g;
}

std::string guid::to_string() const {
    std::string text;
    text.reserve(38);
    auto put = [&text](std::uint64_t value, int digits) {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text.push_back(upper_hex[(value >> shift) & 0xF]);
    };
    text.push_back('{');
    put(data1, 8);
    text.push_back('-');
    put(data2, 4);
    text.push_back('-');
    put(data3, 4);
    text.push_back('-');
    put(data4[0], 2);
    put(data4[1], 2);
    text.push_back('-');
    for (std::size_t i = 2; i < 8; ++i) put(data4[i], 2);
    text.push_back('}');
    return text;
}

std::optional<guid> guid::parse(std::string_view text) {
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
    // Collect the 32 digits in text order, checking the hyphens on the way.
    std::array<std::uint8_t, 32> nibbles{};
    std::size_t n = 0;
    for (std::size_t i = 1; i < 37; ++i) {
        if (is_hyphen_position(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int v = hex_value(text[i]);
        if (v < 0) return std::nullopt;
        nibbles[n++] = static_cast<std::uint8_t>(v);
    }
    auto number = [&nibbles](std::size_t first, std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = first; i < first + count; ++i) value = (value << 4) | nibbles[i];
        return value;
    };
    guid g;
    g.data1 = number(0, 8);
    g.data2 = static_cast<std::uint16_t>(number(8, 4));
    g.data3 = static_cast<std::uint16_t>(number(12, 4));
    for (std::size_t i = 0; i < 8; ++i) g.data4[i] = static_cast<std::uint8_t>(number(16 + 2 * i, 2));
    return g;
}

std::array<std::uint8_t, 16> guid::to_bytes() const {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(data1 >> (8 * i));
    bytes[4] = static_cast<std::uint8_t>(data2);
    bytes[5] = static_cast<std::uint8_t>(data2 >> 8);
    bytes[6] = static_cast<std::uint8_t>(data3);
    bytes[7] = static_cast<std::uint8_t>(data3 >> 8);
    for (std::size_t i = 0; i < 8; ++i) bytes[8 + i] = data4[i];
    return bytes;
}

guid guid::from_bytes(const std::array<std::uint8_t, 16>& bytes) {
    guid g;
    g.data1 = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
              (std::uint32_t{bytes[3]} << 24);
    g.data2 = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    g.data3 = static_cast<std::uint16_t>(bytes[6] | (bytes[7] << 8));
    for (std::size_t i = 0; i < 8; ++i) g.data4[i] = bytes[8 + i];
    return g;
}

}  // namespace opf
