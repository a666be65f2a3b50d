#include "opf/guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

opf::guid sample() {
    opf::guid g;
    g.data1 = 0x0123ABCD;
    g.data2 = 0x4567;
    g.data3 = 0x89EF;
    g.data4 = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
    return g;
}

TEST(Guid, TextFormIsBracedUpperCaseRegistryForm) {
    EXPECT_EQ(opf::guid{}.to_string(), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(sample().to_string(), "{0123ABCD-4567-89EF-FEDC-BA9876543210}");
    EXPECT_EQ(sample().to_string().size(), 38u);
}

TEST(Guid, ParsesRegistryFormOfEitherCase) {
    EXPECT_EQ(opf::guid::parse("{0123ABCD-4567-89EF-FEDC-BA9876543210}"), sample());
    EXPECT_EQ(opf::guid::parse("{0123abcd-4567-89ef-fedc-ba9876543210}"), sample());
    EXPECT_EQ(opf::guid::parse("{00000000-0000-0000-0000-000000000000}"), opf::guid{});
}

TEST(Guid, RejectsAnythingElse) {
    const char* bad[] = {
        "",
        "{}",
        "0123ABCD-4567-89EF-FEDC-BA9876543210",     // no braces
        "{0123ABCD-4567-89EF-FEDC-BA9876543210",    // no closing brace
        "{0123ABCD-4567-89EF-FEDC-BA9876543210}x",  // trailing text
        " {0123ABCD-4567-89EF-FEDC-BA9876543210}",  // leading blank
        "{0123ABCD-4567-89EF-FEDC-BA987654321}",    // one digit short
        "{0123ABCD-4567-89EF-FEDC-BA98765432100}",  // one digit more
        "{0123ABCD-4567-89EF-FEDCBA98-76543210}",   // hyphen misplaced
        "{0123ABCD04567-89EF-FEDC-BA9876543210}",   // hyphen missing
        "{0123ABCG-4567-89EF-FEDC-BA9876543210}",   // not hex
        "{0123ABCD-4567-89EF-FEDC-BA98765432 0}",   // blank inside
        "{-123ABCD-4567-89EF-FEDC-BA9876543210}",   // sign inside
        "(0123ABCD-4567-89EF-FEDC-BA9876543210)",   // other brackets
    };
    for (const char* text : bad) EXPECT_FALSE(opf::guid::parse(text).has_value()) << text;
}

TEST(Guid, BytesFollowTheMemoryLayout) {
    const std::array<std::uint8_t, 16> expected = {0xCD, 0xAB, 0x23, 0x01, 0x67, 0x45, 0xEF, 0x89,
                                                   0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
    EXPECT_EQ(sample().to_bytes(), expected);
    EXPECT_EQ(opf::guid::from_bytes(expected), sample());
}

TEST(Guid, GeneratedGuidsAreVersion4AndDistinct) {
    std::set<opf::guid> seen;
    for (int i = 0; i < 200; ++i) {
        const opf::guid g = opf::guid::generate();
        const std::string text = g.to_string();
        // "{xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx}": version at 15, variant at 20.
        EXPECT_EQ(text[15], '4') << text;
        EXPECT_NE(std::string("89AB").find(text[20]), std::string::npos) << text;
        EXPECT_EQ(opf::guid::parse(text), g);
        EXPECT_FALSE(g.is_null());
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
