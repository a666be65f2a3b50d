#pragma once
// SQL Server's options of the column page beyond its check boxes: whether an
// xml column holds content or a document, whether a computed column is
// persisted, whether the column is the start or the end of its table's
// system-time period, the column's collation and the function that masks
// its values.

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

// Content (several top-level elements) or a document (one).
constexpr auto contentRow(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    return std::to_array<FormControl>({
        {2482, FormKind::group, "XML", widgets::DialogForm::outside, row},
        {2176, FormKind::radio, "&Content (multiple)", 2482, 0},
        {2177, FormKind::radio, "&Document (single)", 2482, 0},
    });
}

constexpr auto maskRow(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {1176, FormKind::label, "&Mask Function:", out, row},
        {1585, FormKind::edit, "", out, row},
    });
}

std::span<const option_choices::Choice> choices();

}  // namespace qm::pages::column_sqlserver_options
