#pragma once
// What the automation client sets up before a script runs, so that a batch
// run never waits: every message box or question the libraries raise is
// printed to stderr and takes the answer the library documents as its
// default, and the database plug-ins are looked for in one folder.

#include <filesystem>
#include <ostream>

#include "qm/vbscript/runtime/context.h"

namespace tpx::client {

// The program's own file (through /proc/self/exe, else argv[0] made absolute).
std::filesystem::path runningExecutable(const char* argv0);

// The plug-in folder: QM_PLUGIN_DIR when it names one (made absolute),
// otherwise the lib folder beside the executable's bin folder, as in the
// build tree and in an installed tree alike.
std::filesystem::path pluginFolder(const std::filesystem::path& executable, const char* pluginDirVariable);

// The environment variable that sets the time limit of every template and
// script evaluation of a batch run (the host's "ScriptTimeLimit"), in whole
// seconds; without it each run has the default limit.
inline constexpr const char* kScriptTimeLimitVariable = "QM_SCRIPT_TIME_LIMIT";
// The same for the limit of a whole run of scripts (the host's
// "ScriptRunTimeLimit"), in whole seconds.
inline constexpr const char* kScriptRunTimeLimitVariable = "QM_SCRIPT_RUN_TIME_LIMIT";
// The same for the scripts' memory budget (the host's "ScriptMemoryLimit"),
// in whole MiB.
inline constexpr const char* kScriptMemoryLimitVariable = "QM_SCRIPT_MEMORY_LIMIT";

// Hands the libraries' messages and questions to `err` with their default
// answers, and the preferences they ask for to the environment, for the
// rest of the process.
void answerUnattended(std::ostream& err);

// The script's own MsgBox and InputBox: printed to `err`, answered with the
// default button and the default response.
void answerScriptDialogs(qm::vbscript::runtime::RuntimeContext& runtime, std::ostream& err);

// The button a message box of `buttons` (the sum of the vb constants) has as
// its default: vbOK for OK, vbYes for Yes and No, and so on.
std::int32_t defaultButtonOf(std::int32_t buttons);

}  // namespace tpx::client
