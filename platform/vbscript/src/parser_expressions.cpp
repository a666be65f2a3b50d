// Expressions, by precedence climbing.
//
// VBScript's operator groups, loosest first: Imp, Eqv, Xor, Or, And, Not,
// comparisons (= <> < > <= >= Is, one level), &, + -, Mod, \, * /, unary minus,
// ^. Unary minus binds looser than ^ on its left (-2^2 = -4) but a minus
// written right after ^ negates only the next operand (2^-2^2 = (2^-2)^2).

#include <limits>
#include <optional>

#include "parser.h"

namespace qm::vbscript::detail {

automation::Variant literalValue(const LiteralValue& literal);

namespace {

enum Precedence : int {
    kImp = 1,
    kEqv,
    kXor,
    kOr,
    kAnd,
    kNot,
    kComparison,
    kConcat,
    kAdditive,
    kModulo,
    kIntDivide,
    kMultiplicative,
    kNegation,
    kPower,
};

struct BinaryOperator {
    BinaryOp op;
    int precedence;
};

std::optional<BinaryOperator> binaryOperator(TokenKind kind) noexcept {
    switch (kind) {
    case TokenKind::Caret: return BinaryOperator{BinaryOp::Power, kPower};
    case TokenKind::Star: return BinaryOperator{BinaryOp::Multiply, kMultiplicative};
    case TokenKind::Slash: return BinaryOperator{BinaryOp::Divide, kMultiplicative};
    case TokenKind::Backslash: return BinaryOperator{BinaryOp::IntDivide, kIntDivide};
    case TokenKind::KwMod: return BinaryOperator{BinaryOp::Modulo, kModulo};
    case TokenKind::Plus: return BinaryOperator{BinaryOp::Add, kAdditive};
    case TokenKind::Minus: return BinaryOperator{BinaryOp::Subtract, kAdditive};
    case TokenKind::Ampersand: return BinaryOperator{BinaryOp::Concat, kConcat};
    case TokenKind::Equal: return BinaryOperator{BinaryOp::Equal, kComparison};
    case TokenKind::NotEqual: return BinaryOperator{BinaryOp::NotEqual, kComparison};
    case TokenKind::Less: return BinaryOperator{BinaryOp::Less, kComparison};
    case TokenKind::Greater: return BinaryOperator{BinaryOp::Greater, kComparison};
    case TokenKind::LessEqual: return BinaryOperator{BinaryOp::LessEqual, kComparison};
    case TokenKind::GreaterEqual: return BinaryOperator{BinaryOp::GreaterEqual, kComparison};
    case TokenKind::KwIs: return BinaryOperator{BinaryOp::Is, kComparison};
    case TokenKind::KwAnd: return BinaryOperator{BinaryOp::And, kAnd};
    case TokenKind::KwOr: return BinaryOperator{BinaryOp::Or, kOr};
    case TokenKind::KwXor: return BinaryOperator{BinaryOp::Xor, kXor};
    case TokenKind::KwEqv: return BinaryOperator{BinaryOp::Eqv, kEqv};
    case TokenKind::KwImp: return BinaryOperator{BinaryOp::Imp, kImp};
    default: return std::nullopt;
    }
}

}  // namespace

const Expr* Parser::parseExpression() { return parseBinary(kImp); }

const Expr* Parser::parseBinary(int minPrecedence) { return parseBinaryRest(parseUnary(), minPrecedence); }

// A chain of operators of one level leans left and is no nesting: its
// walkers follow the left side in a loop (left_chain.h).
const Expr* Parser::parseBinaryRest(const Expr* left, int minPrecedence) {
    for (;;) {
        const auto op = binaryOperator(kind());
        if (!op || op->precedence < minPrecedence) return left;
        const Token& opToken = advance();
        const Expr* right = op->op == BinaryOp::Power ? parsePowerOperand() : parseBinary(op->precedence + 1);
        left = make<BinaryExpr>(Expr{ExprKind::Binary, opToken.pos}, op->op, left, right);
    }
}

const Expr* Parser::parseUnary() {
    Nesting nesting(*this, NestingKind::Expression);
    const Token& t = cur();
    if (at(TokenKind::KwNot)) {
        advance();
        const Expr* operand = parseBinary(kComparison);  // Not a = b is Not (a = b)
        return make<UnaryExpr>(Expr{ExprKind::Unary, t.pos}, UnaryOp::Not, operand);
    }
    if (at(TokenKind::Minus) || at(TokenKind::Plus)) {
        advance();
        const Expr* operand = parseBinaryRest(parseUnary(), kPower);  // -a ^ b is -(a ^ b)
        return applySign(t, operand);
    }
    return parsePrimary();
}

// The right operand of ^: signs apply to the next operand only.
const Expr* Parser::parsePowerOperand() {
    Nesting nesting(*this, NestingKind::Expression);
    const Token& t = cur();
    if (at(TokenKind::Minus) || at(TokenKind::Plus)) {
        advance();
        return applySign(t, parsePowerOperand());
    }
    return parsePrimary();
}

LiteralValue Parser::negated(const LiteralValue& number) {
    LiteralValue v = number;
    switch (number.type) {
    case LiteralType::Integer:
        if (number.integer == std::numeric_limits<std::int16_t>::min())
            v.type = LiteralType::Long;  // -(-32768) overflows
        v.integer = -number.integer;
        break;
    case LiteralType::Long:
        if (number.integer == std::numeric_limits<std::int32_t>::min()) {
            v.type = LiteralType::Double;
            v.integer = 0;
            v.number = -static_cast<double>(number.integer);
        } else {
            v.integer = -number.integer;
        }
        break;
    case LiteralType::Double: v.number = -number.number; break;
    default: break;
    }
    return v;
}

// A sign before a numeric literal is folded into the literal's value.
const Expr* Parser::applySign(const Token& sign, const Expr* operand) {
    const bool minus = sign.kind == TokenKind::Minus;
    if (operand->kind == ExprKind::Literal && isNumeric(operand->as<LiteralExpr>().value.type)) {
        const LiteralValue& value = operand->as<LiteralExpr>().value;
        return makeLiteral(sign.pos, minus ? negated(value) : value);
    }
    return make<UnaryExpr>(Expr{ExprKind::Unary, sign.pos}, minus ? UnaryOp::Negate : UnaryOp::Plus, operand);
}

const Expr* Parser::makeLiteral(SourcePos pos, const LiteralValue& value) {
    return make<LiteralExpr>(Expr{ExprKind::Literal, pos}, value,
                             &program_.literals_.emplace_back(literalValue(value)));
}

const Expr* Parser::parsePrimary() {
    const Token& t = cur();
    LiteralValue keywordValue;
    switch (t.kind) {
    case TokenKind::Literal: advance(); return makeLiteral(t.pos, t.literal);
    case TokenKind::KwTrue:
    case TokenKind::KwFalse:
        keywordValue.type = LiteralType::Boolean;
        keywordValue.boolean = t.kind == TokenKind::KwTrue;
        break;
    case TokenKind::KwEmpty: keywordValue.type = LiteralType::Empty; break;
    case TokenKind::KwNull: keywordValue.type = LiteralType::Null; break;
    case TokenKind::KwNothing: keywordValue.type = LiteralType::Nothing; break;
    case TokenKind::Identifier:
    case TokenKind::KwMe:
    case TokenKind::Dot: return parsePostfix(parseStatementHead());
    case TokenKind::LeftParen: {
        const std::size_t open = pos_;
        advance();
        const Expr* inner = parseExpression();
        if (!at(TokenKind::RightParen)) fail(SyntaxErrorNumber::ExpectedRightParen, cur());
        lastGroupOpen_ = open;
        lastGroupClose_ = pos_;
        advance();
        return inner;
    }
    case TokenKind::KwNew: {
        advance();
        const Name className = expectName();
        return make<NewExpr>(Expr{ExprKind::New, t.pos}, className);
    }
    default: fail(SyntaxErrorNumber::ExpectedExpression, t);
    }
    advance();
    return makeLiteral(t.pos, keywordValue);
}

// A name, Me, or a leading-dot member of the enclosing With.
const Expr* Parser::parseStatementHead() {
    const Token& t = cur();
    switch (t.kind) {
    case TokenKind::Identifier:
        advance();
        return make<IdentifierExpr>(Expr{ExprKind::Identifier, t.pos}, makeName(t), identifierSites_++);
    case TokenKind::KwMe: advance(); return make<MeExpr>(Expr{ExprKind::Me, t.pos});
    case TokenKind::Dot: {
        advance();
        const Name member = expectName();
        const std::int32_t depth = code_->withDepth > 0 ? code_->withDepth - 1 : kNoWith;
        return make<WithMemberExpr>(Expr{ExprKind::WithMember, t.pos}, member, depth, memberSites_++);
    }
    default: fail(SyntaxErrorNumber::ExpectedIdentifier, t);
    }
}

const Expr* Parser::parsePostfix(const Expr* base) {
    Nesting nesting(*this, NestingKind::MemberChain, 0);
    for (;;) {
        if (at(TokenKind::Dot)) {
            advance();
            base = parseMember(base);
        } else if (at(TokenKind::LeftParen)) {
            const std::vector<Argument> args = parseParenArguments();
            base = make<CallExpr>(Expr{ExprKind::Call, base->pos}, base, toSpan(args));
        } else {
            return base;
        }
        nesting.add();
    }
}

const Expr* Parser::parseMember(const Expr* object) {
    const Name member = expectName();
    return make<MemberExpr>(Expr{ExprKind::Member, object->pos}, object, member, memberSites_++);
}

// ( [arg] {, [arg]} ): empty places are omitted arguments; () has none.
std::vector<Argument> Parser::parseParenArguments() {
    advance();
    std::vector<Argument> args;
    if (accept(TokenKind::RightParen)) return args;
    for (;;) {
        if (at(TokenKind::Comma) || at(TokenKind::RightParen)) {
            args.push_back(Argument{nullptr, false});
        } else {
            args.push_back(parseArgument());
        }
        if (!accept(TokenKind::Comma)) break;
    }
    expect(TokenKind::RightParen, SyntaxErrorNumber::ExpectedRightParen);
    return args;
}

Argument Parser::parseArgument() {
    const std::size_t start = pos_;
    const Expr* value = parseExpression();
    // Parenthesized when one group spans the whole argument: (x), not (x) + 1.
    const bool parenthesized =
        tokens_[start].kind == TokenKind::LeftParen && lastGroupOpen_ == start && lastGroupClose_ + 1 == pos_;
    return Argument{value, parenthesized};
}

bool Parser::startsExpression(const Token& t) const noexcept {
    switch (t.kind) {
    case TokenKind::Identifier:
    case TokenKind::Literal:
    case TokenKind::LeftParen:
    case TokenKind::Minus:
    case TokenKind::Plus:
    case TokenKind::Dot:
    case TokenKind::KwNot:
    case TokenKind::KwNew:
    case TokenKind::KwMe:
    case TokenKind::KwTrue:
    case TokenKind::KwFalse:
    case TokenKind::KwEmpty:
    case TokenKind::KwNull:
    case TokenKind::KwNothing: return true;
    default: return false;
    }
}

}  // namespace qm::vbscript::detail
