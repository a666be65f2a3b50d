#pragma once
// The VBScript lexer: turns the whole text into tokens up front.
//
// Comments (' and Rem) and line continuations (" _" at the end of a line)
// disappear here; line ends become Newline tokens. A lexical fault ends the
// token list with a LexError token (then EndOfFile): the parser reports it only
// when it reaches it, so an earlier syntax error still wins.

#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "token.h"

namespace qm::vbscript::detail {

struct LexedText {
    std::vector<Token> tokens;              // always ends with EndOfFile
    std::vector<std::uint32_t> lineStarts;  // byte offset of each line seen
};

// `arena` receives the unescaped text of string literals that contained "".
// `currentYear` completes dates written without a year.
LexedText tokenize(std::string_view source, std::pmr::memory_resource& arena, std::int32_t currentYear);

// A line of `source` starting at `lineStart`, without its line end.
std::string_view lineAt(std::string_view source, std::uint32_t lineStart) noexcept;

}  // namespace qm::vbscript::detail
