#pragma once
// The rule tables of the domain classes that own one, built from their rows
// the first time any of them is asked for (never while the library loads,
// so no table depends on the order in which files are initialised), and
// read-only afterwards.

#include "tables/dependency_rule_rows.h"
#include "tables/property_dependency.h"

namespace nbx::tables {

const NBXPropertyDependency::rule_table& dependencyRules(table_owner owner);

}  // namespace nbx::tables
