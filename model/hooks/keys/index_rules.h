#pragma once
// The index's own dependency rules (indexRuleTable), run first by the index's
// post-set and post-delete hooks, and the rule that a table has at most one
// clustered index. Internal to the index hooks.

#include <cstdint>

#include "tables/property_dependency.h"

namespace opf {
class object;
}

namespace nbx::keys::index_rules {

// Built on first use; read-only afterwards.
const NBXPropertyDependency::rule_table& indexRuleTable();

// Whether a must-have-value rule binds the index: only in the normal model
// state; 310 in databases that require index columns in key order; 65 for a
// clustered index on a SQL Server view.
bool indexMustHaveValueCondition(opf::object* index, std::uint32_t dependent);

// With `clustered` true: no other index of the owner stays clustered (a
// primary-key index in SQL Server is set false, as its default would be
// true; the others lose their local value) and the index moves first.
[[nodiscard]] bool makeSoleClusteredIndex(opf::object* index, bool clustered);

}  // namespace nbx::keys::index_rules
