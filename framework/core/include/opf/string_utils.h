#pragma once
// String helpers for names and SQL text, shared by the domain library, the
// SQL parser, the script engine and the front ends. Their exact rules (which
// characters count, how case is handled, what is dropped) are part of the
// interface: callers compare and store what these functions produce.
//
// Every character test and case mapping is ASCII only, whatever the process
// locale: "space" means the six C-locale blanks (space, tab, line feed,
// vertical tab, form feed, carriage return), "white space" the four that
// names are trimmed of (tab, line feed, carriage return, space).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace opf {

// The "not found" answer of the position searches (the unsigned -1).
inline constexpr std::uint32_t not_found = 0xFFFFFFFFu;

// --- character classes -------------------------------------------------------

// True for tab, line feed, carriage return and space only.
bool whitespace(int c);
// True for ASCII letters and digits and for '#', '$' and '_'.
bool str_is_identifier_char(char c);

// --- case-insensitive comparison ----------------------------------------------

// Equal ignoring ASCII case, over the whole length of both texts.
bool equals_no_case(std::string_view a, std::string_view b);
// The C library's case-insensitive order: bytes compared as unsigned after
// mapping ASCII upper case to lower case; a proper prefix comes first.
// Negative, zero or positive like strcmp.
int compare_no_case(std::string_view a, std::string_view b);

// ASCII character tests and case mappings (the "C" locale's), safe for any
// char value.
namespace ascii {
constexpr char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_alnum(char c) { return is_alpha(c) || is_digit(c); }
// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace ascii

// Character traits for names compared without case: characters are compared
// by their ASCII upper-case form, and so are find, compare and ordering (a
// proper prefix is less). istring is the string type built on them.
struct ignorecase_traits : std::char_traits<char> {
    static bool eq(char a, char b) { return ascii::to_upper(a) == ascii::to_upper(b); }
    static bool ne(char a, char b) { return !eq(a, b); }
    static bool lt(char a, char b) {
        return static_cast<unsigned char>(ascii::to_upper(a)) < static_cast<unsigned char>(ascii::to_upper(b));
    }
    static int compare(const char* a, const char* b, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (lt(a[i], b[i])) return -1;
            if (lt(b[i], a[i])) return 1;
        }
        return 0;
    }
    static const char* find(const char* s, std::size_t n, char c) {
        for (std::size_t i = 0; i < n; ++i)
            if (eq(s[i], c)) return s + i;
        return nullptr;
    }
};
using istring = std::basic_string<char, ignorecase_traits>;

// --- trimming and simple edits (in place) --------------------------------------

void remove_trailing_whitespace(std::string& text);
void remove_leading_whitespace(std::string& text);
// Removes the last character when it is `c` (one character at most).
void remove_trailing_char(std::string& text, char c);
void lower_case(std::string& text);
// The first character and each one after a tab, line feed, carriage return
// or space become upper case; every other character lower case.
void mixed_case(std::string& text);
// Makes an English type name plural: a final s, x, z, ch or sh gets "es"; a
// final y after a consonant becomes "ies"; anything else (a final y after a
// vowel included) gets "s". Case is ignored in the tests and the added
// letters are always lower case: "Index" -> "Indexes", "Policy" -> "Policies",
// "Key" -> "Keys", "Class" -> "Classes", "TABLE" -> "TABLEs".
void pluralize_name(std::string& name);
// Removes every carriage return; true when there was one.
bool strip_carrige_return(std::string& text);
// Turns each line feed that has no carriage return before it into carriage
// return and line feed; a line feed in the very first position stays as it
// is. True when something changed.
bool add_carrige_return(std::string& text);

// --- prefixes, suffixes, searching ---------------------------------------------

// Case-insensitive; true for an empty prefix, false when the text is shorter.
bool string_starts_with(const std::string& text, const std::string& prefix);
// Case-insensitive; true for an empty suffix, false when the text is shorter.
bool string_ends_with(const std::string& text, const std::string& suffix);
// Skips the text's leading spaces, then answers the index (in the whole
// text) of the first occurrence of the pattern, upper-casing both sides when
// `case_insensitive`; an empty pattern gives the index of the first non-space
// character. not_found when absent or when the text is empty or all spaces.
std::uint32_t str_contains_str(const std::string& text, const std::string& pattern, bool case_insensitive);
// Advances the position while it is inside the text at a space character.
void str_skip_all_white_chars(std::uint32_t& position, const std::string& text);
// The text advanced past as many characters as the prefix has (whether or
// not it starts with the prefix; never past the text's end), then past every
// following space. A null text gives null; a null prefix counts as empty.
const char* remove_substr_from_begining(const char* text, const char* prefix);

// --- splitting -------------------------------------------------------------------

// Clears `out`, splits the text at every character that occurs in the
// delimiters (no empty pieces: delimiters side by side or at either end make
// none), trims each piece of white space and appends it, even when trimming
// empties it. Answers the number of pieces: "a, ,b" split at "," gives "a",
// "" and "b"; ";;a;;" split at ";" gives "a".
std::uint32_t string_to_vector(std::string text, const std::string& delimiters, std::vector<std::string>& out);

// --- quotes and delimiters ---------------------------------------------------------

// The text without its first and last characters when the first is `open`
// and the last `close` (`open` again when close is 0), else an unchanged copy.
// A one-character text that is the delimiter gives the empty text.
std::string strip_delimiter(const std::string& text, char open, char close = 0);
// The same in place; true when it stripped.
bool strip_delimiter2(std::string& text, char open, char close = 0);
// Cuts the path at every '.', strips each part enclosed in open and close
// (`open` again when close is 0) of them, and joins the parts with '.';
// empty parts before the first non-empty one vanish. "[dbo].[Orders]" with
// '[' and ']' gives "dbo.Orders".
std::string strip_delimiting_char_from_path_names(const std::string& path, char open, char close = 0);
// Removes an enclosing pair of double quotes; when `double_only` is false and
// there is none, an enclosing pair of single quotes. A lone quote character
// becomes the empty text.
void strip_quotes(std::string& text, bool double_only);
// Removes one enclosing pair of double quotes, single quotes, back quotes or
// '[' with ']'. A lone quote character becomes the empty text.
void trim_quotes(std::string& text);
// Removes every double quote character.
void str_remove_double_quotes(std::string& text);

// --- SQL text ------------------------------------------------------------------------

// When the text, after its leading spaces (and one double quote when
// `allow_quotes`), starts with the word (ignoring case) as a whole word,
// removes the word (with the closing double quote when `allow_quotes`) and
// answers true; the leading spaces and what follows the word stay. A word
// followed by a letter, digit, '_', '$' or '#' is only the start of a longer
// name: false. A word that ends the text cuts the text right after its
// leading spaces.
bool remove_word(std::string& text, const std::string& word, bool allow_quotes);
// Removes each "--" comment, from the first hyphen up to and including the
// next line end (CR LF, CR or LF). A "--" with no line end after it stays.
// A "--" inside quoted text ('...', "...", `...`, [...]) or inside a block
// comment is not a comment.
void strip_hyphen_comments(std::string& text);
// Removes each "/*" ... "*/" block comment (an unclosed one stays) and each
// "--" comment as strip_hyphen_comments does, in one pass over the text, so
// that a "/*" inside a line comment or quoted text starts nothing.
void str_strip_comments(std::string& text);

}  // namespace opf
