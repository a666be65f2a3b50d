#include "xml/xml_string_text.h"

#include "opf/xml.h"
#include "opf/xml_escape.h"
#include "xml/xml_tree.h"
#include "xml/xml_utf8.h"

namespace opf {
namespace {

constexpr std::string_view marker = "escapes";
constexpr std::string_view marked = "1";
constexpr char escape_character = '\\';
constexpr std::string_view hex_digits = "0123456789ABCDEF";

// How many bytes from `at` on XML 1.0 holds as one character: 0 when the
// byte there must be escaped.
std::size_t held_length(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    if (c < 0x80) return 1;
    const std::size_t length = utf8_sequence_length(text, at);
    // U+FFFE and U+FFFF, EF BF BE and EF BF BF, are no characters of XML.
    if (length == 3 && c == 0xEF && static_cast<unsigned char>(text[at + 1]) == 0xBF &&
        static_cast<unsigned char>(text[at + 2]) >= 0xBE)
        return 0;
    return length;
}

bool held_whole(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = held_length(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = held_length(text, at);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[at++]);
            out += escape_character;
            out += 'x';
            out += hex_digits[byte >> 4];
            out += hex_digits[byte & 0xF];
            continue;
        }
        if (text[at] == escape_character) out += escape_character;
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

int xml_string_text_hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool unescaped(std::string_view text, std::string& out) {
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != escape_character) {
            out += c;
            continue;
        }
        const std::string_view rest = text.substr(at + 1);
        if (rest.starts_with(escape_character)) {
            out += escape_character;
            at += 1;
            continue;
        }
        if (rest.size() < 3 || rest[0] != 'x') return false;
        const int high = xml_string_text_hex_value(rest[1]);
        const int low = xml_string_text_hex_value(rest[2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        at += 3;
    }
    return true;
}

}  // namespace

void add_xml_string_text(xml_element* element, std::string_view text, bool escape_entities) {
    if (element == nullptr) return;
    std::string entities_escaped;
    if (escape_entities) {
        entities_escaped = process_xml_data(std::string(text));
        text = entities_escaped;
    }
    if (held_whole(text)) {
        xml_tree::append_characters(*element, xml_node_type::text, text);
        return;
    }
    element->set_attribute(marker, marked);
    xml_tree::append_characters(*element, xml_node_type::text, escaped(text));
}

bool get_xml_string_text(const xml_element* element, std::string& out, bool unescape_entities) {
    if (element == nullptr) return true;
    if (!holds_text_alone(element)) return false;
    const xml_node* text = element->first_child();
    if (text == nullptr || !text->has_value()) return true;
    if (xml_tree::first_attribute(*element) == nullptr || !element->has_attribute(marker)) {
        out = text->value();
    } else {
        const auto damaged = [&](std::string_view what) {
            note_xml_fault(element, "the element \"" + std::string(element->name()) + "\" " + std::string(what));
            return false;
        };
        if (element->attribute(marker) != marked) return damaged("has an escapes attribute other than 1");
        std::string decoded;
        if (!unescaped(text->value(), decoded)) return damaged("holds a damaged escape");
        out = std::move(decoded);
    }
    if (unescape_entities) reverse_process_xml_data(out);
    return true;
}

}  // namespace opf
