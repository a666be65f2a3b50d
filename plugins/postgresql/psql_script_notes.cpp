// The notes the PostgreSQL templates leave in a script, found by a single
// pass that knows the server's quoting.

#include "psql_script_notes.h"

#include <array>
#include <cctype>

namespace dbf {
namespace {

constexpr const char psql_note_marker[] = "-- WARNING: ";
constexpr std::size_t psql_note_marker_size = sizeof(psql_note_marker) - 1;

// The position after the quote that ends a quoted text opened at `open` (a
// doubled quote stays inside); the text's size when it never ends.
// In an escape string (E'...') a backslash takes the next character too.
std::size_t psql_after_quoted(const std::string& text, std::size_t open, bool escapes) {
    const char quote = text[open];
    std::size_t at = open + 1;
    if (!escapes) {
        // Only the quote itself matters: straight from one to the next.
        while ((at = text.find(quote, at)) != std::string::npos) {
            if (at + 1 < text.size() && text[at + 1] == quote) {
                at += 2;
                continue;
            }
            return at + 1;
        }
        return text.size();
    }
    while (at < text.size()) {
        if (text[at] == '\\') {
            at += 2;
            continue;
        }
        if (text[at] == quote) {
            if (at + 1 < text.size() && text[at + 1] == quote) {
                at += 2;
                continue;
            }
            return at + 1;
        }
        ++at;
    }
    return text.size();
}

// The tag of a dollar quote opened at `open` ("$" letters "$"); empty when
// none opens there.
std::string psql_dollar_tag(const std::string& text, std::size_t open) {
    std::size_t at = open + 1;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) != 0 || text[at] == '_')) ++at;
    if (at >= text.size() || text[at] != '$') return {};
    if (at > open + 1 && std::isdigit(static_cast<unsigned char>(text[open + 1])) != 0) return {};  // $1
    return text.substr(open, at - open + 1);
}

// Whether the quote at `open` opens an escape string: an E just before it
// that does not end a longer word.
bool psql_escape_string_at(const std::string& text, std::size_t open) {
    if (open == 0 || (text[open - 1] != 'E' && text[open - 1] != 'e')) return false;
    if (open == 1) return true;
    const unsigned char before = static_cast<unsigned char>(text[open - 2]);
    return std::isalnum(before) == 0 && before != '_';
}

// The characters that can open a comment, a quoted text or a dollar quote, or
// end a line: between two of them the text is plain and read in one stride.
constexpr std::array<bool, 256> psql_stop_characters = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {'\n', '-', '\'', '"', '/', '$'}) stops[c] = true;
    return stops;
}();

// The position of the first character from `from` on that may change the
// reading: blanks and plain characters leave it as it is once a line has
// begun with something other than a blank.
std::size_t psql_after_plain_run(const std::string& text, std::size_t from) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin + from;
    while (at != end && !psql_stop_characters[static_cast<unsigned char>(*at)]) ++at;
    return static_cast<std::size_t>(at - begin);
}

std::size_t psql_line_end(const std::string& text, std::size_t from) {
    const std::size_t end = text.find('\n', from);
    return end == std::string::npos ? text.size() : end;
}

}  // namespace

std::vector<std::string> psql_script_notes(const std::string& text) {
    std::vector<std::string> notes;
    bool line_start = true;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            line_start = true;
            ++at;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        const bool at_line_start = line_start;
        line_start = false;
        if (c == '-' && text.compare(at, 2, "--") == 0) {
            const std::size_t end = psql_line_end(text, at);
            if (at_line_start && text.compare(at, psql_note_marker_size, psql_note_marker) == 0) {
                std::string note = text.substr(at + 3, end - at - 3);
                if (!note.empty() && note.back() == '\r') note.pop_back();
                notes.push_back(std::move(note));
            }
            at = end;
        } else if (c == '\'' || c == '"') {
            at = psql_after_quoted(text, at, c == '\'' && psql_escape_string_at(text, at));
        } else if (c == '/' && text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            at = end == std::string::npos ? text.size() : end + 2;
        } else if (c == '$') {
            const std::string tag = psql_dollar_tag(text, at);
            if (tag.empty()) {
                at = psql_after_plain_run(text, at + 1);
            } else {
                const std::size_t end = text.find(tag, at + tag.size());
                at = end == std::string::npos ? text.size() : end + tag.size();
            }
        } else {
            at = psql_after_plain_run(text, at + 1);
        }
    }
    return notes;
}

}  // namespace dbf
