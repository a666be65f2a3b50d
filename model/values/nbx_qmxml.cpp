#include "nbx/nbx_qmxml.h"

#include <algorithm>

#include "nbx/script_properties.h"
#include "values/domain_datatype_rows.h"
#include "values/text_property_ids.h"

namespace nbx {
namespace {

constexpr const char* unknown_type_name = "unknown";

}  // namespace

bool nbx_qmxml::datatype_xml_name(std::uint32_t code, std::string& name, bool& base64_text, bool& text_content) const {
    for (const values::xml_type_row& row : values::xml_type_rows) {
        if (row.code != code) continue;
        name = row.xml_name;
        base64_text = row.base64_text;
        text_content = row.text_content;
        return true;
    }
    name = unknown_type_name;
    base64_text = false;
    text_content = true;
    return false;
}

bool nbx_qmxml::datatype_from_xml_name(const std::string& name, std::uint32_t& code, bool& base64_text,
                                       bool& text_content) const {
    for (const values::xml_type_row& row : values::xml_type_rows) {
        if (row.xml_name != name) continue;
        code = row.code;
        base64_text = row.base64_text;
        text_content = row.text_content;
        return true;
    }
    code = 0;
    base64_text = false;
    text_content = true;
    return false;
}

bool nbx_qmxml::escape_text(std::uint32_t property_id) const {
    return isTypeScriptProperty(property_id) ||
           std::binary_search(std::begin(values::escaped_text_property_ids),
                              std::end(values::escaped_text_property_ids), property_id);
}

bool nbx_qmxml::special_text(std::uint32_t property_id) const { return isTypeScriptProperty(property_id); }

}  // namespace nbx
