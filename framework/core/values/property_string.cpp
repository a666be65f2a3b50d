// String values. The domain library decides, per property, whether a
// string's XML text goes through the framework's entity escaping (the XML
// callbacks); without callbacks the text goes in as it is. Either way what
// XML cannot hold is kept in the escaped form of xml_string_text.h.

#include "opf/qmxml.h"
#include "values/property_impl.h"
#include "xml/xml_string_text.h"

namespace opf::detail {

namespace {

bool escaped_in_xml(std::uint32_t property_id) {
    const qmxml* callbacks = current_xml_callbacks();
    return callbacks != nullptr && callbacks->escape_text(property_id);
}

}  // namespace

template <>
struct value_codec<std::string> {
    static bool equal(const std::string& a, const std::string& b) { return a == b; }
    static void to_text(const std::string& v, std::string& out) { out = v; }
    static void from_text(std::string& v, std::string_view text, const model*) { v = text; }
    static void write_xml(const std::string& v, xml_element* element, std::uint32_t property_id) {
        // An empty string writes no text node at all.
        if (v.empty()) return;
        add_xml_string_text(element, v, escaped_in_xml(property_id));
    }
    static bool read_xml(std::string& v, const xml_element* element, std::uint32_t property_id, read_target) {
        // An element without text leaves the value as it was; damaged
        // escapes refuse the value.
        return get_xml_string_text(element, v, escaped_in_xml(property_id));
    }
    static void write(const std::string& v, binary_output& out) { out.write_string(v); }
    static bool read(std::string& v, binary_input& in, read_target) { return in.read_string(v); }
};

}  // namespace opf::detail

namespace opf {

template class property<std::string>;

}  // namespace opf
