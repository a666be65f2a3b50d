#pragma once
// Steps of the upgrade sequence that bring diagrams and model subsets of
// older files to their current form: the default note graphics, the
// subsets' attached objects and auto-attach flags, the diagrams' Z order
// and the column display filter of perspectives.

namespace nbx::upgrades {

class upgrade_run;

[[nodiscard]] bool addDefaultNoteGraphics(upgrade_run& run);
[[nodiscard]] bool attachSubsetObjects(upgrade_run& run);
[[nodiscard]] bool cleanDiagramZOrder(upgrade_run& run);
[[nodiscard]] bool columnDisplayFilters(upgrade_run& run);

}  // namespace nbx::upgrades
