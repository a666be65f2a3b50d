#pragma once
// DB2's options of the column page: For Bit Data beside the sizes (For ...
// Data on DB2 for z/OS), the row change timestamp, whether the column is
// implicitly hidden, whether a large object is logged and compact, and
// whether a column's system default is compressed.

#include <array>

#include "option_choices.h"
#include "widgets/dialog_form.h"

namespace qm::pages::column_db2_options {

// For Bit Data, which sits in the datatype row.
constexpr auto bitDataRow(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    return std::to_array<FormControl>({{1646, FormKind::check, "For Bit Data", widgets::DialogForm::outside, row}});
}

// For ... Data of DB2 for z/OS, which sits in the datatype row.
constexpr auto forDataRow(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {1761, FormKind::label, "For:", out, row},
        {1760, FormKind::combo, "", out, row},
        {1762, FormKind::label, "Data", out, row},
    });
}

// The row change timestamp and how the column is hidden.
constexpr auto rowsLuw(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {1601, FormKind::triCheck, "Row Change Timestamp", out, row},
        {1216, FormKind::radio, "Not Hidden", out, row + 1},
        {1217, FormKind::radio, "Implicitly Hidden", out, row + 1},
    });
}
// DB2 for z/OS adds the field procedure that encodes the column's values
// and whether the column holds its rows' security labels.
constexpr auto rowsZos(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {1601, FormKind::triCheck, "Row Change Timestamp", out, row},
        {1763, FormKind::label, "&Field Proc:", out, row + 1},
        {1670, FormKind::edit, "", out, row + 1},
        {1604, FormKind::triCheck, "&Security Label", out, row + 2},
        {1741, FormKind::triCheck, "&Implicitly Hidden", out, row + 3},
    });
}

// The compressed system default.
constexpr auto compressRow(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    return std::to_array<FormControl>(
        {{1348, FormKind::triCheck, "Compress System Default", widgets::DialogForm::outside, row}});
}

// A large object's logging and compaction.
constexpr auto storageRows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {1657, FormKind::group, "LOB Options", out, row},
        {1658, FormKind::radio, "Logged", 1657, 0},
        {1659, FormKind::radio, "Not Logged", 1657, 0},
        {1662, FormKind::radio, "Compact", 1657, 1},
        {1663, FormKind::radio, "Not Compact", 1657, 1},
    });
}

// What the rows edit: DB2 for Linux, Unix and Windows, DB2 for z/OS.
std::span<const option_choices::Choice> luwChoices();
std::span<const option_choices::Choice> zosChoices();

}  // namespace qm::pages::column_db2_options
