#pragma once
// Steps of the upgrade sequence that repair columns and their constraints:
// names of generated not-null constraints, the default template and column
// defaults, the N values of table children, not-null check constraints and
// the leaf column orders.

namespace nbx::upgrades {

class upgrade_run;

[[nodiscard]] bool notNullConstraintNamesNotGenerated(upgrade_run& run);
[[nodiscard]] bool addDefaultTemplateAndColumnDefaults(upgrade_run& run);
[[nodiscard]] bool numberTableChildren(upgrade_run& run);
// Check constraints that mean NOT NULL become not-null constraints; the
// leaf column orders of tables and views are built again.
[[nodiscard]] bool notNullChecksAndColumnOrders(upgrade_run& run);

}  // namespace nbx::upgrades
