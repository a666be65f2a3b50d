#pragma once
// The built-in functions of VBScript 5.8, resolved by name for the evaluator.
//
//   const BuiltinDescriptor* builtin = findBuiltin("InStr");   // any case
//   if (builtin == nullptr) ... not a built-in name
//   if (!builtin->acceptsArgumentCount(arguments.size())) raise 450
//   Variant result = builtin->function(arguments, context);
//
// callBuiltin() does the count check and the call in one step.
//
// Arguments arrive as the evaluator evaluated them: ByRef arguments as
// by-reference Variants (every function reads through them and none writes
// to them), an argument left out in the middle of a list (`MsgBox "a", , "t"`)
// as Variant::missing(), which counts as omitted for an optional parameter
// and raises 449 "Argument not optional" for a required one. Objects stand
// for their default member's value wherever a function needs a value.
//
// Failures are thrown as qm::automation::ScriptError with VBScript's numbers
// and texts: 5 for an argument outside its range, 13 for a value of the
// wrong kind, 94 for Null where a value is needed, 6 for a result that does
// not fit its subtype, 9 for a missing array dimension. Null propagates
// where VBScript documents it (Len(Null), Mid(Null, 1), Year(Null)... give
// Null).
//
// Fixed choices where VBScript depends on the machine (each family's source
// file has the details):
// - Locale: one invariant US English form, never the machine's locale:
//   "." decimal point, "," groups, "$" currency, M/D/YYYY dates, English
//   day and month names, Windows-1252 as the ANSI code page of Asc and Chr.
//   GetLocale answers 1033; SetLocale accepts only that locale.
// - Characters are code points (text.h). The B functions (LenB, MidB...)
//   count UTF-16 bytes, two per character, rounded to whole characters.
// - Rnd is VBScript's own 24-bit generator with its documented sequence;
//   the state lives in the RuntimeContext, so each engine has its own.
//
// Not here, because they need the evaluator: Eval, Execute, ExecuteGlobal,
// GetRef and the statements (Erase, ReDim...). Randomize, a statement in
// the language, is in the table so the evaluator can call it like a Sub.
// LoadPicture is left out: no built-in function reaches the file system.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "qm/automation/variant.h"

namespace qm::vbscript::runtime {

struct RuntimeContext;

using BuiltinArguments = std::span<const automation::Variant>;
using BuiltinFunction = automation::Variant (*)(BuiltinArguments arguments, RuntimeContext& context);

struct BuiltinDescriptor {
    static constexpr std::int32_t kUnbounded = -1;

    std::string_view name;  // documented spelling, e.g. "InStrRev"
    std::int32_t minimumArguments = 0;
    std::int32_t maximumArguments = 0;  // kUnbounded: any number (Array)
    BuiltinFunction function = nullptr;

    constexpr bool acceptsArgumentCount(std::size_t count) const noexcept {
        return static_cast<std::int64_t>(count) >= minimumArguments &&
               (maximumArguments == kUnbounded || static_cast<std::int64_t>(count) <= maximumArguments);
    }
};

// The built-in function of that name, ignoring case; null when there is none.
// One hash lookup, no allocation.
const BuiltinDescriptor* findBuiltin(std::string_view name);

// Checks the argument count (450 "Wrong number of arguments or invalid
// property assignment" when it does not fit) and calls the function.
automation::Variant callBuiltin(const BuiltinDescriptor& builtin, BuiltinArguments arguments, RuntimeContext& context);

}  // namespace qm::vbscript::runtime
