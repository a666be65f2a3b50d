// Rewriting references to a renamed object inside SQL text: every spelling
// of its qualified name, replaced only where it stands as a whole word.

#include "nbx/util.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

bool isWordChar(char c) { return opf::ascii::is_alnum(c) || c == '_'; }

// The next occurrence of `word` at or after `from`, letters compared ignoring case.
std::size_t findNoCase(const std::string& text, const std::string& word, std::size_t from) {
    if (word.empty() || word.size() > text.size()) return std::string::npos;
    for (std::size_t i = from; i + word.size() <= text.size(); ++i)
        if (opf::equals_no_case(std::string_view(text).substr(i, word.size()), word)) return i;
    return std::string::npos;
}

}  // namespace

void buildQualifiedNameReplacements(replacement_list& list, const std::vector<std::string>& parts,
                                    const std::string& oldPart, std::size_t renamed, std::size_t depth,
                                    const std::string& quote) {
    for (std::string q = quote; depth < parts.size(); ++depth, q = "\"") {
        const std::string& now = parts[depth];
        const std::string& was = depth == renamed ? oldPart : now;
        if (depth == 0) {
            list.emplace_back(was, now);
            list.emplace_back(q + was + q, q + now + q);
            continue;
        }
        replacement_list longer;
        longer.reserve(list.size() * 2);
        for (const auto& [from, to] : list) {
            longer.emplace_back(from + "." + was, to + "." + now);
            longer.emplace_back(from + "." + q + was + q, to + "." + q + now + q);
        }
        list = std::move(longer);
    }
}

bool isWholeWordAt(const std::string& text, const std::string& word, std::size_t position) {
    if (position > 0 && position <= text.size() && isWordChar(text[position - 1])) return false;
    const std::size_t after = position + word.size();
    return after >= text.size() || !isWordChar(text[after]);
}

bool replaceWholeWords(std::string& text, const replacement_list& list) {
    bool changed = false;
    for (const auto& [from, to] : list) {
        std::size_t at = findNoCase(text, from, 0);
        while (at != std::string::npos) {
            if (isWholeWordAt(text, from, at)) {
                text.replace(at, from.size(), to);
                changed = true;
                at = findNoCase(text, from, at + to.size() + 1);
            } else {
                at = findNoCase(text, from, at + 1);
            }
        }
    }
    return changed;
}

}  // namespace nbx
