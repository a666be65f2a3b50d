// The comparison of SQL texts shared by the compare rules.

#include "nbx/compare.h"

#include "opf/string_utils.h"

namespace nbx {
namespace {

// The character before `at` and the one at it are both identifier characters.
bool splitsAWord(const std::string& text, std::uint32_t at) {
    return at > 0 && at < text.size() && opf::str_is_identifier_char(text[at - 1]) &&
           opf::str_is_identifier_char(text[at]);
}

bool isWhite(const std::string& text, std::uint32_t at) {
    std::uint32_t moved = at;
    opf::str_skip_all_white_chars(moved, text);
    return moved != at;
}

}  // namespace

bool compareSqlText(bool normalise, const std::string& first, const std::string& second) {
    std::string a_text = first;
    std::string b_text = second;
    opf::str_remove_double_quotes(a_text);
    opf::str_strip_comments(a_text);
    opf::str_remove_double_quotes(b_text);
    opf::str_strip_comments(b_text);
    if (!normalise) return a_text == b_text;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    opf::str_skip_all_white_chars(a, a_text);
    opf::str_skip_all_white_chars(b, b_text);
    while (a < a_text.size()) {
        if (b >= b_text.size()) {
            opf::str_skip_all_white_chars(a, a_text);
            break;
        }
        if (isWhite(a_text, a)) {
            if (splitsAWord(b_text, b)) return false;
            opf::str_skip_all_white_chars(a, a_text);
            opf::str_skip_all_white_chars(b, b_text);
            continue;
        }
        if (isWhite(b_text, b)) {
            if (splitsAWord(a_text, a)) return false;
            opf::str_skip_all_white_chars(a, a_text);
            opf::str_skip_all_white_chars(b, b_text);
            continue;
        }
        if (opf::ascii::to_lower(a_text[a]) != opf::ascii::to_lower(b_text[b])) return false;
        ++a;
        ++b;
    }
    if (b < b_text.size()) opf::str_skip_all_white_chars(b, b_text);
    return a >= a_text.size() && b >= b_text.size();
}

}  // namespace nbx
