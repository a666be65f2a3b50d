// XML: the text of a live object and its sub-tree in the form the XML model
// file gives them, under a document element "object", with LF line ends and
// no XML declaration, for a template or host that shows or passes on one
// object. A change has no XML.

#include <string>
#include <string_view>

#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "opf/model_files.h"
#include "opf/object.h"
#include "opf/xml_document.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::HResult;
using qm::automation::Variant;

// The serialised element without the document's declaration line.
std::string objectXmlWithoutDeclaration(std::string text) {
    if (text.rfind("<?xml", 0) != 0) return text;
    std::size_t start = text.find("?>");
    if (start == std::string::npos) return text;
    start += 2;
    while (start < text.size() && (text[start] == '\n' || text[start] == '\r')) ++start;
    return text.substr(start);
}

HResult objectXml(TPXObject& self, Arguments, Variant& result) {
    const opf::object* live = self.LiveObject();
    if (live == nullptr) return qm::automation::S_FALSE;
    opf::xml_document document = opf::xml_document::create("object");
    if (!opf::write_object_xml(*live, document.root())) return qm::automation::S_FALSE;
    result = Variant::ofString(objectXmlWithoutDeclaration(document.serialize(false)));
    return qm::automation::S_OK;
}

const ObjectMemberRegistrar xmlMembers{{{"XML", objectXml}}};

}  // namespace
}  // namespace tpx
