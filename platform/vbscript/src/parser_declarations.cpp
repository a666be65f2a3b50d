// Declarations: Option Explicit, Dim / Public / Private, Const, ReDim,
// procedures and classes.

#include "parser.h"

namespace qm::vbscript::detail {

namespace {

bool startsProcedure(TokenKind k) noexcept {
    return k == TokenKind::KwSub || k == TokenKind::KwFunction || k == TokenKind::KwProperty;
}

}  // namespace

void Parser::declareIn(DeclarationScope& names, const Name& name, SourcePos where) {
    if (const auto error = names.declare(name.key)) failAt(*error, where);
}

// Declarations that may stand only at the top level of the script (not inside
// a block or a procedure). Returns false when the statement is no such one.
bool Parser::parseTopLevelDeclaration() {
    const Token& t = cur();
    switch (t.kind) {
    case TokenKind::KwOption:
        // Must come before everything else, as in VBScript.
        if (sawStatement_) fail(SyntaxErrorNumber::ExpectedStatement, t);
        advance();
        if (!atWord("explicit")) fail(SyntaxErrorNumber::SyntaxError, cur());
        advance();
        program_.optionExplicit_ = true;
        return true;
    case TokenKind::KwSub:
    case TokenKind::KwFunction:
        sawStatement_ = true;
        globalProcedures_.push_back(parseProcedure(Visibility::Public, false, nullptr));
        return true;
    case TokenKind::KwProperty:
    case TokenKind::KwDefault: fail(SyntaxErrorNumber::MustBeDefinedInsideClass, t);
    case TokenKind::KwClass:
        sawStatement_ = true;
        parseClass();
        return true;
    case TokenKind::KwPublic:
    case TokenKind::KwPrivate: {
        sawStatement_ = true;
        const bool isPublic = t.kind == TokenKind::KwPublic;
        const Visibility visibility = isPublic ? Visibility::Public : Visibility::Private;
        const AccessKeyword access = isPublic ? AccessKeyword::Public : AccessKeyword::Private;
        advance();
        switch (kind()) {
        case TokenKind::KwSub:
        case TokenKind::KwFunction:
            globalProcedures_.push_back(parseProcedure(visibility, false, nullptr));
            return true;
        case TokenKind::KwProperty:
        case TokenKind::KwDefault: fail(SyntaxErrorNumber::MustBeDefinedInsideClass, cur());
        case TokenKind::KwConst:
            advance();
            globalBody_.push_back(parseConst(t, access, visibility, global_.names, global_.constants));
            return true;
        default: globalBody_.push_back(parseDim(t, access, visibility, global_.names, global_.variables)); return true;
        }
    }
    default: return false;
    }
}

const Stmt* Parser::parseDim(const Token& keyword, AccessKeyword access, Visibility visibility, DeclarationScope& names,
                             std::vector<const VarDecl*>& hoisted) {
    std::vector<const VarDecl*> variables;
    do {
        const VarDecl* variable = parseVarDecl(visibility, names);
        variables.push_back(variable);
        hoisted.push_back(variable);
    } while (accept(TokenKind::Comma));
    return make<DimStmt>(Stmt{StmtKind::Dim, keyword.pos}, access, toSpan(variables));
}

// name | name() | name(3, 4): fixed bounds must be integer literals.
const VarDecl* Parser::parseVarDecl(Visibility visibility, DeclarationScope& names) {
    const Token& nameToken = cur();
    const Name name = expectName();
    declareIn(names, name, nameToken.pos);
    bool isArray = false;
    std::vector<std::int32_t> bounds;
    if (accept(TokenKind::LeftParen)) {
        isArray = true;
        if (!at(TokenKind::RightParen)) {
            do {
                const LiteralType type = cur().literal.type;
                if (!at(TokenKind::Literal) || (type != LiteralType::Integer && type != LiteralType::Long)) {
                    fail(SyntaxErrorNumber::ExpectedIntegerConstant, cur());
                }
                bounds.push_back(advance().literal.integer);
            } while (accept(TokenKind::Comma));
        }
        expect(TokenKind::RightParen, SyntaxErrorNumber::ExpectedRightParen);
    }
    return make<VarDecl>(name, nameToken.pos, visibility, isArray, toSpan(bounds));
}

const Stmt* Parser::parseConst(const Token& keyword, AccessKeyword access, Visibility visibility,
                               DeclarationScope& names, std::vector<const ConstDecl*>& hoisted) {
    std::vector<const ConstDecl*> constants;
    do {
        const Token& nameToken = cur();
        const Name name = expectName();
        declareIn(names, name, nameToken.pos);
        expect(TokenKind::Equal, SyntaxErrorNumber::ExpectedEqual);
        const LiteralValue value = parseConstValue();
        const ConstDecl* constant = make<ConstDecl>(name, nameToken.pos, visibility, value);
        constants.push_back(constant);
        hoisted.push_back(constant);
    } while (accept(TokenKind::Comma));
    return make<ConstStmt>(Stmt{StmtKind::Const, keyword.pos}, access, toSpan(constants));
}

// A constant's value is a literal, a number with any run of signs before it
// (-+-10), True, False, Empty or Null; no other expression.
LiteralValue Parser::parseConstValue() {
    const Token& t = cur();
    LiteralValue value;
    switch (t.kind) {
    case TokenKind::Minus:
    case TokenKind::Plus: {
        std::vector<bool> minus;
        while (at(TokenKind::Minus) || at(TokenKind::Plus)) minus.push_back(advance().kind == TokenKind::Minus);
        if (!at(TokenKind::Literal) || !isNumeric(cur().literal.type)) {
            fail(SyntaxErrorNumber::ExpectedLiteralConstant, cur());
        }
        value = advance().literal;
        // Innermost sign first, so types widen as they would at run time.
        for (auto it = minus.rbegin(); it != minus.rend(); ++it) {
            if (*it) value = negated(value);
        }
        return value;
    }
    case TokenKind::Literal: return advance().literal;
    case TokenKind::KwTrue:
    case TokenKind::KwFalse:
        value.type = LiteralType::Boolean;
        value.boolean = t.kind == TokenKind::KwTrue;
        break;
    case TokenKind::KwEmpty: value.type = LiteralType::Empty; break;
    case TokenKind::KwNull: value.type = LiteralType::Null; break;
    default: fail(SyntaxErrorNumber::ExpectedLiteralConstant, t);
    }
    advance();
    return value;
}

// ReDim [Preserve] a(n), b(x, y): bounds are expressions, evaluated at run time.
const Stmt* Parser::parseReDim() {
    const Token& start = advance();
    bool preserve = false;
    // `ReDim preserve(5)` resizes an array named preserve.
    if (atWord("preserve") && ahead(1).kind == TokenKind::Identifier) {
        advance();
        preserve = true;
    }
    std::vector<ReDimItem> items;
    do {
        const Token& nameToken = cur();
        const Name name = expectName();
        expect(TokenKind::LeftParen, SyntaxErrorNumber::ExpectedLeftParen);
        std::vector<const Expr*> bounds;
        do {
            bounds.push_back(parseExpression());
        } while (accept(TokenKind::Comma));
        expect(TokenKind::RightParen, SyntaxErrorNumber::ExpectedRightParen);
        items.push_back(ReDimItem{name, nameToken.pos, toSpan(bounds)});
    } while (accept(TokenKind::Comma));
    return make<ReDimStmt>(Stmt{StmtKind::ReDim, start.pos}, preserve, toSpan(items));
}

std::vector<Parameter> Parser::parseParameters() {
    std::vector<Parameter> parameters;
    if (at(TokenKind::RightParen)) return parameters;
    do {
        bool byVal = false;
        if (accept(TokenKind::KwByVal)) {
            byVal = true;
        } else {
            accept(TokenKind::KwByRef);
        }
        const Token& nameToken = cur();
        const Name name = expectName();
        bool isArray = false;
        if (accept(TokenKind::LeftParen)) {
            expect(TokenKind::RightParen, SyntaxErrorNumber::ExpectedRightParen);
            isArray = true;
        }
        parameters.push_back(Parameter{name, nameToken.pos, byVal, isArray});
    } while (accept(TokenKind::Comma));
    return parameters;
}

// Sub, Function or Property Get/Let/Set, from its keyword to its End line.
// `owner` is the class being parsed, null at script level.
const ProcedureDecl* Parser::parseProcedure(Visibility visibility, bool isDefault, ClassBuilder* owner) {
    const Token& kindToken = cur();
    ProcedureKind kind = ProcedureKind::Sub;
    if (at(TokenKind::KwSub)) {
        advance();
    } else if (at(TokenKind::KwFunction)) {
        kind = ProcedureKind::Function;
        advance();
    } else {
        if (owner == nullptr) fail(SyntaxErrorNumber::MustBeDefinedInsideClass, kindToken);
        advance();
        if (at(TokenKind::KwSet)) {
            kind = ProcedureKind::PropertySet;
        } else if (atWord("get")) {
            kind = ProcedureKind::PropertyGet;
        } else if (atWord("let")) {
            kind = ProcedureKind::PropertyLet;
        } else {
            fail(SyntaxErrorNumber::ExpectedLetSetOrGet, cur());
        }
        if (isDefault && kind != ProcedureKind::PropertyGet) fail(SyntaxErrorNumber::DefaultOnlyOnPropertyGet, cur());
        advance();
    }
    const bool isProperty = kind != ProcedureKind::Sub && kind != ProcedureKind::Function;

    const Token& nameToken = cur();
    const Name name = expectName();
    std::vector<Parameter> parameters;
    if (accept(TokenKind::LeftParen)) {
        parameters = parseParameters();
        expect(TokenKind::RightParen, SyntaxErrorNumber::ExpectedRightParen);
    }

    if ((kind == ProcedureKind::PropertyLet || kind == ProcedureKind::PropertySet) && parameters.empty()) {
        fail(SyntaxErrorNumber::PropertyLetOrSetNeedsArgument, nameToken);
    }
    const bool isInitialize = owner != nullptr && kind == ProcedureKind::Sub && name.key == "class_initialize";
    const bool isTerminate = owner != nullptr && kind == ProcedureKind::Sub && name.key == "class_terminate";
    if ((isInitialize || isTerminate) && !parameters.empty()) {
        fail(SyntaxErrorNumber::ClassInitializeOrTerminateHasArguments, nameToken);
    }
    DeclarationScope& scope = owner != nullptr ? owner->names : global_.names;
    const auto declared =
        isProperty ? scope.declareProperty(name.key, kind, parameters.size()) : scope.declare(name.key);
    if (declared) fail(*declared, nameToken);
    if (isDefault && owner->defaultMember != nullptr) fail(SyntaxErrorNumber::MultipleDefaultMembers, nameToken);
    expectStatementEnd();

    CodeScope body;
    body.procedure = kind;
    for (const Parameter& parameter : parameters) declareIn(body.names, parameter.name, parameter.pos);
    CodeScope* const outer = code_;
    code_ = &body;
    const StmtList statements = parseBlock();
    if (!at(TokenKind::KwEnd)) failAtTerminator(SyntaxErrorNumber::ExpectedEnd);
    advance();
    switch (kind) {
    case ProcedureKind::Sub: expect(TokenKind::KwSub, SyntaxErrorNumber::ExpectedSub); break;
    case ProcedureKind::Function: expect(TokenKind::KwFunction, SyntaxErrorNumber::ExpectedFunction); break;
    case ProcedureKind::PropertyGet:
    case ProcedureKind::PropertyLet:
    case ProcedureKind::PropertySet: expect(TokenKind::KwProperty, SyntaxErrorNumber::ExpectedProperty); break;
    }
    code_ = outer;

    const ProcedureDecl* decl =
        make<ProcedureDecl>(kind, name, nameToken.pos, visibility, isDefault, toSpan(parameters), statements,
                            toSpan(body.variables), toSpan(body.constants), body.withSlots);
    if (owner != nullptr) {
        if (isDefault) owner->defaultMember = decl;
        if (isInitialize) owner->initialize = decl;
        if (isTerminate) owner->terminate = decl;
    }
    return decl;
}

void Parser::parseClass() {
    advance();
    const Token& nameToken = cur();
    const Name name = expectName();
    declareIn(global_.names, name, nameToken.pos);
    expectStatementEnd();

    Nesting nesting(*this, NestingKind::Block);
    ClassBuilder builder;
    for (;;) {
        skipSeparators();
        if (at(TokenKind::KwEnd)) {
            advance();
            expect(TokenKind::KwClass, SyntaxErrorNumber::ExpectedClass);
            break;
        }
        if (at(TokenKind::EndOfFile)) fail(SyntaxErrorNumber::ExpectedEnd, cur());
        parseClassMember(builder);
        expectStatementEnd();
    }
    classes_.push_back(make<ClassDecl>(name, nameToken.pos, toSpan(builder.fields), toSpan(builder.constants),
                                       toSpan(builder.procedures), builder.defaultMember, builder.initialize,
                                       builder.terminate));
}

// A class holds only declarations: fields, constants and procedures.
void Parser::parseClassMember(ClassBuilder& builder) {
    const Token& t = cur();
    switch (t.kind) {
    case TokenKind::KwSub:
    case TokenKind::KwFunction:
    case TokenKind::KwProperty:
        builder.procedures.push_back(parseProcedure(Visibility::Public, false, &builder));
        return;
    case TokenKind::KwDim:
        advance();
        parseDim(t, AccessKeyword::None, Visibility::Public, builder.names, builder.fields);
        return;
    case TokenKind::KwConst:
        advance();
        parseConst(t, AccessKeyword::None, Visibility::Public, builder.names, builder.constants);
        return;
    case TokenKind::KwDefault: fail(SyntaxErrorNumber::DefaultRequiresPublic, t);
    case TokenKind::KwPublic:
    case TokenKind::KwPrivate: {
        const bool isPublic = t.kind == TokenKind::KwPublic;
        const Visibility visibility = isPublic ? Visibility::Public : Visibility::Private;
        const AccessKeyword access = isPublic ? AccessKeyword::Public : AccessKeyword::Private;
        advance();
        if (at(TokenKind::KwDefault)) {
            const Token& defaultToken = advance();
            if (!isPublic) fail(SyntaxErrorNumber::DefaultRequiresPublic, defaultToken);
            if (!startsProcedure(kind())) fail(SyntaxErrorNumber::DefaultOnlyOnPropertyGetDeclaration, cur());
            builder.procedures.push_back(parseProcedure(visibility, true, &builder));
        } else if (startsProcedure(kind())) {
            builder.procedures.push_back(parseProcedure(visibility, false, &builder));
        } else if (accept(TokenKind::KwConst)) {
            parseConst(t, access, visibility, builder.names, builder.constants);
        } else {
            parseDim(t, access, visibility, builder.names, builder.fields);
        }
        return;
    }
    default: fail(SyntaxErrorNumber::ExpectedStatement, t);
    }
}

}  // namespace qm::vbscript::detail
