#pragma once
// The WScript object of the command-line runner: Echo, Arguments, ScriptName,
// ScriptFullName, Quit and StdOut / StdErr with Write and WriteLine.
//
// Quit throws QuitRequest, which is no ScriptError: it unwinds through the
// script and the engine to the runner, which exits with its code.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "qm/automation/dispatch_object.h"

namespace qm::vbscript::tools {

struct QuitRequest {
    std::int32_t exitCode = 0;
};

// The text Echo and Write print for a value: Empty as nothing, Null as
// "Null", objects by their default value, everything else as CStr does.
std::string echoText(const automation::Variant& value);

automation::DispatchPtr makeWScriptObject(std::string scriptPath, std::vector<std::string> arguments, std::ostream& out,
                                          std::ostream& err);

}  // namespace qm::vbscript::tools
