#pragma once
// Character-level text helpers for UTF-8 strings.
//
// Decision: a "character" of a script string is one Unicode code point. The
// interpreter's Len, Mid, Left, Right, InStr, Asc/AscW and Chr/ChrW count and
// index in code points. For every character of the Basic Multilingual Plane
// (all letters of living scripts, all symbols used in SQL) this is exactly the
// UTF-16 code unit count scripts had on the original platform; a character
// outside it (emoji, historic scripts) counts as 1 here where it counted as 2.
// We accept that difference because it means Mid can never cut a character in
// half and produce invalid UTF-8.
//
// Positions are 0-based in these helpers; the interpreter adds VBScript's 1.
// Indexing walks the string from the start, so it costs O(position) rather
// than O(1); pure-ASCII prefixes are skipped a word at a time.
//
// Bytes that are not valid UTF-8 count as one character each and are kept
// unchanged, so text read from anywhere round-trips.
//
// Case-insensitive ("text") comparison folds case per code point for ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic, and compares the folded code
// points in order. It does not use locale collation rules.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::automation {

// vbBinaryCompare / vbTextCompare.
enum class CompareMode : std::int32_t { Binary = 0, Text = 1 };

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Number of characters.
std::size_t characterCount(std::string_view text) noexcept;

// Byte offset where character `index` starts; text.size() when index is at or
// past the end.
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index) noexcept;

// Up to `count` characters from character `start`; empty past the end.
std::string_view characterSlice(std::string_view text, std::size_t start,
                                std::size_t count = std::string_view::npos) noexcept;
std::string_view leftCharacters(std::string_view text, std::size_t count) noexcept;
std::string_view rightCharacters(std::string_view text, std::size_t count) noexcept;

// Character index of the character that starts at `byteOffset`.
std::size_t characterIndexOfByte(std::string_view text, std::size_t byteOffset) noexcept;

// Decodes the character at `offset` and advances `offset` past it. An invalid
// byte decodes as kReplacementCharacter and advances by one byte.
char32_t decodeCharacter(std::string_view text, std::size_t& offset) noexcept;

// Appends the UTF-8 form of a code point; an invalid code point (a surrogate,
// or beyond U+10FFFF) appends U+FFFD.
void appendCharacter(std::string& out, char32_t character);

// Simple case mappings per code point (see the file comment for coverage).
char32_t lowerCaseOf(char32_t character) noexcept;
char32_t upperCaseOf(char32_t character) noexcept;
std::string toLowerCase(std::string_view text);
std::string toUpperCase(std::string_view text);
// The form two texts share when they are equal under Text comparison.
std::string foldCase(std::string_view text);

// <0, 0, >0. Binary compares code points (byte order of UTF-8); Text compares
// case-folded code points.
int compareStrings(std::string_view a, std::string_view b, CompareMode mode) noexcept;

// ASCII-only case-insensitive equality and hash, for names (members, ProgIDs),
// which are ASCII identifiers. Transparent, so maps keyed by std::string can
// be searched with a string_view without allocating.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

struct AsciiCaseInsensitiveHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept;
};
struct AsciiCaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return equalsIgnoringAsciiCase(a, b); }
};

}  // namespace qm::automation
