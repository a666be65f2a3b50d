#include "frame/wizard_launchers.h"

#include <utility>

namespace qm::shell {
namespace {

CompareWithModelLauncher& storedCompareLauncher() {
    static CompareWithModelLauncher launcher;
    return launcher;
}

GenerateDatabaseLauncher& storedGenerateLauncher() {
    static GenerateDatabaseLauncher launcher;
    return launcher;
}

}  // namespace

void registerCompareWithModelLauncher(CompareWithModelLauncher launcher) {
    storedCompareLauncher() = std::move(launcher);
}

const CompareWithModelLauncher& compareWithModelLauncher() { return storedCompareLauncher(); }

void registerGenerateDatabaseLauncher(GenerateDatabaseLauncher launcher) {
    storedGenerateLauncher() = std::move(launcher);
}

const GenerateDatabaseLauncher& generateDatabaseLauncher() { return storedGenerateLauncher(); }

}  // namespace qm::shell
