// String values. The domain library decides, per property, whether a
// string's XML text is escaped (the XML callbacks); without callbacks the
// text goes in as it is.

#include "opf/qmxml.h"
#include "opf/xml_escape.h"
#include "values/property_impl.h"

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
        if (escaped_in_xml(property_id))
            add_xml_text(element, process_xml_data(v));
        else
            add_xml_text(element, v);
    }
    static bool read_xml(std::string& v, const xml_element* element, std::uint32_t property_id, read_target) {
        // An element without text leaves the value as it was.
        if (element != nullptr) get_xml_text(element, v, escaped_in_xml(property_id));
        return true;
    }
    static void write(const std::string& v, binary_output& out) { out.write_string(v); }
    static bool read(std::string& v, binary_input& in, read_target) { return in.read_string(v); }
};

}  // namespace opf::detail

namespace opf {

template class property<std::string>;

}  // namespace opf
