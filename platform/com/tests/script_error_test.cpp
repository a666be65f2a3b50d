// The shared table of run-time errors and the result-code mapping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/automation/invoke.h"
#include "qm/automation/script_error.h"

namespace qm::automation {
namespace {

TEST(ScriptError, StandardTexts) {
    struct Case {
        std::int32_t number;
        const char* text;
    };
    const std::vector<Case> cases = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {91, "Object variable not set"},
        {94, "Invalid use of Null"},
        {424, "Object required"},
        {429, "ActiveX component can't create object"},
        {438, "Object doesn't support this property or method"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {457, "This key is already associated with an element of this collection"},
        {500, "Variable is undefined"},
        {32811, "Element not found"},
        {12345, "Unknown runtime error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(errorDescription(c.number), c.text);
    }
}

TEST(ScriptError, CarriesNumberDescriptionSourceAndCode) {
    const ScriptError standard(RuntimeError::DivisionByZero);
    EXPECT_EQ(standard.number(), 11);
    EXPECT_EQ(standard.description(), "Division by zero");
    EXPECT_EQ(standard.source(), kRuntimeErrorSource);
    EXPECT_EQ(standard.hresult(), static_cast<HResult>(0x800A000Bu));
    EXPECT_STREQ(standard.what(), "Division by zero");

    const ScriptError custom(1234, "", "Host");
    EXPECT_EQ(custom.description(), "Unknown runtime error");
    EXPECT_EQ(custom.source(), "Host");
}

TEST(ScriptError, ResultCodesAndNumbersMapBothWays) {
    EXPECT_EQ(hresultFromErrorNumber(0), S_OK);
    EXPECT_EQ(hresultFromErrorNumber(13), static_cast<HResult>(0x800A000Du));
    EXPECT_EQ(hresultFromErrorNumber(E_FAIL), E_FAIL);
    EXPECT_EQ(errorNumberFromHResult(static_cast<HResult>(0x800A01ADu)), 429);
    EXPECT_EQ(errorNumberFromHResult(E_FAIL), E_FAIL);
    EXPECT_TRUE(succeeded(S_FALSE));
    EXPECT_TRUE(failed(DISP_E_EXCEPTION));
}

TEST(ScriptError, FailuresOfInvokeBecomeScriptErrors) {
    struct Case {
        HResult result;
        std::int32_t number;
    };
    const std::vector<Case> cases = {
        {DISP_E_MEMBERNOTFOUND, 438},
        {DISP_E_UNKNOWNNAME, 438},
        {DISP_E_BADPARAMCOUNT, 450},
        {DISP_E_TYPEMISMATCH, 13},
        {DISP_E_PARAMNOTFOUND, 449},
        {E_NOTIMPL, 445},
        {E_INVALIDARG, 5},
        {E_OUTOFMEMORY, 7},
        {CLASS_E_CLASSNOTAVAILABLE, 429},
        {E_FAIL, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(errorFromFailure(c.result, ErrorInfo{}).number(), c.number);
    }
    const ScriptError raised = errorFromFailure(DISP_E_EXCEPTION, ErrorInfo{457, "Src", "Text"});
    EXPECT_EQ(raised.number(), 457);
    EXPECT_EQ(raised.source(), "Src");
    EXPECT_EQ(raised.description(), "Text");
    EXPECT_EQ(errorFromFailure(DISP_E_EXCEPTION, ErrorInfo{}).number(), 440);
}

}  // namespace
}  // namespace qm::automation
