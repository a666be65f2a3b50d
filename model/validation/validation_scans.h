#pragma once
// The ways the validation checks walk a model, shared by all of them. Every
// walk reads the model and changes nothing.

#include <cstdint>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::validation {

// Property ids the checks read.
namespace check_prop {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t definition = 2;
inline constexpr std::uint32_t comment = 39;
inline constexpr std::uint32_t schema = 54;
inline constexpr std::uint32_t datatype_precision = 232;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t index = 308;
inline constexpr std::uint32_t columns = 312;
inline constexpr std::uint32_t primary_key = 314;
inline constexpr std::uint32_t parent_column = 323;
inline constexpr std::uint32_t child_column = 324;
inline constexpr std::uint32_t built_in = 471;
inline constexpr std::uint32_t quote_values = 572;
inline constexpr std::uint32_t model_subsets = 795;
}  // namespace check_prop

// Every object of the model, in the model's own order.
std::vector<opf::object*> everyObject(const opf::model* m);

// The direct children of the model root whose meta type is exactly one of the
// types (derived types left out), ordered by name with regard to case.
std::vector<opf::object*> topLevelObjects(opf::model* m, const std::vector<std::uint32_t>& types);

// The relations of a table or materialized view (12), of a view (76), in
// child order.
std::vector<opf::object*> relationsOf(const opf::object* table_or_view);

// The children of exactly the column type of the object's meta type (7, 63
// or 119), in child order; none for any other type.
std::vector<opf::object*> columnsOf(const opf::object* table_or_view);

// The children of exactly one meta type, in child order.
std::vector<opf::object*> childrenOfType(const opf::object* o, std::uint32_t type);

// The object holds a value of the property (local, inherited or default).
bool hasValue(const opf::object* o, std::uint32_t property_id);
// The object that a reference property points to; null without one.
opf::object* referencedObject(const opf::object* o, std::uint32_t property_id);

}  // namespace nbx::validation
