// Compound statements: If, Select Case, For, For Each, Do, While and With.

#include <algorithm>

#include "parser.h"

namespace qm::vbscript::detail {

const Stmt* Parser::parseIf() {
    const Token& start = advance();
    std::vector<IfBranch> branches;
    const Expr* condition = parseExpression();
    expect(TokenKind::KwThen, SyntaxErrorNumber::ExpectedThen);
    bool hasElse = false;
    StmtList elseBody;

    if (!at(TokenKind::Newline) && !at(TokenKind::EndOfFile)) {
        // Single-line form: If c Then a : b Else d : e. VBScript also takes an
        // End If at the end of the line: If c Then a End If.
        branches.push_back(IfBranch{condition, parseInlineStatements()});
        if (accept(TokenKind::KwElse)) {
            hasElse = true;
            elseBody = parseInlineStatements();
        }
        if (at(TokenKind::KwEnd) && ahead(1).kind == TokenKind::KwIf) {
            advance();
            advance();
        }
        return make<IfStmt>(Stmt{StmtKind::If, start.pos}, toSpan(branches), hasElse, elseBody);
    }

    branches.push_back(IfBranch{condition, parseBlock()});
    for (;;) {
        if (at(TokenKind::KwElseIf) && !hasElse) {
            advance();
            const Expr* branchCondition = parseExpression();
            expect(TokenKind::KwThen, SyntaxErrorNumber::ExpectedThen);
            branches.push_back(IfBranch{branchCondition, parseBlock()});
        } else if (at(TokenKind::KwElse) && !hasElse) {
            advance();
            hasElse = true;
            elseBody = parseBlock();
        } else if (at(TokenKind::KwEnd)) {
            advance();
            expect(TokenKind::KwIf, SyntaxErrorNumber::ExpectedIf);
            break;
        } else {
            failAtTerminator(SyntaxErrorNumber::ExpectedEnd);
        }
    }
    return make<IfStmt>(Stmt{StmtKind::If, start.pos}, toSpan(branches), hasElse, elseBody);
}

const Stmt* Parser::parseSelect() {
    const Token& start = advance();
    expect(TokenKind::KwCase, SyntaxErrorNumber::ExpectedCase);
    const Expr* subject = parseExpression();
    expectStatementEnd();

    std::vector<CaseClause> cases;
    bool hasElse = false;
    StmtList elseBody;
    skipSeparators();
    for (;;) {
        if (at(TokenKind::KwCase) && !hasElse) {
            const Token& caseToken = advance();
            if (accept(TokenKind::KwElse)) {
                hasElse = true;
                elseBody = parseBlock();
                continue;
            }
            const std::vector<CaseItem> items = parseCaseItems();
            expectStatementEnd();
            const auto itemSpan = toSpan(items);
            cases.push_back(CaseClause{caseToken.pos, itemSpan, parseBlock()});
        } else if (at(TokenKind::KwEnd)) {
            advance();
            expect(TokenKind::KwSelect, SyntaxErrorNumber::ExpectedSelect);
            break;
        } else if (cases.empty() && !hasElse && !at(TokenKind::EndOfFile)) {
            fail(SyntaxErrorNumber::ExpectedCase, cur());  // only Case may follow Select Case
        } else {
            failAtTerminator(SyntaxErrorNumber::ExpectedEnd);
        }
    }
    return make<SelectStmt>(Stmt{StmtKind::Select, start.pos}, subject, toSpan(cases), hasElse, elseBody);
}

// Case a, b To c, Is > d
std::vector<CaseItem> Parser::parseCaseItems() {
    std::vector<CaseItem> items;
    do {
        if (accept(TokenKind::KwIs)) {
            BinaryOp comparison = BinaryOp::Equal;
            switch (kind()) {
            case TokenKind::Equal: comparison = BinaryOp::Equal; break;
            case TokenKind::NotEqual: comparison = BinaryOp::NotEqual; break;
            case TokenKind::Less: comparison = BinaryOp::Less; break;
            case TokenKind::Greater: comparison = BinaryOp::Greater; break;
            case TokenKind::LessEqual: comparison = BinaryOp::LessEqual; break;
            case TokenKind::GreaterEqual: comparison = BinaryOp::GreaterEqual; break;
            default: fail(SyntaxErrorNumber::SyntaxError, cur());
            }
            advance();
            items.push_back(CaseItem{CaseItemKind::Comparison, comparison, parseExpression(), nullptr});
            continue;
        }
        const Expr* value = parseExpression();
        if (accept(TokenKind::KwTo)) {
            items.push_back(CaseItem{CaseItemKind::Range, BinaryOp::Equal, value, parseExpression()});
        } else {
            items.push_back(CaseItem{CaseItemKind::Value, BinaryOp::Equal, value, nullptr});
        }
    } while (accept(TokenKind::Comma));
    return items;
}

Name Parser::parseLoopVariable() {
    if (at(TokenKind::Identifier)) {
        const Token& variable = advance();
        // Only a plain variable can count: not a.b, not a(1).
        if (at(TokenKind::Dot) || at(TokenKind::LeftParen)) {
            fail(SyntaxErrorNumber::InvalidForLoopControlVariable, variable);
        }
        return makeName(variable);
    }
    if (at(TokenKind::KwMe) || at(TokenKind::Dot)) fail(SyntaxErrorNumber::InvalidForLoopControlVariable, cur());
    fail(SyntaxErrorNumber::ExpectedIdentifier, cur());
}

const Stmt* Parser::parseFor() {
    const Token& start = advance();
    if (accept(TokenKind::KwEach)) {
        const Name variable = parseLoopVariable();
        expect(TokenKind::KwIn, SyntaxErrorNumber::ExpectedIn);
        const Expr* collection = parseExpression();
        expectStatementEnd();
        ++code_->forDepth;
        const StmtList body = parseBlock();
        --code_->forDepth;
        if (!at(TokenKind::KwNext)) failAtTerminator(SyntaxErrorNumber::ExpectedNext);
        advance();
        return make<ForEachStmt>(Stmt{StmtKind::ForEach, start.pos}, variable, collection, body);
    }

    const Name variable = parseLoopVariable();
    expect(TokenKind::Equal, SyntaxErrorNumber::ExpectedEqual);
    const Expr* from = parseExpression();
    expect(TokenKind::KwTo, SyntaxErrorNumber::ExpectedTo);
    const Expr* to = parseExpression();
    const Expr* step = nullptr;
    if (atWord("step")) {
        advance();
        step = parseExpression();
    }
    expectStatementEnd();
    ++code_->forDepth;
    const StmtList body = parseBlock();
    --code_->forDepth;
    // VBScript's Next takes no variable name: `Next i` is "Expected end of statement".
    if (!at(TokenKind::KwNext)) failAtTerminator(SyntaxErrorNumber::ExpectedNext);
    advance();
    return make<ForStmt>(Stmt{StmtKind::For, start.pos}, variable, from, to, step, body);
}

const Stmt* Parser::parseDo() {
    const Token& start = advance();
    LoopTest test = LoopTest::None;
    const Expr* condition = nullptr;
    if (at(TokenKind::KwWhile) || at(TokenKind::KwUntil)) {
        test = at(TokenKind::KwWhile) ? LoopTest::WhileBefore : LoopTest::UntilBefore;
        advance();
        condition = parseExpression();
    } else if (!atStatementEnd()) {
        fail(SyntaxErrorNumber::ExpectedWhileUntilOrEndOfStatement, cur());
    }
    expectStatementEnd();

    ++code_->doDepth;
    const StmtList body = parseBlock();
    --code_->doDepth;
    if (!at(TokenKind::KwLoop)) failAtTerminator(SyntaxErrorNumber::ExpectedLoop);
    advance();

    if (at(TokenKind::KwWhile) || at(TokenKind::KwUntil)) {
        if (test != LoopTest::None) fail(SyntaxErrorNumber::ExpectedEndOfStatement, cur());  // one test per loop
        test = at(TokenKind::KwWhile) ? LoopTest::WhileAfter : LoopTest::UntilAfter;
        advance();
        condition = parseExpression();
    } else if (!atStatementEnd()) {
        fail(SyntaxErrorNumber::ExpectedWhileUntilOrEndOfStatement, cur());
    }
    return make<DoStmt>(Stmt{StmtKind::Do, start.pos}, test, condition, body);
}

const Stmt* Parser::parseWhile() {
    const Token& start = advance();
    const Expr* condition = parseExpression();
    expectStatementEnd();
    const StmtList body = parseBlock();
    if (!at(TokenKind::KwWend)) failAtTerminator(SyntaxErrorNumber::ExpectedWend);
    advance();
    return make<WhileStmt>(Stmt{StmtKind::While, start.pos}, condition, body);
}

const Stmt* Parser::parseWith() {
    const Token& start = advance();
    const Expr* object = parseExpression();  // a leading dot here still means the outer With
    expectStatementEnd();
    const std::int32_t depth = code_->withDepth++;
    code_->withSlots = std::max(code_->withSlots, code_->withDepth);
    const StmtList body = parseBlock();
    --code_->withDepth;
    if (!at(TokenKind::KwEnd)) failAtTerminator(SyntaxErrorNumber::ExpectedEnd);
    advance();
    expect(TokenKind::KwWith, SyntaxErrorNumber::ExpectedWith);
    return make<WithStmt>(Stmt{StmtKind::With, start.pos}, object, depth, body);
}

}  // namespace qm::vbscript::detail
