#pragma once
// The column side of defaults: a column shows its Default object through
// derived properties that are computed when read and redirected to the
// Default object when written. The column-template hooks call these.

#include <cstdint>
#include <memory>

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace nbx::columns::column_defaults {

// Before a direct set of 811, 813 or 814 (not a refresh): the value goes to
// the Default object; false refuses the set.
[[nodiscard]] bool beforeSet(opf::object* column, std::uint32_t property_id, const opf::abstract_property* value);
// After a set of 808, 811, 813 or 814: 808 is written into the Default
// object; the others are not kept on the column.
[[nodiscard]] bool afterSet(opf::object* column, std::uint32_t property_id, const opf::abstract_property* value);
// Before 808 is deleted from the column: its Default object goes.
[[nodiscard]] bool beforeDelete(opf::object* column, std::uint32_t property_id);
// Whether `read` answers for the property: 808, 811, 813, 814 and 821.
bool reads(std::uint32_t property_id);
// The derived reads of 808, 811, 813, 814 and 821; false for another property.
bool read(const opf::object* column, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value);

}  // namespace nbx::columns::column_defaults
