#pragma once
// The conversion between the two shapes of sequences when a model moves to or
// from PostgreSQL: a new sequence of the other shape beside the old one, with
// its name, schema and the values the old one holds itself.

#include <cstdint>
#include <utility>
#include <vector>

namespace opf {
class meta_filter;
class object;
}  // namespace opf

namespace nbx::database_objects::sequence_conversion {

// Pairs of (source property, target property) copied when the source holds them.
using property_pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// True without doing anything when the filter does not admit `target_type`;
// false when a step is refused.
[[nodiscard]] bool convert(opf::object* sequence, std::uint32_t target_type, const property_pairs& pairs,
                           const opf::meta_filter& filter);

// A double bound as a 64-bit integer: truncated toward zero, and beyond the
// 64-bit range (1.0E27, the DB2 maximum just above 2^63) the nearest bound
// every PostgreSQL version accepts (2^63 - 1, and its negative), which is what
// the bound means there. False for NaN.
bool boundAsInt64(double value, std::int64_t& out);

}  // namespace nbx::database_objects::sequence_conversion
