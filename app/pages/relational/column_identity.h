#pragma once
// The identity rows of the column page: the seed (or start) and increment
// of SQL Server and c-treeACE beside Identity, and DB2's identity box with
// its minimum, maximum, cycle, cache and order, shown while the columns are
// identity columns, with Always / By Default (which DB2's row change
// timestamp takes too).

#include <array>

#include "option_choices.h"
#include "widgets/dialog_form.h"

namespace qm::pages::column_identity {

inline constexpr int identityBox = 1116;
inline constexpr int seedLabel = 1546;
inline constexpr int seedEdit = 1543;
inline constexpr int incrementLabel = 1547;
inline constexpr int incrementEdit = 1544;
inline constexpr int optionsBox = 1640;

// Identity with its seed and increment, side by side.
constexpr auto seedRows(int row, const char* identityCaption) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {identityBox, FormKind::triCheck, identityCaption, out, row},
        {seedLabel, FormKind::label, "Seed:", out, row},
        {seedEdit, FormKind::edit, "", out, row},
        {incrementLabel, FormKind::label, "Increment:", out, row},
        {incrementEdit, FormKind::edit, "", out, row},
    });
}

// DB2's Identity, Always / By Default and the identity box.
constexpr auto db2Rows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {identityBox, FormKind::triCheck, "&Identity", out, row},
        {1664, FormKind::label, "Generated:", out, row + 1},
        {1665, FormKind::radio, "Always", out, row + 1},
        {1232, FormKind::radio, "By Default", out, row + 1},
        {optionsBox, FormKind::group, "Identity Options", out, row + 2},
        {seedLabel, FormKind::label, "Start:", optionsBox, 0},
        {seedEdit, FormKind::edit, "", optionsBox, 0},
        {incrementLabel, FormKind::label, "Increment:", optionsBox, 0},
        {incrementEdit, FormKind::edit, "", optionsBox, 0},
        {1641, FormKind::group, "Minimum", optionsBox, 1},
        {1152, FormKind::radio, "No Minvalue", 1641, 0},
        {1227, FormKind::radio, "Minvalue", 1641, 0},
        {1254, FormKind::edit, "", 1641, 0},
        {1642, FormKind::group, "Maximum", optionsBox, 2},
        {1648, FormKind::radio, "No Maxvalue", 1642, 0},
        {1649, FormKind::radio, "Maxvalue", 1642, 0},
        {1650, FormKind::edit, "", 1642, 0},
        {1643, FormKind::group, "Cycle", optionsBox, 3},
        {1651, FormKind::radio, "No Cycle", 1643, 0},
        {1229, FormKind::radio, "Cycle", 1643, 0},
        {1644, FormKind::group, "Cache", optionsBox, 4},
        {1652, FormKind::radio, "No Cache", 1644, 0},
        {1230, FormKind::radio, "Cache", 1644, 0},
        {1256, FormKind::edit, "", 1644, 0},
        {1645, FormKind::group, "Order", optionsBox, 5},
        {1156, FormKind::radio, "No Order", 1645, 0},
        {1231, FormKind::radio, "Order", 1645, 0},
    });
}

// What the rows edit, for SQL Server and c-treeACE.
std::span<const option_choices::Choice> seedChoices();
// What the rows edit, for the DB2 families.
std::span<const option_choices::Choice> db2Choices();

}  // namespace qm::pages::column_identity
