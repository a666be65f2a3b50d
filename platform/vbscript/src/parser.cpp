#include "parser.h"

#include <algorithm>
#include <limits>

#include "case_fold.h"
#include "date_literal.h"

namespace qm::vbscript::detail {

namespace {

SyntaxError makeError(SyntaxErrorNumber number, SourcePos pos, std::string_view line) {
    SyntaxError e;
    e.number = number;
    e.description = std::string(syntaxErrorDescription(number));
    e.source = std::string(kCompilationErrorSource);
    e.line = pos.line;
    e.column = pos.column;
    e.sourceLine = std::string(line);
    return e;
}

}  // namespace

ParseResult Parser::parseText(std::string_view text) {
    try {
        if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
            return ParseResult{nullptr, makeError(SyntaxErrorNumber::OutOfMemory, SourcePos{1, 1}, {})};
        }
        std::shared_ptr<Program> program(new Program(std::string(text)));
        // Only a date written without its year needs the clock.
        const std::int32_t year = text.find('#') == std::string_view::npos ? 0 : currentLocalYear();
        LexedText lexed = tokenize(program->source_, program->arena_, year);
        program->lineStarts_ = std::move(lexed.lineStarts);
        Parser parser(*program, std::move(lexed));
        parser.parseProgram();
        return ParseResult{std::move(program), std::nullopt};
    } catch (SyntaxError& error) {
        return ParseResult{nullptr, std::move(error)};
    } catch (const std::bad_alloc&) {
        return ParseResult{nullptr, makeError(SyntaxErrorNumber::OutOfMemory, SourcePos{1, 1}, {})};
    }
}

Parser::Parser(Program& program, LexedText lexed)
    : program_(program), arena_(program.arena_), tokens_(std::move(lexed.tokens)) {
    if (tokens_.front().kind == TokenKind::LexError) fail(tokens_.front().error, tokens_.front());
}

Parser::Nesting::Nesting(Parser& parser, NestingKind kind, int levels) : parser_(parser), kind_(kind), levels_(levels) {
    parser_.depth_ += levels;
    parser_.depthOf_[static_cast<std::size_t>(kind_)] += levels;
    check();
}

void Parser::Nesting::add() {
    ++levels_;
    ++parser_.depth_;
    ++parser_.depthOf_[static_cast<std::size_t>(kind_)];
    check();
}

// Out of memory, as VBScript calls it, naming the kind of nesting that makes
// up most of the depth (an expression in the thousandth nested block fails
// for the blocks).
void Parser::Nesting::check() const {
    if (parser_.depth_ <= kMaxNestingDepth) return;
    static_assert(kMaxNestingDepth == 1000, "the texts below name the limit");
    const auto& depths = parser_.depthOf_;
    const auto deepest = static_cast<NestingKind>(std::max_element(depths.begin(), depths.end()) - depths.begin());
    std::string_view what;
    switch (deepest) {
    case NestingKind::Block: what = "blocks nested more than 1000 deep"; break;
    case NestingKind::Expression: what = "expression nested more than 1000 deep"; break;
    case NestingKind::MemberChain: what = "more than 1000 members and calls in one chain"; break;
    }
    SyntaxError error = parser_.errorAt(SyntaxErrorNumber::OutOfMemory, parser_.cur().pos);
    error.description += ": ";
    error.description += what;
    throw error;
}

void Parser::parseProgram() {
    for (;;) {
        skipSeparators();
        if (at(TokenKind::EndOfFile)) break;
        if (isBlockTerminator(kind())) failAtTerminator(SyntaxErrorNumber::ExpectedStatement);
        if (!parseTopLevelDeclaration()) {
            globalBody_.push_back(parseStatement());
            sawStatement_ = true;
        }
        expectStatementEnd();
    }
    program_.body_ = toSpan(globalBody_);
    program_.withSlots_ = global_.withSlots;
    program_.variables_ = toSpan(global_.variables);
    program_.constants_ = toSpan(global_.constants);
    program_.procedures_ = toSpan(globalProcedures_);
    program_.classes_ = toSpan(classes_);
    program_.nameCount_ = static_cast<std::uint32_t>(keys_.size());
    program_.identifierSiteCount_ = identifierSites_;
    program_.memberSiteCount_ = memberSites_;
}

// ---------------------------------------------------------------------------
// Tokens

const Token& Parser::ahead(std::size_t n) const noexcept {
    const std::size_t i = pos_ + n;
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

bool Parser::atWord(std::string_view lower) const noexcept {
    return at(TokenKind::Identifier) && equalsIgnoringCase(cur().text, lower);
}

const Token& Parser::advance() {
    const Token& consumed = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    if (tokens_[pos_].kind == TokenKind::LexError) fail(tokens_[pos_].error, tokens_[pos_]);
    return consumed;
}

bool Parser::accept(TokenKind k) {
    if (!at(k)) return false;
    advance();
    return true;
}

const Token& Parser::expect(TokenKind k, SyntaxErrorNumber error) {
    if (!at(k)) fail(error, cur());
    return advance();
}

void Parser::failAt(SyntaxErrorNumber error, SourcePos pos) const { throw errorAt(error, pos); }

SyntaxError Parser::errorAt(SyntaxErrorNumber error, SourcePos pos) const {
    const auto& starts = program_.lineStarts_;
    const std::uint32_t line = pos.line;
    const std::string_view text =
        line >= 1 && line <= starts.size() ? lineAt(program_.source_, starts[line - 1]) : std::string_view{};
    return makeError(error, pos, text);
}

bool Parser::atStatementEnd() const noexcept {
    switch (kind()) {
    case TokenKind::Newline:
    case TokenKind::Colon:
    case TokenKind::EndOfFile:
    case TokenKind::KwElse:  // Else and End If end the statements of a single-line If
    case TokenKind::KwEnd: return true;
    default: return false;
    }
}

void Parser::expectStatementEnd() {
    if (!at(TokenKind::Newline) && !at(TokenKind::Colon) && !at(TokenKind::EndOfFile)) {
        fail(SyntaxErrorNumber::ExpectedEndOfStatement, cur());
    }
}

void Parser::skipSeparators() {
    while (at(TokenKind::Newline) || at(TokenKind::Colon)) advance();
}

bool Parser::isBlockTerminator(TokenKind k) noexcept {
    switch (k) {
    case TokenKind::EndOfFile:
    case TokenKind::KwEnd:
    case TokenKind::KwElse:
    case TokenKind::KwElseIf:
    case TokenKind::KwCase:
    case TokenKind::KwLoop:
    case TokenKind::KwNext:
    case TokenKind::KwWend: return true;
    default: return false;
    }
}

void Parser::failAtTerminator(SyntaxErrorNumber expected) const {
    if (at(TokenKind::KwLoop) && code_->doDepth == 0) fail(SyntaxErrorNumber::LoopWithoutDo, cur());
    if (at(TokenKind::KwNext) && code_->forDepth == 0) fail(SyntaxErrorNumber::UnexpectedNext, cur());
    fail(expected, cur());
}

// ---------------------------------------------------------------------------
// Names

Name Parser::internName(std::string_view text) {
    foldBuffer_.clear();
    appendFolded(text, foldBuffer_);
    const auto found = keys_.find(std::string_view(foldBuffer_));
    if (found != keys_.end()) return Name{text, found->first, found->second};
    char* data = static_cast<char*>(arena_.allocate(foldBuffer_.size() + 1, 1));
    foldBuffer_.copy(data, foldBuffer_.size());
    const std::string_view key(data, foldBuffer_.size());
    const auto id = static_cast<std::uint32_t>(keys_.size());
    keys_.emplace(key, id);
    return Name{text, key, id};
}

Name Parser::makeName(const Token& identifier) { return internName(identifier.text); }

Name Parser::expectName(SyntaxErrorNumber error) {
    if (!at(TokenKind::Identifier)) fail(error, cur());
    return makeName(advance());
}

}  // namespace qm::vbscript::detail
