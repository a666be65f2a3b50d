#include "hooks/database_objects/comment_text.h"

namespace nbx::database_objects::comment_text {
namespace {

bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence starting at `at`: its lead byte's count
// when every continuation byte is there, else 1.
std::size_t utf8SequenceLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuationByte(static_cast<unsigned char>(text[at + i]))) return 1;
    }
    return length;
}

}  // namespace

std::string cutToCharacters(const std::string& text, std::uint32_t limit) {
    if (limit == 0 || text.size() <= limit) return text;
    std::size_t at = 0;
    for (std::uint32_t count = 0; count < limit && at < text.size(); ++count) at += utf8SequenceLength(text, at);
    return text.substr(0, at);
}

std::string escapedForLiteral(const std::string& text, bool backslash_escapes) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        out += c;
        if (c == '\'' || (backslash_escapes && c == '\\')) out += c;
    }
    return out;
}

}  // namespace nbx::database_objects::comment_text
