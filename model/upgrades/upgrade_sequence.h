#pragma once
// The ordered, version-gated steps that bring a model read from an older
// file up to the current meta model. Each step belongs to the version that
// changed the meta model and runs only for files written before it; the
// order matters (later steps work on what earlier ones made). The sequence
// runs inside the post-load transaction: a step whose failure counts stops
// it, and the caller rolls everything back.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class model;
}

namespace nbx::upgrades {

class upgrade_run;

// The steps that run for the run's file version and kind, by name, in
// order of running.
std::vector<std::string> upgradeStepsFor(const upgrade_run& run);

// Why the last run of the sequence stopped (which step, which object, what
// was refused), empty when it did not; taking it empties it.
std::string takeUpgradeFailure();
// What the last successful run could not upgrade, one text per step;
// taking them empties the list.
std::vector<std::string> takeUpgradeNotes();

}  // namespace nbx::upgrades
