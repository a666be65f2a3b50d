#pragma once
// The domain's value types, datatype codes 10 to 24, as property values of
// the framework: one class opf::property<record> per code. The framework
// knows the code of a value by its class, so each class stands for exactly
// one code; code 18 "Object Type" is the framework's unsigned-int value.
//
// The value classes are instantiated once, in this library: every form
// (text, XML, binary) is defined beside its record's codec.

#include <cstdint>

#include "nbx/binary_blob.h"
#include "nbx/geometry.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_filter_value.h"
#include "nbx/model_value.h"
#include "nbx/object_id_values.h"
#include "nbx/script_values.h"
#include "nbx/unique_name_option.h"
#include "opf/property.h"

namespace nbx {

namespace datatype {
inline constexpr std::uint32_t point = 10;
inline constexpr std::uint32_t rectangle = 11;
inline constexpr std::uint32_t binary = 12;
inline constexpr std::uint32_t transform = 13;
inline constexpr std::uint32_t meta_datatype = 14;
inline constexpr std::uint32_t type_script = 15;
inline constexpr std::uint32_t unique_name_option_obsolete = 16;
inline constexpr std::uint32_t pre_post_script_element = 17;
inline constexpr std::uint32_t object_type = 18;
inline constexpr std::uint32_t long_string_pair = 19;
inline constexpr std::uint32_t meta_filter = 20;
inline constexpr std::uint32_t unique_name_option = 21;
inline constexpr std::uint32_t ids_filter = 22;
inline constexpr std::uint32_t id_map = 23;
inline constexpr std::uint32_t model = 24;
}  // namespace datatype

using point_property = opf::property<OPFPoint>;
using rect_property = opf::property<OPFRect>;
using binary_property = opf::property<NBXBinary>;
using transform_property = opf::property<NBXTransform>;
using meta_datatype_property = opf::property<NBXMetaDatatype>;
using type_script_property = opf::property<NBXTypeScript>;
using unique_name_option_obsolete_property = opf::property<NBXUniqueNameOption_Obsolete>;
using pre_post_script_element_property = opf::property<NBXPrePostScriptElement>;
using object_type_property = opf::uint_property;
using long_string_pair_property = opf::property<NBXLongStringPair>;
using meta_filter_property = opf::property<NBXMetaFilter>;
using unique_name_option_property = opf::property<NBXUniqueNameOption>;
using ids_filter_property = opf::property<NBXObjectIdsFilter>;
using object_id_map_property = opf::property<NBXObjectIdMap>;
using model_property = opf::property<NBXModelProp>;

}  // namespace nbx

extern template class opf::property<nbx::OPFPoint>;
extern template class opf::property<nbx::OPFRect>;
extern template class opf::property<nbx::NBXBinary>;
extern template class opf::property<nbx::NBXTransform>;
extern template class opf::property<nbx::NBXMetaDatatype>;
extern template class opf::property<nbx::NBXTypeScript>;
extern template class opf::property<nbx::NBXUniqueNameOption_Obsolete>;
extern template class opf::property<nbx::NBXPrePostScriptElement>;
extern template class opf::property<nbx::NBXLongStringPair>;
extern template class opf::property<nbx::NBXMetaFilter>;
extern template class opf::property<nbx::NBXUniqueNameOption>;
extern template class opf::property<nbx::NBXObjectIdsFilter>;
extern template class opf::property<nbx::NBXObjectIdMap>;
extern template class opf::property<nbx::NBXModelProp>;
