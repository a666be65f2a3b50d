#pragma once
// Steps of the upgrade sequence that repair columns and their constraints:
// names of generated not-null constraints, the default template and column
// defaults, and the N values of table children.

namespace nbx::upgrades {

class upgrade_run;

[[nodiscard]] bool notNullConstraintNamesNotGenerated(upgrade_run& run);
[[nodiscard]] bool addDefaultTemplateAndColumnDefaults(upgrade_run& run);
[[nodiscard]] bool numberTableChildren(upgrade_run& run);

}  // namespace nbx::upgrades
