#include "qm/vbscript/runtime/constants.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "qm/automation/text.h"

namespace qm::vbscript::runtime {
namespace {

namespace av = qm::automation;
using av::Variant;

using ConstantTable =
    std::unordered_map<std::string, Variant, av::AsciiCaseInsensitiveHash, av::AsciiCaseInsensitiveEqual>;

struct NumericConstant {
    const char* name;
    std::int32_t value;
};

// VBScript's documented constants, grouped as its documentation groups them.
constexpr NumericConstant kNumericConstants[] = {
    // Colours (RGB values).
    {"vbBlack", 0x000000},
    {"vbRed", 0x0000FF},
    {"vbGreen", 0x00FF00},
    {"vbYellow", 0x00FFFF},
    {"vbBlue", 0xFF0000},
    {"vbMagenta", 0xFF00FF},
    {"vbCyan", 0xFFFF00},
    {"vbWhite", 0xFFFFFF},
    // Comparison.
    {"vbBinaryCompare", 0},
    {"vbTextCompare", 1},
    {"vbDatabaseCompare", 2},
    // Days of the week and first week of the year.
    {"vbUseSystemDayOfWeek", 0},
    {"vbSunday", 1},
    {"vbMonday", 2},
    {"vbTuesday", 3},
    {"vbWednesday", 4},
    {"vbThursday", 5},
    {"vbFriday", 6},
    {"vbSaturday", 7},
    {"vbFirstJan1", 1},
    {"vbFirstFourDays", 2},
    {"vbFirstFullWeek", 3},
    // Date formats.
    {"vbGeneralDate", 0},
    {"vbLongDate", 1},
    {"vbShortDate", 2},
    {"vbLongTime", 3},
    {"vbShortTime", 4},
    // MsgBox buttons, icons, default button and modality.
    {"vbOKOnly", 0},
    {"vbOKCancel", 1},
    {"vbAbortRetryIgnore", 2},
    {"vbYesNoCancel", 3},
    {"vbYesNo", 4},
    {"vbRetryCancel", 5},
    {"vbCritical", 16},
    {"vbQuestion", 32},
    {"vbExclamation", 48},
    {"vbInformation", 64},
    {"vbDefaultButton1", 0},
    {"vbDefaultButton2", 256},
    {"vbDefaultButton3", 512},
    {"vbDefaultButton4", 768},
    {"vbApplicationModal", 0},
    {"vbSystemModal", 4096},
    // MsgBox answers.
    {"vbOK", 1},
    {"vbCancel", 2},
    {"vbAbort", 3},
    {"vbRetry", 4},
    {"vbIgnore", 5},
    {"vbYes", 6},
    {"vbNo", 7},
    // Tristate.
    {"vbUseDefault", -2},
    {"vbTrue", -1},
    {"vbFalse", 0},
    // VarType.
    {"vbEmpty", 0},
    {"vbNull", 1},
    {"vbInteger", 2},
    {"vbLong", 3},
    {"vbSingle", 4},
    {"vbDouble", 5},
    {"vbCurrency", 6},
    {"vbDate", 7},
    {"vbString", 8},
    {"vbObject", 9},
    {"vbError", 10},
    {"vbBoolean", 11},
    {"vbVariant", 12},
    {"vbDataObject", 13},
    {"vbDecimal", 14},
    {"vbByte", 17},
    {"vbArray", 8192},
    // Base of the error numbers of objects and classes.
    {"vbObjectError", -2147221504},
};

struct TextConstant {
    const char* name;
    const char* value;
};

constexpr TextConstant kTextConstants[] = {
    {"vbCr", "\r"},  {"vbLf", "\n"},       {"vbCrLf", "\r\n"},      {"vbNewLine", "\r\n"},
    {"vbTab", "\t"}, {"vbFormFeed", "\f"}, {"vbVerticalTab", "\v"}, {"vbNullString", ""},
};

ConstantTable buildConstantTable() {
    ConstantTable table;
    for (const NumericConstant& constant : kNumericConstants) {
        table.emplace(av::toLowerCase(constant.name), Variant::ofLong(constant.value));
    }
    for (const TextConstant& constant : kTextConstants) {
        table.emplace(av::toLowerCase(constant.name), Variant::ofString(constant.value));
    }
    // A literal "\0" would end the C string above.
    table.emplace("vbnullchar", Variant::ofString(std::string(1, '\0')));
    return table;
}

}  // namespace

const Variant* findConstant(std::string_view name) {
    static const ConstantTable table = buildConstantTable();
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace qm::vbscript::runtime
