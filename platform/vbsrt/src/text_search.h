#pragma once
// Finding a pattern in a text under VBScript's compare modes, for InStr,
// InStrRev, Replace, Split and Filter.
//
// A match always covers whole characters (code points), so a pattern can
// never match half of a character and cut a string into invalid UTF-8.
// vbBinaryCompare compares the UTF-8 bytes directly (no decoding, memchr
// speed). vbTextCompare folds the case of both sides per character (the
// rules of text.h's foldCase) and searches the folded copies the same way;
// the case pairs text.h knows have the same UTF-8 length, so a match in the
// folded copy is at the same bytes in the original. Should a folded
// character ever change length, that text is searched as decoded characters
// instead, with each match mapped back to the original bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/automation/text.h"

namespace qm::vbscript::runtime::detail {

// Whether byte `offset` starts a character of `text` (or is its end).
bool startsCharacter(std::string_view text, std::size_t offset) noexcept;

struct TextMatch {
    std::size_t begin = 0;  // byte range in the searched text
    std::size_t end = 0;
};

// The first match of `pattern` (not empty) at or after byte `from` under
// vbBinaryCompare: what a matcher in that mode finds, without making one.
std::optional<TextMatch> findBytes(std::string_view text, std::string_view pattern, std::size_t from);

class TextMatcher {
public:
    // `pattern` must not be empty; both views must outlive the matcher.
    TextMatcher(std::string_view text, std::string_view pattern, automation::CompareMode mode);

    // The first match that starts at or after byte `from`.
    std::optional<TextMatch> findFrom(std::size_t from) const;
    // The last match that ends at or before byte `limit`.
    std::optional<TextMatch> findLastEndingBy(std::size_t limit) const;

private:
    std::string_view text_;  // what the byte search runs over
    std::string_view pattern_;
    bool searchesCharacters_ = false;
    // vbTextCompare: the folded copies the views above refer to.
    std::string foldedText_;
    std::string foldedPattern_;
    // Only when folding changed a length: the folded characters, and where
    // each character of the text starts (one extra entry: the text's size).
    std::u32string textCharacters_;
    std::u32string patternCharacters_;
    std::vector<std::size_t> characterOffsets_;
};

}  // namespace qm::vbscript::runtime::detail
