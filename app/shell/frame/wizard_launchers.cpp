#include "frame/wizard_launchers.h"

#include <utility>

namespace qm::shell {
namespace {

// One store per command: two commands take launchers of one type.
enum class Slot { compareWithModel, deriveModel, compareWithDatabase, changeScript, reverseEngineer, databaseConnection };

template <Slot slot, typename Launcher>
Launcher& stored() {
    static Launcher launcher;
    return launcher;
}

GenerateDatabaseLauncher& storedGenerateLauncher() {
    static GenerateDatabaseLauncher launcher;
    return launcher;
}

}  // namespace

void registerCompareWithModelLauncher(CompareWithModelLauncher launcher) {
    stored<Slot::compareWithModel, CompareWithModelLauncher>() = std::move(launcher);
}
const CompareWithModelLauncher& compareWithModelLauncher() {
    return stored<Slot::compareWithModel, CompareWithModelLauncher>();
}

void registerDeriveModelLauncher(DeriveModelLauncher launcher) {
    stored<Slot::deriveModel, DeriveModelLauncher>() = std::move(launcher);
}
const DeriveModelLauncher& deriveModelLauncher() { return stored<Slot::deriveModel, DeriveModelLauncher>(); }

void registerCompareWithDatabaseLauncher(CompareWithDatabaseLauncher launcher) {
    stored<Slot::compareWithDatabase, CompareWithDatabaseLauncher>() = std::move(launcher);
}
const CompareWithDatabaseLauncher& compareWithDatabaseLauncher() {
    return stored<Slot::compareWithDatabase, CompareWithDatabaseLauncher>();
}

void registerGenerateDatabaseLauncher(GenerateDatabaseLauncher launcher) {
    storedGenerateLauncher() = std::move(launcher);
}

const GenerateDatabaseLauncher& generateDatabaseLauncher() { return storedGenerateLauncher(); }

void registerChangeScriptLauncher(ChangeScriptLauncher launcher) {
    stored<Slot::changeScript, ChangeScriptLauncher>() = std::move(launcher);
}
const ChangeScriptLauncher& changeScriptLauncher() { return stored<Slot::changeScript, ChangeScriptLauncher>(); }

void registerReverseEngineerLauncher(ReverseEngineerLauncher launcher) {
    stored<Slot::reverseEngineer, ReverseEngineerLauncher>() = std::move(launcher);
}
const ReverseEngineerLauncher& reverseEngineerLauncher() {
    return stored<Slot::reverseEngineer, ReverseEngineerLauncher>();
}

void registerDatabaseConnectionLauncher(DatabaseConnectionLauncher launcher) {
    stored<Slot::databaseConnection, DatabaseConnectionLauncher>() = std::move(launcher);
}
const DatabaseConnectionLauncher& databaseConnectionLauncher() {
    return stored<Slot::databaseConnection, DatabaseConnectionLauncher>();
}

}  // namespace qm::shell
