#pragma once
// The default and the check condition of columns as the column page edits
// them: the default combo's items, the typed default or the chosen default
// template applied to every edited column, and the condition of each
// column's first check constraint, made, changed or removed. Every edit is
// one named transaction over the whole selection, rolled back unless all
// of it was taken.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;

namespace opf {
class object;
}

namespace qm::pages::column_defaults {

using selection = std::vector<opf::object*>;

// "<None>", the model's default templates by name, the values of the first
// column's valid-values list by name, then the database's built-in default
// keywords as plain texts (no object).
void fillDefaultCombo(QComboBox& combo, const opf::object* first, std::uint32_t databaseType);
// The default the columns share as typed text; "<multiple>" when they differ.
QString commonDefault(const selection& columns);
// A typed default: set on every column, or, empty, every column's Default
// object removed. "<multiple>" and an unchanged text change nothing (true).
bool applyDefaultText(const selection& columns, const std::string& text);
// A default template of the combo bound as every column's default; null
// (the "<None>" item) removes the columns' defaults.
bool useDefaultTemplate(const selection& columns, opf::object* defaultTemplate);

// A value of the column's valid-values list as every column's default: its
// name as the default text and, where the list quotes its values otherwise
// than the first column, the list's quote flag, in one step.
bool useValidValue(const selection& columns, const opf::object* value);
// The valid-values list of the column's first valid-values check
// constraint, null for none.
opf::object* validValuesListOf(const opf::object* column);

// The first check constraint of the column, null when it has none.
opf::object* firstCheck(const opf::object* column);
// The condition the columns' first check constraints share, "<multiple>"
// when they differ (a column without one counts as an empty condition).
QString commonCondition(const selection& columns);
// A typed condition: set on each column's first check constraint, made for
// a column without one; empty, those constraints are deleted.
bool applyCondition(const selection& columns, const std::string& text);

}  // namespace qm::pages::column_defaults
