#pragma once
// Binding a plain expression column of a SELECT to the source column it
// names. Stands in for NBXExpressionColumn::evaluateSimpleExpressionColumn
// until the view and SQL text services give it; when they do, the callers
// switch to that function and this file goes.

namespace opf {
class object;
}

namespace nbx::columns::expression_binding {

// When the expression column's 396 ReEvaluate Referenced Column reads true,
// parses its 191 SQL DDL through the installed parser; when the text is a
// single column name ([schema.][table.]column, quoted or not) that names
// exactly one column among the tables the SELECT reads (its Select From
// children), 397 Referenced Column is set to that column. A text that does
// not parse, names something else, or is ambiguous leaves the column as it
// is. False only when the set is refused.
[[nodiscard]] bool evaluateSimpleExpressionColumn(opf::object* expression_column);

}  // namespace nbx::columns::expression_binding
