#pragma once
// MySQL's values row of the column page: a column of ENUM or SET takes its
// values from a valid-values list (603 "Enum Values"). Shown where every
// edited column's datatype takes one; choosing a list sets it on every
// edited column in one step; the label links to the list, and Ctrl+click
// makes a new one for the columns.

#include <array>
#include <cstdint>

#include "widgets/dialog_form.h"

namespace qm::pages {

class CnubixPropPage;

namespace column_enum_values {

inline constexpr int link = 1472;
inline constexpr int combo = 1471;
inline constexpr std::uint32_t property = 603;

constexpr auto rows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    return std::to_array<FormControl>({
        {link, FormKind::link, "Valid Values &List:", widgets::DialogForm::outside, row},
        {combo, FormKind::combo, "", widgets::DialogForm::outside, row},
    });
}

void bind(CnubixPropPage& page);
void show(CnubixPropPage& page);

}  // namespace column_enum_values
}  // namespace qm::pages
