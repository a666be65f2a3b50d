// LenB, LeftB, RightB, MidB, InStrB, AscB and ChrB: UTF-16 byte counts,
// rounded to whole characters.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class ByteFunctions : public BuiltinTest {};

TEST_F(ByteFunctions, CountTwoBytesPerCharacterAsUtf16Does) {
    expectCases({
        {"LenB ascii", "LenB", {str("abc")}, i32(6)},
        {"LenB accented", "LenB", {str("Grüße")}, i32(10)},
        {"LenB beyond the BMP", "LenB", {str("\U0001F600")}, i32(4)},
        {"LenB Null", "LenB", {null()}, null()},
        {"LeftB whole characters", "LeftB", {str("abcd"), i16(4)}, str("ab")},
        {"LeftB drops half a character", "LeftB", {str("abcd"), i16(3)}, str("a")},
        {"RightB", "RightB", {str("abcd"), i16(4)}, str("cd")},
        {"RightB drops half a character", "RightB", {str("abcd"), i16(5)}, str("cd")},
        {"RightB more than the text", "RightB", {str("ab"), i16(10)}, str("ab")},
        {"MidB from byte 3", "MidB", {str("abcd"), i16(3), i16(4)}, str("bc")},
        {"MidB from the middle of a character", "MidB", {str("abcd"), i16(2), i16(2)}, str("b")},
        {"MidB to the end", "MidB", {str("abcd"), i16(5)}, str("cd")},
        {"MidB Null", "MidB", {null(), i16(1)}, null()},
        {"InStrB gives a byte position", "InStrB", {str("abcd"), str("c")}, i32(5)},
        {"InStrB with a start", "InStrB", {i16(4), str("abab"), str("a")}, i32(5)},
        {"InStrB not found", "InStrB", {str("abcd"), str("x")}, i32(0)},
        {"InStrB Null", "InStrB", {null(), str("x")}, null()},
        {"AscB", "AscB", {str("A")}, i16(65)},
        {"AscB of the low byte", "AscB", {str("€")}, i16(0xAC)},
        {"ChrB", "ChrB", {i16(65)}, str("A")},
    });
    expectErrors({
        {"LeftB negative", "LeftB", {str("a"), i16(-1)}, 5},
        {"MidB start 0", "MidB", {str("a"), i16(0)}, 5},
        {"AscB empty", "AscB", {str("")}, 5},
        {"ChrB 256", "ChrB", {i16(256)}, 6},
    });
}

TEST_F(ByteFunctions, LenBIsTwiceLenForTextOfTheBmp) {
    for (const char* text : {"", "x", "CREATE TABLE \"Kunde\" (Größe NUMBER)", "Ωμέγα"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(automation::toLong(call("LenB", {str(text)})), 2 * automation::toLong(call("Len", {str(text)})));
    }
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
