#pragma once
// The column rule table: rules about a column that look beyond the column
// (one identity, ROWGUIDCOL or period column per table, the table's
// FILESTREAM filegroup), NOT NULL mirrored by a Not Null Constraint, and the
// properties a column may take only from a column template. The column
// hooks run it after every property change and ask it before a change of
// template.

#include <cstdint>

#include "tables/property_dependency.h"

namespace nbx::columns {

const NBXPropertyDependency::rule_table& columnRules();

// Only one column of a table may hold the trigger (Auto Increment, Is
// RowGUIDCol, a Generated Always As Row value); in the normal model state
// the other columns give it up.
class enforce_only_one_column_with_prop_per_table final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }
};

// A SQL Server table may name a FILESTREAM filegroup only while one of its
// columns uses FILESTREAM.
class check_table_filestream_filegroup_ref final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }
};

// A NOT NULL column has a Not Null Constraint; a nullable one has none.
class enforce_not_null final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t trigger) const override;
    check_reach check_acts_on() const override { return check_reach::nothing; }
};

// When enforce_not_null last found the column nullable and left it as it
// was, and the model has recorded no change since (nor runs an undo, redo
// or rollback): whether the column must be NOT NULL, as it found. False
// otherwise. The column's hook after a mark of NOT NULL runs the rule and
// then asks the same two questions.
bool keptNullableAnswer(const opf::object* column, bool& must_be_not_null);

}  // namespace nbx::columns
