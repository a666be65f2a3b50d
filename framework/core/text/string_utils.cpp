// Character classes, case handling, trimming, splitting and quote removal for
// names. ASCII only: nothing here depends on the process locale, and no
// character is ever handed to the <cctype> functions (negative chars are
// undefined behaviour there).

#include <algorithm>
#include <cstring>

#include "opf/string_utils.h"

namespace opf {

using namespace ascii;

bool whitespace(int c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool str_is_identifier_char(char c) { return is_alnum(c) || c == '#' || c == '$' || c == '_'; }

bool equals_no_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (to_lower(a[i]) != to_lower(b[i])) return false;
    return true;
}

int compare_no_case(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(to_lower(a[i]));
        const auto cb = static_cast<unsigned char>(to_lower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void remove_trailing_whitespace(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && whitespace(text[end - 1])) --end;
    text.resize(end);
}

void remove_leading_whitespace(std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && whitespace(text[begin])) ++begin;
    text.erase(0, begin);
}

void remove_trailing_char(std::string& text, char c) {
    if (!text.empty() && text.back() == c) text.pop_back();
}

void lower_case(std::string& text) {
    for (char& c : text) c = to_lower(c);
}

void mixed_case(std::string& text) {
    bool word_start = true;
    for (char& c : text) {
        c = word_start ? to_upper(c) : to_lower(c);
        word_start = whitespace(c);
    }
}

void pluralize_name(std::string& name) {
    const auto ends_with_letters = [&name](std::string_view tail) {
        return name.size() >= tail.size() &&
               equals_no_case(std::string_view(name).substr(name.size() - tail.size()), tail);
    };
    const auto is_vowel = [](char c) {
        const char l = to_lower(c);
        return l == 'a' || l == 'e' || l == 'i' || l == 'o' || l == 'u';
    };

    if (ends_with_letters("s") || ends_with_letters("x") || ends_with_letters("z") || ends_with_letters("ch") ||
        ends_with_letters("sh")) {
        name += "es";
    } else if (ends_with_letters("y") && name.size() >= 2 && !is_vowel(name[name.size() - 2])) {
        name.pop_back();
        name += "ies";
    } else {
        name += 's';
    }
}

bool strip_carrige_return(std::string& text) {
    const auto first = std::remove(text.begin(), text.end(), '\r');
    if (first == text.end()) return false;
    text.erase(first, text.end());
    return true;
}

bool add_carrige_return(std::string& text) {
    std::string result;
    bool changed = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && i > 0 && text[i - 1] != '\r') {
            if (!changed) {
                result.reserve(text.size() + text.size() / 16 + 1);
                result.assign(text, 0, i);
                changed = true;
            }
            result += '\r';
        }
        if (changed) result += text[i];
    }
    if (changed) text.swap(result);
    return changed;
}

bool string_starts_with(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && equals_no_case(std::string_view(text).substr(0, prefix.size()), prefix);
}

bool string_ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           equals_no_case(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

void str_skip_all_white_chars(std::uint32_t& position, const std::string& text) {
    while (position < text.size() && is_space(text[position])) ++position;
}

const char* remove_substr_from_begining(const char* text, const char* prefix) {
    if (text == nullptr) return nullptr;
    const std::size_t skip = prefix == nullptr ? 0 : std::strlen(prefix);
    // Never past the text's terminating NUL, whatever the prefix's length.
    const char* p = text;
    for (std::size_t i = 0; i < skip && *p != '\0'; ++i) ++p;
    while (*p != '\0' && is_space(*p)) ++p;
    return p;
}

std::uint32_t string_to_vector(std::string text, const std::string& delimiters, std::vector<std::string>& out) {
    out.clear();
    const std::string_view all(text);
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = std::min(all.find_first_of(delimiters, start), all.size());
        if (end > start) {
            std::string_view piece = all.substr(start, end - start);
            while (!piece.empty() && whitespace(piece.front())) piece.remove_prefix(1);
            while (!piece.empty() && whitespace(piece.back())) piece.remove_suffix(1);
            out.emplace_back(piece);
        }
        start = end + 1;
    }
    return static_cast<std::uint32_t>(out.size());
}

namespace {

bool enclosed_in(const std::string& text, char open, char close) {
    return !text.empty() && text.front() == open && text.back() == close;
}

// Removes the first and last characters (the single one of a one-character
// text, which is both).
void strip_ends(std::string& text) {
    if (text.size() <= 2) {
        text.clear();
        return;
    }
    text.pop_back();
    text.erase(0, 1);
}

}  // namespace

std::string strip_delimiter(const std::string& text, char open, char close) {
    std::string result = text;
    strip_delimiter2(result, open, close);
    return result;
}

bool strip_delimiter2(std::string& text, char open, char close) {
    if (!enclosed_in(text, open, close == 0 ? open : close)) return false;
    strip_ends(text);
    return true;
}

std::string strip_delimiting_char_from_path_names(const std::string& path, char open, char close) {
    if (close == 0) close = open;
    std::string result;
    bool seen_non_empty = false;
    bool first_kept = true;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        std::string part = path.substr(start, dot - start);
        strip_delimiter2(part, open, close);
        if (!part.empty()) seen_non_empty = true;
        if (seen_non_empty) {
            if (!first_kept) result += '.';
            result += part;
            first_kept = false;
        }
        if (dot == path.size()) break;
        start = dot + 1;
    }
    return result;
}

void strip_quotes(std::string& text, bool double_only) {
    if (strip_delimiter2(text, '"', '"')) return;
    if (!double_only) strip_delimiter2(text, '\'', '\'');
}

void trim_quotes(std::string& text) {
    if (text.empty()) return;
    switch (text.front()) {
    case '"':
    case '\'':
    case '`': strip_delimiter2(text, text.front(), text.front()); break;
    case '[': strip_delimiter2(text, '[', ']'); break;
    default: break;
    }
}

void str_remove_double_quotes(std::string& text) { text.erase(std::remove(text.begin(), text.end(), '"'), text.end()); }

}  // namespace opf
