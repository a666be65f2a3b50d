#pragma once
// Steps of the upgrade sequence that complete and convert the model's
// unique-name rules (the root's list of per-type naming options).

namespace nbx::upgrades {

class upgrade_run;

// Rules for key constraints, relations and check constraints (and REF
// relations on Oracle).
[[nodiscard]] bool addConstraintNameRules(upgrade_run& run);
// The rule for sequences and the default sequence template, where the
// database has sequences.
[[nodiscard]] bool addSequenceNameRule(upgrade_run& run);
// The records of the older list form moved into the current list.
[[nodiscard]] bool convertObsoleteNameRules(upgrade_run& run);

}  // namespace nbx::upgrades
