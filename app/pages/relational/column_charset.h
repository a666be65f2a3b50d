#pragma once
// MySQL's character set and collation of a character column: the model's
// character sets, and the collations of the one the column has; choosing
// one sets it on every edited column in one step, "<None>" removes it.

#include <array>
#include <cstdint>

#include "widgets/dialog_form.h"

namespace qm::pages {

class CnubixPropPage;

namespace column_charset {

inline constexpr int charSetLabel = 1173;
inline constexpr int charSetCombo = 1050;
inline constexpr int collationLabel = 1174;
inline constexpr int collationCombo = 1051;
inline constexpr std::uint32_t charSetProperty = 620;
inline constexpr std::uint32_t collationProperty = 621;

constexpr auto rows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {charSetLabel, FormKind::label, "Character &Set:", out, row},
        {charSetCombo, FormKind::combo, "", out, row},
        {collationLabel, FormKind::label, "Co&llation:", out, row + 1},
        {collationCombo, FormKind::combo, "", out, row + 1},
    });
}

void bind(CnubixPropPage& page);
void show(CnubixPropPage& page);
inline bool showsProperty(std::uint32_t id) { return id == charSetProperty || id == collationProperty; }
inline bool holdsControl(int id) {
    return id == charSetLabel || id == charSetCombo || id == collationLabel || id == collationCombo;
}

}  // namespace column_charset
}  // namespace qm::pages
