#pragma once
// The table options of the table page that Oracle, DB2 and MySQL add: the
// relational or object table with its Type and object identifier (Oracle),
// the typed table's Type, hierarchy, supertable and object identifier
// column (DB2), and whether the table is permanent or temporary, with
// Oracle's duration of a temporary table's rows.

#include <array>
#include <cstdint>

#include "option_choices.h"
#include "widgets/dialog_form.h"

namespace qm::pages {

class CnubixPropPage;

namespace table_options {

inline constexpr int typeLink = 1218;
inline constexpr int typeCombo = 1285;
inline constexpr int underLink = 1667;
inline constexpr int underCombo = 1286;

constexpr auto oracleRows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {1219, FormKind::group, "Type", out, row},
        {1613, FormKind::radio, "&Relational", 1219, 0},
        {1203, FormKind::radio, "O&bject", 1219, 0},
        {typeLink, FormKind::link, "&Type:", 1219, 1},
        {typeCombo, FormKind::combo, "", 1219, 1},
        {1246, FormKind::group, "Object Identifier", 1219, 2},
        {1244, FormKind::radio, "&System Generated", 1246, 0},
        {1245, FormKind::radio, "&Primary Key", 1246, 0},
        {1220, FormKind::group, "Duration", out, row + 1},
        {1176, FormKind::radio, "&Permanent", 1220, 0},
        {1204, FormKind::radio, "Temporary", 1220, 0},
        {1448, FormKind::combo, "", 1220, 0},
    });
}

constexpr auto db2Rows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {typeLink, FormKind::link, "&Type:", out, row},
        {typeCombo, FormKind::combo, "", out, row},
        {1666, FormKind::label, "&Hierarchy Name:", out, row + 1},
        {1664, FormKind::edit, "", out, row + 1},
        {underLink, FormKind::link, "&Under:", out, row + 2},
        {underCombo, FormKind::combo, "", out, row + 2},
        {1668, FormKind::label, "OID &Column Name:", out, row + 3},
        {1665, FormKind::edit, "", out, row + 3},
    });
}

constexpr auto mySqlRows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({
        {1220, FormKind::group, "Duration", out, row},
        {1176, FormKind::radio, "&Permanent", 1220, 0},
        {1204, FormKind::radio, "Temporary", 1220, 0},
    });
}

// What the rows of the template edit; empty for a template without them.
std::span<const option_choices::Choice> choices(int templateId);
// The Type and Under pickers, and the rows that only object tables have.
void bind(CnubixPropPage& page);
void show(CnubixPropPage& page);
bool showsProperty(int templateId, std::uint32_t propertyId);
bool holdsControl(int templateId, int controlId);

}  // namespace table_options
}  // namespace qm::pages
