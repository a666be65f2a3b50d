// Cutting the head and tail off a routine's source text.

#include "nbx/sql_text_processor.h"

#include <cctype>
#include <utility>

namespace nbx {
namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Letters, digits, "_", "$" and "#" continue a word.
bool continues_word(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '#';
}

bool same_letter(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

}  // namespace

NBXSQLTextProcessor::NBXSQLTextProcessor(std::vector<std::string>& lines, const std::string& name,
                                         const std::vector<std::string>& header_words)
    : lines_(lines), name_(name), header_words_(header_words) {}

NBXSQLTextProcessor::NBXSQLTextProcessor(NBXSQLTextProcessor&& other) noexcept
    : lines_(other.lines_), name_(std::move(other.name_)), header_words_(std::move(other.header_words_)) {
    other.name_.clear();
    other.header_words_.clear();
}

bool NBXSQLTextProcessor::is_empty_string(const std::string& line) {
    for (const char c : line)
        if (!is_space(c)) return false;
    return true;
}

bool NBXSQLTextProcessor::remove_comment(std::string& line) {
    char quote = 0;  // the quote of the literal or quoted name the scan is in
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote) quote = 0;  // a doubled quote closes and opens again
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '-' && i + 1 < line.size() && line[i + 1] == '-') {
            line.resize(i);
            return true;
        }
    }
    return false;
}

bool NBXSQLTextProcessor::replace_word(std::string& line, const std::string& word, bool allow_quotes) {
    std::size_t i = 0;
    while (i < line.size() && is_space(line[i])) ++i;
    if (i == line.size()) return false;
    std::size_t j = i;
    if (allow_quotes && line[j] == '"') ++j;
    for (const char w : word) {
        if (j == line.size() || !same_letter(line[j], w)) return false;
        ++j;
    }
    if (j == line.size()) {
        line.resize(i);
        return true;
    }
    if (allow_quotes && line[j] == '"') {
        ++j;
        if (j == line.size()) {
            line.resize(i);
            return true;
        }
    }
    if (line[j] != '.' && continues_word(line[j])) return false;
    line.erase(i, j - i);
    return true;
}

bool NBXSQLTextProcessor::replace_word_back(std::string& line, const std::string& word, bool allow_quotes) {
    std::size_t p = line.size();
    while (p > 0 && is_space(line[p - 1])) --p;
    if (p == 0) return false;
    --p;  // the last non-blank character
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(p);
    if (allow_quotes && line[p] == '"') --k;
    for (auto w = word.rbegin(); w != word.rend(); ++w) {
        if (k < 0 || !same_letter(line[static_cast<std::size_t>(k)], *w)) return false;
        --k;
    }
    if (k < 0) {
        line.erase(0, p + 1);
        return true;
    }
    std::ptrdiff_t b = k;
    if (allow_quotes && line[static_cast<std::size_t>(b)] == '"') {
        --b;
        if (b < 0) {
            line.erase(0, p + 1);
            return true;
        }
    }
    if (continues_word(line[static_cast<std::size_t>(b)])) return false;
    line.erase(static_cast<std::size_t>(b), p + 1 - static_cast<std::size_t>(b));
    return true;
}

bool NBXSQLTextProcessor::replace_char_back(std::string& line, char c) {
    std::size_t p = line.size();
    while (p > 0 && is_space(line[p - 1])) --p;
    if (p == 0 || line[p - 1] != c) return false;
    line.resize(p - 1);
    return true;
}

std::string NBXSQLTextProcessor::processed_string() const {
    std::string joined;
    joined.reserve(100);
    for (const std::string& line : lines_.get()) joined += line;
    return joined;
}

bool NBXSQLTextProcessor::process_head() const {
    std::vector<std::string>& lines = lines_.get();
    while (!lines.empty()) {
        std::string& first = lines.front();
        if (is_empty_string(first)) {
            lines.erase(lines.begin());
            continue;
        }
        remove_comment(first);
        if (is_empty_string(first)) {
            lines.erase(lines.begin());
            continue;
        }
        if (!header_words_.empty()) {
            if (!replace_word(first, header_words_.front(), false)) return false;
            header_words_.erase(header_words_.begin());
            continue;
        }
        if (!replace_word(first, name_, true)) return false;
        if (is_empty_string(first)) lines.erase(lines.begin());
        return true;
    }
    return true;
}

void NBXSQLTextProcessor::process_tail() const {
    std::vector<std::string>& lines = lines_.get();
    bool name_removed = false;
    while (!lines.empty()) {
        std::string& last = lines.back();
        if (is_empty_string(last)) {
            lines.pop_back();
            continue;
        }
        remove_comment(last);
        if (is_empty_string(last)) {
            lines.pop_back();
            continue;
        }
        if (replace_char_back(last, ';') && is_empty_string(last)) {
            lines.pop_back();
            continue;
        }
        if (replace_word_back(last, "END", false)) {
            if (is_empty_string(last)) lines.pop_back();
            return;
        }
        if (name_removed || !replace_word_back(last, name_, true)) return;
        name_removed = true;
        if (is_empty_string(last)) lines.pop_back();
    }
}

std::string NBXSQLTextProcessor::process() const {
    if (process_head()) process_tail();
    return processed_string();
}

}  // namespace nbx
