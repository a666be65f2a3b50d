// Every statement form of global code and its tree.

#include <gtest/gtest.h>

#include "test_support.h"

namespace qm::vbscript {
namespace {

using testing::dumpBody;

struct StatementCase {
    const char* source;
    const char* tree;
};

void expectStatementTrees(std::initializer_list<StatementCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(dumpBody(c.source), c.tree);
    }
}

TEST(StatementTest, AssignmentAndSet) {
    expectStatementTrees({
        {"x = 1", "(assign x 1)"},
        {"x = y = z", "(assign x (= y z))"},  // the first = assigns, the rest compare
        {"a(1, 2) = 3", "(assign (call a 1 2) 3)"},
        {"a.b(1).c = d", "(assign (. (call (. a b) 1) c) d)"},
        {"Me.x = 1", "(assign (. Me x) 1)"},
        {"Set o = New Widget", "(set o (new Widget))"},
        {"Set o = Nothing", "(set o Nothing)"},
        {"Set o.p(1) = x.y", "(set (call (. o p) 1) (. x y))"},
    });
}

TEST(StatementTest, CallStatements) {
    expectStatementTrees({
        {"f", "(callstmt f)"},
        {"f()", "(callstmt f)"},
        {"f x, y", "(callstmt f x y)"},
        {"f(x)", "(callstmt f (paren x))"},  // passed by value
        {"f (x)", "(callstmt f (paren x))"},
        {"f (x), y", "(callstmt f (paren x) y)"},
        {"f (x) + 1, y", "(callstmt f (+ x 1) y)"},
        {"f (x) & \"s\"", "(callstmt f (& x \"s\"))"},
        {"f (a), (b)", "(callstmt f (paren a) (paren b))"},
        {"f x, , z", "(callstmt f x _ z)"},
        {"f , y", "(callstmt f _ y)"},
        {"f -1", "(callstmt f -1)"},
        {"f - 1", "(callstmt f -1)"},  // a name followed by an argument is a call
        {"f Not x", "(callstmt f (not x))"},
        {"obj.Method 1, \"a\"", "(callstmt (. obj Method) 1 \"a\")"},
        {"obj.Item(1).Method arg", "(callstmt (. (call (. obj Item) 1) Method) arg)"},
        {"obj.Item(1).Method", "(callstmt (. (call (. obj Item) 1) Method))"},
        {"a(1)(2)", "(callstmt (call a 1) (paren 2))"},
        {"Call f", "(callstmt f)"},
        {"Call f()", "(callstmt f)"},
        {"Call f(x)", "(callstmt f x)"},  // with Call the parentheses are the argument list
        {"Call f(x, (y))", "(callstmt f x (paren y))"},
        {"Call obj.m(1)(2)", "(callstmt (call (. obj m) 1) 2)"},
        {"Execute \"x = 1\"", "(callstmt Execute \"x = 1\")"},
        {"ExecuteGlobal code", "(callstmt ExecuteGlobal code)"},
        {"MsgBox Eval(\"1 + 2\")", "(callstmt MsgBox (call Eval \"1 + 2\"))"},
    });
}

TEST(StatementTest, DeclarationStatements) {
    expectStatementTrees({
        {"Dim a", "(dim a)"},
        {"Dim a, b(3), c(2, 3), d()", "(dim a b(3) c(2,3) d())"},
        {"Dim e(&H10)", "(dim e(16))"},
        {"Public p, q(1)", "(public p q(1))"},
        {"Private r", "(private r)"},
        {"Const k = 1, s = \"x\", n = -2.5, t = True, e = Empty, z = Null",
         "(const (k 1) (s \"x\") (n -2.5#) (t True) (e Empty) (z Null))"},
        {"Const d = #1/2/2003#", "(const (d #2003-01-02#))"},
        {"Public Const pc = +7", "(public const (pc 7))"},
        {"Const z = -+-+-+-10, w = --&H8000", "(const (z 10) (w -32768&))"},  // signs apply one by one
        {"Private Const qc = &HFF", "(private const (qc 255))"},
        {"ReDim a(5)", "(redim (a 5))"},
        {"ReDim a(n - 1, 2), b(x)", "(redim (a (- n 1) 2) (b x))"},
        {"ReDim Preserve a(UBound(a) + 1)", "(redim preserve (a (+ (call UBound a) 1)))"},
        {"ReDim preserve(3)", "(redim (preserve 3))"},  // an array named preserve
        {"Erase a", "(erase a)"},
        {"Erase a, b", "(erase a b)"},
    });
}

TEST(StatementTest, SimpleStatements) {
    expectStatementTrees({
        {"On Error Resume Next", "(on-error-resume-next)"},
        {"on error goto 0", "(on-error-goto-0)"},
        {"Randomize", "(randomize)"},
        {"Randomize 42", "(randomize 42)"},
        {"Stop", "(stop)"},
        {"x = 1 : y = 2", "(assign x 1) (assign y 2)"},
        {"::x = 1::", "(assign x 1)"},
        {"\n\n  x = 1  \n\n", "(assign x 1)"},
    });
}

TEST(StatementTest, IfForms) {
    expectStatementTrees({
        {"If a Then b", "(if (cond a (callstmt b)))"},
        {"If a Then b : c Else d : e", "(if (cond a (callstmt b) (callstmt c)) (else (callstmt d) (callstmt e)))"},
        {"If a Then x = 1 Else x = 2", "(if (cond a (assign x 1)) (else (assign x 2)))"},
        {"If a Then f(1) Else g(2)", "(if (cond a (callstmt f (paren 1))) (else (callstmt g (paren 2))))"},
        {"If a Then Else b", "(if (cond a) (else (callstmt b)))"},
        {"If a Then If b Then c Else d", "(if (cond a (if (cond b (callstmt c)) (else (callstmt d)))))"},
        {"If a Then b Else If c Then d Else e",
         "(if (cond a (callstmt b)) (else (if (cond c (callstmt d)) (else (callstmt e)))))"},
        {"If a Then Exit Do", "error 1039 at 1:11"},
        {"If a Then\n b\nEnd If", "(if (cond a (callstmt b)))"},
        {"If a Then ' why\n b\nend if", "(if (cond a (callstmt b)))"},
        {"If a Then\nElse\nEnd If", "(if (cond a) (else))"},
        {"If a Then\n b\nElseIf c Then\n d\nElseIf e Then f\nElse g\nEnd If",
         "(if (cond a (callstmt b)) (cond c (callstmt d)) (cond e (callstmt f)) (else (callstmt g)))"},
        {"If a Then\n If b Then\n  c\n End If\nEnd If", "(if (cond a (if (cond b (callstmt c)))))"},
        {"If a Then\n b : End If", "(if (cond a (callstmt b)))"},
        {"If a = 1 Then x = 2", "(if (cond (= a 1) (assign x 2)))"},
        {"If a Then f x End If", "(if (cond a (callstmt f x)))"},  // a single-line If may close with End If
        {"If a Then b : End If", "(if (cond a (callstmt b)))"},
        {"If a Then f x Else g y End If", "(if (cond a (callstmt f x)) (else (callstmt g y)))"},
        {"If a Then b End Sub", "error 1025 at 1:13"},
    });
}

TEST(StatementTest, SelectCase) {
    expectStatementTrees({
        {"Select Case x\nCase 1\n a\nCase 2, 3\n b\nCase Else\n c\nEnd Select",
         "(select x (case (1) (callstmt a)) (case (2 3) (callstmt b)) (else (callstmt c)))"},
        {"Select Case x\nCase 1 To 5, Is > 10, Is <= -1, 7\nEnd Select",
         "(select x (case ((to 1 5) (is > 10) (is <= -1) 7)))"},
        {"Select Case LCase(s) ' comment\n\n' another\nCase \"a\": a\nCase Else: b\nEnd Select",
         "(select (call LCase s) (case (\"a\") (callstmt a)) (else (callstmt b)))"},
        {"Select Case x\nEnd Select", "(select x)"},
        {"Select Case x : Case 1 : y : End Select", "(select x (case (1) (callstmt y)))"},
        {"Select Case a\nCase 1\n Select Case b\n Case 2\n  c\n End Select\nEnd Select",
         "(select a (case (1) (select b (case (2) (callstmt c)))))"},
    });
}

TEST(StatementTest, Loops) {
    expectStatementTrees({
        {"For i = 1 To 10\n x\nNext", "(for i 1 10 (callstmt x))"},
        {"For i = 10 To 1 Step -1 : x : Next", "(for i 10 1 (step -1) (callstmt x))"},
        {"For i = a(0) To UBound(a) Step s\nNext", "(for i (call a 0) (call UBound a) (step s))"},
        {"For Each item In list\n Exit For\nNext", "(foreach item list (exit for))"},
        {"Do\n x\nLoop", "(do (callstmt x))"},
        {"Do While a < 3\n x\nLoop", "(do-while (< a 3) (callstmt x))"},
        {"Do Until a\nLoop", "(do-until a)"},
        {"Do\nLoop While a", "(do-loop-while a)"},
        {"Do\n Exit Do\nLoop Until a", "(do-loop-until a (exit do))"},
        {"While a\n x\nWend", "(while a (callstmt x))"},
        {"For i = 1 To 2\n Do\n  If x Then Exit For\n Loop\nNext", "(for i 1 2 (do (if (cond x (exit for)))))"},
        {"If a Then For i = 1 To 2 : x : Next Else y", "(if (cond a (for i 1 2 (callstmt x))) (else (callstmt y)))"},
    });
}

TEST(StatementTest, WithBlocksNumberTheirDepth) {
    expectStatementTrees({
        {"With o\n .a = .b\n .c 1, .d\n f .e\nEnd With",
         "(with @0 o (assign (. @0 a) (. @0 b)) (callstmt (. @0 c) 1 (. @0 d)) (callstmt f (. @0 e)))"},
        {"With a\n With .b\n  .c = .d.e\n End With\n .f\nEnd With",
         "(with @0 a (with @1 (. @0 b) (assign (. @1 c) (. (. @1 d) e))) (callstmt (. @0 f)))"},
        {"With o\n x = f(.a, .b(1))\n Set .c = Nothing\n Call .d(2)\nEnd With",
         "(with @0 o (assign x (call f (. @0 a) (call (. @0 b) 1))) (set (. @0 c) Nothing) (callstmt (. @0 d) 2))"},
        {"x = .orphan", "(assign x (. @none orphan))"},  // no With: a run-time error
    });
    const auto program = testing::parseOk("With a\n With b\n End With\n With c\n End With\nEnd With");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->withSlots(), 2);
}

TEST(StatementTest, StatementsKnowWhereTheyStart) {
    const auto program = testing::parseOk("x = 1\n  If a Then\n    f 1 : g\n  End If");
    ASSERT_TRUE(program);
    const auto body = program->body();
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[1]->pos.line, 2u);
    EXPECT_EQ(body[1]->pos.column, 3u);
    const auto& inner = body[1]->as<IfStmt>().branches[0].body;
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[1]->pos.line, 3u);
    EXPECT_EQ(inner[1]->pos.column, 11u);
}

}  // namespace
}  // namespace qm::vbscript
