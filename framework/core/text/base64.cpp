#include "opf/base64.h"

#include <array>
#include <cstdint>

namespace opf {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*-";
constexpr char padding = '[';
constexpr std::int8_t not_in_alphabet = -1;

constexpr std::array<std::int8_t, 256> make_value_table() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = not_in_alphabet;
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> base64_digit_values = make_value_table();

}  // namespace

std::size_t Base64::Encode(const void* data, std::size_t size, std::string& out) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    out.assign((size + 2) / 3 * 4, padding);
    char* write = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *write++ = alphabet[(group >> 18) & 63];
        *write++ = alphabet[(group >> 12) & 63];
        *write++ = alphabet[(group >> 6) & 63];
        *write++ = alphabet[group & 63];
    }
    const std::size_t left = size - i;
    if (left > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (left == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        *write++ = alphabet[(group >> 18) & 63];
        *write++ = alphabet[(group >> 12) & 63];
        if (left == 2) *write++ = alphabet[(group >> 6) & 63];
        // The rest of the group is already padding.
    }
    return out.size();
}

bool Base64::Decode(std::string_view text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t group = 0;
    std::size_t position = 0;  // of the character within its group of four
    for (const char c : text) {
        if (c == padding) {
            // Padding ends the text. Encode never puts it at position 0
            // or 1; there it still gives the group's highest byte (0 at
            // position 0), as the file format has always read it.
            bytes.push_back(static_cast<char>(group >> 16));
            if (position == 3) bytes.push_back(static_cast<char>(group >> 8));
            return true;
        }
        const std::int8_t value = base64_digit_values[static_cast<unsigned char>(c)];
        if (value == not_in_alphabet) {
            bytes.clear();
            return false;
        }
        group |= static_cast<std::uint32_t>(value) << (18 - 6 * position);
        if (++position == 4) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
            position = 0;
        }
    }
    // A last group cut short without padding gives nothing.
    return true;
}

}  // namespace opf
