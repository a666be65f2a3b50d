// The string helpers for names and SQL text: their rules are an interface
// that the parser, the domain library and the front ends rely on.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opf/string_utils.h"

namespace {

using opf::not_found;

// An in-place helper applied to a copy of the input.
template <class F>
std::string applied(F f, std::string text) {
    f(text);
    return text;
}

TEST(StringUtilsTest, CharacterClassesAreTheAsciiOnes) {
    for (int c : {9, 10, 13, 32}) EXPECT_TRUE(opf::whitespace(c)) << c;
    for (int c : {11, 12, 0, int('a'), 0xA0}) EXPECT_FALSE(opf::whitespace(c)) << c;

    for (char c : {'a', 'Z', '0', '9', '#', '$', '_'}) EXPECT_TRUE(opf::str_is_identifier_char(c)) << c;
    for (char c : {'@', '-', ' ', '.', '"', static_cast<char>(0xE9), static_cast<char>(0xFF)})
        EXPECT_FALSE(opf::str_is_identifier_char(c)) << int(c);
}

TEST(StringUtilsTest, TrimmingRemovesOnlyTabLineFeedCarriageReturnAndSpace) {
    EXPECT_EQ(applied(opf::remove_trailing_whitespace, "a b \t\r\n "), "a b");
    EXPECT_EQ(applied(opf::remove_trailing_whitespace, "a\v"), "a\v");
    EXPECT_EQ(applied(opf::remove_leading_whitespace, " \t\r\n a b "), "a b ");
    EXPECT_EQ(applied(opf::remove_leading_whitespace, " \t \r\n"), "");
    EXPECT_EQ(applied(opf::remove_leading_whitespace, ""), "");

    std::string text = "a;;";
    opf::remove_trailing_char(text, ';');
    EXPECT_EQ(text, "a;");
    opf::remove_trailing_char(text, ',');
    EXPECT_EQ(text, "a;");
    std::string empty;
    opf::remove_trailing_char(empty, ';');
    EXPECT_EQ(empty, "");
}

TEST(StringUtilsTest, PrefixAndSuffixTestsIgnoreCase) {
    EXPECT_TRUE(opf::string_starts_with("Select x", "SELECT"));
    EXPECT_TRUE(opf::string_starts_with("abc", ""));
    EXPECT_FALSE(opf::string_starts_with("ab", "abc"));
    EXPECT_FALSE(opf::string_starts_with("xabc", "abc"));

    EXPECT_TRUE(opf::string_ends_with("VARCHAR for bit data", " FOR BIT DATA"));
    EXPECT_TRUE(opf::string_ends_with("", ""));
    EXPECT_FALSE(opf::string_ends_with("ta", "data"));
    EXPECT_FALSE(opf::string_ends_with("datax", "data"));
}

TEST(StringUtilsTest, CaseInsensitiveComparisonFollowsTheCLibraryOrder) {
    EXPECT_TRUE(opf::equals_no_case("Orders", "ORDERS"));
    EXPECT_FALSE(opf::equals_no_case("Order", "Orders"));
    // Non-ASCII bytes are compared as they are.
    EXPECT_FALSE(opf::equals_no_case("\xC9", "\xE9"));

    EXPECT_EQ(opf::compare_no_case("AB", "ab"), 0);
    EXPECT_LT(opf::compare_no_case("a", "ab"), 0);
    EXPECT_LT(opf::compare_no_case("alpha", "Zeta"), 0);
    // Lower-case mapping: '_' (0x5F) sorts before any letter.
    EXPECT_LT(opf::compare_no_case("A_", "AB"), 0);
    // Bytes above 0x7F compare unsigned, after every ASCII letter.
    EXPECT_LT(opf::compare_no_case("z", "\xE9"), 0);
}

TEST(StringUtilsTest, IgnoreCaseStringsCompareByUpperCase) {
    EXPECT_EQ(opf::istring("Name"), opf::istring("NAME"));
    // Upper-case mapping: 'B' (0x42) sorts before '_' (0x5F).
    EXPECT_LT(opf::istring("AB"), opf::istring("a_"));
    EXPECT_LT(opf::istring("ab"), opf::istring("ABC"));
    EXPECT_EQ(opf::istring("xxOrdersxx").find("ORDERS"), 2u);

    std::map<opf::istring, int> by_name{{"Column", 7}, {"Table", 6}};
    EXPECT_EQ(by_name.at("COLUMN"), 7);
    EXPECT_EQ(by_name.count("tables"), 0u);
}

TEST(StringUtilsTest, StringToVectorSplitsTrimsAndDropsOnlyEmptyPieces) {
    struct split_case {
        std::string text;
        std::string delimiters;
        std::vector<std::string> pieces;
    };
    const split_case cases[] = {
        {"", ",", {}},
        {";;a;;", ";", {"a"}},
        {"a, ,b", ",", {"a", "", "b"}},
        {" x \t|\r\ny\n", "|", {"x", "y"}},
        {"[12|4][abc|6]", "[]", {"12|4", "abc|6"}},
        {"a,b;c", ",;", {"a", "b", "c"}},
        {"no delimiter", "", {"no delimiter"}},
        {"\va\v", ",", {"\va\v"}},  // vertical tab is not trimmed
    };
    for (const auto& c : cases) {
        std::vector<std::string> out{"stale"};
        EXPECT_EQ(opf::string_to_vector(c.text, c.delimiters, out), c.pieces.size()) << c.text;
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

TEST(StringUtilsTest, StripDelimiterRemovesOnlyAMatchingEnclosingPair) {
    struct strip_case {
        std::string text;
        char open;
        char close;
        std::string result;
    };
    const strip_case cases[] = {
        {"'abc'", '\'', 0, "abc"}, {"(a+b)", '(', ')', "a+b"}, {"(a+b", '(', ')', "(a+b"}, {"'", '\'', 0, ""},
        {"(", '(', ')', "("},      {"()", '(', ')', ""},       {"", '(', ')', ""},         {"{x}", '{', '}', "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(opf::strip_delimiter(c.text, c.open, c.close), c.result) << c.text;
        std::string in_place = c.text;
        EXPECT_EQ(opf::strip_delimiter2(in_place, c.open, c.close), c.result != c.text) << c.text;
        EXPECT_EQ(in_place, c.result) << c.text;
    }
    std::string nested = "((1))";
    while (opf::strip_delimiter2(nested, '(', ')')) {}
    EXPECT_EQ(nested, "1");
}

TEST(StringUtilsTest, PathNamesLoseTheirDelimiters) {
    EXPECT_EQ(opf::strip_delimiting_char_from_path_names("[dbo].[Orders]", '[', ']'), "dbo.Orders");
    EXPECT_EQ(opf::strip_delimiting_char_from_path_names("\"a\".b.\"c\"", '"', 0), "a.b.c");
    EXPECT_EQ(opf::strip_delimiting_char_from_path_names(".[x]", '[', ']'), "x");
    EXPECT_EQ(opf::strip_delimiting_char_from_path_names("[].a", '[', ']'), "a");
    EXPECT_EQ(opf::strip_delimiting_char_from_path_names("a..b", '[', ']'), "a..b");
    EXPECT_EQ(opf::strip_delimiting_char_from_path_names("", '[', ']'), "");
    // A "." inside a delimited part cuts it too.
    EXPECT_EQ(opf::strip_delimiting_char_from_path_names("[a.b]", '[', ']'), "[a.b]");
}

TEST(StringUtilsTest, QuoteRemoval) {
    const auto strip = [](std::string text, bool double_only) {
        opf::strip_quotes(text, double_only);
        return text;
    };
    EXPECT_EQ(strip("\"a b\"", true), "a b");
    EXPECT_EQ(strip("'a'", true), "'a'");
    EXPECT_EQ(strip("'a'", false), "a");
    EXPECT_EQ(strip("\"'a'\"", false), "'a'");
    EXPECT_EQ(strip("\"", true), "");
    EXPECT_EQ(strip("\"a'", false), "\"a'");

    const std::pair<std::string, std::string> trims[] = {
        {"\"x\"", "x"},   {"'x'", "x"}, {"`x`", "x"},   {"[x]", "x"}, {"[x", "[x"},
        {"\"x'", "\"x'"}, {"'", ""},    {"]x[", "]x["}, {"", ""},     {"[[x]]", "[x]"},
    };
    for (const auto& [in, out] : trims) EXPECT_EQ(applied(opf::trim_quotes, in), out) << in;

    EXPECT_EQ(applied(opf::str_remove_double_quotes, "\"a\".\"b\""), "a.b");
}

TEST(StringUtilsTest, RemoveSubstrFromBeginningNeverPassesTheEnd) {
    const char* text = "CREATE   TABLE x";
    EXPECT_STREQ(opf::remove_substr_from_begining(text, "create"), "TABLE x");
    // Advanced by the prefix's length whether or not the text starts with it.
    EXPECT_STREQ(opf::remove_substr_from_begining(text, "123456"), "TABLE x");
    // A prefix longer than the text stops at its end.
    const char* short_text = "ab";
    EXPECT_EQ(opf::remove_substr_from_begining(short_text, "abcdef"), short_text + 2);
    EXPECT_STREQ(opf::remove_substr_from_begining(" \v\f x", ""), "x");
    EXPECT_EQ(opf::remove_substr_from_begining(nullptr, "a"), nullptr);
    EXPECT_STREQ(opf::remove_substr_from_begining("ab", nullptr), "ab");
}

TEST(StringUtilsTest, RemoveWord) {
    struct word_case {
        std::string text;
        std::string word;
        bool allow_quotes;
        bool removed;
        std::string result;
    };
    const word_case cases[] = {
        {"  TABLE x", "table", false, true, "   x"},
        {"TABLES", "table", false, false, "TABLES"},
        {"\"TABLE\"", "table", true, true, ""},
        {"\"TABLE\"", "table", false, false, "\"TABLE\""},
        {"  table", "TABLE", false, true, "  "},
        {"\"Table\" x", "table", true, true, " x"},
        {"TABLE_1 x", "table", false, false, "TABLE_1 x"},
        {"TABLE$ x", "table", false, false, "TABLE$ x"},
        {"TABLE#", "table", false, false, "TABLE#"},
        {"TABLE(x)", "table", false, true, "(x)"},
        {"TAB", "table", false, false, "TAB"},
        {"   ", "table", false, false, "   "},
        {"", "table", false, false, ""},
        {"VIEW x", "table", false, false, "VIEW x"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(opf::remove_word(text, c.word, c.allow_quotes), c.removed) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(StringUtilsTest, ContainsFindsEveryOccurrenceAfterLeadingSpaces) {
    struct find_case {
        std::string text;
        std::string pattern;
        bool no_case;
        std::uint32_t position;
    };
    const find_case cases[] = {
        {"  abc", "bc", false, 3},
        // Matches that begin inside a longer partial match are found.
        {"aab", "ab", false, 1},
        {"xxxy", "xxy", false, 1},
        {"abc", "BC", false, not_found},
        {"abc", "BC", true, 1},
        {"  select * from t", "SELECT", true, 2},
        {"", "a", false, not_found},
        {" \t\n", "a", false, not_found},
        {" \t\n", "", false, not_found},
        {"  abc", "", false, 2},
        {"ab", "abc", false, not_found},
        {"x /**/ y", "*/", true, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(opf::str_contains_str(c.text, c.pattern, c.no_case), c.position) << c.text << " / " << c.pattern;
}

TEST(StringUtilsTest, HyphenCommentsEndAtTheLineEndAndNotInsideQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"a -- b", "a -- b"},  // no line end after it: kept
        {"a -- b\r\nc", "a c"},
        {"a -- b\rc", "a c"},
        {"a -- b\nc", "a c"},
        {"--x\n--y\nz", "z"},
        {"a - b", "a - b"},
        {"x = '--not a comment'\n", "x = '--not a comment'\n"},
        {"\"a--b\" -- c\nd", "\"a--b\" d"},
        {"[a--b] `c--d` -- e\nf", "[a--b] `c--d` f"},
        {"'it''s' -- x\ny", "'it''s' y"},
        {"/* a -- b */\nc", "/* a -- b */\nc"},  // inside a block comment: no line comment
        {"'unclosed -- x\ny", "'unclosed -- x\ny"},
        {"-", "-"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(applied(opf::strip_hyphen_comments, in), out) << in;
}

TEST(StringUtilsTest, BlockCommentsAreStrippedOutsideQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"a /* b */ c", "a  c"},
        {"a /**/ c", "a  c"},
        {"/*x*//*y*/z", "z"},
        {"a */ b /* c */ d", "a */ b  d"},
        {"a /* unclosed", "a /* unclosed"},
        {"'/* kept */' /* gone */", "'/* kept */' "},
        {"\"x/*y\" /* z */", "\"x/*y\" "},
        {"a /* x\n-- y */ b -- c\nd", "a  b d"},
        {"-- don't /* c */\nx /* it's */ y", "x  y"},
        {"/*/ x */y", "y"},
        {"a/", "a/"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(applied(opf::str_strip_comments, in), out) << in;
}

TEST(StringUtilsTest, CarriageReturns) {
    std::string text = "a\r\nb\rc";
    EXPECT_TRUE(opf::strip_carrige_return(text));
    EXPECT_EQ(text, "a\nbc");
    EXPECT_FALSE(opf::strip_carrige_return(text));

    const std::tuple<std::string, bool, std::string> adds[] = {
        {"a\nb\r\nc\n", true, "a\r\nb\r\nc\r\n"},
        {"\nfirst", false, "\nfirst"},
        {"\n\n", true, "\n\r\n"},
        {"a\r\n", false, "a\r\n"},
        {"", false, ""},
    };
    for (const auto& [in, changed, out] : adds) {
        std::string t = in;
        EXPECT_EQ(opf::add_carrige_return(t), changed);
        EXPECT_EQ(t, out);
    }
}

TEST(StringUtilsTest, PluralizeName) {
    const std::pair<std::string, std::string> cases[] = {
        {"Index", "Indexes"},
        {"Policy", "Policies"},
        {"Key", "Keys"},
        {"Class", "Classes"},
        {"TABLE", "TABLEs"},
        {"POLICY", "POLICies"},
        {"KEY", "KEYs"},
        {"Column", "Columns"},
        {"Alias", "Aliases"},
        {"Match", "Matches"},
        {"Hash", "Hashes"},
        {"Day", "Days"},
        {"Y", "Ys"},
        {"y", "ys"},
        {"", "s"},
        {"Table Key", "Table Keys"},
        {"Dictionary", "Dictionaries"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(applied(opf::pluralize_name, in), out) << in;
}

TEST(StringUtilsTest, CaseHelpers) {
    EXPECT_EQ(applied(opf::mixed_case, "hello WORLD-x"), "Hello World-x");
    EXPECT_EQ(applied(opf::mixed_case, "a\tb\nc\rd  e"), "A\tB\nC\rD  E");
    EXPECT_EQ(applied(opf::mixed_case, "\xE9t\xC9"), "\xE9t\xC9");
    EXPECT_EQ(applied(opf::lower_case, "MiXeD 123 \xC9"), "mixed 123 \xC9");
}

TEST(StringUtilsTest, SkipAllWhiteCharsStopsAtTheEnd) {
    const std::string text = "a \t\v\f\r\nb  ";
    std::uint32_t pos = 1;
    opf::str_skip_all_white_chars(pos, text);
    EXPECT_EQ(pos, 7u);
    pos = 8;
    opf::str_skip_all_white_chars(pos, text);
    EXPECT_EQ(pos, text.size());
    pos = 100;
    opf::str_skip_all_white_chars(pos, text);
    EXPECT_EQ(pos, 100u);
}

}  // namespace
