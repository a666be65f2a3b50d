#pragma once
// The recursive-descent VBScript parser. It reads the token list of one text
// and builds the tree in the arena of the Program it fills; the first error
// is thrown as a SyntaxError and ends the parse.

#include <array>
#include <cstddef>
#include <memory_resource>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "declaration_scope.h"
#include "lexer.h"
#include "qm/vbscript/program.h"

namespace qm::vbscript::detail {

inline bool isNumeric(LiteralType type) noexcept {
    return type == LiteralType::Integer || type == LiteralType::Long || type == LiteralType::Double;
}

class Parser {
public:
    static ParseResult parseText(std::string_view text);

private:
    // Declarations and loop state of the code being parsed: the global code or
    // one procedure body.
    struct CodeScope {
        DeclarationScope names;
        std::vector<const VarDecl*> variables;
        std::vector<const ConstDecl*> constants;
        std::optional<ProcedureKind> procedure;  // empty for the global code
        int forDepth = 0;                        // For / For Each loops around the current statement
        int doDepth = 0;                         // Do loops around it (While...Wend does not count)
        int withDepth = 0;                       // With blocks around it
        int withSlots = 0;                       // deepest withDepth seen
    };

    struct ClassBuilder {
        DeclarationScope names;
        std::vector<const VarDecl*> fields;
        std::vector<const ConstDecl*> constants;
        std::vector<const ProcedureDecl*> procedures;
        const ProcedureDecl* defaultMember = nullptr;
        const ProcedureDecl* initialize = nullptr;
        const ProcedureDecl* terminate = nullptr;
    };

    // What a level of nesting is, for the error that refuses one too many.
    enum class NestingKind { Block, Expression, MemberChain };

    // Counts one level of nesting for as long as it lives; too deep a tree
    // would exhaust the stack of whoever walks it. A chain of binary operators
    // is no nesting (see left_chain.h).
    class Nesting {
    public:
        Nesting(Parser& parser, NestingKind kind, int levels = 1);
        ~Nesting() {
            parser_.depth_ -= levels_;
            parser_.depthOf_[static_cast<std::size_t>(kind_)] -= levels_;
        }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        void add();  // one more level (a member chain)

    private:
        void check() const;

        Parser& parser_;
        NestingKind kind_;
        int levels_;
    };

    Parser(Program& program, LexedText lexed);
    void parseProgram();

    // --- tokens (parser.cpp)
    const Token& cur() const noexcept { return tokens_[pos_]; }
    const Token& ahead(std::size_t n) const noexcept;
    TokenKind kind() const noexcept { return tokens_[pos_].kind; }
    bool at(TokenKind k) const noexcept { return tokens_[pos_].kind == k; }
    bool atWord(std::string_view lower) const noexcept;  // an identifier spelled so
    const Token& advance();
    bool accept(TokenKind k);
    const Token& expect(TokenKind k, SyntaxErrorNumber error);
    [[noreturn]] void fail(SyntaxErrorNumber error, const Token& where) const { failAt(error, where.pos); }
    [[noreturn]] void failAt(SyntaxErrorNumber error, SourcePos pos) const;
    SyntaxError errorAt(SyntaxErrorNumber error, SourcePos pos) const;
    bool atStatementEnd() const noexcept;
    void expectStatementEnd();
    void skipSeparators();
    static bool isBlockTerminator(TokenKind k) noexcept;
    [[noreturn]] void failAtTerminator(SyntaxErrorNumber expected) const;

    // --- arena (parser.cpp)
    template <class T, class... Args>
    T* make(Args&&... args) {
        static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
        return ::new (arena_.allocate(sizeof(T), alignof(T))) T{std::forward<Args>(args)...};
    }
    template <class T>
    std::span<const T> toSpan(const std::vector<T>& items) {
        static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
        if (items.empty()) return {};
        T* data = static_cast<T*>(arena_.allocate(sizeof(T) * items.size(), alignof(T)));
        for (std::size_t i = 0; i < items.size(); ++i) ::new (data + i) T(items[i]);
        return {data, items.size()};
    }
    Name makeName(const Token& identifier);
    Name expectName(SyntaxErrorNumber error = SyntaxErrorNumber::ExpectedIdentifier);
    Name internName(std::string_view text);

    // --- statements (parser_statements.cpp)
    StmtList parseBlock();
    StmtList parseInlineStatements();
    const Stmt* parseStatement();
    const Stmt* parseAssignmentOrCall();
    const Stmt* finishCallWithLeadingGroup(const Token& start, const Expr* callee, const Token& open,
                                           std::vector<Argument> group);
    const Stmt* parseSet();
    const Stmt* parseCallKeyword();
    const Stmt* parseExit();
    const Stmt* parseErase();
    const Stmt* parseOnError();
    const Stmt* parseRandomize();
    std::vector<Argument> parseBareArguments();

    // --- control flow (parser_control.cpp)
    const Stmt* parseIf();
    const Stmt* parseSelect();
    std::vector<CaseItem> parseCaseItems();
    const Stmt* parseFor();
    Name parseLoopVariable();
    const Stmt* parseDo();
    const Stmt* parseWhile();
    const Stmt* parseWith();

    // --- declarations (parser_declarations.cpp)
    bool parseTopLevelDeclaration();
    const Stmt* parseDim(const Token& keyword, AccessKeyword access, Visibility visibility, DeclarationScope& names,
                         std::vector<const VarDecl*>& hoisted);
    const VarDecl* parseVarDecl(Visibility visibility, DeclarationScope& names);
    const Stmt* parseConst(const Token& keyword, AccessKeyword access, Visibility visibility, DeclarationScope& names,
                           std::vector<const ConstDecl*>& hoisted);
    LiteralValue parseConstValue();
    const Stmt* parseReDim();
    const ProcedureDecl* parseProcedure(Visibility visibility, bool isDefault, ClassBuilder* owner);
    std::vector<Parameter> parseParameters();
    void parseClass();
    void parseClassMember(ClassBuilder& builder);
    void declareIn(DeclarationScope& names, const Name& name, SourcePos where);

    // --- expressions (parser_expressions.cpp)
    const Expr* parseExpression();
    const Expr* parseBinary(int minPrecedence);
    const Expr* parseBinaryRest(const Expr* left, int minPrecedence);
    const Expr* parseUnary();
    const Expr* parsePowerOperand();
    const Expr* parsePrimary();
    const Expr* parsePostfix(const Expr* base);
    const Expr* parseStatementHead();
    const Expr* parseMember(const Expr* object);
    std::vector<Argument> parseParenArguments();
    Argument parseArgument();
    bool startsExpression(const Token& t) const noexcept;
    const Expr* applySign(const Token& sign, const Expr* operand);
    static LiteralValue negated(const LiteralValue& number);
    const Expr* makeLiteral(SourcePos pos, const LiteralValue& value);

    Program& program_;
    std::pmr::memory_resource& arena_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    std::unordered_map<std::string_view, std::uint32_t> keys_;  // interned name keys and their ids
    std::uint32_t identifierSites_ = 0;
    std::uint32_t memberSites_ = 0;
    std::string foldBuffer_;
    int depth_ = 0;
    std::array<int, 3> depthOf_{};  // depth_ by NestingKind: the deepest names the error

    CodeScope global_;
    CodeScope* code_ = &global_;
    std::vector<const Stmt*> globalBody_;
    std::vector<const ProcedureDecl*> globalProcedures_;
    std::vector<const ClassDecl*> classes_;
    bool sawStatement_ = false;  // Option Explicit must come first

    // The last parenthesized group parsed as an operand (token indexes of its
    // parentheses): tells an argument written as (x) from one like (x) + 1.
    std::size_t lastGroupOpen_ = 0;
    std::size_t lastGroupClose_ = 0;
};

}  // namespace qm::vbscript::detail
