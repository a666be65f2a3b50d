// Helpers over SQL text: finding a word or a piece of text, removing a
// leading keyword, stripping comments. Quoted text is never taken for a
// comment: a "--" or "/*" inside a string literal or a quoted name is data.

#include <string_view>

#include "opf/string_utils.h"

namespace opf {

using namespace ascii;

std::uint32_t str_contains_str(const std::string& text, const std::string& pattern, bool case_insensitive) {
    std::size_t start = 0;
    while (start < text.size() && is_space(text[start])) ++start;
    if (start == text.size()) return not_found;

    const std::string_view haystack(text);
    std::size_t found;
    if (case_insensitive) {
        // An ordinary search over upper-cased characters: every start
        // position is tried, so "aab" contains "ab".
        using itext = std::basic_string_view<char, ignorecase_traits>;
        found = itext(text.data(), text.size()).find(itext(pattern.data(), pattern.size()), start);
    } else {
        found = haystack.find(pattern, start);
    }
    return found == std::string_view::npos ? not_found : static_cast<std::uint32_t>(found);
}

bool remove_word(std::string& text, const std::string& word, bool allow_quotes) {
    std::size_t start = 0;
    while (start < text.size() && is_space(text[start])) ++start;
    if (start == text.size()) return false;

    std::size_t pos = start;
    if (allow_quotes && text[pos] == '"') ++pos;
    if (text.size() - pos < word.size() || !equals_no_case(std::string_view(text).substr(pos, word.size()), word))
        return false;
    pos += word.size();

    if (pos == text.size()) {
        text.resize(start);
        return true;
    }
    if (allow_quotes && text[pos] == '"') {
        ++pos;
        if (pos == text.size()) {
            text.resize(start);
            return true;
        }
    }
    if (str_is_identifier_char(text[pos])) return false;  // only the start of a longer name
    text.erase(start, pos - start);
    return true;
}

namespace {

// Where quoted text that starts at `open_pos` ends (one past its closing
// character), or the text's end when it is not closed. A doubled closing
// quote inside ('it''s') ends the text and at once opens the next one, which
// comes to the same thing.
std::size_t end_of_quoted(std::string_view text, std::size_t open_pos) {
    const char close = text[open_pos] == '[' ? ']' : text[open_pos];
    const std::size_t end = text.find(close, open_pos + 1);
    return end == std::string_view::npos ? text.size() : end + 1;
}

bool opens_quote(char c) { return c == '\'' || c == '"' || c == '`' || c == '['; }

// Length of the line end at `pos` (CR LF, CR or LF), 0 when there is none.
std::size_t line_end_length(std::string_view text, std::size_t pos) {
    if (text[pos] == '\r') return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    return text[pos] == '\n' ? 1 : 0;
}

bool starts_at(std::string_view text, std::size_t pos, std::string_view what) {
    return text.substr(pos, what.size()) == what;
}

// One pass over SQL text that knows its three kinds of opaque spans: quoted
// text, "--" line comments and "/*" block comments. Each comment kind is
// removed or copied as asked; quoted text and the comments that are kept are
// copied whole, so that nothing inside them is taken for the start of
// anything else (a "--" inside a block comment, an apostrophe inside a line
// comment).
void strip_sql_comments(std::string& text, bool remove_block, bool remove_line) {
    std::string result;
    result.reserve(text.size());
    const std::string_view all(text);
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = pos;
        bool remove = false;
        if (opens_quote(all[pos])) {
            end = end_of_quoted(all, pos);
        } else if (starts_at(all, pos, "--")) {
            const std::size_t line_end = all.find_first_of("\r\n", pos + 2);
            // A "--" with no line end after it stays, with the rest.
            if (line_end == std::string_view::npos) {
                end = all.size();
            } else {
                end = line_end + line_end_length(all, line_end);
                remove = remove_line;
            }
        } else if (starts_at(all, pos, "/*")) {
            const std::size_t close = all.find("*/", pos + 2);
            // An unclosed block comment stays, with the rest.
            if (close == std::string_view::npos) {
                end = all.size();
            } else {
                end = close + 2;
                remove = remove_block;
            }
        } else {
            result += all[pos++];
            continue;
        }
        if (!remove) result.append(all.substr(pos, end - pos));
        pos = end;
    }
    text.swap(result);
}

}  // namespace

void strip_hyphen_comments(std::string& text) { strip_sql_comments(text, false, true); }

void str_strip_comments(std::string& text) { strip_sql_comments(text, true, true); }

}  // namespace opf
