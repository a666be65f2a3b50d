#pragma once
// The REF group of Oracle's column page: the object type a REF column
// refers to, whether it has a REF constraint and of which kind (SCOPE IS,
// WITH ROWID, REFERENCES), its scope table, and links to the type, the
// table and the column's referential constraint. Shown while the first
// column's datatype is a REF. The constraint's kind applies to every edited
// column, switched off as well; the type and the table to the first one.

#include <array>
#include <cstdint>
#include <vector>

#include "widgets/dialog_form.h"

namespace opf {
class object;
}

namespace qm::pages {

class CnubixPropPage;

namespace column_refs {

using selection = std::vector<opf::object*>;

inline constexpr int group = 1214;
inline constexpr int typeLink = 1212;
inline constexpr int typeCombo = 1211;
inline constexpr int constraintBox = 1668;
inline constexpr int scopeIs = 1614;
inline constexpr int withRowid = 1266;
inline constexpr int references = 1210;
inline constexpr int tableLink = 1940;
inline constexpr int tableCombo = 2140;
inline constexpr int relationLink = 1213;

// The group's rows, at `row` of the page.
constexpr auto rows(int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    return std::to_array<FormControl>({
        {group, FormKind::group, "REF Properties", widgets::DialogForm::outside, row},
        {typeLink, FormKind::link, "REF Type:", group, 0},
        {typeCombo, FormKind::combo, "", group, 0},
        {constraintBox, FormKind::check, "REF Constraint", group, 1},
        {scopeIs, FormKind::radio, "SCOPE IS", group, 2},
        {withRowid, FormKind::radio, "WITH ROWID", group, 2},
        {references, FormKind::radio, "REFERENCES", group, 2},
        {tableLink, FormKind::link, "REF Table:", group, 3},
        {tableCombo, FormKind::combo, "", group, 3},
        {relationLink, FormKind::link, "Referential Constraint", group, 4},
    });
}

// Whether a change of the property concerns the group.
bool showsProperty(std::uint32_t propertyId);
// Connects the group's controls of the page to their edits.
void bind(CnubixPropPage& page);
// Shows the group for the page's columns (hidden unless the first is a REF
// on a database with REF datatypes).
void show(CnubixPropPage& page);

// The edits, each one named transaction; false when the model refused it.
// The REF constraint switched on is WITH ROWID on every column; off, every
// column's constraint goes.
bool applyConstraint(const selection& columns, bool on);
bool applyConstraintKind(const selection& columns, std::int16_t kind);

}  // namespace column_refs
}  // namespace qm::pages
