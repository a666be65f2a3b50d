#pragma once
// Argument handling shared by the built-in functions: omitted arguments,
// values behind references and default members, and the conversions and
// range checks VBScript applies to arguments, with its error numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qm/automation/conversions.h"
#include "qm/automation/script_error.h"
#include "qm/automation/text.h"
#include "qm/automation/variant.h"
#include <vector>

#include "qm/vbscript/runtime/builtins.h"

namespace qm::vbscript::runtime::detail {

using automation::CompareMode;
using automation::RuntimeError;
using automation::Variant;

// Before a function builds a string of `bytes`: past the longest string
// (script_memory.h) it raises 14 "Out of string space", past the scripts'
// memory budget 7 "Out of memory", instead of trying to allocate.
void ensureStringFits(std::size_t bytes);
// Before a function's list of values grows from `size` elements: room in the
// scripts' memory budget for the list it grows to (7 "Out of memory"
// otherwise).
void ensureListCanGrow(const std::vector<Variant>& list);

[[noreturn]] inline void invalidArgument() { automation::raise(RuntimeError::InvalidProcedureCall); }

// True when the argument at `index` was passed (an omitted argument in the
// middle of a list arrives as the Missing value and counts as not passed).
// Every function asks it of its arguments, so it is inline: only a value of
// the Error subtype can be the Missing one.
inline bool isPassed(BuiltinArguments arguments, std::size_t index) noexcept {
    if (index >= arguments.size()) return false;
    const Variant& argument = arguments[index];
    return argument.type() != automation::VarType::Error || !argument.isMissing();
}
[[noreturn]] void argumentNotOptional();
// A required argument: 449 "Argument not optional" when it was left out.
inline const Variant& required(BuiltinArguments arguments, std::size_t index) {
    if (!isPassed(arguments, index)) argumentNotOptional();
    return arguments[index];
}

// The value an argument stands for: read through a reference, an object
// replaced by its default member's value (91 for Nothing, 438 without one).
class ArgumentValue {
public:
    explicit ArgumentValue(const Variant& argument) : value_(&automation::operandValue(argument, scratch_)) {}
    ArgumentValue(const ArgumentValue&) = delete;
    ArgumentValue& operator=(const ArgumentValue&) = delete;

    const Variant& operator*() const noexcept { return *value_; }
    const Variant* operator->() const noexcept { return value_; }

private:
    Variant scratch_;  // declared first: value_ may point into it
    const Variant* value_;
};

// The text of a resolved value as CStr gives it (94 for Null); a String value
// is viewed in place, anything else is converted into `storage`.
std::string_view textOf(const Variant& value, std::string& storage);

// A Long argument as VBScript converts it (rounded half to even, 6 outside
// the range of Long, 13 for text that is no number, 94 for Null).
std::int32_t longOf(const Variant& argument);
// An optional Long argument with its default.
std::int32_t optionalLong(BuiltinArguments arguments, std::size_t index, std::int32_t fallback);
bool optionalBoolean(BuiltinArguments arguments, std::size_t index, bool fallback);

// The compare argument of InStr, Replace, Split...: vbBinaryCompare (0, the
// default) or vbTextCompare (1); anything else raises 5.
CompareMode compareModeOf(BuiltinArguments arguments, std::size_t index);

// The firstdayofweek argument: 1 (vbSunday) ... 7 (vbSaturday); omitted and
// 0 (vbUseSystemDayOfWeek) mean Sunday, our fixed locale's first day.
std::int32_t firstDayOfWeekOf(BuiltinArguments arguments, std::size_t index);

// The firstweekofyear argument: 1 (vbFirstJan1), 2 (vbFirstFourDays) or 3
// (vbFirstFullWeek); omitted and 0 (vbUseSystem) mean vbFirstJan1.
enum class FirstWeekOfYear { Jan1 = 1, FirstFourDays = 2, FirstFullWeek = 3 };
FirstWeekOfYear firstWeekOfYearOf(BuiltinArguments arguments, std::size_t index);

}  // namespace qm::vbscript::runtime::detail
