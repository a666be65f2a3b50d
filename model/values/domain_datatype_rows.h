#pragma once
// The domain datatypes 10 to 24: the code, the display name and the value
// class the framework registers, and the XML type name with the two flags
// that the XML callbacks answer for the code. Generated from the datatype
// tables; rows in ascending code order.

#include <cstdint>
#include <string_view>

#include "nbx/domain_values.h"

namespace nbx::values {

struct xml_type_row {
    std::uint32_t code;
    std::string_view xml_name;
    bool base64_text;   // the value element holds Base64 text
    bool text_content;  // false where the value element holds "item" elements
};

inline constexpr xml_type_row xml_type_rows[] = {
    {10, "point", false, true},
    {11, "rect", false, true},
    {12, "binary", true, true},
    {13, "transform", false, true},
    {14, "metadatatype", false, true},
    {15, "typescript", false, true},
    {16, "uniquenameoption_obsolete", false, true},
    {17, "pre_post_script_element", false, true},
    {18, "meta_type", false, true},
    {19, "long_string_pair", false, true},
    {20, "meta_filter", false, false},
    {21, "uniquenameoption", false, true},
    {22, "ids_filter", false, false},
    {23, "id_map", false, false},
    {24, "model", false, true},
};

// Calls visit.template operator()<Value>(code, display name) once per
// datatype, in ascending code order.
template <class Visitor>
void visit_domain_datatypes(Visitor&& visit) {
    visit.template operator()<opf::property<OPFPoint>>(10, "Point");
    visit.template operator()<opf::property<OPFRect>>(11, "Rectangle");
    visit.template operator()<opf::property<NBXBinary>>(12, "Binary");
    visit.template operator()<opf::property<NBXTransform>>(13, "Transform");
    visit.template operator()<opf::property<NBXMetaDatatype>>(14, "Meta Datatype");
    visit.template operator()<opf::property<NBXTypeScript>>(15, "Type Script");
    visit.template operator()<opf::property<NBXUniqueNameOption_Obsolete>>(16, "");
    visit.template operator()<opf::property<NBXPrePostScriptElement>>(17, "Pre/Post Script Element");
    visit.template operator()<opf::property<std::uint32_t>>(18, "Object Type");
    visit.template operator()<opf::property<NBXLongStringPair>>(19, "Long String Pair");
    visit.template operator()<opf::property<NBXMetaFilter>>(20, "Meta Filter");
    visit.template operator()<opf::property<NBXUniqueNameOption>>(21, "Unique Name Option");
    visit.template operator()<opf::property<NBXObjectIdsFilter>>(22, "Ids Filter");
    visit.template operator()<opf::property<NBXObjectIdMap>>(23, "Id Map");
    visit.template operator()<opf::property<NBXModelProp>>(24, "Model");
}

}  // namespace nbx::values
