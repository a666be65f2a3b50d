// Statement lists and the simple statements: assignments, calls, Set, Exit,
// Erase, On Error, Randomize and Stop.

#include "parser.h"

namespace qm::vbscript::detail {

StmtList Parser::parseBlock() {
    Nesting nesting(*this, NestingKind::Block);
    std::vector<const Stmt*> statements;
    for (;;) {
        skipSeparators();
        if (isBlockTerminator(kind())) break;
        statements.push_back(parseStatement());
        expectStatementEnd();
    }
    return toSpan(statements);
}

// The statements of a single-line If: up to the line end, or to the Else
// that starts the other branch.
StmtList Parser::parseInlineStatements() {
    Nesting nesting(*this, NestingKind::Block);
    std::vector<const Stmt*> statements;
    for (;;) {
        while (accept(TokenKind::Colon)) {}
        if (at(TokenKind::Newline) || isBlockTerminator(kind())) break;
        statements.push_back(parseStatement());
        if (!atStatementEnd()) fail(SyntaxErrorNumber::ExpectedEndOfStatement, cur());
    }
    return toSpan(statements);
}

const Stmt* Parser::parseStatement() {
    const Token& t = cur();
    switch (t.kind) {
    case TokenKind::KwDim:
        advance();
        return parseDim(t, AccessKeyword::None, Visibility::Public, code_->names, code_->variables);
    case TokenKind::KwConst:
        advance();
        return parseConst(t, AccessKeyword::None, Visibility::Public, code_->names, code_->constants);
    case TokenKind::KwReDim: return parseReDim();
    case TokenKind::KwIf: return parseIf();
    case TokenKind::KwSelect: return parseSelect();
    case TokenKind::KwFor: return parseFor();
    case TokenKind::KwDo: return parseDo();
    case TokenKind::KwWhile: return parseWhile();
    case TokenKind::KwWith: return parseWith();
    case TokenKind::KwSet: return parseSet();
    case TokenKind::KwCall: return parseCallKeyword();
    case TokenKind::KwExit: return parseExit();
    case TokenKind::KwErase: return parseErase();
    case TokenKind::KwOn: return parseOnError();
    case TokenKind::KwRandomize: return parseRandomize();
    case TokenKind::KwStop: advance(); return make<StopStmt>(Stmt{StmtKind::Stop, t.pos});
    case TokenKind::Identifier:
    case TokenKind::KwMe:
    case TokenKind::Dot: return parseAssignmentOrCall();
    default: fail(SyntaxErrorNumber::ExpectedStatement, t);
    }
}

// A statement that starts with a name: `x = 1`, `a(1).b = 2`, `f x, y`,
// `f(x)`, `f (x) + 1, y`, `obj.m(1).n 2`. Parentheses right after the name
// are an argument list only when more of the chain follows them ('.', '(' or
// '='); otherwise they enclose the first argument, which VBScript then passes
// by value.
const Stmt* Parser::parseAssignmentOrCall() {
    const Token& start = cur();
    Nesting nesting(*this, NestingKind::MemberChain);
    const Expr* target = parseStatementHead();
    for (;;) {
        // `f .x` inside With passes .x; only a dot written against the name continues it.
        if (at(TokenKind::Dot) && !cur().spaceBefore) {
            advance();
            target = parseMember(target);
            nesting.add();
            continue;
        }
        if (at(TokenKind::LeftParen)) {
            const Token& open = cur();
            std::vector<Argument> group = parseParenArguments();
            nesting.add();
            if ((at(TokenKind::Dot) && !cur().spaceBefore) || at(TokenKind::LeftParen) || at(TokenKind::Equal)) {
                target = make<CallExpr>(Expr{ExprKind::Call, start.pos}, target, toSpan(group));
                continue;
            }
            return finishCallWithLeadingGroup(start, target, open, std::move(group));
        }
        break;
    }

    if (at(TokenKind::Equal)) {
        if (target->kind == ExprKind::Me) fail(SyntaxErrorNumber::InvalidUseOfMe, start);
        advance();
        const Expr* value = parseExpression();
        return make<AssignStmt>(Stmt{StmtKind::Assign, start.pos}, target, value);
    }
    std::vector<Argument> args;
    if (!atStatementEnd()) {
        if (!startsExpression(cur()) && !at(TokenKind::Comma)) fail(SyntaxErrorNumber::ExpectedEndOfStatement, cur());
        args = parseBareArguments();
    }
    return make<CallStmt>(Stmt{StmtKind::Call, start.pos}, target, toSpan(args));
}

const Stmt* Parser::finishCallWithLeadingGroup(const Token& start, const Expr* callee, const Token& open,
                                               std::vector<Argument> group) {
    if (atStatementEnd()) {
        // f(x) alone: x is one parenthesized argument; f(x, y) would need Call.
        if (group.size() > 1) fail(SyntaxErrorNumber::CannotUseParenthesesCallingSub, open);
        if (group.size() == 1) group[0].parenthesized = true;
        return make<CallStmt>(Stmt{StmtKind::Call, start.pos}, callee, toSpan(group));
    }
    // f (a) + 1, b: the group opens the first argument.
    if (group.size() != 1 || group[0].value == nullptr) fail(SyntaxErrorNumber::CannotUseParenthesesCallingSub, open);
    const Expr* first = parseBinaryRest(group[0].value, 1);
    std::vector<Argument> args{Argument{first, first == group[0].value}};
    if (accept(TokenKind::Comma)) {
        std::vector<Argument> rest = parseBareArguments();
        args.insert(args.end(), rest.begin(), rest.end());
    }
    return make<CallStmt>(Stmt{StmtKind::Call, start.pos}, callee, toSpan(args));
}

// Arguments of a call written without parentheses; empty places are omitted
// arguments (`MsgBox "x", , "title"`).
std::vector<Argument> Parser::parseBareArguments() {
    std::vector<Argument> args;
    for (;;) {
        if (at(TokenKind::Comma) || atStatementEnd()) {
            args.push_back(Argument{nullptr, false});
        } else {
            args.push_back(parseArgument());
        }
        if (!accept(TokenKind::Comma)) break;
    }
    return args;
}

const Stmt* Parser::parseSet() {
    const Token& start = advance();
    if (!at(TokenKind::Identifier) && !at(TokenKind::KwMe) && !at(TokenKind::Dot)) {
        fail(SyntaxErrorNumber::ExpectedIdentifier, cur());
    }
    const Token& targetStart = cur();
    const Expr* target = parsePostfix(parseStatementHead());
    if (target->kind == ExprKind::Me) fail(SyntaxErrorNumber::InvalidUseOfMe, targetStart);
    expect(TokenKind::Equal, SyntaxErrorNumber::ExpectedEqual);
    const Expr* value = parseExpression();
    return make<SetStmt>(Stmt{StmtKind::Set, start.pos}, target, value);
}

// Call f(x, y): the parentheses are the argument list.
const Stmt* Parser::parseCallKeyword() {
    const Token& start = advance();
    if (!at(TokenKind::Identifier) && !at(TokenKind::KwMe) && !at(TokenKind::Dot)) {
        fail(SyntaxErrorNumber::ExpectedIdentifier, cur());
    }
    const Expr* callee = parsePostfix(parseStatementHead());
    std::span<const Argument> args;
    if (callee->kind == ExprKind::Call) {
        const auto& call = callee->as<CallExpr>();
        args = call.args;
        callee = call.target;
    }
    return make<CallStmt>(Stmt{StmtKind::Call, start.pos}, callee, args);
}

const Stmt* Parser::parseExit() {
    const Token& start = advance();
    const std::optional<ProcedureKind> procedure = code_->procedure;
    const bool inProperty = procedure == ProcedureKind::PropertyGet || procedure == ProcedureKind::PropertyLet ||
                            procedure == ProcedureKind::PropertySet;
    ExitTarget target = ExitTarget::Do;
    bool valid = false;
    switch (kind()) {
    case TokenKind::KwDo:
        target = ExitTarget::Do;
        valid = code_->doDepth > 0;
        break;
    case TokenKind::KwFor:
        target = ExitTarget::For;
        valid = code_->forDepth > 0;
        break;
    case TokenKind::KwSub:
        target = ExitTarget::Sub;
        valid = procedure == ProcedureKind::Sub;
        break;
    case TokenKind::KwFunction:
        target = ExitTarget::Function;
        valid = procedure == ProcedureKind::Function;
        break;
    case TokenKind::KwProperty:
        target = ExitTarget::Property;
        valid = inProperty;
        break;
    default: break;
    }
    if (!valid) fail(SyntaxErrorNumber::InvalidExit, start);
    advance();
    return make<ExitStmt>(Stmt{StmtKind::Exit, start.pos}, target);
}

const Stmt* Parser::parseErase() {
    const Token& start = advance();
    std::vector<Name> arrays;
    do {
        arrays.push_back(expectName());
    } while (accept(TokenKind::Comma));
    return make<EraseStmt>(Stmt{StmtKind::Erase, start.pos}, toSpan(arrays));
}

// On Error Resume Next | On Error GoTo 0: VBScript has no other form.
const Stmt* Parser::parseOnError() {
    const Token& start = advance();
    if (!atWord("error")) fail(SyntaxErrorNumber::SyntaxError, cur());
    advance();
    bool resumeNext = false;
    if (atWord("resume")) {
        advance();
        expect(TokenKind::KwNext, SyntaxErrorNumber::SyntaxError);
        resumeNext = true;
    } else if (atWord("goto")) {
        advance();
        const LiteralValue& target = cur().literal;
        const bool zero = at(TokenKind::Literal) && target.type == LiteralType::Integer && target.integer == 0;
        if (!zero) fail(SyntaxErrorNumber::SyntaxError, cur());
        advance();
    } else {
        fail(SyntaxErrorNumber::SyntaxError, cur());
    }
    return make<OnErrorStmt>(Stmt{StmtKind::OnError, start.pos}, resumeNext);
}

const Stmt* Parser::parseRandomize() {
    const Token& start = advance();
    const Expr* seed = atStatementEnd() ? nullptr : parseExpression();
    return make<RandomizeStmt>(Stmt{StmtKind::Randomize, start.pos}, seed);
}

}  // namespace qm::vbscript::detail
