// Model Id values: a model's GUID, shown and stored in XML in the braced
// registry form, and in binary as the GUID's 16-byte memory layout.

#include "values/property_impl.h"

namespace opf::detail {

template <>
struct value_codec<guid> {
    static bool equal(const guid& a, const guid& b) { return a == b; }
    // Unlike the other values, the text is appended to what `out` holds.
    static void to_text(const guid& v, std::string& out) { out += v.to_string(); }
    // Text that is not a braced GUID leaves the value unchanged.
    static void from_text(guid& v, std::string_view text, const model*) {
        if (const auto parsed = guid::parse(text)) v = *parsed;
    }
    static void write_xml(const guid& v, xml_element* element, std::uint32_t) { add_xml_text(element, v.to_string()); }
    static bool read_xml(guid& v, const xml_element* element, std::uint32_t, read_target) {
        from_text(v, element_text(element), nullptr);
        return true;
    }
    static void write(const guid& v, binary_output& out) {
        const auto bytes = v.to_bytes();
        out.write_bytes(bytes.data(), bytes.size());
    }
    static bool read(guid& v, binary_input& in, read_target) {
        std::array<std::uint8_t, 16> bytes{};
        if (!in.read_bytes(bytes.data(), bytes.size())) return false;
        v = guid::from_bytes(bytes);
        return true;
    }
};

}  // namespace opf::detail

namespace opf {

template class property<guid>;

}  // namespace opf
