// The meta types and properties the builders write, by the ids that model
// files store.

#ifndef QMPARSER_BUILDERS_PROPERTY_IDS_H
#define QMPARSER_BUILDERS_PROPERTY_IDS_H

#include <cstdint>

namespace qmparser::prop {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t text = 167;              // routine body, or the whole text when user defined
inline constexpr std::uint32_t triggering_event = 171;  // list of strings
inline constexpr std::uint32_t trigger_body_text = 176;
inline constexpr std::uint32_t select_operator = 194;  // integer
inline constexpr std::uint32_t user_defined = 195;
inline constexpr std::uint32_t system_generated_name = 344;
inline constexpr std::uint32_t select_is_star = 456;
inline constexpr std::uint32_t not_for_replication = 684;
inline constexpr std::uint32_t encryption = 740;
inline constexpr std::uint32_t schema_binding = 741;
inline constexpr std::uint32_t view_metadata = 742;
inline constexpr std::uint32_t with_check_option = 743;
inline constexpr std::uint32_t execute_as = 744;
inline constexpr std::uint32_t with_append = 746;
inline constexpr std::uint32_t scope = 747;           // short
inline constexpr std::uint32_t number = 749;          // string
inline constexpr std::uint32_t parameter_list = 750;  // list of strings
inline constexpr std::uint32_t recompile = 751;
inline constexpr std::uint32_t for_replication = 752;
inline constexpr std::uint32_t returns_null_on_null_input = 764;
inline constexpr std::uint32_t return_datatype = 765;
inline constexpr std::uint32_t distinct = 778;
inline constexpr std::uint32_t referencing_old_as = 942;
inline constexpr std::uint32_t referencing_new_as = 943;
inline constexpr std::uint32_t privilege_type = 1282;     // integer
inline constexpr std::uint32_t privileged_object = 1286;  // object reference
inline constexpr std::uint32_t header_comment = 1401;

}  // namespace qmparser::prop

#endif  // QMPARSER_BUILDERS_PROPERTY_IDS_H
