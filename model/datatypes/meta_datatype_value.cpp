// The forms of Meta Datatype values (14). The text form is written (also as
// the XML text) but never read back: setting such a value from text or from
// XML leaves it as it is. The stored form carries the whole record except
// its meta type.

#include "nbx/domain_values.h"
#include "opf/property_codec.h"

namespace nbx::datatypes {
namespace {

struct meta_datatype_codec {
    static bool equal(const NBXMetaDatatype& a, const NBXMetaDatatype& b) { return a == b; }
    static void to_text(const NBXMetaDatatype& v, std::string& out) { out = v.text(); }
    static void from_text(NBXMetaDatatype&, std::string_view, const opf::model*) {}
    static void write_xml(const NBXMetaDatatype& v, opf::xml_element* element, std::uint32_t) {
        opf::add_xml_text(element, v.text());
    }
    static bool read_xml(NBXMetaDatatype&, const opf::xml_element*, std::uint32_t, opf::detail::read_target) {
        return true;
    }
    static void write(const NBXMetaDatatype& v, opf::binary_output& out) { v.write(out); }
    static bool read(NBXMetaDatatype& v, opf::binary_input& in, opf::detail::read_target) { return v.read(in); }
};

}  // namespace
}  // namespace nbx::datatypes

namespace opf::detail {
template <>
struct value_codec<nbx::NBXMetaDatatype> : nbx::datatypes::meta_datatype_codec {};
}  // namespace opf::detail

template class opf::property<nbx::NBXMetaDatatype>;
