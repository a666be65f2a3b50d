#pragma once
// Steps of the upgrade sequence for the models of the first versions: the
// clean-up of models written before any version was recorded, and the
// graphics themes, physical column orders and option sets of 1.x files.

namespace nbx::upgrades {

class upgrade_run;

// Files of version 0.0: stray "<default>" templates go, datatype users
// follow their datatypes' rules again, NOT NULL columns get their
// constraint, Oracle object types lose their schema, the built-in
// select-from graphics template is named, Oracle 9i and later get the
// XMLTYPE Type, old script categories go.
[[nodiscard]] bool cleanUpVeryOldModel(upgrade_run& run);

// Files up to 1.x: the default and "Printer Friendly" graphics themes (the
// default one taking the graphics templates the root names), the
// database's defaults, physical column orders following the logical ones
// where asked, and option-set values the meta model no longer has.
[[nodiscard]] bool addGraphicsThemes(upgrade_run& run);

}  // namespace nbx::upgrades
