#pragma once
// Tokens of the VBScript lexer.

#include <cstdint>
#include <string_view>

#include "qm/vbscript/syntax_error.h"
#include "qm/vbscript/syntax_tree.h"

namespace qm::vbscript::detail {

enum class TokenKind : std::uint8_t {
    EndOfFile,
    Newline,
    Colon,
    Comma,
    LeftParen,
    RightParen,
    Dot,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Ampersand,
    Identifier,  // also a keyword written right after a dot: obj.Class, .End
    Literal,     // number, string or date
    LexError,    // the first lexical fault; the parser reports it when it gets there

    // Reserved words. Words with a meaning only in one place (Explicit, Preserve,
    // Step, Error, Resume, GoTo, Get, Let) stay identifiers and are recognised
    // where they belong, so scripts may still use them as names.
    KwAnd,
    KwByRef,
    KwByVal,
    KwCall,
    KwCase,
    KwClass,
    KwConst,
    KwDefault,
    KwDim,
    KwDo,
    KwEach,
    KwElse,
    KwElseIf,
    KwEmpty,
    KwEnd,
    KwEqv,
    KwErase,
    KwExit,
    KwFalse,
    KwFor,
    KwFunction,
    KwIf,
    KwImp,
    KwIn,
    KwIs,
    KwLoop,
    KwMe,
    KwMod,
    KwNew,
    KwNext,
    KwNot,
    KwNothing,
    KwNull,
    KwOn,
    KwOption,
    KwOr,
    KwPrivate,
    KwProperty,
    KwPublic,
    KwRandomize,
    KwReDim,
    KwSelect,
    KwSet,
    KwStop,
    KwSub,
    KwThen,
    KwTo,
    KwTrue,
    KwUntil,
    KwWend,
    KwWhile,
    KwWith,
    KwXor,
};

struct Token {
    TokenKind kind = TokenKind::EndOfFile;
    bool spaceBefore = false;                                  // blank, tab or line continuation right before it
    SyntaxErrorNumber error = SyntaxErrorNumber::SyntaxError;  // LexError only
    SourcePos pos;
    // Identifier: the name without brackets; String literal: the unescaped value;
    // other tokens: their text.
    std::string_view text;
    LiteralValue literal;  // Literal only
};

// The keyword a word spells (ignoring case), or Identifier.
TokenKind keywordKind(std::string_view word) noexcept;

}  // namespace qm::vbscript::detail
