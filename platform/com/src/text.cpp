#include "qm/automation/text.h"

#include <cstring>

namespace qm::automation {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

bool isContinuation(unsigned char byte) noexcept { return (byte & 0xC0u) == 0x80u; }

// Moves `offset` forward by up to `count` characters; answers how many it
// moved. ASCII runs go eight bytes at a time.
std::size_t advance(std::string_view text, std::size_t& offset, std::size_t count) noexcept {
    std::size_t moved = 0;
    while (moved < count && offset < text.size()) {
        if (count - moved >= 8 && text.size() - offset >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + offset, sizeof word);
            if ((word & kHighBits) == 0) {
                offset += 8;
                moved += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[offset]) < 0x80u) {
            ++offset;
        } else {
            decodeCharacter(text, offset);
        }
        ++moved;
    }
    return moved;
}

char32_t asciiLower(char32_t c) noexcept { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Letters paired as (upper, lower) = (even, odd) or (odd, even) in a range.
bool inRange(char32_t c, char32_t first, char32_t last) noexcept { return c >= first && c <= last; }

}  // namespace

char32_t decodeCharacter(std::string_view text, std::size_t& offset) noexcept {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(offset);
    if (lead < 0x80u) {
        ++offset;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char secondMin = 0x80u;
    unsigned char secondMax = 0xBFu;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0u) secondMin = 0xA0u;  // overlong
        if (lead == 0xEDu) secondMax = 0x9Fu;  // surrogates
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0u) secondMin = 0x90u;  // overlong
        if (lead == 0xF4u) secondMax = 0x8Fu;  // beyond U+10FFFF
    } else {
        ++offset;
        return kReplacementCharacter;
    }
    if (text.size() - offset < length) {
        ++offset;
        return kReplacementCharacter;
    }
    const unsigned char second = byteAt(offset + 1);
    if (second < secondMin || second > secondMax) {
        ++offset;
        return kReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(offset + i);
        if (!isContinuation(next)) {
            ++offset;
            return kReplacementCharacter;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    offset += length;
    return value;
}

void appendCharacter(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t characterCount(std::string_view text) noexcept {
    std::size_t offset = 0;
    return advance(text, offset, text.size());
}

std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index) noexcept {
    std::size_t offset = 0;
    advance(text, offset, index);
    return offset;
}

std::string_view characterSlice(std::string_view text, std::size_t start, std::size_t count) noexcept {
    std::size_t begin = 0;
    advance(text, begin, start);
    std::size_t end = begin;
    advance(text, end, count);
    return text.substr(begin, end - begin);
}

std::string_view leftCharacters(std::string_view text, std::size_t count) noexcept {
    return characterSlice(text, 0, count);
}

std::string_view rightCharacters(std::string_view text, std::size_t count) noexcept {
    const std::size_t total = characterCount(text);
    if (count >= total) return text;
    return text.substr(byteOffsetOfCharacter(text, total - count));
}

std::size_t characterIndexOfByte(std::string_view text, std::size_t byteOffset) noexcept {
    return characterCount(text.substr(0, byteOffset < text.size() ? byteOffset : text.size()));
}

char32_t lowerCaseOf(char32_t c) noexcept {
    if (c < 0x80) return asciiLower(c);
    if (inRange(c, 0xC0, 0xDE) && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if ((inRange(c, 0x100, 0x12F) || inRange(c, 0x132, 0x137) || inRange(c, 0x14A, 0x177)) && c % 2 == 0) {
        return c + 1;
    }
    if ((inRange(c, 0x139, 0x148) || inRange(c, 0x179, 0x17E)) && c % 2 == 1) return c + 1;
    if (inRange(c, 0x391, 0x3A9) && c != 0x3A2) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    if (inRange(c, 0x388, 0x38A)) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (inRange(c, 0x38E, 0x38F)) return c + 0x3F;
    if (inRange(c, 0x410, 0x42F)) return c + 0x20;
    if (inRange(c, 0x400, 0x40F)) return c + 0x50;
    if ((inRange(c, 0x460, 0x481) || inRange(c, 0x48A, 0x4BF)) && c % 2 == 0) return c + 1;
    return c;
}

char32_t upperCaseOf(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (inRange(c, 0xE0, 0xFE) && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if ((inRange(c, 0x101, 0x12F) || inRange(c, 0x133, 0x137) || inRange(c, 0x14B, 0x177)) && c % 2 == 1) {
        return c - 1;
    }
    if ((inRange(c, 0x13A, 0x148) || inRange(c, 0x17A, 0x17E)) && c % 2 == 0) return c - 1;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (inRange(c, 0x3B1, 0x3C9)) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (inRange(c, 0x3AD, 0x3AF)) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (inRange(c, 0x3CD, 0x3CE)) return c - 0x3F;
    if (inRange(c, 0x430, 0x44F)) return c - 0x20;
    if (inRange(c, 0x450, 0x45F)) return c - 0x50;
    if ((inRange(c, 0x461, 0x481) || inRange(c, 0x48B, 0x4BF)) && c % 2 == 1) return c - 1;
    return c;
}

namespace {

template <class Map>
std::string mapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80u) {
            out.push_back(static_cast<char>(map(byte)));
            ++offset;
            continue;
        }
        const std::size_t start = offset;
        const char32_t c = decodeCharacter(text, offset);
        if (c == kReplacementCharacter && offset - start == 1) {
            out.push_back(text[start]);  // keep bytes that are not UTF-8 as they are
        } else {
            appendCharacter(out, map(c));
        }
    }
    return out;
}

char32_t foldCharacter(char32_t c) noexcept { return lowerCaseOf(upperCaseOf(c)); }

}  // namespace

std::string foldCase(std::string_view text) { return mapCase(text, foldCharacter); }

std::string toLowerCase(std::string_view text) { return mapCase(text, lowerCaseOf); }
std::string toUpperCase(std::string_view text) { return mapCase(text, upperCaseOf); }

int compareStrings(std::string_view a, std::string_view b, CompareMode mode) noexcept {
    if (mode == CompareMode::Binary) {
        const int result = a.compare(b);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[j]);
        char32_t left;
        char32_t right;
        if (x < 0x80u && y < 0x80u) {
            left = asciiLower(x);
            right = asciiLower(y);
            ++i;
            ++j;
        } else {
            left = foldCharacter(decodeCharacter(a, i));
            right = foldCharacter(decodeCharacter(b, j));
        }
        if (left != right) return left < right ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(static_cast<unsigned char>(a[i])) != asciiLower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::size_t AsciiCaseInsensitiveHash::operator()(std::string_view text) const noexcept {
    // FNV-1a over the lower-cased bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= asciiLower(static_cast<unsigned char>(c));
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace qm::automation
