#pragma once
// The fonts of column rows: a foreign-key column in the font of the column
// it refers to, in the colour of its relation's line, or in the row's own
// FK font; a primary-key column in the row's own PK font. The read rule
// and the refreshes that make figures read again when a source changes.

#include <cstdint>
#include <memory>

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace nbx::diagrams {

// Font properties 105 to 111 and the line colour 212.
bool isFontProperty(std::uint32_t property_id);
// The value a column row reads for a font property under its FK and PK
// options; false when no rule applies (the ordinary value stands), true
// with `value` set (possibly to none) otherwise.
bool ruledFontValue(const opf::object* row, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value);
// After a property of a figure was set or deleted: the rows whose fonts
// follow it read them again. False when a refresh is refused.
[[nodiscard]] bool propagateFontChange(opf::object* figure, std::uint32_t property_id,
                                       const opf::abstract_property* new_value);

}  // namespace nbx::diagrams
