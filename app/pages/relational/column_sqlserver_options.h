#pragma once
// SQL Server's options of the column page beyond its check boxes: whether a
// computed column is persisted, whether the column is the start or the end
// of its table's system-time period, and the column's collation.

#include <array>

#include "option_choices.h"
#include "widgets/dialog_form.h"

namespace qm::pages::column_sqlserver_options {

// PERSISTED sits beside Computed.
constexpr auto persistedRow(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    return std::to_array<FormControl>({{1128, FormKind::triCheck, "PERSISTED", widgets::DialogForm::outside, row}});
}

constexpr auto periodAndCollationRows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {1121, FormKind::check, "&Generated Only As Row Start", out, row},
        {1122, FormKind::check, "&Generated Only As Row End", out, row + 1},
        {1174, FormKind::label, "Co&llate:", out, row + 2},
        {1584, FormKind::edit, "", out, row + 2},
    });
}

std::span<const option_choices::Choice> choices();

}  // namespace qm::pages::column_sqlserver_options
