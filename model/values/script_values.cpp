// The forms of the number-and-text values: Type Script (15), Pre/Post Script
// Element (17) and Long String Pair (19). The text form is "number,text",
// read back only when it splits into exactly two parts. Their XML form is
// that text (a Type Script's in parentheses and followed by a blank); the
// XML reader cuts it at its first comma instead, so that a text containing
// commas, or blanks at its ends, comes back as it was written, and refuses
// a text that has no whole number before that comma.

#include <vector>

#include "nbx/domain_values.h"
#include "values/codec_support.h"

namespace nbx::values {
namespace {

// Reads "number,text" as the text form does: exactly two trimmed parts.
bool read_pair_text(std::string_view form, std::int32_t& number, std::string& text) {
    const std::vector<std::string> parts = split_parts(std::string(form), ',');
    if (parts.size() != 2) return false;
    number = parse_int(parts[0]);
    text = parts[1];
    return true;
}

// The XML reader of "number,text", as the writer writes it: a whole number,
// a comma, then the text exactly as it stands. Anything else (no text, no
// comma, no number before it) is damage, noted for the file's refusal.
constexpr std::string_view pair_form = "a whole number, a comma and a text";

bool read_pair_xml(const opf::xml_element* element, std::string_view written, std::string_view form,
                   std::int32_t& number, std::string& text) {
    const std::size_t comma = form.find(',');
    std::int32_t read_number = 0;
    if (comma == std::string_view::npos || !read_whole_int(form.substr(0, comma), read_number))
        return note_damaged_text(element, written, pair_form);
    number = read_number;
    text.assign(form.substr(comma + 1));
    return true;
}

void write_pair(std::int32_t number, const std::string& text, opf::binary_output& out) {
    out.write_int32(number);
    out.write_string(text);
}

bool read_pair(opf::binary_input& in, std::int32_t& number, std::string& text) {
    std::int32_t read_number = 0;
    std::string read_text;
    if (!in.read_int32(read_number) || !in.read_string(read_text)) return false;
    number = read_number;
    text = std::move(read_text);
    return true;
}

// The XML text of a Type Script: "(type,script) ".
constexpr std::string_view script_open = "(";
constexpr std::string_view script_close = ") ";

struct type_script_codec {
    static bool equal(const NBXTypeScript& a, const NBXTypeScript& b) { return a == b; }
    // Appends "type,script" to what `out` holds.
    static void to_text(const NBXTypeScript& v, std::string& out) { out += format_int(v.type) + "," + v.script; }
    static void from_text(NBXTypeScript& v, std::string_view text, const opf::model*) {
        read_pair_text(text, v.type, v.script);
    }
    static void write_xml(const NBXTypeScript& v, opf::xml_element* element, std::uint32_t) {
        std::string text(script_open);
        to_text(v, text);
        text += script_close;
        write_text_element(element, text);
    }
    // Takes the parenthesised form the writer writes, and the bare
    // "type,script" as well.
    static bool read_xml(NBXTypeScript& v, const opf::xml_element* element, std::uint32_t, read_target) {
        std::string_view form;
        const std::string text = element_text(element);
        form = text;
        if (form.starts_with(script_open) && form.ends_with(script_close) &&
            form.size() >= script_open.size() + script_close.size())
            form = form.substr(script_open.size(), form.size() - script_open.size() - script_close.size());
        return read_pair_xml(element, text, form, v.type, v.script);
    }
    static void write(const NBXTypeScript& v, opf::binary_output& out) { write_pair(v.type, v.script, out); }
    static bool read(NBXTypeScript& v, opf::binary_input& in, read_target) { return read_pair(in, v.type, v.script); }
};

struct pre_post_script_codec {
    static bool equal(const NBXPrePostScriptElement& a, const NBXPrePostScriptElement& b) { return a == b; }
    static void to_text(const NBXPrePostScriptElement& v, std::string& out) {
        out = format_int(v.number) + "," + v.text;
    }
    static void from_text(NBXPrePostScriptElement& v, std::string_view text, const opf::model*) {
        read_pair_text(text, v.number, v.text);
    }
    static void write_xml(const NBXPrePostScriptElement& v, opf::xml_element* element, std::uint32_t) {
        std::string text;
        to_text(v, text);
        write_text_element(element, text);
    }
    static bool read_xml(NBXPrePostScriptElement& v, const opf::xml_element* element, std::uint32_t, read_target) {
        const std::string text = element_text(element);
        return read_pair_xml(element, text, text, v.number, v.text);
    }
    // The number first, although the record holds the text first.
    static void write(const NBXPrePostScriptElement& v, opf::binary_output& out) { write_pair(v.number, v.text, out); }
    static bool read(NBXPrePostScriptElement& v, opf::binary_input& in, read_target) {
        return read_pair(in, v.number, v.text);
    }
};

struct long_string_pair_codec {
    static bool equal(const NBXLongStringPair& a, const NBXLongStringPair& b) { return a == b; }
    static void to_text(const NBXLongStringPair& v, std::string& out) { out = format_int(v.number) + "," + v.text; }
    static void from_text(NBXLongStringPair& v, std::string_view text, const opf::model*) {
        read_pair_text(text, v.number, v.text);
    }
    static void write_xml(const NBXLongStringPair& v, opf::xml_element* element, std::uint32_t) {
        std::string text;
        to_text(v, text);
        write_text_element(element, text);
    }
    static bool read_xml(NBXLongStringPair& v, const opf::xml_element* element, std::uint32_t, read_target) {
        const std::string text = element_text(element);
        return read_pair_xml(element, text, text, v.number, v.text);
    }
    static void write(const NBXLongStringPair& v, opf::binary_output& out) { write_pair(v.number, v.text, out); }
    static bool read(NBXLongStringPair& v, opf::binary_input& in, read_target) {
        return read_pair(in, v.number, v.text);
    }
};

}  // namespace
}  // namespace nbx::values

namespace opf::detail {
template <>
struct value_codec<nbx::NBXTypeScript> : nbx::values::type_script_codec {};
template <>
struct value_codec<nbx::NBXPrePostScriptElement> : nbx::values::pre_post_script_codec {};
template <>
struct value_codec<nbx::NBXLongStringPair> : nbx::values::long_string_pair_codec {};
}  // namespace opf::detail

template class opf::property<nbx::NBXTypeScript>;
template class opf::property<nbx::NBXPrePostScriptElement>;
template class opf::property<nbx::NBXLongStringPair>;
