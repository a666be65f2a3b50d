// Expressions: precedence, associativity, member access, calls and arguments.

#include <gtest/gtest.h>

#include "test_support.h"

namespace qm::vbscript {
namespace {

using testing::dumpExpression;

struct ExpressionCase {
    const char* source;
    const char* tree;
};

void expectTrees(std::initializer_list<ExpressionCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(dumpExpression(c.source), c.tree);
    }
}

TEST(ExpressionTest, ArithmeticPrecedence) {
    expectTrees({
        {"a + b * c", "(+ a (* b c))"},
        {"a * b + c", "(+ (* a b) c)"},
        {"a - b - c", "(- (- a b) c)"},
        {"a / b * c", "(* (/ a b) c)"},
        {"a * b \\ c", "(\\ (* a b) c)"},  // \ binds looser than * and /
        {"a \\ b * c", "(\\ a (* b c))"},
        {"a \\ b Mod c", "(mod (\\ a b) c)"},  // Mod looser than \ ...
        {"a Mod b \\ c", "(mod a (\\ b c))"},
        {"a Mod b + c", "(+ (mod a b) c)"},  // ... and tighter than + -
        {"a + b Mod c", "(+ a (mod b c))"},
        {"a & b + c", "(& a (+ b c))"},  // & is looser than arithmetic
        {"a + b & c", "(& (+ a b) c)"},
        {"a ^ b ^ c", "(^ (^ a b) c)"},  // ^ is left associative
        {"a * b ^ c", "(* a (^ b c))"},
        {"(a + b) * c", "(* (+ a b) c)"},
    });
}

TEST(ExpressionTest, UnaryMinusAgainstExponent) {
    expectTrees({
        {"-2 ^ 2", "(neg (^ 2 2))"},  // -2^2 = -4
        {"-a ^ b", "(neg (^ a b))"},
        {"2 ^ -2", "(^ 2 -2)"},
        {"2 ^ -a", "(^ 2 (neg a))"},
        {"2 ^ -3 ^ 2", "(^ (^ 2 -3) 2)"},  // the minus takes only the next operand
        {"-2 ^ -2", "(neg (^ 2 -2))"},
        {"-a * b", "(* (neg a) b)"},
        {"a * -b", "(* a (neg b))"},
        {"a * -b ^ c", "(* a (neg (^ b c)))"},
        {"a - -b", "(- a (neg b))"},
        {"- -a", "(neg (neg a))"},
        {"+a", "(pos a)"},
        {"-(a)", "(neg a)"},
        {"-5", "-5"},  // a sign before a literal is folded
        {"+5", "5"},
        {"-1.5", "-1.5#"},
        {"- (5)", "-5"},
    });
}

TEST(ExpressionTest, ComparisonsShareOneLevel) {
    expectTrees({
        {"a = b", "(= a b)"},
        {"a < b = c > d", "(> (= (< a b) c) d)"},
        {"a <> b", "(<> a b)"},
        {"a <= b >= c", "(>= (<= a b) c)"},
        {"a Is Nothing", "(is a Nothing)"},
        {"a Is b = c", "(= (is a b) c)"},
        {"a & b = c & d", "(= (& a b) (& c d))"},
    });
}

TEST(ExpressionTest, LogicalOperatorsInVBScriptOrder) {
    expectTrees({
        {"Not a And b", "(and (not a) b)"},
        {"Not a = b", "(not (= a b))"},
        {"Not a Is Nothing", "(not (is a Nothing))"},
        {"a And b Or c", "(or (and a b) c)"},
        {"a Or b And c", "(or a (and b c))"},
        {"a Or b Xor c", "(xor (or a b) c)"},
        {"a Xor b Eqv c", "(eqv (xor a b) c)"},
        {"a Eqv b Imp c", "(imp (eqv a b) c)"},
        {"a Imp b Eqv c", "(imp a (eqv b c))"},
        {"a And Not b Or c", "(or (and a (not b)) c)"},
        {"Not Not a", "(not (not a))"},
        {"a = 1 And b <> 2", "(and (= a 1) (<> b 2))"},
        {"x Mod 2 = 0 Or y", "(or (= (mod x 2) 0) y)"},
    });
}

TEST(ExpressionTest, MemberAccessCallsAndIndexesShareOneShape) {
    expectTrees({
        {"a.b.c", "(. (. a b) c)"},
        {"a(1, 2)", "(call a 1 2)"},
        {"a()", "(call a)"},
        {"a(1)(2)", "(call (call a 1) 2)"},
        {"a.b(1).c", "(. (call (. a b) 1) c)"},
        {"Me.x", "(. Me x)"},
        {"Me", "Me"},
        {"New Widget", "(new Widget)"},
        {"a .b", "(. a b)"},  // in an expression a spaced dot still continues the chain
        {"a.End + a.Class", "(+ (. a End) (. a Class))"},
        {"[odd name](1)", "(call [odd name] 1)"},
        {"f(a, , c)", "(call f a _ c)"},
        {"f(, b)", "(call f _ b)"},
        {"f(a, )", "(call f a _)"},
    });
}

TEST(ExpressionTest, OnlyAnArgumentWrittenWhollyInParenthesesIsParenthesized) {
    expectTrees({
        {"f((a))", "(call f (paren a))"},
        {"f((a), b)", "(call f (paren a) b)"},
        {"f((a) + 1)", "(call f (+ a 1))"},
        {"f((a) + (b))", "(call f (+ a b))"},
        {"f(((a)))", "(call f (paren a))"},
        {"f(a)", "(call f a)"},
    });
}

TEST(ExpressionTest, NamesKeepTheirSpellingAndShareAFoldedKey) {
    const auto program = testing::parseOk("x = Name + NAME + name + [NAme]");
    ASSERT_TRUE(program);
    std::vector<const IdentifierExpr*> names;
    const Expr* e = program->body()[0]->as<AssignStmt>().value;
    while (e->kind == ExprKind::Binary) {
        names.insert(names.begin(), &e->as<BinaryExpr>().right->as<IdentifierExpr>());
        e = e->as<BinaryExpr>().left;
    }
    names.insert(names.begin(), &e->as<IdentifierExpr>());
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0]->name.text, "Name");
    EXPECT_EQ(names[1]->name.text, "NAME");
    EXPECT_EQ(names[3]->name.text, "NAme");
    for (const IdentifierExpr* n : names) {
        EXPECT_EQ(n->name.key, "name");
        EXPECT_EQ(n->name.key.data(), names[0]->name.key.data());  // interned
    }
    const auto target = program->body()[0]->as<AssignStmt>().target;
    EXPECT_EQ(target->as<IdentifierExpr>().name.key, "x");
}

TEST(ExpressionTest, AccentedCapitalsFoldToo) {
    const auto program = testing::parseOk("Größe = ÄRGER");
    ASSERT_TRUE(program);
    const auto& assign = program->body()[0]->as<AssignStmt>();
    EXPECT_EQ(assign.target->as<IdentifierExpr>().name.key, "größe");
    EXPECT_EQ(assign.value->as<IdentifierExpr>().name.key, "ärger");
}

TEST(ExpressionTest, BinaryNodesArePlacedAtTheirOperator) {
    const auto program = testing::parseOk("x = a +\tb");
    ASSERT_TRUE(program);
    const Expr* value = program->body()[0]->as<AssignStmt>().value;
    EXPECT_EQ(value->pos.line, 1u);
    EXPECT_EQ(value->pos.column, 7u);
    EXPECT_EQ(value->as<BinaryExpr>().left->pos.column, 5u);
    EXPECT_EQ(value->as<BinaryExpr>().right->pos.column, 9u);
}

}  // namespace
}  // namespace qm::vbscript
