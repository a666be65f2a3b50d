#include "cursor.h"

#include "qmparser/qmparser.h"

#include <limits>
#include <string>
#include <utility>

namespace qmparser {

namespace {

// The length of the line end at text[at]: CR LF, a lone CR or a lone LF.
std::size_t line_end_length(std::string_view text, std::size_t at) {
    if (text[at] == '\n') return 1;
    if (text[at] == '\r') return (at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
    return 0;
}

}  // namespace

void cursor::skip() {
    for (;;) {
        const std::size_t before = pos_;
        while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
        if (!skip_line_comment()) skip_block_comment();
        if (pos_ == before) return;
    }
}

bool cursor::skip_line_comment() {
    if (pos_ + 1 >= text_.size()) return false;
    const char first = text_[pos_];
    if (!((first == '-' && text_[pos_ + 1] == '-') || (first == '/' && text_[pos_ + 1] == '/'))) return false;
    if (pos_ >= no_line_end_from_) return false;
    for (std::size_t at = pos_ + 2; at < text_.size(); ++at) {
        if (const std::size_t length = line_end_length(text_, at); length != 0) {
            pos_ = at + length;
            return true;
        }
    }
    no_line_end_from_ = pos_;  // a comment without a line end is no comment
    return false;
}

bool cursor::skip_block_comment() {
    if (pos_ + 1 >= text_.size() || text_[pos_] != '/' || text_[pos_ + 1] != '*') return false;
    if (pos_ >= no_block_end_from_) return false;
    const std::size_t close = text_.find("*/", pos_ + 2);
    if (close == std::string_view::npos) {
        no_block_end_from_ = pos_;
        return false;
    }
    pos_ = close + 2;
    return true;
}

bool cursor::keyword(std::string_view word) {
    const std::size_t start = pos_;
    skip();
    if (text_.size() - pos_ >= word.size()) {
        bool equal = true;
        for (std::size_t i = 0; i < word.size() && equal; ++i) equal = to_upper(text_[pos_ + i]) == word[i];
        const std::size_t end = pos_ + word.size();
        const bool boundary = !is_ialnum(word.back()) || end >= text_.size() || !is_ialnum(text_[end]);
        if (equal && boundary) {
            pos_ = end;
            return true;
        }
    }
    pos_ = start;
    return false;
}

bool cursor::at_keyword(std::string_view word) {
    const std::size_t start = pos_;
    const bool found = keyword(word);
    pos_ = start;
    return found;
}

bool cursor::token(std::string_view exact) {
    const std::size_t start = pos_;
    skip();
    if (text_.substr(pos_, exact.size()) == exact) {
        pos_ += exact.size();
        return true;
    }
    pos_ = start;
    return false;
}

bool cursor::token(char exact) {
    const std::size_t start = pos_;
    skip();
    if (pos_ < text_.size() && text_[pos_] == exact) {
        ++pos_;
        return true;
    }
    pos_ = start;
    return false;
}

span cursor::record(std::size_t start) {
    // Backtracking appends entries that nothing references; the caps on text
    // length and nesting keep the table far below this bound.
    if (positions_.size() + 2 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        hit_limit("Error! The text needs more work than the parser allows");
        return span{};
    }
    span where;
    where.first = static_cast<std::int32_t>(positions_.size());
    positions_.push_back(start);
    where.last = static_cast<std::int32_t>(positions_.size());
    positions_.push_back(pos_);
    return where;
}

std::string_view cursor::text_of(const span& where) const {
    if (!where.recorded()) return {};
    const auto first = static_cast<std::size_t>(where.first);
    const auto last = static_cast<std::size_t>(where.last);
    if (first >= positions_.size() || last >= positions_.size()) return {};
    const std::size_t from = positions_[first];
    const std::size_t to = positions_[last];
    if (from > to || to > text_.size()) return {};
    return text_.substr(from, to - from);
}

void cursor::hit_limit(std::string message) {
    if (limit_hit()) return;
    limit_message_ = std::move(message);
    limit_position_ = pos_;
}

bool cursor::paren_known_to_fail(std::size_t at) const { return at < failed_parens_.size() && failed_parens_[at]; }

void cursor::paren_fails(std::size_t at) {
    if (failed_parens_.empty()) failed_parens_.resize(text_.size() + 1, false);
    if (at < failed_parens_.size()) failed_parens_[at] = true;
}

nesting_guard::nesting_guard(cursor& c) : cursor_(c), entered_(false) {
    if (c.limit_hit()) return;
    if (c.depth_ >= max_nesting_depth) {
        c.hit_limit("Error! The text is nested more than " + std::to_string(max_nesting_depth) + " levels deep");
        return;
    }
    ++c.depth_;
    entered_ = true;
}

nesting_guard::~nesting_guard() {
    if (entered_) --cursor_.depth_;
}

}  // namespace qmparser
