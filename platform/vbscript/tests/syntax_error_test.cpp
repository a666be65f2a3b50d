// Compilation errors: each number on a small broken script, with its position.

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace qm::vbscript {
namespace {

struct ErrorCase {
    const char* script;
    SyntaxErrorNumber number;
    std::uint32_t line;
    std::uint32_t column;
};

using N = SyntaxErrorNumber;

void expectErrors(std::initializer_list<ErrorCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ParseResult result = parse(c.script);
        ASSERT_FALSE(result.program);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->number, c.number) << result.error->description;
        EXPECT_EQ(result.error->line, c.line);
        EXPECT_EQ(result.error->column, c.column);
        EXPECT_EQ(result.error->description, syntaxErrorDescription(c.number));
    }
}

TEST(SyntaxErrorTest, ExpectedTokens) {
    expectErrors({
        {"ReDim a", N::ExpectedLeftParen, 1, 8},
        {"x = (1 + 2", N::ExpectedRightParen, 1, 11},
        {"Dim a(1 2)", N::ExpectedRightParen, 1, 9},
        {"Sub f(a\nEnd Sub", N::ExpectedRightParen, 1, 8},
        {"Dim 1", N::ExpectedIdentifier, 1, 5},
        {"Sub 5\nEnd Sub", N::ExpectedIdentifier, 1, 5},
        {"x = a.", N::ExpectedIdentifier, 1, 7},
        {"Set 5 = x", N::ExpectedIdentifier, 1, 5},
        {"x = New 5", N::ExpectedIdentifier, 1, 9},
        {"For i 1 To 2\nNext", N::ExpectedEqual, 1, 7},
        {"Const a 1", N::ExpectedEqual, 1, 9},
        {"Set a b", N::ExpectedEqual, 1, 7},
        {"For i = 1 2\nNext", N::ExpectedTo, 1, 11},
        {"If a b", N::ExpectedThen, 1, 6},
        {"If a Then\nElseIf b\nEnd If", N::ExpectedThen, 2, 9},
        {"For Each x y\nNext", N::ExpectedIn, 1, 12},
        {"Select x", N::ExpectedCase, 1, 8},
        {"Select Case x\n y\nEnd Select", N::ExpectedCase, 2, 2},
        {"x = ", N::ExpectedExpression, 1, 5},
        {"x = 1 +", N::ExpectedExpression, 1, 8},
        {"x = f(1, 2 *)", N::ExpectedExpression, 1, 13},
        {"x = 1 2", N::ExpectedEndOfStatement, 1, 7},
        {"For i = 1 To 2\nNext i", N::ExpectedEndOfStatement, 2, 6},  // VBScript's Next names no variable
        {"If a Then\nEnd If b", N::ExpectedEndOfStatement, 2, 8},
        {"f x y", N::ExpectedEndOfStatement, 1, 5},
        {"Do While a\nLoop Until b", N::ExpectedEndOfStatement, 2, 6},
        {"Dim a(n)", N::ExpectedIntegerConstant, 1, 7},
        {"Dim a(1.5)", N::ExpectedIntegerConstant, 1, 7},
        {"Dim a(+10)", N::ExpectedIntegerConstant, 1, 7},
        {"Const y = 2 + 2", N::ExpectedEndOfStatement, 1, 13},  // no constant folding
        {"Do x\nLoop", N::ExpectedWhileUntilOrEndOfStatement, 1, 4},
        {"Do\nLoop x", N::ExpectedWhileUntilOrEndOfStatement, 2, 6},
        {"Const a = b", N::ExpectedLiteralConstant, 1, 11},
        {"Const a = -b", N::ExpectedLiteralConstant, 1, 12},
        {"Const a = Nothing", N::ExpectedLiteralConstant, 1, 11},
        {"On Error GoTo Handler", N::SyntaxError, 1, 15},
        {"On Error Resume", N::SyntaxError, 1, 16},
        {"On Local Error Resume Next", N::SyntaxError, 1, 4},
        {"Option Strict", N::SyntaxError, 1, 8},
        {"Select Case x\nCase Is x\nEnd Select", N::SyntaxError, 2, 9},
    });
}

TEST(SyntaxErrorTest, UnclosedAndMismatchedBlocks) {
    expectErrors({
        {"If a Then\n b", N::ExpectedEnd, 2, 3},
        {"If a Then\n b\n", N::ExpectedEnd, 3, 1},
        {"If a Then\n b\nWend", N::ExpectedEnd, 3, 1},
        {"If a Then\nElse\nElseIf b Then\nEnd If", N::ExpectedEnd, 3, 1},
        {"Select Case x\nCase 1\n", N::ExpectedEnd, 3, 1},
        {"Select Case x\nCase Else\nCase 1\nEnd Select", N::ExpectedEnd, 3, 1},
        {"With a\n", N::ExpectedEnd, 2, 1},
        {"Sub f\n x", N::ExpectedEnd, 2, 3},
        {"Class A\n", N::ExpectedEnd, 2, 1},
        {"If a Then\nEnd Sub", N::ExpectedIf, 2, 5},
        {"Function f\nEnd Sub", N::ExpectedFunction, 2, 5},
        {"Sub f\nEnd Function", N::ExpectedSub, 2, 5},
        {"While a\n x", N::ExpectedWend, 2, 3},
        {"Do\nWhile a\nLoop", N::ExpectedWend, 3, 1},
        {"Do\n x", N::ExpectedLoop, 2, 3},
        {"For i = 1 To 2\n x", N::ExpectedNext, 2, 3},
        {"Do\nFor Each x In y\nLoop", N::ExpectedNext, 3, 1},
        {"If a Then\nFor i = 1 To 2\nElse\nNext\nEnd If", N::ExpectedNext, 3, 1},
        {"Select Case x\nEnd If", N::ExpectedSelect, 2, 5},
        {"With a\nEnd If", N::ExpectedWith, 2, 5},
        {"Class A\nEnd Sub", N::ExpectedClass, 2, 5},
        {"Class A\nProperty Get P\nEnd Sub\nEnd Class", N::ExpectedProperty, 3, 5},
        {"Loop", N::LoopWithoutDo, 1, 1},
        {"Sub a\nLoop\nEnd Sub", N::LoopWithoutDo, 2, 1},
        {"For i = 1 To 2\nLoop\nNext", N::LoopWithoutDo, 2, 1},
        {"Next", N::UnexpectedNext, 1, 1},
        {"If a Then\nNext", N::UnexpectedNext, 2, 1},
        {"Else", N::ExpectedStatement, 1, 1},
        {"End If", N::ExpectedStatement, 1, 1},
        {"Wend", N::ExpectedStatement, 1, 1},
    });
}

TEST(SyntaxErrorTest, StatementsOutOfPlace) {
    expectErrors({
        {"5", N::ExpectedStatement, 1, 1},
        {"x = 1 : (y)", N::ExpectedStatement, 1, 9},
        {"Dim a\nOption Explicit", N::ExpectedStatement, 2, 1},
        {"Sub a\nEnd Sub\nOption Explicit", N::ExpectedStatement, 3, 1},
        {"Sub a\n Sub b\n End Sub\nEnd Sub", N::ExpectedStatement, 2, 2},
        {"If a Then\n Class B\n End Class\nEnd If", N::ExpectedStatement, 2, 2},
        {"Sub a\n Public x\nEnd Sub", N::ExpectedStatement, 2, 2},
        {"Class A\n x = 1\nEnd Class", N::ExpectedStatement, 2, 2},
        {"Me = 1", N::InvalidUseOfMe, 1, 1},
        {"Set Me = x", N::InvalidUseOfMe, 1, 5},
        {"Exit Sub", N::InvalidExit, 1, 1},
        {"Sub a\n Exit Function\nEnd Sub", N::InvalidExit, 2, 2},
        {"Function a\n Exit Property\nEnd Function", N::InvalidExit, 2, 2},
        {"For i = 1 To 2\n Exit Do\nNext", N::InvalidExit, 2, 2},
        {"While x\n Exit Do\nWend", N::InvalidExit, 2, 2},  // While...Wend cannot be left early
        {"Do\n Sub x\nLoop", N::ExpectedStatement, 2, 2},
        {"Exit Loop", N::InvalidExit, 1, 1},
        {"For a.b = 1 To 2\nNext", N::InvalidForLoopControlVariable, 1, 5},
        {"For Each x(1) In y\nNext", N::InvalidForLoopControlVariable, 1, 10},
        {"For Me = 1 To 2\nNext", N::InvalidForLoopControlVariable, 1, 5},
        {"For 1 = 1 To 2\nNext", N::ExpectedIdentifier, 1, 5},
        {"f(1, 2)", N::CannotUseParenthesesCallingSub, 1, 2},
        {"obj.m (1, 2) + 3", N::CannotUseParenthesesCallingSub, 1, 7},
        {"f(, )", N::CannotUseParenthesesCallingSub, 1, 2},
        {"Property Get x\nEnd Property", N::MustBeDefinedInsideClass, 1, 1},
        {"Public Property Get x\nEnd Property", N::MustBeDefinedInsideClass, 1, 8},
        {"Public Default Function f\nEnd Function", N::MustBeDefinedInsideClass, 1, 8},
    });
}

TEST(SyntaxErrorTest, NameRedefined) {
    expectErrors({
        {"Dim a, a", N::NameRedefined, 1, 8},
        {"Dim a\nDim A", N::NameRedefined, 2, 5},
        {"Dim x\nSub x\nEnd Sub", N::NameRedefined, 2, 5},
        {"Sub f\nEnd Sub\nFunction F\nEnd Function", N::NameRedefined, 3, 10},
        {"Const c = 1\nPrivate c", N::NameRedefined, 2, 9},
        {"If a Then\n Dim z\nElse\n Dim z\nEnd If", N::NameRedefined, 4, 6},
        {"Sub f(a, A)\nEnd Sub", N::NameRedefined, 1, 10},
        {"Sub f(a)\n Dim a\nEnd Sub", N::NameRedefined, 2, 6},
        {"Class A\nEnd Class\nClass a\nEnd Class", N::NameRedefined, 3, 7},
        {"Dim Widget\nClass Widget\nEnd Class", N::NameRedefined, 2, 7},
        {"Class A\n Dim P\n Property Get P\n End Property\nEnd Class", N::NameRedefined, 3, 15},
        {"Class A\n Property Get P\n End Property\n Property Get P\n End Property\nEnd Class", N::NameRedefined, 4, 15},
        {"Class A\n Function P\n End Function\n Property Let P(v)\n End Property\nEnd Class", N::NameRedefined, 4, 15},
    });
}

TEST(SyntaxErrorTest, ClassAndPropertyRules) {
    expectErrors({
        {"Class A\nProperty Foo\nEnd Property\nEnd Class", N::ExpectedLetSetOrGet, 2, 10},
        {"Class A\nProperty Get P(a)\nEnd Property\nProperty Let P(v)\nEnd Property\nEnd Class",
         N::InconsistentPropertyArguments, 4, 14},
        {"Class A\nProperty Let P(a, v)\nEnd Property\nProperty Set P(v)\nEnd Property\nEnd Class",
         N::InconsistentPropertyArguments, 4, 14},
        {"Class A\nProperty Set P(a, v)\nEnd Property\nProperty Get P\nEnd Property\nEnd Class",
         N::InconsistentPropertyArguments, 4, 14},
        {"Class A\nPublic Default Function F\nEnd Function\nPublic Default Property Get G\nEnd Property\nEnd Class",
         N::MultipleDefaultMembers, 4, 29},
        {"Class A\nSub Class_Initialize(x)\nEnd Sub\nEnd Class", N::ClassInitializeOrTerminateHasArguments, 2, 5},
        {"Class A\nPrivate Sub class_terminate(ByVal x)\nEnd Sub\nEnd Class", N::ClassInitializeOrTerminateHasArguments,
         2, 13},
        {"Class A\nProperty Let P\nEnd Property\nEnd Class", N::PropertyLetOrSetNeedsArgument, 2, 14},
        {"Class A\nProperty Set P()\nEnd Property\nEnd Class", N::PropertyLetOrSetNeedsArgument, 2, 14},
        {"Class A\nPublic Default Property Let P(v)\nEnd Property\nEnd Class", N::DefaultOnlyOnPropertyGet, 2, 25},
        {"Class A\nPrivate Default Function F\nEnd Function\nEnd Class", N::DefaultRequiresPublic, 2, 9},
        {"Class A\nDefault Function F\nEnd Function\nEnd Class", N::DefaultRequiresPublic, 2, 1},
        {"Class A\nPublic Default x\nEnd Class", N::DefaultOnlyOnPropertyGetDeclaration, 2, 16},
    });
}

TEST(SyntaxErrorTest, LexicalFaults) {
    const std::string longName(256, 'n');
    const std::string script = "x = " + longName;
    expectErrors({
        {script.c_str(), N::IdentifierTooLong, 1, 5},
        {"x = &H100000000", N::InvalidNumber, 1, 5},
        {"x = 1 @ 2", N::InvalidCharacter, 1, 7},
        {"x = [abc", N::InvalidCharacter, 1, 5},
        {"x = _y", N::InvalidCharacter, 1, 5},
        {"x = 1 _ ' no comment after a continuation", N::InvalidCharacter, 1, 7},
        {"x = \"abc", N::UnterminatedStringConstant, 1, 5},
        {"x = \"abc\ny = 1\"", N::UnterminatedStringConstant, 1, 5},
    });
    EXPECT_TRUE(testing::parseOk("x = " + std::string(255, 'n')));
    EXPECT_TRUE(testing::parseOk("x = [" + std::string(255, 'n') + "]"));
}

TEST(SyntaxErrorTest, TheFirstErrorInTheTextWins) {
    // A syntax error on line 1 comes before a lexical fault on line 2.
    expectErrors({
        {"x = (\ny = \"abc", N::ExpectedExpression, 1, 6},
        {"x = 1 + \"open", N::UnterminatedStringConstant, 1, 9},
        {"Dim a\n@\nDim a", N::InvalidCharacter, 2, 1},
    });
}

TEST(SyntaxErrorTest, ErrorCarriesSourceAndTheOffendingLine) {
    const ParseResult result = parse("x = 1\r\n\tIf a b\r\ny = 2");
    ASSERT_TRUE(result.error);
    const SyntaxError& e = *result.error;
    EXPECT_EQ(e.code(), 1017);
    EXPECT_EQ(e.description, "Expected 'Then'");
    EXPECT_EQ(e.source, "VBScript compilation error");
    EXPECT_EQ(e.line, 2u);
    EXPECT_EQ(e.column, 7u);
    EXPECT_EQ(e.sourceLine, "\tIf a b");

    const ParseResult atEnd = parse("If a Then\n");
    ASSERT_TRUE(atEnd.error);
    EXPECT_EQ(atEnd.error->line, 2u);
    EXPECT_EQ(atEnd.error->column, 1u);
    EXPECT_EQ(atEnd.error->sourceLine, "");
}

TEST(SyntaxErrorTest, EveryNumberHasVBScriptsDescription) {
    EXPECT_EQ(syntaxErrorDescription(N::OutOfMemory), "Out of memory");
    EXPECT_EQ(syntaxErrorDescription(N::ExpectedColon), "Expected ':'");
    EXPECT_EQ(syntaxErrorDescription(N::ExpectedWhileOrUntil), "Expected 'While' or 'Until'");
    EXPECT_EQ(syntaxErrorDescription(N::ExpectedWhileUntilOrEndOfStatement),
              "Expected 'While,' 'Until,' or end of statement");
    EXPECT_EQ(syntaxErrorDescription(N::UnterminatedComment), "Unterminated comment");
    EXPECT_EQ(syntaxErrorDescription(N::LoopWithoutDo), "'loop' without 'do'");
    EXPECT_EQ(syntaxErrorDescription(N::MustBeFirstStatementOnLine), "Must be first statement on the line");
    EXPECT_EQ(syntaxErrorDescription(N::InconsistentPropertyArguments),
              "Number of arguments must be consistent across property declarations");
    EXPECT_EQ(syntaxErrorDescription(N::DefaultOnlyOnPropertyGetDeclaration),
              "'Default' declaration can only be used on Property Get");
}

// Nesting beyond what a recursive walk can afford is refused, never a crash,
// and the error says what was nested too deeply.
TEST(SyntaxErrorTest, TooDeepNestingIsOutOfMemory) {
    const auto nested = [](int depth) {
        return "x = " + std::string(static_cast<std::size_t>(depth), '(') + "1" +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    EXPECT_TRUE(testing::parseOk(nested(900)));
    const std::string blocks = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "If a Then\n";
        return s;
    }();
    std::string chain = "x = a";
    for (int i = 0; i < 5000; ++i) chain += ".b";
    std::string negations = "x = ";
    for (int i = 0; i < 100000; ++i) negations += "- ";
    negations += "1";
    struct Case {
        std::string script;
        std::uint32_t line;
        const char* description;
    };
    const Case cases[] = {
        {nested(100000), 1, "Out of memory: expression nested more than 1000 deep"},
        {blocks, 1001, "Out of memory: blocks nested more than 1000 deep"},
        {chain, 1, "Out of memory: more than 1000 members and calls in one chain"},
        {negations, 1, "Out of memory: expression nested more than 1000 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const ParseResult result = parse(c.script);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->number, N::OutOfMemory);
        EXPECT_EQ(result.error->description, c.description);
        EXPECT_EQ(result.error->line, c.line);
    }
}

// A chain of binary operators is a list, not nesting: template translation
// makes one `&` per line of text.
class LongOperatorChainTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LongOperatorChainTest, TwentyThousandTermsParse) {
    std::string script = "x = 1";
    for (int i = 0; i < 20000; ++i) script += std::string(" ") + GetParam() + " 1";
    const ParseResult result = parse(script);
    EXPECT_FALSE(result.error) << result.error->description;
}

INSTANTIATE_TEST_SUITE_P(Operators, LongOperatorChainTest,
                         ::testing::Values("&", "+", "-", "*", "/", "\\", "Mod", "^", "=", "<", "And", "Or", "Xor",
                                           "Eqv", "Imp"));

// Dumping a long chain walks it without recursion and keeps its left-leaning shape.
TEST(SyntaxErrorTest, LongChainDumpsLeaningLeft) {
    std::string expression = "a";
    for (int i = 0; i < 20000; ++i) expression += " & b";
    const std::string dumped = testing::dumpExpression(expression);
    const std::string head = "(& (& (& ";
    ASSERT_GE(dumped.size(), head.size());
    EXPECT_EQ(dumped.substr(0, head.size()), head);
    EXPECT_EQ(dumped.substr(dumped.size() - 9), " b) b) b)");
}

}  // namespace
}  // namespace qm::vbscript
