#pragma once
// A small meta model that the framework tests share: a container type, a
// table-like type with properties of most datatypes, a column-like child
// type, and a type with two bases.

#include <cstdint>

namespace opf {
class meta_model;
class meta_object;
}  // namespace opf

namespace opf_test {

namespace type {
inline constexpr std::uint32_t container = 10;  // "Container": children tables
inline constexpr std::uint32_t table = 11;      // "Table": children columns
inline constexpr std::uint32_t column = 12;     // "Column"
inline constexpr std::uint32_t annotated = 13;  // "Annotated": abstract mix-in
inline constexpr std::uint32_t view = 14;       // "View": bases table and annotated
}  // namespace type

namespace prop {
inline constexpr std::uint32_t comment = 101;             // String
inline constexpr std::uint32_t width = 102;               // Integer
inline constexpr std::uint32_t tags = 103;                // Vector
inline constexpr std::uint32_t buddy = 104;               // Object Reference
inline constexpr std::uint32_t scratch = 105;             // String, non-persistent
inline constexpr std::uint32_t local_note = 106;          // String, not inheritable
inline constexpr std::uint32_t ratio = 107;               // Double
inline constexpr std::uint32_t flag = 108;                // Boolean
inline constexpr std::uint32_t big = 109;                 // Long Long
inline constexpr std::uint32_t length = 201;              // Long (on columns)
inline constexpr std::uint32_t column_extra_first = 202;  // Strings "Extra 1".."Extra 7" (on columns)
inline constexpr std::uint32_t column_extra_count = 7;
inline constexpr std::uint32_t note = 301;  // String (on "Annotated" and on "View")
}  // namespace prop

// A domain meta attribute: inherited Boolean, default false.
inline constexpr std::uint32_t attr_reportable = 1001;

// Initialises the framework with the test builder (once per process).
void ensure_test_framework();

// A concrete type of the test's own: based on the generic object and a kind
// of itself, so that filters and children by kind find it.
opf::meta_object* add_generic_type(opf::meta_model& mm, std::uint32_t id, const char* name);

}  // namespace opf_test
