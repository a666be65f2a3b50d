#include "lexer.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

#include "case_fold.h"
#include "date_literal.h"

namespace qm::vbscript::detail {

namespace {

constexpr std::size_t kMaxIdentifierLength = 255;  // characters

bool isAsciiLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
bool isNonAscii(char c) noexcept { return static_cast<unsigned char>(c) >= 0x80; }
// Non-ASCII bytes count as letters so that names in other scripts work; the
// UTF-8 sequence is kept whole either way.
bool isIdentifierStart(char c) noexcept { return isAsciiLetter(c) || isNonAscii(c); }
bool isIdentifierPart(char c) noexcept { return isIdentifierStart(c) || isDigit(c) || c == '_'; }
bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool isLineEnd(char c) noexcept { return c == '\r' || c == '\n'; }
int hexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool isOctalDigit(char c) noexcept { return c >= '0' && c <= '7'; }

std::size_t codePointCount(std::string_view s) noexcept {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

LiteralValue integerLiteral(LiteralType type, std::int32_t value) {
    LiteralValue v;
    v.type = type;
    v.integer = value;
    return v;
}

LiteralValue doubleLiteral(double value) {
    LiteralValue v;
    v.type = LiteralType::Double;
    v.number = value;
    return v;
}

class Lexer {
public:
    Lexer(std::string_view source, std::pmr::memory_resource& arena, std::int32_t currentYear)
        : src_(source), arena_(arena), currentYear_(currentYear) {}

    LexedText run();

private:
    char at(std::size_t i) const noexcept { return i < src_.size() ? src_[i] : '\0'; }
    bool atEnd() const noexcept { return pos_ >= src_.size(); }

    std::uint32_t columnAt(std::size_t offset) noexcept;
    void startLine(std::size_t offset);
    void skipLineEnd();
    void skipToLineEnd() noexcept;
    bool isContinuation(std::size_t underscore) const noexcept;

    Token& emit(TokenKind kind, std::size_t start, std::size_t end);
    void emitError(SyntaxErrorNumber error, std::size_t start);

    bool scanWord();  // false when the word was Rem (a comment)
    bool scanBracketedIdentifier();
    bool scanNumber();
    bool scanRadixNumber();  // &H.., &O.., &..; false when '&' is the operator
    bool scanString();
    bool scanDate();
    bool scanPunctuation();

    std::string_view src_;
    std::pmr::memory_resource& arena_;
    std::int32_t currentYear_;
    LexedText out_;
    std::size_t pos_ = 0;
    std::uint32_t line_ = 1;
    std::size_t columnSync_ = 0;  // offset up to which columnAtSync_ is counted
    std::uint32_t columnAtSync_ = 1;
    bool spaceBefore_ = false;
    bool afterDot_ = false;
    bool failed_ = false;
};

std::uint32_t Lexer::columnAt(std::size_t offset) noexcept {
    // Columns are counted incrementally so long lines cost linear time.
    if (offset < columnSync_) return columnAtSync_;
    columnAtSync_ += static_cast<std::uint32_t>(codePointCount(src_.substr(columnSync_, offset - columnSync_)));
    columnSync_ = offset;
    return columnAtSync_;
}

void Lexer::startLine(std::size_t offset) {
    out_.lineStarts.push_back(static_cast<std::uint32_t>(offset));
    columnSync_ = offset;
    columnAtSync_ = 1;
}

void Lexer::skipLineEnd() {
    if (at(pos_) == '\r' && at(pos_ + 1) == '\n') ++pos_;
    ++pos_;
    ++line_;
    startLine(pos_);
}

void Lexer::skipToLineEnd() noexcept {
    while (!atEnd() && !isLineEnd(src_[pos_])) ++pos_;
}

bool Lexer::isContinuation(std::size_t underscore) const noexcept {
    std::size_t i = underscore + 1;
    while (i < src_.size() && isBlank(src_[i])) ++i;
    return i >= src_.size() || isLineEnd(src_[i]);
}

Token& Lexer::emit(TokenKind kind, std::size_t start, std::size_t end) {
    Token t;
    t.kind = kind;
    t.spaceBefore = spaceBefore_;
    t.pos = SourcePos{line_, columnAt(start)};
    t.text = src_.substr(start, end - start);
    out_.tokens.push_back(t);
    spaceBefore_ = false;
    afterDot_ = kind == TokenKind::Dot;
    return out_.tokens.back();
}

void Lexer::emitError(SyntaxErrorNumber error, std::size_t start) {
    Token& t = emit(TokenKind::LexError, start, start);
    t.error = error;
    failed_ = true;
}

bool Lexer::scanWord() {
    const std::size_t start = pos_;
    while (!atEnd() && isIdentifierPart(src_[pos_])) ++pos_;
    const std::string_view word = src_.substr(start, pos_ - start);
    if (!afterDot_ && equalsIgnoringCase(word, "rem")) {
        skipToLineEnd();
        return false;
    }
    if (word.size() > kMaxIdentifierLength && codePointCount(word) > kMaxIdentifierLength) {
        emitError(SyntaxErrorNumber::IdentifierTooLong, start);
        return true;
    }
    // A member name may be any word: obj.Class, .End
    emit(afterDot_ ? TokenKind::Identifier : keywordKind(word), start, pos_);
    return true;
}

bool Lexer::scanBracketedIdentifier() {
    const std::size_t start = pos_;
    std::size_t i = pos_ + 1;
    while (i < src_.size() && src_[i] != ']' && !isLineEnd(src_[i])) ++i;
    if (i >= src_.size() || src_[i] != ']') {
        emitError(SyntaxErrorNumber::InvalidCharacter, start);
        return false;
    }
    const std::string_view name = src_.substr(start + 1, i - start - 1);
    if (codePointCount(name) > kMaxIdentifierLength) {
        emitError(SyntaxErrorNumber::IdentifierTooLong, start);
        return false;
    }
    pos_ = i + 1;
    Token& t = emit(TokenKind::Identifier, start, pos_);
    t.text = name;
    return true;
}

bool Lexer::scanNumber() {
    const std::size_t start = pos_;
    bool isFloat = false;
    while (isDigit(at(pos_))) ++pos_;
    if (at(pos_) == '.') {
        isFloat = true;
        ++pos_;
        while (isDigit(at(pos_))) ++pos_;
    }
    if (at(pos_) == 'e' || at(pos_) == 'E') {
        std::size_t i = pos_ + 1;
        if (at(i) == '+' || at(i) == '-') ++i;
        if (isDigit(at(i))) {  // otherwise the 'e' starts the next word
            isFloat = true;
            pos_ = i;
            while (isDigit(at(pos_))) ++pos_;
        }
    }
    const std::string_view text = src_.substr(start, pos_ - start);

    LiteralValue value;
    std::uint64_t whole = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (!isFloat && ec == std::errc() && ptr == text.data() + text.size() &&
        whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        const bool fitsInteger = whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int16_t>::max());
        value =
            integerLiteral(fitsInteger ? LiteralType::Integer : LiteralType::Long, static_cast<std::int32_t>(whole));
    } else {
        double d = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), d);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
            emitError(SyntaxErrorNumber::InvalidNumber, start);
            return false;
        }
        value = doubleLiteral(d);
    }
    Token& t = emit(TokenKind::Literal, start, pos_);
    t.literal = value;
    return true;
}

bool Lexer::scanRadixNumber() {
    const std::size_t start = pos_;
    const char marker = at(pos_ + 1);
    int radix = 0;
    std::size_t digitsStart = 0;
    if ((marker == 'h' || marker == 'H') && hexDigitValue(at(pos_ + 2)) >= 0) {
        radix = 16;
        digitsStart = pos_ + 2;
    } else if ((marker == 'o' || marker == 'O') && isOctalDigit(at(pos_ + 2))) {
        radix = 8;
        digitsStart = pos_ + 2;
    } else if (isOctalDigit(marker)) {
        radix = 8;
        digitsStart = pos_ + 1;
    } else {
        return false;
    }

    std::uint64_t value = 0;
    std::size_t i = digitsStart;
    for (;; ++i) {
        const int digit = radix == 16 ? hexDigitValue(at(i)) : (isOctalDigit(at(i)) ? at(i) - '0' : -1);
        if (digit < 0) break;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            emitError(SyntaxErrorNumber::InvalidNumber, start);
            return true;
        }
    }
    if (radix == 8 && (at(i) == '8' || at(i) == '9')) {
        emitError(SyntaxErrorNumber::InvalidNumber, start);
        return true;
    }
    // The value is a 16- or 32-bit pattern: &HFFFF is the Integer -1, &HFFFF& the Long 65535.
    const bool forceLong = at(i) == '&';
    if (forceLong) ++i;
    pos_ = i;
    LiteralValue literal;
    if (!forceLong && value <= 0xFFFF) {
        literal = integerLiteral(LiteralType::Integer, static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    } else {
        literal = integerLiteral(LiteralType::Long, static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    }
    Token& t = emit(TokenKind::Literal, start, pos_);
    t.literal = literal;
    return true;
}

bool Lexer::scanString() {
    const std::size_t start = pos_;
    std::size_t i = pos_ + 1;
    bool escaped = false;
    for (;;) {
        if (i >= src_.size() || isLineEnd(src_[i])) {
            emitError(SyntaxErrorNumber::UnterminatedStringConstant, start);
            return false;
        }
        if (src_[i] == '"') {
            if (at(i + 1) != '"') break;
            escaped = true;
            i += 2;
            continue;
        }
        ++i;
    }
    std::string_view value = src_.substr(start + 1, i - start - 1);
    if (escaped) {
        char* buffer = static_cast<char*>(arena_.allocate(value.size(), 1));
        std::size_t n = 0;
        for (std::size_t k = 0; k < value.size(); ++k) {
            buffer[n++] = value[k];
            if (value[k] == '"') ++k;  // "" stands for one quote
        }
        value = std::string_view(buffer, n);
    }
    pos_ = i + 1;
    Token& t = emit(TokenKind::Literal, start, pos_);
    t.literal.type = LiteralType::String;
    t.literal.text = value;
    t.text = value;
    return true;
}

bool Lexer::scanDate() {
    const std::size_t start = pos_;
    std::size_t i = pos_ + 1;
    while (i < src_.size() && src_[i] != '#' && !isLineEnd(src_[i])) ++i;
    if (i >= src_.size() || src_[i] != '#') {
        emitError(SyntaxErrorNumber::SyntaxError, start);
        return false;
    }
    const auto value = parseDateLiteral(src_.substr(start + 1, i - start - 1), currentYear_);
    if (!value) {
        emitError(SyntaxErrorNumber::SyntaxError, start);
        return false;
    }
    pos_ = i + 1;
    Token& t = emit(TokenKind::Literal, start, pos_);
    t.literal.type = LiteralType::Date;
    t.literal.number = *value;
    return true;
}

bool Lexer::scanPunctuation() {
    const std::size_t start = pos_;
    const char c = src_[pos_];
    const char next = at(pos_ + 1);
    TokenKind kind;
    std::size_t length = 1;
    switch (c) {
    case ':': kind = TokenKind::Colon; break;
    case ',': kind = TokenKind::Comma; break;
    case '(': kind = TokenKind::LeftParen; break;
    case ')': kind = TokenKind::RightParen; break;
    case '.': kind = TokenKind::Dot; break;
    case '=': kind = TokenKind::Equal; break;
    case '+': kind = TokenKind::Plus; break;
    case '-': kind = TokenKind::Minus; break;
    case '*': kind = TokenKind::Star; break;
    case '/': kind = TokenKind::Slash; break;
    case '\\': kind = TokenKind::Backslash; break;
    case '^': kind = TokenKind::Caret; break;
    case '&': kind = TokenKind::Ampersand; break;
    case '<':
        if (next == '=') {
            kind = TokenKind::LessEqual;
            length = 2;
        } else if (next == '>') {
            kind = TokenKind::NotEqual;
            length = 2;
        } else {
            kind = TokenKind::Less;
        }
        break;
    case '>':
        if (next == '=') {
            kind = TokenKind::GreaterEqual;
            length = 2;
        } else {
            kind = TokenKind::Greater;
        }
        break;
    default: return false;
    }
    pos_ += length;
    emit(kind, start, pos_);
    return true;
}

LexedText Lexer::run() {
    out_.tokens.reserve(src_.size() / 3 + 2);
    if (src_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // byte-order mark
    startLine(pos_);

    while (!failed_ && !atEnd()) {
        const char c = src_[pos_];
        if (isBlank(c)) {
            ++pos_;
            spaceBefore_ = true;
        } else if (isLineEnd(c)) {
            emit(TokenKind::Newline, pos_, pos_);
            skipLineEnd();
        } else if (c == '\'') {
            skipToLineEnd();
        } else if (c == '_' && isContinuation(pos_)) {
            skipToLineEnd();
            if (!atEnd()) skipLineEnd();
            spaceBefore_ = true;
        } else if (isIdentifierStart(c)) {
            scanWord();
        } else if (c == '[') {
            scanBracketedIdentifier();
        } else if (isDigit(c) || (c == '.' && isDigit(at(pos_ + 1)) && !afterDot_)) {
            scanNumber();
        } else if (c == '"') {
            scanString();
        } else if (c == '#') {
            scanDate();
        } else if (c == '&' && scanRadixNumber()) {
            // done
        } else if (!scanPunctuation()) {
            emitError(SyntaxErrorNumber::InvalidCharacter, pos_);
        }
    }
    emit(TokenKind::EndOfFile, pos_, pos_);
    return std::move(out_);
}

}  // namespace

LexedText tokenize(std::string_view source, std::pmr::memory_resource& arena, std::int32_t currentYear) {
    return Lexer(source, arena, currentYear).run();
}

std::string_view lineAt(std::string_view source, std::uint32_t lineStart) noexcept {
    if (lineStart > source.size()) return {};
    std::size_t end = lineStart;
    while (end < source.size() && !isLineEnd(source[end])) ++end;
    return source.substr(lineStart, end - lineStart);
}

}  // namespace qm::vbscript::detail
