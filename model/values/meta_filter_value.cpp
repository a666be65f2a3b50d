// The forms of Meta Filter values (20): the meta types filter's own binary
// and XML forms; the text is a fixed word and sets nothing.

#include "nbx/domain_values.h"
#include "values/codec_support.h"

namespace nbx::values {
namespace {

struct meta_filter_codec {
    static bool equal(const NBXMetaFilter& a, const NBXMetaFilter& b) { return a == b; }
    static void to_text(const NBXMetaFilter& v, std::string& out) { out = v.filter.as_string(); }
    static void from_text(NBXMetaFilter&, std::string_view, const opf::model*) {}
    static void write_xml(const NBXMetaFilter& v, opf::xml_element* element, std::uint32_t) {
        v.filter.to_xml(element);
    }
    // The filter reads into a fresh one, so that a refused form leaves the
    // value as it was.
    static bool read_xml(NBXMetaFilter& v, const opf::xml_element* element, std::uint32_t, read_target) {
        opf::meta_types_filter read_value;
        if (!read_value.from_xml(element)) return false;
        v.filter = std::move(read_value);
        return true;
    }
    static void write(const NBXMetaFilter& v, opf::binary_output& out) { v.filter.write(out); }
    static bool read(NBXMetaFilter& v, opf::binary_input& in, read_target) {
        opf::meta_types_filter read_value;
        if (!read_value.read(in)) return false;
        v.filter = std::move(read_value);
        return true;
    }
};

}  // namespace
}  // namespace nbx::values

namespace opf::detail {
template <>
struct value_codec<nbx::NBXMetaFilter> : nbx::values::meta_filter_codec {};
}  // namespace opf::detail

template class opf::property<nbx::NBXMetaFilter>;
