#pragma once
// The domain's XML callbacks: the XML type name of each domain datatype, and
// which String properties have their XML text escaped by the framework. The
// domain installs one with the framework before it registers its datatypes.

#include <cstdint>
#include <string>

#include "opf/qmxml.h"

namespace nbx {

class nbx_qmxml final : public opf::qmxml {
public:
    opf::qmxml* clone() const override { return new nbx_qmxml(*this); }

    // The XML type name of a domain datatype code ("point" for 10), with its
    // two flags: the value element holds Base64 text; the value element holds
    // text (false where it holds "item" elements). A code that is not the
    // domain's gives "unknown", false and true, and answers false.
    bool datatype_xml_name(std::uint32_t code, std::string& name, bool& base64_text, bool& text_content) const override;
    // The code whose XML type name is exactly `name` (case-sensitive), with
    // its flags; any other name gives code 0, false and true, and answers
    // false.
    bool datatype_from_xml_name(const std::string& name, std::uint32_t& code, bool& base64_text,
                                bool& text_content) const override;
    // The String properties whose XML text is escaped: the generation-script
    // properties and a few long texts (definitions, notes, SQL).
    bool escape_text(std::uint32_t property_id) const override;
    // The generation-script properties.
    bool special_text(std::uint32_t property_id) const override;
};

}  // namespace nbx
