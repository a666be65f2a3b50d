// The state of one parse, shared by every rule: the input, the current
// position, the position table that spans index into, the nesting depth, and
// the lexical helpers every rule uses (character classes, the skipper,
// keyword and punctuation matching).
//
// A rule is a function bool(cursor&, Result&). On a match it leaves the
// position after its last character (trailing blanks and comments are not
// consumed); otherwise it restores the position it started from. No rule
// throws for damaged input, and none recurses without passing a
// nesting_guard, so hostile text cannot exhaust the stack.

#ifndef QMPARSER_GRAMMAR_CURSOR_H
#define QMPARSER_GRAMMAR_CURSOR_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "syntax_tree.h"

namespace qmparser {

// Character classes over 7-bit ASCII. A byte of 0x80 or above belongs to none
// of them; it is never looked up in a table.
constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A character that may continue a name and that ends a keyword.
constexpr bool is_ialnum(char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '#' || c == '$'; }
constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
constexpr bool is_printable(char c) { return c >= 0x20 && c <= 0x7E; }
constexpr char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

class cursor {
public:
    explicit cursor(std::string_view text) : text_(text) {}

    std::string_view text() const { return text_; }
    std::size_t pos() const { return pos_; }
    void restore(std::size_t pos) { pos_ = pos; }
    bool at_end() const { return pos_ >= text_.size(); }
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    void advance(std::size_t count = 1) { pos_ += count; }

    // Passes over blanks, "--" and "//" line comments that end in a line end,
    // and "/*" block comments that are closed; an unclosed comment stays.
    void skip();

    // After the skipper: the keyword (upper case), in any letter case, ending
    // at a word boundary (no identifier character follows its last letter).
    // On a miss nothing is consumed.
    bool keyword(std::string_view word);
    // After the skipper: the text exactly as given (punctuation).
    bool token(std::string_view exact);
    bool token(char exact);

    // Whether the input at the position, after the skipper, begins with the
    // keyword as a whole word; consumes nothing.
    bool at_keyword(std::string_view word);

    // Records a span from start (the rule's first position after skipping) to
    // the current position.
    span record(std::size_t start);
    // The text of a recorded span; empty for an unrecorded one.
    std::string_view text_of(const span& where) const;
    const std::vector<std::size_t>& positions() const { return positions_; }
    std::vector<std::size_t> take_positions() { return std::move(positions_); }

    // The hard limits. Once one is hit every rule fails at once, and the
    // driver reports the limit instead of a syntax error.
    bool limit_hit() const { return !limit_message_.empty(); }
    const std::string& limit_message() const { return limit_message_; }
    std::size_t limit_position() const { return limit_position_; }
    void hit_limit(std::string message);

    // Positions where "(" followed by one expression and ")" is known not to
    // match, so that it is not read again there.
    bool paren_known_to_fail(std::size_t at) const;
    void paren_fails(std::size_t at);

private:
    friend class nesting_guard;

    bool skip_line_comment();
    bool skip_block_comment();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<std::size_t> positions_;
    int depth_ = 0;
    std::string limit_message_;
    std::size_t limit_position_ = 0;
    // The first position from which no line end / no "*/" follows; an
    // unclosed comment is then seen at once instead of by scanning again.
    std::size_t no_line_end_from_ = SIZE_MAX;
    std::size_t no_block_end_from_ = SIZE_MAX;
    std::vector<bool> failed_parens_;  // sized to the text on first use
};

// Counts one level of nesting for its lifetime. A rule that may recur through
// the grammar takes one first and fails when it is false.
class nesting_guard {
public:
    explicit nesting_guard(cursor& c);
    ~nesting_guard();
    nesting_guard(const nesting_guard&) = delete;
    nesting_guard& operator=(const nesting_guard&) = delete;
    explicit operator bool() const { return entered_; }

private:
    cursor& cursor_;
    bool entered_;
};

// Restores the position on scope exit unless the rule committed.
class checkpoint {
public:
    explicit checkpoint(cursor& c) : cursor_(c), start_(c.pos()) {}
    ~checkpoint() {
        if (!committed_) cursor_.restore(start_);
    }
    checkpoint(const checkpoint&) = delete;
    checkpoint& operator=(const checkpoint&) = delete;
    bool commit() {
        committed_ = true;
        return true;
    }
    std::size_t start() const { return start_; }

private:
    cursor& cursor_;
    std::size_t start_;
    bool committed_ = false;
};

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_CURSOR_H
