// The rich-text form of a plain definition. The text is escaped so that any
// definition reads back unchanged from the rich text: the three characters
// RTF reserves ("\", "{", "}") are escaped, line ends become paragraph marks,
// tabs tab marks, other control characters hexadecimal escapes, and every
// character beyond ASCII a Unicode escape (characters beyond the 16-bit
// range as a surrogate pair), each followed by the one-character fallback
// "?" that the header's \uc1 announces.

#include <cstdint>
#include <string>

#include "nbx/object.h"

namespace nbx {

namespace {

constexpr const char* rtf_header =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
constexpr const char* rtf_trailer = "\\par\r\n}\r\n";

// The code point of the UTF-8 sequence at `i` and its length; a byte that
// does not start a well-formed sequence stands for itself (as Latin-1).
std::uint32_t decodeUtf8(const std::string& text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t count = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1, code = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2, code = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3, code = lead & 0x07u, minimum = 0x10000;
    }
    length = 1;
    if (count == 0 || i + count >= text.size()) return lead;
    for (std::size_t k = 1; k <= count; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return lead;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return lead;
    length = count + 1;
    return code;
}

void appendUnicodeEscape(std::string& out, std::uint32_t unit) {
    // RTF writes the 16-bit unit as a signed number.
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(unit));
    out += "\\u" + std::to_string(value) + "?";
}

void appendHexEscape(std::string& out, unsigned char c) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[c >> 4];
    out += digits[c & 0x0F];
}

}  // namespace

std::string NBXObject::rtfFromPlainText(const std::string& text) {
    std::string out = rtf_header;
    out.reserve(out.size() + text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
            ++i;
        } else if (c == '\r' || c == '\n') {
            // CR LF, a lone LF and a lone CR are one line end each.
            const bool pair = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            out += "\\par\r\n";
            i += pair ? 2 : 1;
        } else if (c == '\t') {
            out += "\\tab ";
            ++i;
        } else if (u < 0x20 || u == 0x7F) {
            appendHexEscape(out, u);
            ++i;
        } else if (u < 0x80) {
            out += c;
            ++i;
        } else {
            std::size_t length = 1;
            const std::uint32_t code = decodeUtf8(text, i, length);
            if (code > 0xFFFF) {
                const std::uint32_t v = code - 0x10000;
                appendUnicodeEscape(out, 0xD800 + (v >> 10));
                appendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
            } else {
                appendUnicodeEscape(out, code);
            }
            i += length;
        }
    }
    out += rtf_trailer;
    return out;
}

}  // namespace nbx
