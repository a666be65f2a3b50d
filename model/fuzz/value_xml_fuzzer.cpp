// The XML forms of the domain values on arbitrary text: the document element
// is the value element, its attribute "code" the datatype. The reader must
// refuse or accept without a crash, a leak or undefined behaviour; what it
// accepts must write, and the written element, serialised and parsed again,
// must read again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "opf/xml_document.h"
#include "value_fuzz_support.h"

namespace {

std::unique_ptr<opf::abstract_property> read_value(std::uint32_t code, const opf::xml_element* element) {
    std::unique_ptr<opf::abstract_property> value(opf::framework::instance().create_property(code));
    opf::fixup_list fixups;
    if (!value || !value->read_xml(element, 0, fixups, nullptr)) return nullptr;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nbx_test::ensure_domain_framework();
    const nbx_fuzz::opened_models models;
    std::string error;
    const opf::xml_document doc =
        opf::xml_document::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!doc) return 0;
    std::uint32_t code = 0;
    opf::get_xml_att(doc.root(), "code", code);
    code = nbx_fuzz::domain_code(code);
    const std::unique_ptr<opf::abstract_property> value = read_value(code, doc.root());
    if (!value) return 0;

    opf::xml_document written = opf::xml_document::create("value");
    value->write_xml(written.root(), 0);
    const opf::xml_document parsed = opf::xml_document::parse(written.serialize(), error);
    if (!parsed) nbx_fuzz::refuse("the written XML of an accepted value does not parse", code);
    if (!read_value(code, parsed.root())) nbx_fuzz::refuse("the written XML of an accepted value was refused", code);
    return 0;
}
