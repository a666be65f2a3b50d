// Statements: loops, Select Case, With, arrays, declarations.

#include <gtest/gtest.h>

#include <ostream>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

class StatementTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(StatementTest, PrintsExpectedOutput) { EXPECT_EQ(run(GetParam().script), GetParam().output); }

const ScriptCase kLoops[] = {
    {"ForStep", "For i = 10 To 1 Step -3 : Out.Echo i : Next", "10\n7\n4\n1\n"},
    {"ForBoundsEvaluatedOnce", "n = 3 : c = 0\nFor i = 1 To n : n = 10 : c = c + 1 : Next\nOut.Echo c, i", "3 4\n"},
    {"ForBodyChangesCounter", "For i = 1 To 10 : i = i + 4 : Out.Echo i : Next", "5\n10\n"},
    {"ForDoubleStep", "For x = 0 To 1 Step 0.25 : s = s & x & \" \" : Next : Out.Echo s", "0 0.25 0.5 0.75 1 \n"},
    {"ForNoIteration", "For i = 5 To 1 : Out.Echo i : Next : Out.Echo i", "5\n"},
    {"ExitFor", "For i = 1 To 10\n If i = 3 Then Exit For\nNext\nOut.Echo i", "3\n"},
    {"CounterTypeGrows", "For i = 32766 To 32768 : Out.Echo TypeName(i) : Next", "Integer\nInteger\nLong\n"},
    {"DoWhile", "i = 0\nDo While i < 3 : i = i + 1 : Loop\nOut.Echo i", "3\n"},
    {"DoUntilAfter", "i = 10\nDo : i = i + 1 : Loop Until True\nOut.Echo i", "11\n"},
    {"ExitDoInNestedFor",
     "Do\n For i = 1 To 5\n  If i = 2 Then Exit Do\n Next\n Out.Echo \"not here\"\nLoop\nOut.Echo i", "2\n"},
    {"WhileWend", "i = 1\nWhile i < 100 : i = i * 2 : Wend\nOut.Echo i", "128\n"},
    {"NullConditionIsFalse", "If Null Then Out.Echo 1 Else Out.Echo 2", "2\n"},
    {"ForEachArray", "For Each v In Array(1, \"b\", Null) : Out.Echo TypeName(v) : Next", "Integer\nString\nNull\n"},
    {"ForEachArraySnapshot", "a = Array(1, 2, 3)\nFor Each v In a : a(2) = 30 : Out.Echo v : Next\nOut.Echo a(2)",
     "1\n2\n3\n30\n"},
    {"ForEachTwoDimensions",
     "Dim m(1, 1)\nm(0,0)=1 : m(1,0)=2 : m(0,1)=3 : m(1,1)=4\nFor Each v In m : s = s & v : Next\nOut.Echo s",
     "1234\n"},
    {"ForEachDictionary",
     "Set d = CreateObject(\"Scripting.Dictionary\")\nd(\"x\") = 1 : d(\"y\") = 2\n"
     "For Each k In d : Out.Echo k, d(k) : Next",
     "x 1\ny 2\n"},
    {"ForEachEmptyArray", "Dim a()\nFor Each v In a : Out.Echo v : Next\nOut.Echo \"done\"", "done\n"},
};
INSTANTIATE_TEST_SUITE_P(Loops, StatementTest, ::testing::ValuesIn(kLoops),
                         [](const auto& info) { return std::string(info.param.name); });

const ScriptCase kSelectAndWith[] = {
    {"SelectValueList", "Select Case 3\n Case 1, 2 : Out.Echo \"a\"\n Case 3, 4 : Out.Echo \"b\"\nEnd Select", "b\n"},
    {"SelectRangeAndIs",
     "For Each n In Array(5, 50, 500)\nSelect Case n\n Case 1 To 9 : Out.Echo \"small\"\n Case Is < 100 : Out.Echo "
     "\"mid\"\n"
     " Case Else : Out.Echo \"big\"\nEnd Select\nNext",
     "small\nmid\nbig\n"},
    {"SelectFirstMatchOnly", "Select Case \"x\"\n Case \"x\" : Out.Echo 1\n Case \"x\" : Out.Echo 2\nEnd Select",
     "1\n"},
    {"SelectStringLiteralAgainstNumber", "n = 1\nSelect Case n\n Case \"1\" : Out.Echo \"one\"\nEnd Select", "one\n"},
    {"SelectNullMatchesElse", "Select Case Null\n Case Null : Out.Echo 1\n Case Else : Out.Echo 2\nEnd Select", "2\n"},
    {"SelectTextsByBytes",
     "s = \"b\"\nSelect Case s\n Case \"B\" : Out.Echo 1\n Case \"a\" To \"c\" : Out.Echo 2\nEnd Select", "2\n"},
    {"SelectTextIsLess",
     "s = \"10\"\nSelect Case s\n Case Is < \"9\" : Out.Echo \"less\"\n Case Else : Out.Echo \"else\"\nEnd Select",
     "less\n"},
    {"SelectIntegerAgainstLongs",
     "Select Case CInt(-3)\n Case CLng(-70000) To CLng(-4) : Out.Echo 1\n Case CLng(-3) : Out.Echo 2\nEnd Select",
     "2\n"},
    {"SelectTextVariableAgainstNumber",
     "s = \"1\" : n = 1\nSelect Case s\n Case n : Out.Echo 1\n Case Else : Out.Echo 2\nEnd Select", "2\n"},
    {"WithNested",
     "Set d = CreateObject(\"Scripting.Dictionary\")\nSet e = CreateObject(\"Scripting.Dictionary\")\n"
     "With d\n .Add \"k\", 1\n With e\n  .Add \"j\", 2\n End With\n Out.Echo .Count, .Item(\"k\"), e.Count\nEnd With",
     "1 1 1\n"},
};
// A text chooses among texts by their bytes; against anything else the
// comparison rules of `=` decide, a literal's included.
const ScriptCase kSelectByText[] = {
    {"TextAgainstTextVariable",
     "s = \"ab\" : t = \"ab\"\nSelect Case s\n Case \"a\", t : Out.Echo 1\n Case Else : Out.Echo 2\nEnd Select", "1\n"},
    {"TextAgainstConstant",
     "Const K = \"k\"\ns = \"K\"\nSelect Case s\n Case K : Out.Echo 1\n Case \"K\" : Out.Echo 2\nEnd Select", "2\n"},
    {"TextAgainstNumberLiteral",
     "s = \"1\"\nSelect Case s\n Case \"01\" : Out.Echo 1\n Case 1 : Out.Echo 2\nEnd Select", "2\n"},
    {"EmptyTextAgainstEmpty",
     "s = \"\"\nSelect Case s\n Case \" \" : Out.Echo 1\n Case e : Out.Echo 2\n Case \"\" : Out.Echo 3\nEnd Select",
     "2\n"},
    {"TextAgainstNull",
     "s = \"a\" : n = Null\nSelect Case s\n Case n : Out.Echo 1\n Case Else : Out.Echo 2\nEnd Select", "2\n"},
    {"TextFromCall", "Select Case LCase(\"AB\")\n Case \"AB\" : Out.Echo 1\n Case \"ab\" : Out.Echo 2\nEnd Select",
     "2\n"},
};
INSTANTIATE_TEST_SUITE_P(SelectByText, StatementTest, ::testing::ValuesIn(kSelectByText),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(SelectAndWith, StatementTest, ::testing::ValuesIn(kSelectAndWith),
                         [](const auto& info) { return std::string(info.param.name); });

// An assignment evaluates a call or a member read apart from other values:
// the variable must get what any other value of the same kind gives it.
const ScriptCase kAssignedCallsAndMembers[] = {
    {"CallOfNull", "Function Id(v)\nId = v\nEnd Function\nx = Id(Null) : Out.Echo IsNull(x)", "True\n"},
    {"MemberRead",
     "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", \"v\"\nx = d.Count\n"
     "Out.Echo x, TypeName(x)",
     "1 Long\n"},
    {"MemberCall", "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", \"v\"\nx = d.Item(\"k\")\nOut.Echo x",
     "v\n"},
    {"SetFromCall",
     "Function Id(v)\nSet Id = v\nEnd Function\nSet d = CreateObject(\"Scripting.Dictionary\")\n"
     "Set x = Id(d) : d.Add 1, 2 : Out.Echo x.Count",
     "1\n"},
    {"ObjectWithoutValueFromCall",
     "On Error Resume Next\nFunction Id(v)\nSet Id = v\nEnd Function\n"
     "Set d = CreateObject(\"Scripting.Dictionary\")\nx = Id(d) : Out.Echo Err.Number",
     "450\n"},
    {"SetOfNumberFromCall",
     "On Error Resume Next\nFunction Id(v)\nId = v\nEnd Function\nSet x = Id(1) : Out.Echo Err.Number", "424\n"},
    {"AppendedCallAndMember",
     "Function Id(v)\nId = v\nEnd Function\nSet d = CreateObject(\"Scripting.Dictionary\")\n"
     "d.Add \"k\", \"v\"\ns = \"a\" : s = s & Id(\"b\") & d.Item(\"k\") & d.Count\nOut.Echo s",
     "abv1\n"},
    {"CallChangesTheAppendedVariable",
     "Function Grow()\ns = 5 : Grow = \"x\"\nEnd Function\ns = \"a\" : s = s & Grow() & \"y\"\n"
     "Out.Echo s",
     "5xy\n"},
};
INSTANTIATE_TEST_SUITE_P(AssignedCallsAndMembers, StatementTest, ::testing::ValuesIn(kAssignedCallsAndMembers),
                         [](const auto& info) { return std::string(info.param.name); });

const ScriptCase kArrays[] = {
    {"FixedArray", "Dim a(2)\na(0) = \"x\" : a(2) = \"z\"\nOut.Echo UBound(a), a(0) & a(1) & a(2)", "2 xz\n"},
    {"ReDimPreserve",
     "Dim a()\nReDim a(1)\na(0) = 1 : a(1) = 2\nReDim Preserve a(3)\na(3) = 4\nOut.Echo UBound(a), a(0), a(1), a(3)",
     "3 1 2 4\n"},
    {"ReDimClears", "ReDim a(1)\na(0) = 1\nReDim a(1)\nOut.Echo IsEmpty(a(0))", "True\n"},
    {"ReDimMinusOneIsEmpty", "ReDim a(-1)\nOut.Echo UBound(a)", "-1\n"},
    {"EraseDynamic", "ReDim a(3)\nErase a\nOn Error Resume Next\nx = UBound(a)\nOut.Echo Err.Number", "9\n"},
    {"EraseFixedKeepsShape", "Dim a(2)\na(1) = 5\nErase a\nOut.Echo UBound(a), IsEmpty(a(1))", "2 True\n"},
    {"ArrayCopyIsValue", "a = Array(1, 2)\nb = a\nb(0) = 9\nOut.Echo a(0), b(0)", "1 9\n"},
    // Assigned to itself, a fixed array becomes its own copy, which ReDim may resize.
    {"FixedArrayAssignedToItself", "Dim a(1)\na(1) = 7\na = a\nReDim Preserve a(3)\nOut.Echo UBound(a), a(1)", "3 7\n"},
    {"CopyIntoLocalOfProcedure",
     "Sub S()\n Dim a, b\n a = Array(1, 2)\n b = a\n b(0) = 9\n Out.Echo a(0), b(0)\nEnd Sub\nS", "1 9\n"},
    {"TwoDimensions", "Dim m(2, 3)\nm(2, 3) = \"c\"\nOut.Echo UBound(m, 1), UBound(m, 2), m(2, 3)", "2 3 c\n"},
    // An element's assignment carries its value after the indices: six
    // indices fill the call's inline room, seven its room on the heap.
    {"SixDimensions",
     "Dim m(1, 1, 1, 1, 1, 2)\nm(1, 0, 1, 0, 1, 2) = \"six\"\nOut.Echo m(1, 0, 1, 0, 1, 2), IsEmpty(m(0, 0, 0, 0, 0, 0))",
     "six True\n"},
    {"SevenDimensions",
     "Dim m(1, 1, 1, 1, 1, 1, 2)\nm(1, 0, 1, 0, 1, 0, 2) = \"seven\"\nm(0, 0, 0, 0, 0, 0, 0) = 7\n"
     "Out.Echo m(1, 0, 1, 0, 1, 0, 2), m(0, 0, 0, 0, 0, 0, 0)",
     "seven 7\n"},
    {"SixIndicesOfClassProperty",
     "Class Grid\n Public Last\n Property Let Cell(a, b, c, d, e, f, v) : Last = a & b & c & d & e & f & \"=\" & v : "
     "End Property\nEnd Class\nSet g = New Grid\ng.Cell(1, 2, 3, 4, 5, 6) = \"x\"\nOut.Echo g.Last",
     "123456=x\n"},
    {"StringBuildingInPlace", "s = \"\"\nFor i = 1 To 5 : s = s & i & \",\" : Next\nt = s & \"!\"\nOut.Echo s, t",
     "1,2,3,4,5, 1,2,3,4,5,!\n"},
    {"SelfAppend", "s = \"ab\"\ns = s & s & s\nOut.Echo s", "ababab\n"},
    {"AppendNullKeepsString", "s = \"ab\"\ns = s & Null\nOut.Echo s", "ab\n"},
};
INSTANTIATE_TEST_SUITE_P(Arrays, StatementTest, ::testing::ValuesIn(kArrays),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    const char* script;
    std::int32_t number;
    std::uint32_t line;
};

// Test names in listings show the case, not its bytes.
inline void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class StatementErrorTest : public ScriptTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(StatementErrorTest, ReportsRuntimeError) {
    run(GetParam().script, true);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(lastError().kind, ScriptErrorKind::Runtime);
    EXPECT_EQ(lastError().number, GetParam().number);
    EXPECT_EQ(lastError().line, GetParam().line);
}

const ErrorCase kStatementErrors[] = {
    {"OptionExplicitRead", "Option Explicit\nDim a\na = b", 500, 3},
    {"OptionExplicitWrite", "Option Explicit\nDim a\nb = 1", 500, 3},
    {"OptionExplicitReDim", "Option Explicit\nReDim q(3)", 500, 2},
    {"ConstIsReadOnly", "Const K = 1\nK = 2", 501, 2},
    {"IntrinsicConstantIsReadOnly", "vbCrLf = 1", 501, 1},
    {"ReDimFixedArray", "Dim a(2)\nReDim a(5)", 10, 2},
    {"PreserveOtherDimension", "ReDim a(2, 2)\nReDim Preserve a(3, 2)", 9, 2},
    {"SubscriptOutOfRange", "Dim a(2)\nx = a(3)", 9, 2},
    {"IndexNonArray", "x = 5\ny = x(1)", 13, 2},
    {"ForEachOverNumber", "For Each v In 5 : Next", 451, 1},
    {"SetNeedsObject", "Set x = 5", 424, 1},
    {"MemberOfNothing", "Set x = Nothing\ny = x.Name", 91, 2},
    {"MemberOfNumber", "x = 5\ny = x.Name", 424, 2},
    {"UnknownMember", "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Nope", 438, 2},
    {"UnknownClass", "Set x = New Nowhere", 506, 1},
    {"CreateUnknownObject", "Set x = CreateObject(\"Scripting.FileSystemObject\")", 429, 1},
};
INSTANTIATE_TEST_SUITE_P(Errors, StatementErrorTest, ::testing::ValuesIn(kStatementErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::testing
