#include "hooks/views/sql_expression_references.h"

#include <cctype>
#include <unordered_set>

#include "opf/string_utils.h"

namespace nbx::views::references {

namespace {

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string upperKey(const NBXParsedReference& name) {
    std::string key = name.schema + "." + name.table + "." + name.column;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

char previousNonBlank(const std::string& text, std::size_t position) {
    while (position > 0) {
        const char c = text[--position];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return c;
    }
    return '\0';
}

char nextNonBlank(const std::string& text, std::size_t position) {
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return c;
    }
    return '\0';
}

bool standsAt(const std::string& text, const std::string& word, std::size_t at, standing where) {
    const std::size_t after = at + word.size();
    if (at > 0 && isNameChar(text[at - 1]) && isNameChar(word.front())) return false;
    if (after < text.size() && isNameChar(text[after]) && isNameChar(word.back())) return false;
    if (where == standing::unqualified && (previousNonBlank(text, at) == '.' || nextNonBlank(text, after) == '.'))
        return false;
    return true;
}

}  // namespace

void forEachUniqueReferenceLastFirst(const std::vector<NBXParsedReference>& names,
                                     const std::function<void(const NBXParsedReference&)>& visit) {
    std::unordered_set<std::string> seen;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (seen.insert(upperKey(*it)).second) visit(*it);
}

std::vector<name_form> qualifiedNameForms(const std::vector<std::string>& parts, std::size_t renamed,
                                          const std::string& old_part) {
    std::vector<name_form> forms{name_form{}};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& written = i == renamed ? old_part : parts[i];
        std::vector<name_form> longer;
        longer.reserve(forms.size() * 2);
        for (const name_form& form : forms) {
            for (const bool quoted : {false, true}) {
                name_form next = form;
                if (i > 0) next.from += ".";
                if (quoted) next.from += "\"";
                if (i == renamed) {
                    next.renamed_at = next.from.size();
                    next.renamed_length = written.size();
                    next.renamed_to = parts[i];
                }
                next.from += written;
                if (quoted) next.from += "\"";
                longer.push_back(std::move(next));
            }
        }
        forms = std::move(longer);
    }
    return forms;
}

bool replaceNames(std::string& text, const std::vector<name_form>& forms, standing where) {
    bool changed = false;
    for (const name_form& form : forms) {
        const std::string& from = form.from;
        if (from.empty()) continue;
        bool in_literal = false;  // inside '...', where '' stands for a quote
        std::size_t at = 0;
        while (at < text.size()) {
            if (text[at] == '\'') {
                in_literal = !in_literal;
                ++at;
                continue;
            }
            if (!in_literal && at + from.size() <= text.size() &&
                opf::equals_no_case(std::string_view(text).substr(at, from.size()), from) &&
                standsAt(text, from, at, where)) {
                text.replace(at + form.renamed_at, form.renamed_length, form.renamed_to);
                changed = true;
                at += from.size() - form.renamed_length + form.renamed_to.size();
                continue;
            }
            ++at;
        }
    }
    return changed;
}

}  // namespace nbx::views::references
