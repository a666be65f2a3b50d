#pragma once
// Where the frame's wizard commands get their sheets: the program's wizard
// library registers a launcher at start-up; without one the command stays
// disabled, since it would have nothing to open.

#include <functional>

namespace opf {
class model;
}

namespace qm::shell {

class CMainFrame;

// Runs the "&Compare with Model..." sheet on the model (the current one when
// the command is given) in the frame's window.
using CompareWithModelLauncher = std::function<void(CMainFrame& frame, opf::model* model)>;
// An empty launcher takes the command away again.
void registerCompareWithModelLauncher(CompareWithModelLauncher launcher);
const CompareWithModelLauncher& compareWithModelLauncher();

// Runs the "&Derive New Model..." sheet on the model (the current one).
using DeriveModelLauncher = std::function<void(CMainFrame& frame, opf::model* model)>;
void registerDeriveModelLauncher(DeriveModelLauncher launcher);
const DeriveModelLauncher& deriveModelLauncher();

// Runs the "&Compare with Database..." sheet on the model (the current one).
using CompareWithDatabaseLauncher = std::function<void(CMainFrame& frame, opf::model* model)>;
void registerCompareWithDatabaseLauncher(CompareWithDatabaseLauncher launcher);
const CompareWithDatabaseLauncher& compareWithDatabaseLauncher();

// Runs the "&Generate Database..." sheet on the model: the DDL of the model
// made through its database's front end, previewed, saved or run.
using GenerateDatabaseLauncher = std::function<void(CMainFrame& frame, opf::model* model)>;
void registerGenerateDatabaseLauncher(GenerateDatabaseLauncher launcher);
const GenerateDatabaseLauncher& generateDatabaseLauncher();

// Runs the "Generate Change &Script..." sheet on the model: the alter script
// of a span of its change history, previewed and saved.
using ChangeScriptLauncher = std::function<void(CMainFrame& frame, opf::model* model)>;
void registerChangeScriptLauncher(ChangeScriptLauncher launcher);
const ChangeScriptLauncher& changeScriptLauncher();

// Runs the "&Reverse Engineer..." sheet: a live database read into a new
// model, opened in the window. `current` is the current model or null.
using ReverseEngineerLauncher = std::function<void(CMainFrame& frame, opf::model* current)>;
void registerReverseEngineerLauncher(ReverseEngineerLauncher launcher);
const ReverseEngineerLauncher& reverseEngineerLauncher();

// Runs the "Database &Connection..." dialog on the model (the current one).
using DatabaseConnectionLauncher = std::function<void(CMainFrame& frame, opf::model* model)>;
void registerDatabaseConnectionLauncher(DatabaseConnectionLauncher launcher);
const DatabaseConnectionLauncher& databaseConnectionLauncher();

}  // namespace qm::shell
