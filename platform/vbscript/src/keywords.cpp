#include <algorithm>
#include <array>
#include <utility>

#include "token.h"

namespace qm::vbscript::detail {

namespace {

// Sorted by spelling for binary search.
constexpr std::array<std::pair<std::string_view, TokenKind>, 53> kKeywords{{
    {"and", TokenKind::KwAnd},
    {"byref", TokenKind::KwByRef},
    {"byval", TokenKind::KwByVal},
    {"call", TokenKind::KwCall},
    {"case", TokenKind::KwCase},
    {"class", TokenKind::KwClass},
    {"const", TokenKind::KwConst},
    {"default", TokenKind::KwDefault},
    {"dim", TokenKind::KwDim},
    {"do", TokenKind::KwDo},
    {"each", TokenKind::KwEach},
    {"else", TokenKind::KwElse},
    {"elseif", TokenKind::KwElseIf},
    {"empty", TokenKind::KwEmpty},
    {"end", TokenKind::KwEnd},
    {"eqv", TokenKind::KwEqv},
    {"erase", TokenKind::KwErase},
    {"exit", TokenKind::KwExit},
    {"false", TokenKind::KwFalse},
    {"for", TokenKind::KwFor},
    {"function", TokenKind::KwFunction},
    {"if", TokenKind::KwIf},
    {"imp", TokenKind::KwImp},
    {"in", TokenKind::KwIn},
    {"is", TokenKind::KwIs},
    {"loop", TokenKind::KwLoop},
    {"me", TokenKind::KwMe},
    {"mod", TokenKind::KwMod},
    {"new", TokenKind::KwNew},
    {"next", TokenKind::KwNext},
    {"not", TokenKind::KwNot},
    {"nothing", TokenKind::KwNothing},
    {"null", TokenKind::KwNull},
    {"on", TokenKind::KwOn},
    {"option", TokenKind::KwOption},
    {"or", TokenKind::KwOr},
    {"private", TokenKind::KwPrivate},
    {"property", TokenKind::KwProperty},
    {"public", TokenKind::KwPublic},
    {"randomize", TokenKind::KwRandomize},
    {"redim", TokenKind::KwReDim},
    {"select", TokenKind::KwSelect},
    {"set", TokenKind::KwSet},
    {"stop", TokenKind::KwStop},
    {"sub", TokenKind::KwSub},
    {"then", TokenKind::KwThen},
    {"to", TokenKind::KwTo},
    {"true", TokenKind::KwTrue},
    {"until", TokenKind::KwUntil},
    {"wend", TokenKind::KwWend},
    {"while", TokenKind::KwWhile},
    {"with", TokenKind::KwWith},
    {"xor", TokenKind::KwXor},
}};

constexpr std::size_t kLongestKeyword = 9;  // "randomize"

constexpr bool sortedTable() {
    for (std::size_t i = 1; i < kKeywords.size(); ++i) {
        if (!(kKeywords[i - 1].first < kKeywords[i].first)) return false;
    }
    return true;
}
static_assert(sortedTable(), "keyword table must stay sorted");

}  // namespace

TokenKind keywordKind(std::string_view word) noexcept {
    if (word.size() > kLongestKeyword) return TokenKind::Identifier;
    char buffer[kLongestKeyword];
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        buffer[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    const std::string_view lower(buffer, word.size());
    const auto it = std::lower_bound(kKeywords.begin(), kKeywords.end(), lower,
                                     [](const auto& entry, std::string_view w) { return entry.first < w; });
    return (it != kKeywords.end() && it->first == lower) ? it->second : TokenKind::Identifier;
}

}  // namespace qm::vbscript::detail
