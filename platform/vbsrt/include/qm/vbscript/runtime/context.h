#pragma once
// What the built-in functions need from the engine that runs the script: the
// clock, the dialogs of MsgBox and InputBox, and the state of Rnd. The
// evaluator owns one RuntimeContext per script engine and fills in the hooks
// it has; every hook left empty has a headless default, so scripts run
// unattended (batch DDL generation, tests) without anything to click.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "qm/automation/class_registry.h"
#include "qm/automation/variant.h"
#include "qm/vbscript/runtime/random.h"

namespace qm::vbscript::runtime {

// MsgBox(prompt, buttons, title): buttons is the sum of the vbOKOnly ...
// vbSystemModal constants. The help file and context arguments are checked
// and otherwise ignored: there is no help viewer.
struct MessageBoxRequest {
    std::string prompt;
    std::int32_t buttons = 0;
    std::optional<std::string> title;  // nullopt: the script gave none
};

// InputBox(prompt, title, default): position and help arguments are checked
// and otherwise ignored.
struct InputBoxRequest {
    std::string prompt;
    std::optional<std::string> title;
    std::string defaultResponse;
};

struct RuntimeContext {
    // The local date and time now (an OLE date with its fraction of a second).
    // Now, Date, Time, Timer and Randomize read it. Empty: the system clock in
    // the machine's time zone. Tests set a fixed time here.
    std::function<automation::Date()> clock;

    // Shows a message box and answers the button pressed (vbOK ... vbNo).
    // Empty: answers vbOK (1) without showing anything.
    std::function<std::int32_t(const MessageBoxRequest&)> messageBox;

    // Asks for a line of text; nullopt when the user cancelled (the script then
    // gets ""). Empty: answers the default response without asking.
    std::function<std::optional<std::string>(const InputBoxRequest&)> inputBox;

    RandomNumberGenerator random;

    // Whom the scripts of this engine are trusted as: CreateObject of an
    // untrusted script creates only the classes open to every script
    // (class_registry.h). An engine that runs a document's own scripts says
    // so; the default is the outside program's full surface.
    automation::ScriptTrust scriptTrust = automation::ScriptTrust::trusted;

    // The clock's reading, or the system's when no clock is set.
    automation::Date now() const;
};

// The system clock as a local OLE date, with milliseconds.
automation::Date systemLocalNow();

}  // namespace qm::vbscript::runtime
