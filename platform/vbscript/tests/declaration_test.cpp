// Procedures, classes, Option Explicit and the hoisted declaration lists.

#include <gtest/gtest.h>

#include "test_support.h"

namespace qm::vbscript {
namespace {

using testing::parseOk;

TEST(DeclarationTest, ProceduresAreHoistedOutOfTheGlobalCode) {
    const auto program = parseOk(
        "x = Twice(2)\n"
        "Function Twice(ByVal n)\n"
        "  Twice = n * 2\n"
        "End Function\n"
        "Private Sub Log(msg, ByRef count, items())\n"
        "  count = count + 1\n"
        "End Sub\n"
        "Public Sub Empty1 : End Sub\n");
    ASSERT_TRUE(program);
    EXPECT_EQ(dump(*program),
              "(program (function Twice ((byval n)) (assign Twice (* n 2)))"
              " (sub Log (msg count items()) :private (assign count (+ count 1)))"
              " (sub Empty1 ())"
              " (assign x (call Twice 2)))");
    const ProcedureDecl& log = *program->procedures()[1];
    EXPECT_EQ(log.kind, ProcedureKind::Sub);
    EXPECT_EQ(log.visibility, Visibility::Private);
    EXPECT_EQ(log.name.key, "log");
    EXPECT_EQ(log.pos.line, 5u);
    EXPECT_EQ(log.pos.column, 13u);
    ASSERT_EQ(log.parameters.size(), 3u);
    EXPECT_FALSE(log.parameters[0].byVal);  // ByRef unless written ByVal
    EXPECT_FALSE(log.parameters[1].byVal);
    EXPECT_TRUE(log.parameters[2].isArray);
    EXPECT_TRUE(program->procedures()[0]->parameters[0].byVal);
}

TEST(DeclarationTest, DimsAnywhereInAProcedureAreListedAsItsLocals) {
    const auto program = parseOk(
        "Sub Work(a)\n"
        "  Dim x, y(3)\n"
        "  If a Then\n"
        "    Dim z()\n"
        "    Const Limit = 10\n"
        "    With a\n"
        "      With .b\n"
        "      End With\n"
        "    End With\n"
        "  End If\n"
        "End Sub\n"
        "Dim g\n"
        "If True Then Dim h : Const K = 1\n");
    ASSERT_TRUE(program);
    const ProcedureDecl& work = *program->procedures()[0];
    ASSERT_EQ(work.locals.size(), 3u);
    EXPECT_EQ(work.locals[0]->name.key, "x");
    EXPECT_EQ(work.locals[1]->upperBounds.size(), 1u);
    EXPECT_EQ(work.locals[1]->upperBounds[0], 3);
    EXPECT_TRUE(work.locals[2]->isArray);
    EXPECT_TRUE(work.locals[2]->upperBounds.empty());
    ASSERT_EQ(work.constants.size(), 1u);
    EXPECT_EQ(work.constants[0]->value.integer, 10);
    EXPECT_EQ(work.withSlots, 2);
    // Script-level declarations, including those inside blocks, belong to the script.
    ASSERT_EQ(program->variables().size(), 2u);
    EXPECT_EQ(program->variables()[0]->name.key, "g");
    EXPECT_EQ(program->variables()[1]->name.key, "h");
    ASSERT_EQ(program->constants().size(), 1u);
    EXPECT_EQ(program->withSlots(), 0);
    // The Dim statements stay in the code as well.
    EXPECT_EQ(dump(program->body()), "(dim g) (if (cond True (dim h) (const (K 1))))");
}

TEST(DeclarationTest, ScriptLevelVisibility) {
    const auto program = parseOk("Public a\nPrivate b\nDim c\nPrivate Const d = 1\nPrivate Function F()\nEnd Function");
    ASSERT_TRUE(program);
    const auto vars = program->variables();
    ASSERT_EQ(vars.size(), 3u);
    EXPECT_EQ(vars[0]->visibility, Visibility::Public);
    EXPECT_EQ(vars[1]->visibility, Visibility::Private);
    EXPECT_EQ(vars[2]->visibility, Visibility::Public);
    EXPECT_EQ(program->constants()[0]->visibility, Visibility::Private);
    EXPECT_EQ(program->procedures()[0]->visibility, Visibility::Private);
}

TEST(DeclarationTest, ClassWithEveryKindOfMember) {
    const auto program = parseOk(
        "Class Stack\n"
        "  Private items()\n"
        "  Public Count, Name\n"
        "  Dim Tag\n"
        "  Private Const Growth = 8\n"
        "\n"
        "  Private Sub Class_Initialize()\n"
        "    ReDim items(Growth)\n"
        "  End Sub\n"
        "  Sub Class_Terminate\n"
        "  End Sub\n"
        "  Public Default Property Get Item(i)\n"
        "    Item = items(i)\n"
        "  End Property\n"
        "  Public Property Let Item(i, v)\n"
        "    items(i) = v\n"
        "  End Property\n"
        "  Property Set Item(i, o)\n"
        "    Set items(i) = o\n"
        "  End Property\n"
        "  Public Function Push(v)\n"
        "    Me.Item(Count) = v : Count = Count + 1\n"
        "    Push = Count\n"
        "    Exit Function\n"
        "  End Function\n"
        "  Private Property Get Size : Size = Count : Exit Property : End Property\n"
        "End Class\n"
        "Set s = New Stack\n");
    ASSERT_TRUE(program);
    ASSERT_EQ(program->classes().size(), 1u);
    const ClassDecl& stack = *program->classes()[0];
    EXPECT_EQ(dump(stack),
              "(class Stack (private items()) (public Count) (public Name) (public Tag) (private const Growth 8)"
              " (sub Class_Initialize () :private (redim (items Growth)))"
              " (sub Class_Terminate ())"
              " (property-get Item (i) :default (assign Item (call items i)))"
              " (property-let Item (i v) (assign (call items i) v))"
              " (property-set Item (i o) (set (call items i) o))"
              " (function Push (v) (assign (call (. Me Item) Count) v) (assign Count (+ Count 1)) (assign Push Count)"
              " (exit function))"
              " (property-get Size () :private (assign Size Count) (exit property)))");
    ASSERT_NE(stack.defaultMember, nullptr);
    EXPECT_EQ(stack.defaultMember->name.key, "item");
    EXPECT_EQ(stack.defaultMember->kind, ProcedureKind::PropertyGet);
    ASSERT_NE(stack.initialize, nullptr);
    EXPECT_EQ(stack.initialize->name.key, "class_initialize");
    ASSERT_NE(stack.terminate, nullptr);
    EXPECT_EQ(stack.terminate->name.key, "class_terminate");
    EXPECT_TRUE(program->procedures().empty());
    EXPECT_EQ(dump(program->body()), "(set s (new Stack))");
}

TEST(DeclarationTest, DefaultMayMarkAFunctionOrSub) {
    const auto program = parseOk(
        "Class A\nPublic Default Function Value()\nEnd Function\nEnd Class\n"
        "Class B\nPublic Default Sub Run\nEnd Sub\nEnd Class");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->classes()[0]->defaultMember->kind, ProcedureKind::Function);
    EXPECT_EQ(program->classes()[1]->defaultMember->kind, ProcedureKind::Sub);
    EXPECT_EQ(program->classes()[1]->initialize, nullptr);
}

TEST(DeclarationTest, PropertiesOfOneNameAgreeOnTheirArguments) {
    EXPECT_TRUE(
        parseOk("Class A\nProperty Get P\nEnd Property\nProperty Let P(v)\nEnd Property\n"
                "Property Set P(o)\nEnd Property\nEnd Class"));
    EXPECT_TRUE(
        parseOk("Class A\nProperty Let P(a, b, v)\nEnd Property\nProperty Get P(a, b)\nEnd Property\n"
                "End Class"));
}

TEST(DeclarationTest, OptionExplicitComesFirst) {
    const auto program = parseOk("' header comment\n\nOption Explicit\nDim x\n");
    ASSERT_TRUE(program);
    EXPECT_TRUE(program->optionExplicit());
    EXPECT_EQ(dump(*program), "(program :explicit (dim x))");
    EXPECT_FALSE(parseOk("Dim x")->optionExplicit());
}

TEST(DeclarationTest, SameNameInDifferentScopesIsNoRedefinition) {
    EXPECT_TRUE(
        parseOk("Dim x\nSub A(x)\n Dim y\nEnd Sub\nSub B\n Dim y, x\nEnd Sub\n"
                "Class C\n Dim x\n Sub A(y) : Dim x : End Sub\nEnd Class"));
    EXPECT_TRUE(parseOk("Dim a()\nReDim a(3)\nReDim a(4)"));  // ReDim declares nothing new
}

TEST(DeclarationTest, ProgramKeepsItsSourceLines) {
    const auto program = parseOk("a = 1\r\n\tb = 2\r\n");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->lineCount(), 3u);
    EXPECT_EQ(program->lineText(1), "a = 1");
    EXPECT_EQ(program->lineText(2), "\tb = 2");
    EXPECT_EQ(program->lineText(3), "");
    EXPECT_EQ(program->lineText(0), "");
    EXPECT_EQ(program->lineText(4), "");
}

}  // namespace
}  // namespace qm::vbscript
