// Len, Left, Right, Mid, LCase, UCase, the trims, Space, String, StrReverse
// and StrComp: documented results, Null handling and argument errors.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class StringFunctions : public BuiltinTest {};

TEST_F(StringFunctions, LengthCountsCharactersOfTheValueAsText) {
    expectCases({
        {"ascii", "Len", {str("hello")}, i32(5)},
        {"empty string", "Len", {str("")}, i32(0)},
        {"Empty", "Len", {empty()}, i32(0)},
        {"Null", "Len", {null()}, null()},
        {"accented letters are one character each", "Len", {str("Grüße")}, i32(5)},
        {"beyond U+FFFF is one character", "Len", {str("a\U0001F600b")}, i32(3)},
        {"a number counts its text", "Len", {f64(-12.5)}, i32(5)},
        {"a Boolean counts True", "Len", {boolean(true)}, i32(4)},
        {"a date counts its text", "Len", {date(2026, 12, 31)}, i32(10)},
    });
}

TEST_F(StringFunctions, LeftRightAndMidTakeCharacters) {
    expectCases({
        {"Left", "Left", {str("Quillmarsh"), i16(5)}, str("Quill")},
        {"Left longer than text", "Left", {str("abc"), i16(10)}, str("abc")},
        {"Left 0", "Left", {str("abc"), i16(0)}, str("")},
        {"Right", "Right", {str("Quillmarsh"), i16(5)}, str("marsh")},
        {"Right longer than text", "Right", {str("abc"), i32(99)}, str("abc")},
        {"Mid with length", "Mid", {str("Quillmarsh"), i16(3), i16(4)}, str("illm")},
        {"Mid without length", "Mid", {str("Quillmarsh"), i16(6)}, str("marsh")},
        {"Mid past the end", "Mid", {str("abc"), i16(4)}, str("")},
        {"Mid length past the end", "Mid", {str("abc"), i16(2), i16(100)}, str("bc")},
        {"Mid length 0", "Mid", {str("abc"), i16(1), i16(0)}, str("")},
        {"Mid never splits a character", "Mid", {str("Grüße"), i16(3), i16(2)}, str("üß")},
        {"Left of a number", "Left", {f64(3.25), i16(3)}, str("3.2")},
        {"Left of Null", "Left", {null(), i16(1)}, null()},
        {"Right of Null", "Right", {null(), i16(1)}, null()},
        {"Mid of Null", "Mid", {null(), i16(1)}, null()},
        {"Mid start rounds half to even", "Mid", {str("abcdef"), f64(2.5), i16(1)}, str("b")},
    });
}

TEST_F(StringFunctions, PositionsAndLengthsOutsideTheirRangeAreRejected) {
    expectErrors({
        {"Mid start 0", "Mid", {str("abc"), i16(0)}, 5},
        {"Mid start negative", "Mid", {str("abc"), i16(-1), i16(1)}, 5},
        {"Mid negative length", "Mid", {str("abc"), i16(1), i16(-1)}, 5},
        {"Left negative length", "Left", {str("abc"), i16(-1)}, 5},
        {"Right negative length", "Right", {str("abc"), i16(-1)}, 5},
        {"the count is checked even for a Null string", "Left", {null(), i16(-1)}, 5},
        {"Null length", "Left", {str("abc"), null()}, 94},
        {"Null start", "Mid", {str("abc"), null()}, 94},
        {"text as length", "Left", {str("abc"), str("x")}, 13},
        {"length beyond Long", "Left", {str("abc"), f64(3e9)}, 6},
        {"array as string", "Len", {strings({"a"})}, 13},
    });
}

TEST_F(StringFunctions, CaseMappingCoversAccentedAndGreekLetters) {
    expectCases({
        {"LCase", "LCase", {str("SELECT Ä Ω")}, str("select ä ω")},
        {"UCase", "UCase", {str("select ä ω")}, str("SELECT Ä Ω")},
        {"digits unchanged", "UCase", {str("a1_b2")}, str("A1_B2")},
        {"LCase Null", "LCase", {null()}, null()},
        {"UCase Null", "UCase", {null()}, null()},
        {"UCase of a number is its text", "UCase", {f64(1e20)}, str("1E+20")},
    });
}

TEST_F(StringFunctions, TrimsRemoveSpacesOnly) {
    expectCases({
        {"LTrim", "LTrim", {str("  a b  ")}, str("a b  ")},
        {"RTrim", "RTrim", {str("  a b  ")}, str("  a b")},
        {"Trim", "Trim", {str("  a b  ")}, str("a b")},
        {"all spaces", "Trim", {str("    ")}, str("")},
        {"tabs and line breaks stay", "Trim", {str("\t a \r\n")}, str("\t a \r\n")},
        {"Trim Null", "Trim", {null()}, null()},
        {"LTrim Null", "LTrim", {null()}, null()},
        {"RTrim Null", "RTrim", {null()}, null()},
    });
}

TEST_F(StringFunctions, SpaceAndStringBuildRepeatedCharacters) {
    expectCases({
        {"Space", "Space", {i16(3)}, str("   ")},
        {"Space 0", "Space", {i16(0)}, str("")},
        {"String of a text repeats its first character", "String", {i16(3), str("xyz")}, str("xxx")},
        {"String of a multibyte character", "String", {i16(2), str("ß")}, str("ßß")},
        {"String of a code", "String", {i16(4), i16(42)}, str("****")},
        {"String code modulo 256", "String", {i16(2), i16(256 + 65)}, str("AA")},
        {"String code in the ANSI page", "String", {i16(2), i16(128)}, str("€€")},
        {"String of Null count", "String", {null(), str("a")}, null()},
        {"String of Null character", "String", {i16(2), null()}, null()},
        {"String count 0", "String", {i16(0), str("a")}, str("")},
    });
    expectErrors({
        {"Space negative", "Space", {i16(-1)}, 5},
        {"Space Null", "Space", {null()}, 94},
        {"Space beyond the largest string", "Space", {i32(2147483647)}, 14},
        {"String negative", "String", {i16(-2), str("a")}, 5},
        {"String of an empty text", "String", {i16(2), str("")}, 5},
        {"String of a negative code", "String", {i16(2), i16(-1)}, 5},
    });
}

TEST_F(StringFunctions, StrReverseReversesWholeCharacters) {
    expectCases({
        {"ascii", "StrReverse", {str("abc")}, str("cba")},
        {"multibyte", "StrReverse", {str("aß€\U0001F600")}, str("\U0001F600€ßa")},
        {"empty", "StrReverse", {str("")}, str("")},
        {"a number", "StrReverse", {i16(123)}, str("321")},
        {"invalid bytes survive",
         "StrReverse",
         {str("a\xFF"
              "b")},
         str("b\xFF"
             "a")},
    });
    EXPECT_EQ(errorOf("StrReverse", {null()}), 94);
}

TEST_F(StringFunctions, StrCompOrdersBinaryOrAsText) {
    expectCases({
        {"equal", "StrComp", {str("abc"), str("abc")}, i16(0)},
        {"less", "StrComp", {str("abc"), str("abd")}, i16(-1)},
        {"greater", "StrComp", {str("b"), str("abc")}, i16(1)},
        {"binary: upper case sorts first", "StrComp", {str("ABC"), str("abc")}, i16(-1)},
        {"text: case ignored", "StrComp", {str("ABC"), str("abc"), i16(1)}, i16(0)},
        {"text: accented letters fold", "StrComp", {str("ÄRGER"), str("ärger"), i32(1)}, i16(0)},
        {"explicit binary", "StrComp", {str("a"), str("A"), i16(0)}, i16(1)},
        {"Null first", "StrComp", {null(), str("a")}, null()},
        {"Null second", "StrComp", {str("a"), null()}, null()},
        {"numbers compare as text", "StrComp", {i16(10), i16(9)}, i16(-1)},
    });
    expectErrors({
        {"compare 2", "StrComp", {str("a"), str("b"), i16(2)}, 5},
        {"compare Null", "StrComp", {str("a"), str("b"), null()}, 94},
    });
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
