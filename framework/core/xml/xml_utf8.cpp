#include "xml/xml_utf8.h"

namespace opf {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void append_code_point(std::string& out, char32_t c) {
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

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const std::size_t left = text.size() - at;
    const unsigned char c = *p;
    if (c < 0x80) return 1;
    std::size_t length = 0;
    char32_t lowest = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (left < length) return 0;
    char32_t code = c & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!is_continuation(p[i])) return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool is_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // ASCII runs are the common case: no call per byte for them.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8_sequence_length(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string_view utf8_or_latin1(std::string_view text, std::string& scratch) {
    if (is_utf8(text)) return text;
    scratch.clear();
    scratch.reserve(text.size() * 2);
    for (const char c : text) append_code_point(scratch, static_cast<unsigned char>(c));
    return scratch;
}

void append_utf16_as_utf8(std::string& out, const char16_t* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // Nearly all text of the program's documents is ASCII: a run of it
        // is made room for once and narrowed, not appended byte by byte.
        if (text[i] < 0x80) {
            std::size_t end = i + 1;
            while (end < size && text[end] < 0x80) ++end;
            const std::size_t at = out.size();
            out.resize(at + (end - i));
            char* into = out.data() + at;
            for (; i < end; ++i) *into++ = static_cast<char>(text[i]);
            if (i == size) return;
        }
        const char16_t c = text[i];
        if (is_high_surrogate(c) && i + 1 < size && is_low_surrogate(text[i + 1])) {
            append_code_point(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
            append_code_point(out, 0xFFFD);
        } else {
            append_code_point(out, c);
        }
    }
}

}  // namespace opf
