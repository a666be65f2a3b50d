// The intrinsic constants: names in any case, values and subtypes.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

Variant constant(std::string_view name) {
    const Variant* value = findConstant(name);
    if (value == nullptr) throw std::invalid_argument("no constant " + std::string(name));
    return *value;
}

TEST(Constants, StringConstants) {
    EXPECT_EQ(constant("vbCr"), str("\r"));
    EXPECT_EQ(constant("vbLf"), str("\n"));
    EXPECT_EQ(constant("vbCrLf"), str("\r\n"));
    EXPECT_EQ(constant("vbNewLine"), str("\r\n"));
    EXPECT_EQ(constant("vbTab"), str("\t"));
    EXPECT_EQ(constant("vbNullChar"), str(std::string(1, '\0')));
    EXPECT_EQ(constant("vbNullString"), str(""));
    EXPECT_EQ(constant("vbFormFeed"), str("\f"));
    EXPECT_EQ(constant("vbVerticalTab"), str("\v"));
}

TEST(Constants, NumericConstantsAreLongs) {
    const std::vector<std::pair<const char*, std::int32_t>> expected = {
        {"vbBinaryCompare", 0},
        {"vbTextCompare", 1},
        {"vbDatabaseCompare", 2},
        {"vbUseDefault", -2},
        {"vbTrue", -1},
        {"vbFalse", 0},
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
        {"vbGeneralDate", 0},
        {"vbLongDate", 1},
        {"vbShortDate", 2},
        {"vbLongTime", 3},
        {"vbShortTime", 4},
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
        {"vbOK", 1},
        {"vbCancel", 2},
        {"vbAbort", 3},
        {"vbRetry", 4},
        {"vbIgnore", 5},
        {"vbYes", 6},
        {"vbNo", 7},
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
        {"vbBlack", 0},
        {"vbRed", 0xFF},
        {"vbGreen", 0xFF00},
        {"vbYellow", 0xFFFF},
        {"vbBlue", 0xFF0000},
        {"vbMagenta", 0xFF00FF},
        {"vbCyan", 0xFFFF00},
        {"vbWhite", 0xFFFFFF},
        {"vbObjectError", -2147221504},
    };
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(constant(name), i32(value));
    }
}

TEST(Constants, NamesIgnoreCase) {
    EXPECT_EQ(constant("VBCRLF"), str("\r\n"));
    EXPECT_EQ(constant("vbtextcompare"), i32(1));
    EXPECT_EQ(constant("VbObjectError"), i32(-2147221504));
}

TEST(Constants, OnlyVbScriptsOwnConstantsExist) {
    for (const char* name :
         {"vbBack", "vbUseSystem", "vbMsgBoxHelpButton", "vbKeyA", "vbUpperCase", "vbCrLf2", "", "Len"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(findConstant(name), nullptr);
    }
}

TEST(Constants, ColoursAgreeWithRgb) {
    resetSharedContext();
    EXPECT_EQ(constant("vbYellow"), call("RGB", {i16(255), i16(255), i16(0)}));
    EXPECT_EQ(constant("vbMagenta"), call("RGB", {i16(255), i16(0), i16(255)}));
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
