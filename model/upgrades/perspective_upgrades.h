#pragma once
// Steps of the upgrade sequence that turn the display flags older files
// kept on each diagram (what a table symbol shows of its columns and
// categories) into the perspective the diagram shows.

namespace opf {
class object;
}

namespace nbx::upgrades {

class upgrade_run;

// Every diagram's old display options become a perspective; the model's
// notation moves to the root.
[[nodiscard]] bool displayOptionsIntoPerspectives(upgrade_run& run);
// The internal diagrams of files that had perspectives but not for those.
[[nodiscard]] bool internalDiagramPerspectives(upgrade_run& run);

// One diagram's old display settings converted into its perspective that
// inherits from `perspective_template` (or its standard one), made the
// diagram's displayed contents. False, with the reason in the run, when the
// diagram lacks that perspective or a change was refused.
[[nodiscard]] bool convertDiagramDisplayOptions(upgrade_run& run, opf::object* diagram,
                                                opf::object* perspective_template);

}  // namespace nbx::upgrades
