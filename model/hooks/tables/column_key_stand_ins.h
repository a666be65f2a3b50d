#pragma once
// What the table semantics ask of columns, keys and relations, read straight
// from the model until the column-key, key-constraint and relation semantics
// exist here. Each helper names the function it stands in for; when that
// function arrives, its callers switch to it and the helper goes.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx::tables::stand_in {

inline constexpr std::uint32_t not_found = std::numeric_limits<std::uint32_t>::max();

// For NBXKeyConstraint::columnPosition: the index of the column in the key's
// 312 Columns, or not_found (also for a null key).
std::uint32_t keyColumnPosition(const opf::object* key, const opf::object* column);
// The number of elements of the key's 312 Columns; 0 for a null key.
std::uint32_t keyColumnCount(const opf::object* key);

// For NBXTableOrViewColumn::isPK: the column's table (its owner, or the
// owner's table when the owner is no table or view) has a primary key whose
// 312 Columns holds the column.
bool isPkColumn(const opf::object* column);
// For NBXTableOrViewColumn::isFK.
bool isFkColumn(const opf::object* column);
// For NBXTableOrViewColumn::idRelation: the first relation of the column's
// 306 Relations whose type is Identifying or Subcat Type; null when none.
opf::object* identifyingRelation(const opf::object* column);
// For NBXTableOrViewColumn::canBeKeyMember: the column lies under a table,
// view or template, and the model's database lets it be a key member.
bool canBeKeyMember(const opf::object* column);

// For NBXTableOrViewColumn::setIsPk: appends the column to its table's
// primary key (creating the key when missing), or takes it out of the key.
// Runs inside the caller's transaction.
[[nodiscard]] bool setIsPk(opf::object* column, bool add);
// For NBXKeyConstraint::changeColumnPosition: moves the column's element of
// the key's 312 Columns to the position.
[[nodiscard]] bool changeKeyColumnPosition(opf::object* key, opf::object* column, std::uint32_t position);
// For NBXKeyConstraint::setType: sets the key's 311 Type.
[[nodiscard]] bool setKeyType(opf::object* key, std::int16_t type);

// For NBXTableOrViewColumn::allParentColumns: one level of lineage. For
// each relation of the column's 306 Relations, the 323 Parent Column of the
// first reference pair whose 324 Child Column is the column, unless null or
// already listed; `first_only` stops after the first column appended.
void parentColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only);
// For NBXTableOrViewColumn::allChildColumns: for each 12 Relation of the
// column's table's 100 Parent To Relations, the 324 Child Column of the
// first pair whose 323 Parent Column is the column, unless null or already
// listed. Nothing under a 302 Type Table or a 97 Table Template.
void childColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only);
// For NBXKeyConstraint::removeColumn: takes the column out of the key's 312
// Columns while the column carries 430 Removing Column from Key. True when
// the column was not in the key.
[[nodiscard]] bool removeKeyColumn(opf::object* key, opf::object* column);
// For NBXIndex::containsCol: the index's first 25 Index Member whose 62
// Column is the column; null when none.
opf::object* indexMemberOf(const opf::object* index, const opf::object* column);

// For NBXRelationBase::isRelationBase: 12, 43, 76, 77, 257, 303 and 327.
bool isRelationBase(std::uint32_t type);
// For NBXRelationBase::parentTable: the object a 303 relation inherits
// graphics from, the owner's owner of a 327, else the 57 Parent Table.
opf::object* relationParent(const opf::object* relation);
// For NBXRelationBase::childTable: the relation's owner.
opf::object* relationChild(const opf::object* relation);
// For NBXRelationBaseDomain::type: 1254 Type, 1 when unset.
std::int16_t relationType(const opf::object* relation);

// For NBXTableDomain::allowsPropToBeSet: the typed-table rule, the first
// of the table-domain rules, until the table-domain rules exist here.
bool tableDomainAllowsPropToBeSet(const opf::object* table, std::uint32_t property_id);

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
