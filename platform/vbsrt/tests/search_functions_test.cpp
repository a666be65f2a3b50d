// InStr, InStrRev and Replace: compare modes, start positions, counts, Null
// and the documented edge cases.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class SearchFunctions : public BuiltinTest {};

TEST_F(SearchFunctions, InStrFindsTheFirstMatchFromStart) {
    expectCases({
        {"two arguments", "InStr", {str("XXpXXpXXPXXP"), str("p")}, i32(3)},
        {"start", "InStr", {i16(4), str("XXpXXpXXPXXP"), str("p")}, i32(6)},
        {"binary compare", "InStr", {i16(1), str("XXpXXpXXPXXP"), str("P"), i16(0)}, i32(9)},
        {"text compare", "InStr", {i16(1), str("XXpXXpXXPXXP"), str("P"), i16(1)}, i32(3)},
        {"not found", "InStr", {str("abc"), str("d")}, i32(0)},
        {"start past the end", "InStr", {i16(5), str("abc"), str("c")}, i32(0)},
        {"start at the last character", "InStr", {i16(3), str("abc"), str("c")}, i32(3)},
        {"empty text", "InStr", {str(""), str("a")}, i32(0)},
        {"empty pattern gives start", "InStr", {i16(2), str("abc"), str("")}, i32(2)},
        {"empty pattern without start", "InStr", {str("abc"), str("")}, i32(1)},
        {"empty pattern, start past the end", "InStr", {i16(4), str("abc"), str("")}, i32(0)},
        {"Null text", "InStr", {null(), str("a")}, null()},
        {"Null pattern", "InStr", {str("a"), null()}, null()},
        {"Null text with start", "InStr", {i16(1), null(), str("a")}, null()},
        {"positions count characters", "InStr", {str("Grüße Welt"), str("Welt")}, i32(7)},
        {"text compare folds accented letters", "InStr", {i16(1), str("STRASSE GRÜN"), str("grün"), i16(1)}, i32(9)},
        {"numbers search as text", "InStr", {i32(12345), i16(34)}, i32(3)},
        {"omitted start", "InStr", {missing(), str("abcabc"), str("c"), i16(0)}, i32(3)},
    });
    expectErrors({
        {"start 0", "InStr", {i16(0), str("abc"), str("a")}, 5},
        {"start negative", "InStr", {i16(-3), str("abc"), str("a")}, 5},
        {"Null start", "InStr", {null(), str("abc"), str("a")}, 94},
        {"compare 2", "InStr", {i16(1), str("abc"), str("a"), i16(2)}, 5},
        {"Null compare", "InStr", {i16(1), str("abc"), str("a"), null()}, 94},
        {"start that is no number", "InStr", {str("x"), str("abc"), str("a")}, 13},
    });
}

// Two arguments that are texts take a shorter road than the others: it must
// read them the same way, whatever holds them.
TEST_F(SearchFunctions, InStrOfTwoTextsReadsThemAsTheLongRoadDoes) {
    static Variant variableText = str("a.b.c");
    static Variant variablePattern = str(".c");
    expectCases({
        {"texts by reference",
         "InStr",
         {Variant::referenceTo(variableText), Variant::referenceTo(variablePattern)},
         i32(4)},
        {"a text viewed in place", "InStr", {Variant::viewOf(variableText), str("b")}, i32(3)},
        {"a field's text", "InStr", {field(str("a.b.c")), str(".")}, i32(2)},
        {"a field as the pattern", "InStr", {str("a.b.c"), field(str("c"))}, i32(5)},
        {"a number as the pattern", "InStr", {str("x12"), i16(2)}, i32(3)},
        {"Empty text", "InStr", {empty(), str("a")}, i32(0)},
        {"Empty pattern", "InStr", {str("abc"), empty()}, i32(1)},
        {"pattern longer than the text", "InStr", {str("ab"), str("abc")}, i32(0)},
        {"the whole text", "InStr", {str("abc"), str("abc")}, i32(1)},
        {"after characters of several bytes", "InStr", {str("äöü\"x\""), str("\"")}, i32(4)},
        {"binary, not text, compare", "InStr", {str("abC"), str("c")}, i32(0)},
        {"Null by reference", "InStr", {Variant::referenceTo(variableText), null()}, null()},
    });
    expectErrors({
        {"omitted text", "InStr", {missing(), str("a")}, 449},
        {"omitted pattern", "InStr", {str("a"), missing()}, 449},
        {"Nothing", "InStr", {Variant::nothing(), str("a")}, 91},
    });
}

TEST_F(SearchFunctions, MatchesNeverSplitACharacter) {
    // "é" is C3 A9 and "é" + "©" ends with A9: a byte search for "\xA9" alone
    // would find it inside both characters.
    expectCases({
        {"a lone continuation byte is no match inside a character", "InStr", {str("é©"), str("\xA9")}, i32(0)},
        {"but it matches itself where it stands alone", "InStr", {str("é\xA9"), str("\xA9")}, i32(2)},
        {"a lead byte is no match for a whole character", "InStr", {str("aé"), str("\xC3")}, i32(0)},
    });
}

TEST_F(SearchFunctions, TextCompareFoldsLettersBeyondAscii) {
    expectCases({
        {"Greek", "InStr", {i16(1), str("αβΓΔ"), str("γδ"), i16(1)}, i32(3)},
        {"Cyrillic", "InStr", {i16(1), str("таблица ИМЯ"), str("имя"), i16(1)}, i32(9)},
        {"y with diaeresis pairs across Latin-1 and Latin Extended-A",
         "InStrRev",
         {str("ÿxŸx"), str("ÿX"), i16(-1), i16(1)},
         i32(3)},
        {"Replace keeps the text around the matches",
         "Replace",
         {str("Straße ÜBER über"), str("über"), str("-"), i16(1), i16(-1), i16(1)},
         str("Straße - -")},
        {"binary compare does not fold", "InStr", {i16(1), str("αβΓΔ"), str("γδ"), i16(0)}, i32(0)},
        {"bytes that are not UTF-8 only match themselves",
         "InStr",
         {i16(1), str("a\xFE\xFF"), str("\xFF"), i16(1)},
         i32(3)},
    });
}

TEST_F(SearchFunctions, InStrRevFindsTheLastMatchWithinStart) {
    expectCases({
        {"last match", "InStrRev", {str("abcabc"), str("bc")}, i32(5)},
        {"start cuts the text", "InStrRev", {str("abcabc"), str("bc"), i16(5)}, i32(2)},
        {"the match must lie within start", "InStrRev", {str("abcabc"), str("abc"), i16(5)}, i32(1)},
        {"start -1 means the whole text", "InStrRev", {str("abcabc"), str("a"), i16(-1)}, i32(4)},
        {"text compare", "InStrRev", {str("aXbx"), str("X"), i16(-1), i16(1)}, i32(4)},
        {"binary compare", "InStrRev", {str("aXbx"), str("X"), i16(-1), i16(0)}, i32(2)},
        {"not found", "InStrRev", {str("abc"), str("z")}, i32(0)},
        {"start past the end", "InStrRev", {str("abc"), str("a"), i16(4)}, i32(0)},
        {"empty pattern gives start", "InStrRev", {str("abc"), str(""), i16(2)}, i32(2)},
        {"empty pattern, start -1", "InStrRev", {str("abc"), str("")}, i32(3)},
        {"empty text", "InStrRev", {str(""), str("a")}, i32(0)},
        {"Null text", "InStrRev", {null(), str("a")}, null()},
        {"Null pattern", "InStrRev", {str("a"), null()}, null()},
        {"multibyte positions", "InStrRev", {str("€a€a"), str("€")}, i32(3)},
    });
    expectErrors({
        {"start 0", "InStrRev", {str("abc"), str("a"), i16(0)}, 5},
        {"start -2", "InStrRev", {str("abc"), str("a"), i16(-2)}, 5},
        {"Null start", "InStrRev", {str("abc"), str("a"), null()}, 94},
    });
}

TEST_F(SearchFunctions, ReplaceWithStartReturnsTheTextFromStart) {
    expectCases({
        {"all", "Replace", {str("a.b.c"), str("."), str("::")}, str("a::b::c")},
        {"start drops what lies before it", "Replace", {str("XXpXXPXXp"), str("p"), str("Y"), i16(3)}, str("YXXPXXY")},
        {"start and count", "Replace", {str("a-b-c-d"), str("-"), str("+"), i16(3), i16(1)}, str("b+c-d")},
        {"count", "Replace", {str("aaaa"), str("a"), str("b"), i16(1), i16(2)}, str("bbaa")},
        {"count 0 gives the text from start",
         "Replace",
         {str("abcabc"), str("b"), str("x"), i16(2), i16(0)},
         str("bcabc")},
        {"text compare",
         "Replace",
         {str("Select select SELECT"), str("select"), str("x"), i16(1), i16(-1), i16(1)},
         str("x x x")},
        {"binary compare",
         "Replace",
         {str("Select select"), str("select"), str("x"), i16(1), i16(-1), i16(0)},
         str("Select x")},
        {"empty find", "Replace", {str("abc"), str(""), str("x")}, str("abc")},
        {"empty replacement removes", "Replace", {str("a, b, c"), str(", "), str("")}, str("abc")},
        {"empty expression", "Replace", {str(""), str("a"), str("b")}, str("")},
        {"start past the end", "Replace", {str("abc"), str("a"), str("b"), i16(4)}, str("")},
        {"matches do not overlap", "Replace", {str("aaa"), str("aa"), str("b")}, str("ba")},
        {"replacement containing the pattern", "Replace", {str("ab"), str("a"), str("aa")}, str("aab")},
        {"multibyte", "Replace", {str("€1 €2"), str("€"), str("EUR ")}, str("EUR 1 EUR 2")},
        {"start counts characters", "Replace", {str("ßßa"), str("a"), str("b"), i16(3)}, str("b")},
        {"numbers as text", "Replace", {f64(1.5), str("."), str(",")}, str("1,5")},
        {"omitted start and count",
         "Replace",
         {str("xax"), str("x"), str("y"), missing(), missing(), i16(1)},
         str("yay")},
    });
    expectErrors({
        {"Null expression", "Replace", {null(), str("a"), str("b")}, 94},
        {"Null find", "Replace", {str("a"), null(), str("b")}, 94},
        {"Null replacement", "Replace", {str("a"), str("a"), null()}, 94},
        {"start 0", "Replace", {str("a"), str("a"), str("b"), i16(0)}, 5},
        {"count -2", "Replace", {str("a"), str("a"), str("b"), i16(1), i16(-2)}, 5},
        {"compare 3", "Replace", {str("a"), str("a"), str("b"), i16(1), i16(-1), i16(3)}, 5},
    });
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
