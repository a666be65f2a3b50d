#include "opf/xml.h"

#include <cstdint>
#include <limits>

#include "opf/base64.h"
#include "opf/number_text.h"
#include "opf/property.h"
#include "opf/xml_escape.h"
#include "xml/xml_numbers.h"
#include "xml/xml_tree.h"
#include "xml/xml_utf8.h"

namespace opf {
namespace {

// The value of the element's first child: its text when that child is a
// text or CDATA node; null when there is no child or it has no value.
const xml_node* first_child_text(const xml_element* element) {
    if (element == nullptr) return nullptr;
    const xml_node* child = element->first_child();
    return child != nullptr && child->has_value() ? child : nullptr;
}

// The child elements of `node` named `name`, handed to `found` in document
// order. Names are stored once per document, so the text of each distinct
// name is compared once in a row, not for every child; comparing texts
// spares hashing the name to find it among the document's names, which a
// reader looking up a few names on each of millions of small elements
// would do every time.
template <class Found>
void for_each_child_named(const xml_node* node, std::string_view name, Found found) {
    if (xml_tree::document_of(node) == nullptr) return;
    const xml_name* wanted = nullptr;
    const xml_name* other = nullptr;
    for (xml_node* child = node->first_child(); child != nullptr; child = child->next_sibling()) {
        if (!child->is_element()) continue;
        auto* element = static_cast<xml_element*>(child);
        const xml_name* child_name = xml_tree::name_of(*element);
        if (child_name != wanted) {
            if (child_name == other || child_name->text() != name) {
                other = child_name;
                continue;
            }
            wanted = child_name;
        }
        if (!found(element)) return;
    }
}

}  // namespace

std::uint32_t parse_xml_uint32(std::string_view text) {
    const std::int32_t value = parse_int32_prefix(text);
    if (value != std::numeric_limits<std::int32_t>::max()) return static_cast<std::uint32_t>(value);
    const std::int64_t wide = parse_int64_prefix(text);
    if (wide >= std::numeric_limits<std::int32_t>::max() && wide <= std::numeric_limits<std::uint32_t>::max())
        return static_cast<std::uint32_t>(wide);
    return std::numeric_limits<std::uint32_t>::max();
}

xml_element* add_xml_elem(xml_node* node, std::string_view name) {
    xml_document_data* doc = xml_tree::document_of(node);
    if (doc == nullptr) return nullptr;
    std::string scratch;
    return xml_tree::append_element(*node, xml_tree::intern(*doc, utf8_or_latin1(name, scratch)));
}

void add_xml_att(xml_element* element, std::string_view name, std::int64_t value) {
    if (element != nullptr) element->set_attribute(name, format_int(value));
}

xml_element* add_xml_datatype(xml_node* node, std::uint32_t code) {
    xml_element* element = add_xml_elem(node, "datatype");
    if (element != nullptr) xml_tree::append_characters(*element, xml_node_type::text, format_uint(code));
    return element;
}

xml_node* add_xml_text(xml_node* node, std::string_view text) {
    if (node == nullptr) return nullptr;
    std::string scratch;
    return xml_tree::append_characters(*node, xml_node_type::text, utf8_or_latin1(text, scratch));
}

xml_node* add_xml_text(xml_node* node, std::int64_t value) {
    if (node == nullptr) return nullptr;
    return xml_tree::append_characters(*node, xml_node_type::text, format_int(value));
}

void add_xml_value(xml_node* node, const void* data, std::size_t size) {
    if (node == nullptr) return;
    std::string encoded;
    Base64::Encode(data, size, encoded);
    xml_tree::append_characters(*node, xml_node_type::cdata, encoded);
}

xml_element* add_xml_prop_value(xml_node* node, const abstract_property& value, std::uint32_t property_id) {
    xml_element* element = add_xml_elem(node, "value");
    if (element != nullptr) value.write_xml(element, property_id);
    return element;
}

xml_element* get_xml_elem(const xml_node* node, std::string_view name) {
    xml_element* first = nullptr;
    for_each_child_named(node, name, [&first](xml_element* element) {
        first = element;
        return false;
    });
    return first;
}

void get_child_elems_by_name(const xml_node* node, std::string_view name, std::vector<xml_element*>& out) {
    for_each_child_named(node, name, [&out](xml_element* element) {
        out.push_back(element);
        return true;
    });
}

bool get_xml_text(const xml_element* element, std::string& out, bool unescape) {
    const xml_node* text = first_child_text(element);
    if (text == nullptr) return false;
    out = text->value();
    if (unescape) reverse_process_xml_data(out);
    return true;
}

bool get_xml_text(const xml_element* element, std::uint32_t& out) {
    const xml_node* text = first_child_text(element);
    if (text == nullptr) return false;
    out = parse_xml_uint32(text->value());
    return true;
}

bool get_xml_text_int(const xml_element* element, std::int32_t& out) {
    const xml_node* text = first_child_text(element);
    if (text == nullptr) return false;
    out = parse_int32_prefix(text->value());
    return true;
}

bool get_xml_text_bool(const xml_element* element, bool& out) {
    const xml_node* text = first_child_text(element);
    if (text == nullptr) return false;
    out = parse_int32_prefix(text->value()) > 0;
    return true;
}

bool get_xml_att(const xml_element* element, std::string_view name, std::uint32_t& out) {
    if (element == nullptr) return false;
    out = parse_xml_uint32(element->attribute(name));
    return true;
}

bool get_xml_att(const xml_element* element, std::string_view name, std::int32_t& out) {
    if (element == nullptr) return false;
    out = parse_int32_prefix(element->attribute(name));
    return true;
}

bool get_xml_datatype(const xml_node* node, std::uint32_t& code) {
    return get_xml_text(get_xml_elem(node, "datatype"), code);
}

bool get_xml_value(const xml_element* element, std::string& bytes) {
    const xml_node* text = first_child_text(element);
    if (text == nullptr) return false;
    // Base64 text is ASCII; any other character fails the decoding.
    return Base64::Decode(text->value(), bytes);
}

}  // namespace opf
