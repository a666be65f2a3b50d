#pragma once
// Steps of the upgrade sequence that add the default templates later
// versions expect and bring relations, views, triggers, user-defined
// properties and texts to their current form.

namespace nbx::upgrades {

class upgrade_run;

[[nodiscard]] bool addCheckTemplatesAndTriggerEvents(upgrade_run& run);
[[nodiscard]] bool protectMainSelects(upgrade_run& run);
[[nodiscard]] bool userDefinedPropertyIds(upgrade_run& run);
[[nodiscard]] bool removeCarriageReturns(upgrade_run& run);
[[nodiscard]] bool removeParentOptionalityFromTemplates(upgrade_run& run);
[[nodiscard]] bool parseTriggerReferencingNames(upgrade_run& run);
[[nodiscard]] bool addDefaultExplorerListTemplate(upgrade_run& run);
[[nodiscard]] bool relationTypesFromIdentifying(upgrade_run& run);
[[nodiscard]] bool relationParentKeysFollowMigrateOption(upgrade_run& run);
[[nodiscard]] bool addDefaultViewTemplate(upgrade_run& run);
[[nodiscard]] bool addDefaultSynonymTemplate(upgrade_run& run);

}  // namespace nbx::upgrades
