#pragma once
// Small helpers that read and change keys and tables directly, for the steps
// of foreign-key migration that call the key constraint and table semantics.
// Each one stands in until the key constraint semantics (or the table
// semantics) exist here, and is then replaced by the call it names.

#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx::relations::stand_in {

// The key's 312 Columns in order (NBXKeyConstraint::columns).
std::vector<opf::object*> keyColumns(const opf::object* key);
// Whether the key's 312 Columns holds the column (NBXKeyConstraint::columnPosition != -1).
bool keyContains(const opf::object* key, const opf::object* column);
// Appends the column to the key's 312 Columns (NBXKeyConstraint::addColumn).
[[nodiscard]] bool keyAddColumn(opf::object* key, opf::object* column);
// Whether the key lets the column go (NBXKeyConstraint::canRemoveColumn): a
// primary-key column that came through an identifying relation leaves only
// while its parent column is itself leaving its key.
bool keyCanRemoveColumn(const opf::object* key, const opf::object* column);
// Takes the column out of the key's 312 Columns, marked by 430 while it goes;
// a removal the key does not allow is refused (NBXKeyConstraint::removeColumn).
[[nodiscard]] bool keyRemoveColumn(opf::object* key, opf::object* column);
// A new primary key under the table, named by the naming hooks, recorded in
// the table's 314 Primary Key (NBXTableOrViewDomain::createPkConstraint).
opf::object* createPkConstraint(opf::object* table);
// The key constraints of the table (NBXTableOrViewDomain::keys).
std::vector<opf::object*> tableKeys(const opf::object* table);

// The column of the table named so, ignoring letter case, other than `except`
// (NBXTableBase::column).
opf::object* tableColumn(const opf::object* table, const std::string& name, const opf::object* except = nullptr);
// A new column of the table for a migrating key column (the table's
// add-FK-column operation).
opf::object* addFKColumn(opf::object* table);

// The column's own reaction to joining a relation whose parent end is
// mandatory: it becomes NOT NULL unless it already is (the column semantics'
// hook on an inserted 306 Relations element).
[[nodiscard]] bool makeNotNullForMandatoryParent(opf::object* column, const opf::object* relation);

}  // namespace nbx::relations::stand_in

namespace nbx::relations::stand_in {

// Whether the object is a template (NBXDomain::isDomain): column, table,
// view, index, relation and the other template types.
bool isTemplate(const opf::object* o);
// Whether the object depends on deep inheritance: a local, non-empty 1226
// Inheritence Dependent Parents (NBXDeepInh::isDeepInhDependent).
bool isDeepInhDependent(const opf::object* o);

}  // namespace nbx::relations::stand_in
