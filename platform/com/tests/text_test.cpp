// Character indexing in UTF-8 and case-insensitive comparison.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/automation/text.h"

namespace qm::automation {
namespace {

const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z

TEST(Text, CountsCodePoints) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("plain ascii text longer than a word"), 35u);
    EXPECT_EQ(characterCount(kMixed), 5u);
}

TEST(Text, SlicesByCharacter) {
    struct Case {
        std::size_t start;
        std::size_t count;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, 1, "a"}, {1, 1, "\xC3\xA9"}, {2, 2, "\xE2\x82\xAC\xF0\x9F\x98\x80"}, {3, 99, "\xF0\x9F\x98\x80z"},
        {5, 1, ""},  {99, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(characterSlice(kMixed, c.start, c.count), c.expected);
    }
    EXPECT_EQ(leftCharacters(kMixed, 2), "a\xC3\xA9");
    EXPECT_EQ(rightCharacters(kMixed, 2), "\xF0\x9F\x98\x80z");
    EXPECT_EQ(rightCharacters(kMixed, 10), kMixed);
    EXPECT_EQ(byteOffsetOfCharacter(kMixed, 3), 6u);
    EXPECT_EQ(characterIndexOfByte(kMixed, 6), 3u);
    // Long ASCII prefixes take the word-at-a-time path; the offset must agree.
    const std::string longText = std::string(21, 'x') + "\xC3\xA9" + std::string(9, 'y');
    EXPECT_EQ(byteOffsetOfCharacter(longText, 22), 23u);
    EXPECT_EQ(characterSlice(longText, 20, 3), "x\xC3\xA9y");
}

TEST(Text, InvalidBytesAreSingleCharactersAndKept) {
    const std::string broken = "a\xFF\xC3z\xE2\x82";  // stray byte, cut sequences
    EXPECT_EQ(characterCount(broken), 6u);
    EXPECT_EQ(characterSlice(broken, 1, 2), "\xFF\xC3");
    std::size_t offset = 1;
    EXPECT_EQ(decodeCharacter(broken, offset), kReplacementCharacter);
    EXPECT_EQ(offset, 2u);
    EXPECT_EQ(toUpperCase(broken), "A\xFF\xC3Z\xE2\x82");
    // An overlong encoding of '/' and an encoded surrogate are not characters.
    std::size_t overlong = 0;
    EXPECT_EQ(decodeCharacter("\xC0\xAF", overlong), kReplacementCharacter);
    std::size_t surrogate = 0;
    EXPECT_EQ(decodeCharacter("\xED\xA0\x80", surrogate), kReplacementCharacter);
}

TEST(Text, EncodesCodePoints) {
    std::string out;
    for (const char32_t c : {U'A', U'\u00E9', U'\u20AC', U'\U0001F600'}) appendCharacter(out, c);
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    std::string invalid;
    appendCharacter(invalid, 0xD800);
    appendCharacter(invalid, 0x110000);
    EXPECT_EQ(invalid, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Text, CaseMappingBeyondAscii) {
    EXPECT_EQ(toUpperCase("stra\xC3\x9F"
                          "e \xC3\xA9t\xC3\xA9"),
              "STRA\xC3\x9F"
              "E \xC3\x89T\xC3\x89");
    EXPECT_EQ(toLowerCase("\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90"),  // МОСКВА
              "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0");
    EXPECT_EQ(toUpperCase("\xC4\x87\xC5\xBE"), "\xC4\x86\xC5\xBD");  // ć ž
    EXPECT_EQ(toLowerCase("\xC3\x97"), "\xC3\x97");                  // × has no case
}

TEST(Text, ComparesBinaryOrAsText) {
    struct Case {
        std::string a;
        std::string b;
        int binary;
        int text;
    };
    const std::vector<Case> cases = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 1, 0},
        {"a", "B", 1, -1},
        {"ab", "abc", -1, -1},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 1, 0},
        {"\xCF\x83", "\xCF\x82", 1, 0},  // σ and final ς fold together
        {"z", "\xC3\xA9", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(compareStrings(c.a, c.b, CompareMode::Binary), c.binary);
        EXPECT_EQ(compareStrings(c.a, c.b, CompareMode::Text), c.text);
        EXPECT_EQ(compareStrings(c.b, c.a, CompareMode::Text), -c.text);
    }
    EXPECT_EQ(foldCase("\xC3\x89T\xC3\x89"), foldCase("\xC3\xA9t\xC3\xA9"));
}

TEST(Text, AsciiNamesIgnoreCase) {
    EXPECT_TRUE(equalsIgnoringAsciiCase("CompareMode", "comparemode"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("Count", "Counts"));
    EXPECT_EQ(AsciiCaseInsensitiveHash()("ITEM"), AsciiCaseInsensitiveHash()("item"));
}

}  // namespace
}  // namespace qm::automation
