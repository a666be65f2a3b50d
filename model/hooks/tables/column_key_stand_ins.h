#pragma once
// What the table semantics ask of other semantics that do not give it yet,
// read straight from the model. Each helper names the function it stands in
// for; when that function arrives, its callers switch to it and the helper
// goes.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::tables::stand_in {

// For NBXTableOrViewColumn::canBeKeyMember: the column lies under a table,
// view or template, and the model's database lets it be a key member.
bool canBeKeyMember(const opf::object* column);


// For NBXViewOrMView::isViewOrMView: 14 View, 75 Materialized View and 246
// Internal View.
bool isViewOrMView(std::uint32_t type);

// For NBXTypeUser::isLob and NBXTypeUser::isVarray: the column's datatype
// resolves to a built-in large-object type, or is a varray Type.
bool isLobOrVarray(const opf::object* column);
// For NBXNotNullConstraint::isNotNullConstraint: the text ends in
// " IS NOT NULL", letter case ignored.
bool isNotNullConstraintText(const std::string& text);

}  // namespace nbx::tables::stand_in
