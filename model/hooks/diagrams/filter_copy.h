#pragma once
// Copies of filter-defined lists ("Create One for Each Value"): the first
// filter of a new list level takes the source filter's property test, with
// the given value in place of the source's value where asked.

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace nbx::diagrams {

// The copy's first filter takes the source's "Property Type" and, when set
// there, "Not"; then its first "Property Value" becomes `value` when one is
// given, else the source's "Value Type" when it has one, else the source's
// first "Property Value". A missing filter on either side copies nothing.
void copyFirstFilter(const opf::object* source_level, opf::object* copy_level, const opf::abstract_property* value);

}  // namespace nbx::diagrams
