#pragma once
// The column page's combos of an object the columns refer to, each with the
// link on its label: SQL Server's rule (a column check constraint template
// that generates as a rule) and the XML schema collection of an xml column,
// DB2's security label the column is secured with (one of the labels of its
// table's security policy). A row shows where every edited column may have
// the reference; choosing an item sets it on all of them in one step,
// "<None>" removes it; the link goes to the chosen object, and Ctrl+click
// makes a new one that the columns then refer to.

#include <array>
#include <cstdint>

#include "widgets/dialog_form.h"

namespace qm::pages {

class CnubixPropPage;

namespace column_reference_combos {

inline constexpr int ruleLink = 1009;
inline constexpr int ruleCombo = 1015;
inline constexpr int collectionLink = 1318;
inline constexpr int collectionCombo = 1879;
inline constexpr int securedWithLink = 1654;
inline constexpr int securedWithCombo = 1790;

// A combo with its link label before it, on one row of the page.
constexpr auto linkedComboRow(int link, const char* caption, int combo, int row) {
    using widgets::FormControl;
    using widgets::FormKind;
    constexpr int out = widgets::DialogForm::outside;
    return std::to_array<FormControl>({{link, FormKind::link, caption, out, row}, {combo, FormKind::combo, "", out, row}});
}
constexpr auto ruleRow(int row) { return linkedComboRow(ruleLink, "&Rule:", ruleCombo, row); }
constexpr auto collectionRow(int row) { return linkedComboRow(collectionLink, "C&ollection:", collectionCombo, row); }
constexpr auto securedWithRow(int row) { return linkedComboRow(securedWithLink, "Secured &With:", securedWithCombo, row); }

// Connects the combos the page's template holds.
void bind(CnubixPropPage& page);
// Fills, shows and selects every combo of the template, and points its link.
void show(CnubixPropPage& page);
bool showsProperty(std::uint32_t propertyId);
bool holdsControl(int controlId);

}  // namespace column_reference_combos
}  // namespace qm::pages
