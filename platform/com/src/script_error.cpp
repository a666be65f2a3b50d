#include "qm/automation/script_error.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qm::automation {
namespace {

struct ErrorText {
    std::int32_t number;
    std::string_view text;
};

// Sorted by number for binary search.
constexpr std::array kErrorTexts{
    ErrorText{5, "Invalid procedure call or argument"},
    ErrorText{6, "Overflow"},
    ErrorText{7, "Out of memory"},
    ErrorText{9, "Subscript out of range"},
    ErrorText{10, "This array is fixed or temporarily locked"},
    ErrorText{11, "Division by zero"},
    ErrorText{13, "Type mismatch"},
    ErrorText{14, "Out of string space"},
    ErrorText{17, "Can't perform requested operation"},
    ErrorText{28, "Out of stack space"},
    ErrorText{35, "Sub or Function not defined"},
    ErrorText{48, "Error in loading DLL"},
    ErrorText{51, "Internal error"},
    ErrorText{91, "Object variable not set"},
    ErrorText{92, "For loop not initialized"},
    ErrorText{94, "Invalid use of Null"},
    ErrorText{424, "Object required"},
    ErrorText{429, "ActiveX component can't create object"},
    ErrorText{430, "Class doesn't support Automation"},
    ErrorText{432, "File name or class name not found during Automation operation"},
    ErrorText{438, "Object doesn't support this property or method"},
    ErrorText{440, "Automation error"},
    ErrorText{445, "Object doesn't support this action"},
    ErrorText{446, "Object doesn't support named arguments"},
    ErrorText{447, "Object doesn't support current locale setting"},
    ErrorText{448, "Named argument not found"},
    ErrorText{449, "Argument not optional"},
    ErrorText{450, "Wrong number of arguments or invalid property assignment"},
    ErrorText{451, "Object not a collection"},
    ErrorText{453, "Specified DLL function not found"},
    ErrorText{457, "This key is already associated with an element of this collection"},
    ErrorText{458, "Variable uses an Automation type not supported in VBScript"},
    ErrorText{500, "Variable is undefined"},
    ErrorText{501, "Illegal assignment"},
    ErrorText{502, "Object not safe for scripting"},
    ErrorText{503, "Object not safe for initializing"},
    ErrorText{504, "Object not safe for creating"},
    ErrorText{505, "Invalid or unqualified reference"},
    ErrorText{506, "Class not defined"},
    ErrorText{507, "An exception occurred"},
    ErrorText{5016, "Regular Expression object expected"},
    ErrorText{5017, "Syntax error in regular expression"},
    ErrorText{5018, "Unexpected quantifier"},
    ErrorText{5019, "Expected ']' in regular expression"},
    ErrorText{5020, "Expected ')' in regular expression"},
    ErrorText{5021, "Invalid range in character set"},
    ErrorText{32811, "Element not found"},
};

constexpr bool isSortedByNumber() {
    for (std::size_t i = 1; i < kErrorTexts.size(); ++i) {
        if (kErrorTexts[i - 1].number >= kErrorTexts[i].number) return false;
    }
    return true;
}
static_assert(isSortedByNumber(), "the error table must stay sorted for binary search");

constexpr std::uint32_t kControlFacilityBase = 0x800A0000u;

}  // namespace

std::string_view errorDescription(std::int32_t number) noexcept {
    const auto* found =
        std::lower_bound(kErrorTexts.begin(), kErrorTexts.end(), number,
                         [](const ErrorText& entry, std::int32_t wanted) { return entry.number < wanted; });
    if (found != kErrorTexts.end() && found->number == number) return found->text;
    return "Unknown runtime error";
}

HResult hresultFromErrorNumber(std::int32_t number) noexcept {
    if (number > 0 && number <= 0xFFFF) {
        return static_cast<HResult>(kControlFacilityBase | static_cast<std::uint32_t>(number));
    }
    if (number == 0) return S_OK;
    return number;
}

std::int32_t errorNumberFromHResult(HResult result) noexcept {
    const auto bits = static_cast<std::uint32_t>(result);
    if ((bits & 0xFFFF0000u) == kControlFacilityBase) return static_cast<std::int32_t>(bits & 0xFFFFu);
    return result;
}

ScriptError::ScriptError(RuntimeError error) : ScriptError(static_cast<std::int32_t>(error), std::string()) {}

ScriptError::ScriptError(std::int32_t number, std::string description, std::string source)
    : std::runtime_error(description.empty() ? std::string(errorDescription(number)) : description),
      number_(number),
      description_(description.empty() ? std::string(errorDescription(number)) : std::move(description)),
      source_(std::move(source)) {}

void raise(RuntimeError error) { throw ScriptError(error); }

}  // namespace qm::automation
