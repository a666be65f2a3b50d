#include "error_text.h"

#include "cursor.h"

namespace qmparser {

namespace {

constexpr int tab_width = 4;

// The length of the valid UTF-8 sequence at text[at], or 0 when the bytes
// there do not form one.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned int code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::string error_text(std::string_view text, std::size_t position, std::string_view message) {
    if (position > text.size()) position = text.size();
    while (position < text.size() && is_blank(text[position])) ++position;

    std::size_t line = 1;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))) ++line;
    }
    std::size_t line_start = position;
    while (line_start > 0 && text[line_start - 1] != '\r' && text[line_start - 1] != '\n') --line_start;

    std::string out = "In line " + std::to_string(line) + ":\n";
    out.append(message);
    out.push_back('\n');
    for (std::size_t i = line_start; i < text.size() && text[i] != '\r' && text[i] != '\n';) {
        const std::size_t length = utf8_sequence_length(text, i);
        if (length == 0) {
            ++i;  // not UTF-8: left out of the quoted line
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    out.push_back('\n');
    for (std::size_t i = line_start; i < position && text[i] != '\r' && text[i] != '\n'; ++i) {
        out.append(text[i] == '\t' ? tab_width : 1, '_');
    }
    out.append("^_\n");
    return out;
}

}  // namespace qmparser
