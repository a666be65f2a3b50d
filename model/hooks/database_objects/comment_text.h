#pragma once
// Comment texts as the databases take them: cut to a length limit counted in
// characters, and written into an SQL string literal.

#include <cstdint>
#include <string>

namespace nbx::database_objects::comment_text {

// The first `limit` characters of a UTF-8 text (0: no limit). A cut never
// falls inside a character's byte sequence; a byte that starts no valid
// sequence counts as one character.
std::string cutToCharacters(const std::string& text, std::uint32_t limit);

// The text as the body of a single-quoted SQL literal: every single quote
// doubled, and, where the database reads backslash escapes in literals
// (MySQL), every backslash doubled too, so that a comment ending in a
// backslash does not swallow the closing quote.
std::string escapedForLiteral(const std::string& text, bool backslash_escapes);

}  // namespace nbx::database_objects::comment_text
