// Asc, AscW, Chr, ChrW, Escape and Unescape.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class CharacterFunctions : public BuiltinTest {};

TEST_F(CharacterFunctions, AscAndChrUseTheUsAnsiCodePage) {
    expectCases({
        {"Asc of the first character", "Asc", {str("Apple")}, i16(65)},
        {"Asc of Latin-1", "Asc", {str("é")}, i16(233)},
        {"Asc of the euro sign", "Asc", {str("€")}, i16(128)},
        {"Asc of an en dash", "Asc", {str("–")}, i16(150)},
        {"Asc of a character outside the page", "Asc", {str("中")}, i16(63)},
        {"Asc of a number's text", "Asc", {i16(7)}, i16(55)},
        {"Chr", "Chr", {i16(65)}, str("A")},
        {"Chr 0", "Chr", {i16(0)}, str(std::string(1, '\0'))},
        {"Chr of a line feed", "Chr", {i16(10)}, str("\n")},
        {"Chr 128 is the euro sign", "Chr", {i16(128)}, str("€")},
        {"Chr 233", "Chr", {i16(233)}, str("é")},
        {"Chr of an undefined code", "Chr", {i16(0x81)}, str("\u0081")},
    });
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(call("Asc", {call("Chr", {i16(static_cast<std::int16_t>(code))})}),
                  i16(static_cast<std::int16_t>(code)));
    }
    expectErrors({
        {"Asc of empty", "Asc", {str("")}, 5},
        {"Asc of Null", "Asc", {null()}, 94},
        {"Chr -1", "Chr", {i16(-1)}, 5},
        {"Chr 256", "Chr", {i16(256)}, 5},
        {"Chr Null", "Chr", {null()}, 94},
    });
}

TEST_F(CharacterFunctions, AscWAndChrWUseUnicode) {
    expectCases({
        {"AscW ascii", "AscW", {str("A")}, i16(65)},
        {"AscW euro", "AscW", {str("€")}, i16(8364)},
        {"AscW above &H7FFF is a negative Integer", "AscW", {str("\uFFFF")}, i16(-1)},
        {"AscW beyond the BMP is its code point", "AscW", {str("\U0001F600")}, i32(0x1F600)},
        {"ChrW", "ChrW", {i32(8364)}, str("€")},
        {"ChrW of a negative Integer code", "ChrW", {i16(-1)}, str("\uFFFF")},
        {"ChrW -32768", "ChrW", {i32(-32768)}, str("\u8000")},
        {"ChrW beyond the BMP", "ChrW", {i32(0x1F600)}, str("\U0001F600")},
        {"ChrW of a surrogate half", "ChrW", {i32(0xD800)}, str("\uFFFD")},
    });
    for (const std::int32_t code : {0, 65, 0xE9, 0x3A9, 0x4E2D, 0x8000, 0xFFFD, 0x10FFFF}) {
        SCOPED_TRACE(code);
        const Variant character = call("ChrW", {i32(code)});
        EXPECT_EQ(call("Len", {character}), i32(1));
        EXPECT_EQ(automation::toLong(call("AscW", {character})) & (code > 0xFFFF ? 0x1FFFFF : 0xFFFF), code);
    }
    expectErrors({
        {"AscW of empty", "AscW", {str("")}, 5},
        {"ChrW below -32768", "ChrW", {i32(-32769)}, 5},
        {"ChrW beyond Unicode", "ChrW", {i32(0x110000)}, 5},
        {"ChrW Null", "ChrW", {null()}, 94},
    });
}

TEST_F(CharacterFunctions, EscapeEncodesWhatUrlsCannotCarry) {
    expectCases({
        {"letters, digits and @*_+-./ stay", "Escape", {str("aZ09@*_+-./")}, str("aZ09@*_+-./")},
        {"space and punctuation", "Escape", {str("a b&c=d?")}, str("a%20b%26c%3Dd%3F")},
        {"Latin-1 as %XX", "Escape", {str("é")}, str("%E9")},
        {"beyond Latin-1 as %uXXXX", "Escape", {str("€")}, str("%u20AC")},
        {"beyond the BMP as two halves", "Escape", {str("\U0001F600")}, str("%uD83D%uDE00")},
        {"Null", "Escape", {null()}, null()},
        {"Unescape %XX", "Unescape", {str("a%20b%3d")}, str("a b=")},
        {"Unescape %uXXXX", "Unescape", {str("%u20AC%u20ac")}, str("€€")},
        {"Unescape a pair of halves", "Unescape", {str("%uD83D%uDE00")}, str("\U0001F600")},
        {"Unescape a lone half", "Unescape", {str("%uD83Dx")}, str("\uFFFDx")},
        {"a % that starts no escape stays", "Unescape", {str("100% %zz %u12 %")}, str("100% %zz %u12 %")},
        {"Unescape Null", "Unescape", {null()}, null()},
    });
    const std::string sample = "SELECT * FROM \"Ünïcödé\" WHERE x <> 'a€\U0001F600' & 100%";
    EXPECT_EQ(call("Unescape", {call("Escape", {str(sample)})}), str(sample));
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
