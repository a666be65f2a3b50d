#pragma once
// Steps of the upgrade sequence that repair columns and their constraints:
// names of generated not-null constraints, view columns, nullability and
// auto increment, the default template and column
// defaults, the N values of table children, not-null check constraints and
// the leaf column orders.

namespace nbx::upgrades {

class upgrade_run;

[[nodiscard]] bool notNullConstraintNamesNotGenerated(upgrade_run& run);
// View columns follow what their SELECT columns show; table columns that
// must be NOT NULL are, the others lose a needless not-null constraint; a
// table keeps one auto-increment column.
[[nodiscard]] bool viewColumnsNullabilityAndAutoIncrement(upgrade_run& run);
[[nodiscard]] bool addDefaultTemplateAndColumnDefaults(upgrade_run& run);
[[nodiscard]] bool numberTableChildren(upgrade_run& run);
// Check constraints that mean NOT NULL become not-null constraints; the
// leaf column orders of tables and views are built again.
[[nodiscard]] bool notNullChecksAndColumnOrders(upgrade_run& run);

}  // namespace nbx::upgrades
