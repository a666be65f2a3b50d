#pragma once
// Run-time errors shared by the interpreter, the automation layer and the
// hosts that expose objects to scripts.
//
// Every run-time failure a script can observe through Err travels as a
// ScriptError: the VBScript error number, its description and the source that
// raised it. The table of standard numbers and texts lives here so that the
// interpreter, Scripting.Dictionary and the object model all report the same
// words for the same number. Syntax errors (1001 and up) belong to the parser.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "qm/automation/hresult.h"

namespace qm::automation {

// Standard VBScript run-time error numbers.
enum class RuntimeError : std::int32_t {
    InvalidProcedureCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    ArrayFixedOrLocked = 10,
    DivisionByZero = 11,
    TypeMismatch = 13,
    OutOfStringSpace = 14,
    CannotPerformOperation = 17,
    OutOfStackSpace = 28,
    SubOrFunctionNotDefined = 35,
    InternalError = 51,
    ObjectVariableNotSet = 91,
    ForLoopNotInitialized = 92,
    InvalidUseOfNull = 94,
    ObjectRequired = 424,
    CannotCreateObject = 429,
    ClassDoesNotSupportAutomation = 430,
    ObjectDoesNotSupportMember = 438,
    AutomationError = 440,
    ObjectDoesNotSupportAction = 445,
    NamedArgumentsNotSupported = 446,
    CurrentLocaleNotSupported = 447,
    NamedArgumentNotFound = 448,
    ArgumentNotOptional = 449,
    WrongArgumentCount = 450,
    ObjectNotACollection = 451,
    KeyAlreadyExists = 457,
    UnsupportedAutomationType = 458,
    VariableUndefined = 500,
    IllegalAssignment = 501,
    ObjectNotSafeForScripting = 502,
    ObjectNotSafeForInitializing = 503,
    ObjectNotSafeForCreating = 504,
    InvalidOrUnqualifiedReference = 505,
    ClassNotDefined = 506,
    ExceptionOccurred = 507,
    RegExpObjectExpected = 5016,
    RegExpSyntaxError = 5017,
    RegExpUnexpectedQuantifier = 5018,
    RegExpExpectedBracket = 5019,
    RegExpExpectedParenthesis = 5020,
    RegExpInvalidRange = 5021,
    ElementNotFound = 32811,
};

// Source text of errors raised by the language run time itself.
inline constexpr std::string_view kRuntimeErrorSource = "VBScript runtime error";

// The standard description of an error number; "Unknown runtime error" for a
// number the table does not hold.
std::string_view errorDescription(std::int32_t number) noexcept;
inline std::string_view errorDescription(RuntimeError error) noexcept {
    return errorDescription(static_cast<std::int32_t>(error));
}

// Error numbers up to 65535 travel as automation failures in the control
// facility (0x800A0000 | number); a number that already is a failure code
// (negative) is returned unchanged. Zero is S_OK.
HResult hresultFromErrorNumber(std::int32_t number) noexcept;

// The error number Err.Number shows for a failure code: the low 16 bits of a
// control-facility code, otherwise the code itself.
std::int32_t errorNumberFromHResult(HResult result) noexcept;

class ScriptError : public std::runtime_error {
public:
    // A standard error with its table description and the run-time source.
    explicit ScriptError(RuntimeError error);
    // Any error number; an empty description takes the table's text.
    ScriptError(std::int32_t number, std::string description, std::string source = std::string(kRuntimeErrorSource));

    std::int32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const std::string& source() const noexcept { return source_; }
    HResult hresult() const noexcept { return hresultFromErrorNumber(number_); }

private:
    std::int32_t number_;
    std::string description_;
    std::string source_;
};

// Throws the standard error; for the many call sites that raise one.
[[noreturn]] void raise(RuntimeError error);

}  // namespace qm::automation
