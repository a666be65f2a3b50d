// Small text helpers of the builders.

#ifndef QMPARSER_BUILDERS_TEXT_HELPERS_H
#define QMPARSER_BUILDERS_TEXT_HELPERS_H

#include <string_view>

#include "cursor.h"

namespace qmparser {

// ASCII letters compared without regard to case; other bytes exactly.
inline bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (to_upper(a[i]) != to_upper(b[i])) return false;
    }
    return true;
}

inline std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace qmparser

#endif  // QMPARSER_BUILDERS_TEXT_HELPERS_H
