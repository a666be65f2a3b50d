#pragma once
// Helpers shared by the SQL expression files: walking the names a parse
// found, and rewriting names inside SQL text. Internal to the library.

#include <functional>
#include <string>
#include <vector>

#include "nbx/sql_text_parser.h"

namespace nbx::views::references {

// Calls `visit` for each name, the last first, once per spelling of
// schema.table.column compared ignoring case.
void forEachUniqueReferenceLastFirst(const std::vector<NBXParsedReference>& names,
                                     const std::function<void(const NBXParsedReference&)>& visit);

// One spelling of a name to look for, and the part of it that changes:
// `renamed_length` characters from `renamed_at` become `renamed_to`; the
// rest of the match stays as written.
struct name_form {
    std::string from;
    std::size_t renamed_at = 0;
    std::size_t renamed_length = 0;
    std::string renamed_to;
};

// The spellings of a name of several parts, each part plain or in double
// quotes, in which part `renamed` is written `old_part` and becomes the
// text of `parts[renamed]`: 2^n forms.
std::vector<name_form> qualifiedNameForms(const std::vector<std::string>& parts, std::size_t renamed,
                                          const std::string& old_part);

// Where a spelling may stand to be replaced.
enum class standing {
    anywhere,     // as a whole word, also after a qualifier ("x.c")
    unqualified,  // as a whole word with no "." just before or after it
};

// Rewrites every form wherever it stands as a whole word (no letter, digit or
// "_" just before or after; letters compared ignoring case) outside string
// literals; the search goes on right after each rewrite. True when the text
// changed.
bool replaceNames(std::string& text, const std::vector<name_form>& forms, standing where);

}  // namespace nbx::views::references
