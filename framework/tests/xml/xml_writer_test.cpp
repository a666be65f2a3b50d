// The two ways the records write their XML form give the same bytes: written
// straight out as text (kept whole, or given to a stream as it goes), and
// built as a tree that is then serialised. Each case drives every writer with
// the same steps, in both layouts.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "opf/xml.h"
#include "opf/xml_document.h"
#include "xml/xml_writer.h"

namespace {

using namespace opf;
using steps = std::function<void(xml_writer&)>;

// The text of a document element "doc" whose content the steps write.
std::string straight_out(const steps& write, bool crlf = true, xml_layout layout = xml_layout::indented) {
    xml_text_writer writer(crlf, layout);
    writer.start_element("doc");
    write(writer);
    writer.end_element();
    std::string text = "left over";
    writer.finish(text);
    return text;
}

// The same, given to a stream that already holds some text.
std::string streamed(const steps& write, bool crlf = true, xml_layout layout = xml_layout::indented) {
    std::stringstream out;
    out << "before|";
    xml_text_writer writer(out, crlf, layout);
    writer.start_element("doc");
    write(writer);
    writer.end_element();
    writer.finish();
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, 7), "before|");
    return text.substr(7);
}

std::string through_tree(const steps& write, bool crlf = true, xml_layout layout = xml_layout::indented) {
    xml_document doc = xml_document::create("doc");
    {
        xml_tree_writer writer(doc.root());
        write(writer);
    }
    return doc.serialize(crlf, layout);
}

void element(xml_writer& w, std::string_view name, const steps& content) {
    w.start_element(name);
    content(w);
    w.end_element();
}

struct writer_case {
    const char* what;
    steps write;
};

const std::vector<writer_case>& cases() {
    static const std::vector<writer_case> all = {
        {"nothing", [](xml_writer&) {}},
        {"empty elements and attributes in name order, the last of a name kept",
         [](xml_writer& w) {
             w.attribute("zeta", "1");
             w.attribute("alpha", std::int64_t{-7});
             w.attribute("zeta", "2");
             element(w, "empty", [](xml_writer&) {});
             element(w, "with", [](xml_writer& w) { w.attribute("b", "x"); });
         }},
        {"numbers and texts beside elements",
         [](xml_writer& w) {
             w.number_element("n", 4294967295);
             element(w, "mixed", [](xml_writer& w) {
                 w.text("before");
                 element(w, "inner", [](xml_writer& w) { w.text(""); });
                 w.text("after");
             });
         }},
        {"characters escaped in texts and attributes, and those XML cannot hold",
         [](xml_writer& w) {
             w.attribute("a", "<\"&'>\t\n\r");
             element(w, "t", [](xml_writer& w) { w.text("<&>\r\n\x01\xEF\xBF\xBE ok"); });
         }},
        {"bytes that are not UTF-8 taken as Latin-1",
         [](xml_writer& w) {
             w.attribute("a", "Gr\xF6\xDF\x65");
             element(w, "t", [](xml_writer& w) { w.text("\xE9t\xE9"); });
         }},
        {"several attributes of one tag out of name order, each not UTF-8 (each converted in the same room)",
         [](xml_writer& w) {
             element(w, "e", [](xml_writer& w) {
                 w.attribute("c", "\xE9\xE9\xE9 three");
                 w.attribute("b", std::int64_t{2});
                 w.attribute("a", "\xF6 one");
                 w.attribute("c", "\xFC again");
             });
         }},
        {"white space with a line end standing in for the next tag's line end",
         [](xml_writer& w) {
             element(w, "outer", [](xml_writer& w) {
                 w.text("\n      ");
                 element(w, "a", [](xml_writer& w) { w.text("x"); });
                 w.text("  \r\n");
                 element(w, "b", [](xml_writer&) {});
                 w.text("   ");
             });
         }},
        {"tree elements with attributes set after their children, CDATA included",
         [](xml_writer& w) {
             for (int i = 0; i < 3; ++i) {
                 xml_element* e = w.start_tree_element("message");
                 add_xml_text(add_xml_elem(e, "type"), std::int64_t{i});
                 add_xml_value(add_xml_elem(e, "bytes"), "]]>", 3);
                 add_xml_att(e, "late", i);
                 if (i == 1) add_xml_elem(add_xml_elem(e, "first_time_name"), "deeper");
                 w.end_tree_element();
             }
             w.number_element("after", 1);
         }},
        {"names of one length and first letter, in elements, attributes and tree elements",
         [](xml_writer& w) {
             for (const char* name : {"ab", "ac", "ab", "ad", "ac"}) {
                 element(w, name, [&](xml_writer& w) {
                     w.attribute(name, "1");
                     w.attribute(name[1] == 'b' ? "ax" : "ay", "2");
                 });
                 xml_element* e = w.start_tree_element(name);
                 e->set_attribute(name[1] == 'c' ? "ab" : "ac", "3");
                 add_xml_elem(e, name[1] == 'd' ? "ab" : "ad");
                 w.end_tree_element();
             }
         }},
        {"tags deeper than the indented levels",
         [](xml_writer& w) {
             for (int level = 0; level < 70; ++level) w.start_element("d");
             w.text("bottom");
             for (int level = 0; level < 70; ++level) w.end_element();
             xml_element* e = w.start_tree_element("value");
             xml_element* inner = e;
             for (int level = 0; level < 70; ++level) inner = add_xml_elem(inner, "e");
             add_xml_text(inner, "in the tree");
             w.end_tree_element();
         }},
    };
    return all;
}

TEST(XmlWriterTest, TextWrittenStraightOutIsTheSerialisedTree) {
    for (const writer_case& c : cases()) {
        for (const xml_layout layout : {xml_layout::indented, xml_layout::unindented, xml_layout::flat}) {
            for (const bool crlf : {true, false}) {
                const std::string tree = through_tree(c.write, crlf, layout);
                EXPECT_EQ(straight_out(c.write, crlf, layout), tree) << c.what;
                EXPECT_EQ(streamed(c.write, crlf, layout), tree) << c.what;
            }
        }
    }
}

// Every start tag on a line of its own, none indented; texts stay as they
// stand, and a line end of a text still stands in for the next tag's.
TEST(XmlWriterTest, TheUnindentedLayoutStartsEveryTagOnItsOwnLine) {
    const steps write = [](xml_writer& w) {
        element(w, "outer", [](xml_writer& w) {
            w.number_element("n", 1);
            element(w, "t", [](xml_writer& w) { w.text(" two  words "); });
            w.text("\n    ");
            element(w, "e", [](xml_writer&) {});
        });
    };
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)";
    EXPECT_EQ(through_tree(write, false, xml_layout::unindented),
              declaration + "\n<doc>\n<outer>\n<n>1</n>\n<t> two  words </t>\n    <e/>\n</outer>\n</doc>\n");
    EXPECT_EQ(
        through_tree(write, false, xml_layout::indented),
        declaration + "\n<doc>\n  <outer>\n    <n>1</n>\n    <t> two  words </t>\n    <e/>\n  </outer>\n</doc>\n");
}

// No white space of ours between tags, one line end after the document
// element; the texts, white space of their own included, stay as they stand.
TEST(XmlWriterTest, TheFlatLayoutWritesNoWhiteSpaceBetweenTags) {
    const steps write = [](xml_writer& w) {
        element(w, "outer", [](xml_writer& w) {
            w.number_element("n", 1);
            element(w, "t", [](xml_writer& w) { w.text(" two\n words "); });
            w.text("\n    ");
            element(w, "e", [](xml_writer&) {});
            element(w, "d", [](xml_writer& w) { element(w, "d", [](xml_writer& w) { w.text("deep"); }); });
        });
    };
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)";
    const std::string content = "<doc><outer><n>1</n><t> two\n words </t>\n    <e/><d><d>deep</d></d></outer></doc>";
    EXPECT_EQ(through_tree(write, true, xml_layout::flat), declaration + content + "\r\n");
    EXPECT_EQ(straight_out(write, false, xml_layout::flat), declaration + content + "\n");
}

// A text of many megabytes goes to the stream in pieces; what comes out is
// the text kept whole.
TEST(XmlWriterTest, ALargeDocumentGivenToAStreamIsTheTextKeptWhole) {
    const steps write = [](xml_writer& w) {
        for (int i = 0; i < 100000; ++i) {
            w.start_element("item");
            w.attribute("id", std::int64_t{i});
            w.text(std::string(static_cast<std::size_t>(i % 61), 'a' + static_cast<char>(i % 26)));
            w.end_element();
        }
    };
    const std::string whole = straight_out(write, true, xml_layout::unindented);
    ASSERT_GT(whole.size(), 4u * 1024 * 1024);
    EXPECT_EQ(streamed(write, true, xml_layout::unindented), whole);
}

// The memory of each tree element is used again for the next: what one left
// behind must not show up in another.
TEST(XmlWriterTest, ManyTreeElementsEachWriteOnlyTheirOwnContent) {
    const steps write = [](xml_writer& w) {
        for (int i = 0; i < 20000; ++i) {
            xml_element* e = w.start_tree_element("value");
            if (i % 3 == 0) add_xml_att(e, "escapes", 1);
            add_xml_text(e, std::string(static_cast<std::size_t>(i % 50), 'x') + std::to_string(i));
            if (i % 1000 == 7) add_xml_elem(e, "name_" + std::to_string(i / 1000));
            w.end_tree_element();
        }
    };
    const std::string text = straight_out(write);
    EXPECT_EQ(text, through_tree(write));
    EXPECT_NE(text.find("<value>" + std::string(49, 'x') + "19999</value>"), std::string::npos);
    EXPECT_NE(text.find("<value escapes=\"1\">0</value>"), std::string::npos);
    EXPECT_NE(text.find("<name_19/>"), std::string::npos);
}

}  // namespace

namespace {

struct character_escape_case {
    std::string what;
    std::string value;         // given to the writer
    std::string as_text;       // written as an element's text
    std::string as_attribute;  // written as an attribute's value
    std::string read;          // what both read back as
};

}  // namespace

// Each class of character in a text and in an attribute value, alone, at
// either end and inside runs that stand as they are: every writer gives the
// same bytes, and the document reads back the value, U+FFFD for what XML
// cannot hold, and the Latin-1 characters of bytes that are not UTF-8.
TEST(XmlWriterTest, EveryClassOfCharacterIsEscapedForItsPlace) {
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string run(40, 'r');
    const std::string all_sizes = "\xC3\xA4\xE8\xA1\xA8\xF0\x9F\x98\x80";
    const std::string starting_ef = "\xEF\xBF\xBD\xEF\xBB\xBF\xEF\xBE\xBF";
    const std::vector<character_escape_case> cases = {
        {"plain", "abc 123", "abc 123", "abc 123", "abc 123"},
        {"ampersand", "&", "&amp;", "&amp;", "&"},
        {"less than", "<", "&lt;", "&lt;", "<"},
        {"greater than", ">", "&gt;", ">", ">"},
        {"quote", "\"", "\"", "&quot;", "\""},
        {"apostrophe", "'", "'", "'", "'"},
        {"tab", "x\ty", "x\ty", "x&#x9;y", "x\ty"},
        {"line feed", "x\ny", "x\ny", "x&#xA;y", "x\ny"},
        {"carriage return", "x\ry", "x&#xD;y", "x&#xD;y", "x\ry"},
        {"NUL", std::string("x\0y", 3), "x" + fffd + "y", "x" + fffd + "y", "x" + fffd + "y"},
        {"other control characters", "\x01\x1F", fffd + fffd, fffd + fffd, fffd + fffd},
        {"DEL and C1 stay", "\x7F\xC2\x85", "\x7F\xC2\x85", "\x7F\xC2\x85", "\x7F\xC2\x85"},
        {"characters of two to four bytes", all_sizes, all_sizes, all_sizes, all_sizes},
        {"the two non-characters", "\xEF\xBF\xBE\xEF\xBF\xBF", fffd + fffd, fffd + fffd, fffd + fffd},
        {"other characters starting EF", starting_ef, starting_ef, starting_ef, starting_ef},
        {"escapes at both ends of a run", "&" + run + "<", "&amp;" + run + "&lt;", "&amp;" + run + "&lt;",
         "&" + run + "<"},
        {"runs between escapes", run + "\"" + run + "&" + run, run + "\"" + run + "&amp;" + run,
         run + "&quot;" + run + "&amp;" + run, run + "\"" + run + "&" + run},
        {"escapes side by side", "<&>\r\"", "&lt;&amp;&gt;&#xD;\"", "&lt;&amp;>&#xD;&quot;", "<&>\r\""},
        {"a non-character at the end", run + "\xEF\xBF\xBF", run + fffd, run + fffd, run + fffd},
        // Bytes that are not UTF-8 are taken as Latin-1 characters, then escaped.
        {"not UTF-8", "a\xE9<\xEF", "a\xC3\xA9&lt;\xC3\xAF", "a\xC3\xA9&lt;\xC3\xAF", "a\xC3\xA9<\xC3\xAF"},
        {"half a sequence starting EF", "x\xEF\xBF", "x\xC3\xAF\xC2\xBF", "x\xC3\xAF\xC2\xBF", "x\xC3\xAF\xC2\xBF"},
        {"an encoded surrogate half", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80", "\xC3\xAD\xC2\xA0\xC2\x80",
         "\xC3\xAD\xC2\xA0\xC2\x80"},
    };
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)";
    for (const character_escape_case& c : cases) {
        SCOPED_TRACE(c.what);
        const steps write = [&](xml_writer& w) {
            w.start_element("t");
            w.text(c.value);
            w.end_element();
            w.start_element("a");
            w.attribute("v", c.value);
            w.end_element();
        };
        const std::string expected =
            declaration + "<doc><t>" + c.as_text + "</t><a v=\"" + c.as_attribute + "\"/></doc>\n";
        EXPECT_EQ(straight_out(write, false, xml_layout::flat), expected);
        EXPECT_EQ(streamed(write, false, xml_layout::flat), expected);
        EXPECT_EQ(through_tree(write, false, xml_layout::flat), expected);

        std::string error;
        const xml_document read = xml_document::parse(expected, error);
        ASSERT_TRUE(read) << error;
        std::string text;
        EXPECT_TRUE(get_xml_text(get_xml_elem(read.root(), "t"), text, false));
        EXPECT_EQ(text, c.read);
        EXPECT_EQ(get_xml_elem(read.root(), "a")->attribute("v"), c.read);
    }
}

// Numbers are written in decimal where they are kept: every width, both
// signs and both ends of the range.
TEST(XmlWriterTest, NumbersAreWrittenInDecimal) {
    struct number_case {
        std::int64_t value;
        std::string text;
    };
    const std::vector<number_case> numbers = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {4294967295, "4294967295"},
        {1234567890123456789, "1234567890123456789"},
        {INT64_MAX, "9223372036854775807"},
        {INT64_MIN, "-9223372036854775808"},
    };
    for (const number_case& n : numbers) {
        const steps write = [&](xml_writer& w) {
            w.attribute("a", n.value);
            w.number_element("n", n.value);
        };
        const std::string expected = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)"
                                     "<doc a=\"" +
                                     n.text + "\"><n>" + n.text + "</n></doc>\n";
        EXPECT_EQ(straight_out(write, false, xml_layout::flat), expected);
        EXPECT_EQ(through_tree(write, false, xml_layout::flat), expected);
    }
}
