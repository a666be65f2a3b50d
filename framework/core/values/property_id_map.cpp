// Id Map values. Their content is not stored yet: the text and XML forms are
// a placeholder and the binary form carries only the element count, which
// the reader skips. What to store is still to be decided.

#include "values/property_impl.h"

namespace opf::detail {

namespace {
constexpr const char* placeholder_text = "TO DO";
}  // namespace

template <>
struct value_codec<id_map> {
    // Same pairs in key order (equal keys in insertion order).
    static bool equal(const id_map& a, const id_map& b) { return a == b; }
    static void to_text(const id_map&, std::string& out) { out = placeholder_text; }
    static void from_text(id_map&, std::string_view, const model*) {}
    static void write_xml(const id_map&, xml_element* element, std::uint32_t) {
        add_xml_text(element, placeholder_text);
    }
    static bool read_xml(id_map&, const xml_element*, std::uint32_t, read_target) { return true; }
    // A word that carries nothing (written as 0), then the pair count.
    static void write(const id_map& v, binary_output& out) {
        out.write_uint32(0);
        out.write_uint32(static_cast<std::uint32_t>(v.size()));
    }
    static bool read(id_map&, binary_input& in, read_target) { return in.skip(8); }
};

}  // namespace opf::detail

namespace opf {

template class property<id_map>;

}  // namespace opf
