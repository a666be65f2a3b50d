#pragma once
// Small helpers of the value tests: byte strings written as hex, a value's
// stored form, and an XML value element serialised without its layout.

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "opf/xml_document.h"

namespace nbx_test {

// "03 00 FF" -> the three bytes.
inline std::string hex(std::string_view text) {
    std::string bytes;
    int high = -1;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) continue;
        const int nibble = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0' : (std::toupper(c) - 'A' + 10);
        if (high < 0) {
            high = nibble;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + nibble));
            high = -1;
        }
    }
    return bytes;
}

inline std::string stored_form(const opf::abstract_property& value) {
    opf::binary_output out;
    value.write(out);
    return out.take();
}

// A fresh value of the code read from the bytes; null when refused. Tells
// how many bytes were left over.
inline std::unique_ptr<opf::abstract_property> read_stored(std::uint32_t code, const std::string& bytes,
                                                           std::size_t* left_over = nullptr) {
    std::unique_ptr<opf::abstract_property> value(opf::framework::instance().create_property(code));
    opf::binary_input in(std::string_view{bytes});
    if (!value || !value->read(in, nullptr, nullptr)) return nullptr;
    if (left_over != nullptr) *left_over = in.remaining();
    return value;
}

// The document serialised without its declaration, line ends and
// indentation: "<value><item type=\"6\"/></value>".
inline std::string compact(const opf::xml_document& doc) {
    const std::string text = doc.serialize(false);
    std::string out;
    bool at_line_start = false;
    for (std::size_t i = text.find("?>") + 2; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            at_line_start = true;
            continue;
        }
        if (at_line_start && c == ' ') continue;
        at_line_start = false;
        out += c;
    }
    return out;
}

// The value written into a "value" element, serialised, parsed again and
// read into a fresh value of the same code: what an XML model file does to
// it. Null when the reader refused it.
inline std::unique_ptr<opf::abstract_property> through_xml_file(const opf::abstract_property& value,
                                                                std::uint32_t property_id = 0) {
    opf::xml_document doc = opf::xml_document::create("value");
    value.write_xml(doc.root(), property_id);
    std::string error;
    const opf::xml_document parsed = opf::xml_document::parse(doc.serialize(true), error);
    if (!parsed) return nullptr;
    opf::framework& fw = opf::framework::instance();
    std::unique_ptr<opf::abstract_property> read(fw.create_property(fw.datatype_code(value)));
    opf::fixup_list fixups;
    if (!read || !read->read_xml(parsed.root(), property_id, fixups, nullptr)) return nullptr;
    return read;
}

}  // namespace nbx_test
