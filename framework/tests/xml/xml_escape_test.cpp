#include "opf/xml_escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string unescape(std::string text) {
    std::string& result = opf::reverse_process_xml_data(text);
    EXPECT_EQ(&result, &text);
    return text;
}

struct escape_case {
    std::string plain;
    std::string escaped;
};

const std::vector<escape_case> escape_cases = {
    {"", ""},
    {"plain text", "plain text"},
    {"a<b&c\r\n", "a&lt;b&amp;c&#13&#10"},
    {"&", "&amp;"},
    {"<>", "&lt;&gt;"},
    {"\"quoted\" 'single'", "&quot;quoted&quot; &apos;single&apos;"},
    {"\r\n\r", "&#13&#10&#13"},
    // Text that already holds entity texts is escaped like any other text.
    {"&lt;", "&amp;lt;"},
    {"&amp;amp;", "&amp;amp;amp;"},
    {"&#13", "&amp;#13"},
    {"&#10;", "&amp;#10;"},
    {"&#130", "&amp;#130"},
    // UTF-8 passes through.
    {"Gr\xC3\xB6\xC3\x9F"
     "e <\xE8\xA1\xA8>",
     "Gr\xC3\xB6\xC3\x9F"
     "e &lt;\xE8\xA1\xA8&gt;"},
};

TEST(XmlEscape, EscapesTheSevenCharacters) {
    for (const escape_case& c : escape_cases) EXPECT_EQ(opf::process_xml_data(c.plain), c.escaped) << c.plain;
}

TEST(XmlEscape, UnescapingGivesBackExactlyWhatWasEscaped) {
    for (const escape_case& c : escape_cases) EXPECT_EQ(unescape(c.escaped), c.plain) << c.escaped;
}

TEST(XmlEscape, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    all += "&lt;&amp;&#13&#10&quot;&apos;&gt;&&&;;#";
    EXPECT_EQ(unescape(opf::process_xml_data(all)), all);
}

// Text that never went through the escaping (hand-written files) keeps every
// ampersand that does not start one of our seven entity texts.
TEST(XmlEscape, UnescapingLeavesOtherAmpersandsAlone) {
    const std::vector<escape_case> cases = {
        // {expected result, text}
        {"a & b", "a & b"},   {"&nbsp;", "&nbsp;"}, {"&", "&"},       {"&am", "&am"}, {"&lt", "&lt"},
        {"x&quot", "x&quot"}, {"&#1", "&#1"},       {"\r;", "&#13;"},  // the CR and LF entities end after their digits
        {"&<", "&&lt;"},
    };
    for (const escape_case& c : cases) EXPECT_EQ(unescape(c.escaped), c.plain) << c.escaped;
}

}  // namespace
