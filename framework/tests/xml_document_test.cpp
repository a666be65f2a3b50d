#include "opf/xml_document.h"

#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>

#include <string>
#include <vector>

#include "opf/xml.h"
#include "opf/xml_escape.h"

namespace {

opf::xml_document reparse(const opf::xml_document& doc, bool crlf = true) {
    std::string error;
    opf::xml_document parsed = opf::xml_document::parse(doc.serialize(crlf), error);
    EXPECT_TRUE(parsed) << error;
    EXPECT_EQ(error, "");
    return parsed;
}

TEST(XmlDocument, CreateMakesTheDocumentElement) {
    const opf::xml_document doc = opf::xml_document::create("model");
    ASSERT_TRUE(doc);
    ASSERT_NE(doc.root(), nullptr);
    EXPECT_EQ(opf::from_xml_string(doc.root()->getTagName()), "model");
    EXPECT_EQ(doc.root()->getOwnerDocument(), doc.document());
}

TEST(XmlDocument, MovingHandsTheDocumentOver) {
    opf::xml_document a = opf::xml_document::create("a");
    xercesc::DOMDocument* raw = a.document();
    opf::xml_document b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.document(), raw);
    opf::xml_document c = opf::xml_document::create("c");
    c = std::move(b);
    EXPECT_EQ(c.document(), raw);
    EXPECT_EQ(opf::xml_document().serialize(), "");
    EXPECT_EQ(opf::xml_document().root(), nullptr);
}

TEST(XmlDocument, SerializeWritesTheDeclarationAndTheChosenLineEnds) {
    opf::xml_document doc = opf::xml_document::create("root");
    xercesc::DOMElement* a = opf::add_xml_elem(doc.root(), "a");
    opf::add_xml_att(a, "id", 3);
    opf::add_xml_text(opf::add_xml_elem(a, "b"), std::string_view("x"));

    const std::string crlf = doc.serialize(true);
    EXPECT_EQ(crlf.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << crlf;
    EXPECT_NE(crlf.find("<a id=\"3\">\r\n"), std::string::npos) << crlf;
    EXPECT_NE(crlf.find("<b>x</b>\r\n"), std::string::npos) << crlf;
    for (std::size_t i = crlf.find('\n'); i != std::string::npos; i = crlf.find('\n', i + 1))
        EXPECT_EQ(crlf[i - 1], '\r') << "at " << i;

    const std::string lf = doc.serialize(false);
    EXPECT_EQ(lf.find('\r'), std::string::npos) << lf;
    EXPECT_NE(lf.find("<b>x</b>\n"), std::string::npos) << lf;
}

// The path a string property takes when its text is escaped: escaping, a text
// node, the file, the parser, the reader with un-escaping.
TEST(XmlDocument, EscapedTextRoundTripsThroughTheFile) {
    const std::vector<std::string> texts = {
        "line one\r\nline two\nthree\rfour",
        "a user's literal &lt; and &amp; and &#13",
        "\"double\" and 'single' quotes, <tags> & ampersands",
        "Gr\xC3\xB6\xC3\x9F" "e \xE8\xA1\xA8 \xF0\x9F\x98\x80",
        "  leading and trailing blanks\t ",
        "]]> looks like the end of a CDATA section",
        "",
    };
    for (const bool crlf : {true, false}) {
        opf::xml_document doc = opf::xml_document::create("root");
        for (const std::string& text : texts)
            opf::add_xml_text(opf::add_xml_elem(doc.root(), "value"), opf::process_xml_data(text));

        const opf::xml_document parsed = reparse(doc, crlf);
        ASSERT_TRUE(parsed);
        std::vector<xercesc::DOMElement*> values;
        opf::get_child_elems_by_name(parsed.root(), "value", values);
        ASSERT_EQ(values.size(), texts.size());
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
            std::string back;
            ASSERT_TRUE(opf::get_xml_text(values[i], back, true)) << texts[i];
            EXPECT_EQ(back, texts[i]);
        }
        std::string empty = "kept";  // an empty text node is written as an empty element
        EXPECT_FALSE(opf::get_xml_text(values.back(), empty, true));
    }
}

TEST(XmlDocument, UnescapedTextAndNumbersRoundTripThroughTheFile) {
    const std::string text = "raw\r\nlines\rand\ttabs <&> \"'";
    const std::string bytes("\x00\xFF\x10 binary", 10);
    opf::xml_document doc = opf::xml_document::create("root");
    opf::add_xml_text(opf::add_xml_elem(doc.root(), "text"), std::string_view(text));
    xercesc::DOMElement* number = opf::add_xml_elem(doc.root(), "number");
    opf::add_xml_att(number, "id", 4294967294);
    opf::add_xml_text(number, std::int64_t{-123});
    opf::add_xml_datatype(doc.root(), 1003);
    opf::add_xml_value(opf::add_xml_elem(doc.root(), "blob"), bytes.data(), bytes.size());

    const opf::xml_document parsed = reparse(doc);
    ASSERT_TRUE(parsed);
    std::string text_back;
    ASSERT_TRUE(opf::get_xml_text(opf::get_xml_elem(parsed.root(), "text"), text_back, false));
    EXPECT_EQ(text_back, text);
    std::uint32_t id = 0;
    std::int32_t value = 0;
    std::uint32_t code = 0;
    std::string bytes_back;
    EXPECT_TRUE(opf::get_xml_att(opf::get_xml_elem(parsed.root(), "number"), "id", id));
    EXPECT_TRUE(opf::get_xml_text_int(opf::get_xml_elem(parsed.root(), "number"), value));
    EXPECT_TRUE(opf::get_xml_datatype(parsed.root(), code));
    EXPECT_TRUE(opf::get_xml_value(opf::get_xml_elem(parsed.root(), "blob"), bytes_back));
    EXPECT_EQ(id, 4294967294u);
    EXPECT_EQ(value, -123);
    EXPECT_EQ(code, 1003u);
    EXPECT_EQ(bytes_back, bytes);
}

TEST(XmlDocument, CharactersXmlCannotHoldAreReplacedNotLost) {
    opf::xml_document doc = opf::xml_document::create("root");
    xercesc::DOMElement* e = opf::add_xml_elem(doc.root(), "e");
    opf::add_xml_text(e, std::string_view("a\x01" "b\x1B" "c"));
    e->setAttribute(u"note", u"x\u0002y");
    opf::add_xml_elem(doc.root(), "after");

    const opf::xml_document parsed = reparse(doc);
    ASSERT_TRUE(parsed);
    std::string text;
    ASSERT_TRUE(opf::get_xml_text(opf::get_xml_elem(parsed.root(), "e"), text, false));
    EXPECT_EQ(text, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c");
    EXPECT_EQ(std::u16string(opf::get_xml_elem(parsed.root(), "e")->getAttribute(u"note")), u"x\uFFFDy");
    EXPECT_NE(opf::get_xml_elem(parsed.root(), "after"), nullptr);
    // The caller's document keeps its text.
    ASSERT_TRUE(opf::get_xml_text(e, text, false));
    EXPECT_EQ(text, "a\x01" "b\x1B" "c");
}

struct bad_xml_case {
    std::string name;
    std::string text;
    std::string position;  // expected in the message
};

TEST(XmlDocument, MalformedTextGivesAnErrorWithItsPosition) {
    const std::vector<bad_xml_case> cases = {
        {"unclosed tag", "<r><a></r>", "line 1, column"},
        {"second line", "<?xml version=\"1.0\"?>\n<r>\n<a x=1/></r>", "line 3, column"},
        {"empty", "", "line 1"},
        {"text only", "just text", "line 1"},
        {"two roots", "<a/><b/>", "line 1"},
        {"truncated", "<r><a>", ""},
        {"bad UTF-8", "<r>\xFF\xFE</r>", ""},
        {"unknown entity", "<r>&nbsp;</r>", "line 1"},
    };
    for (const bad_xml_case& c : cases) {
        std::string error;
        const opf::xml_document doc = opf::xml_document::parse(c.text, error);
        EXPECT_FALSE(doc) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_NE(error.find(c.position), std::string::npos) << c.name << ": " << error;
    }
}

TEST(XmlDocument, ParsingClearsAnEarlierError) {
    std::string error = "earlier";
    EXPECT_TRUE(opf::xml_document::parse("<r/>", error));
    EXPECT_EQ(error, "");
}

TEST(XmlDocument, ExternalEntitiesAreNeverLoaded) {
    std::string error;
    const opf::xml_document doc = opf::xml_document::parse(
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>a&x;b</r>", error);
    EXPECT_FALSE(doc);
    EXPECT_NE(error.find("external entity"), std::string::npos) << error;
}

TEST(XmlDocument, ExternalDtdIsNotFetched) {
    // The address cannot be reached; reading it would fail the parse.
    std::string error;
    const opf::xml_document doc = opf::xml_document::parse(
        "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"http://host.invalid/r.dtd\"><r>ok</r>", error);
    ASSERT_TRUE(doc) << error;
    std::string text;
    EXPECT_TRUE(opf::get_xml_text(doc.root(), text, false));
    EXPECT_EQ(text, "ok");
}

TEST(XmlDocument, InternalEntitiesWork) {
    std::string error;
    const opf::xml_document doc =
        opf::xml_document::parse("<!DOCTYPE r [<!ENTITY who \"world\">]><r>hello &who;</r>", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(opf::from_xml_string(doc.root()->getTextContent()), "hello world");
}

TEST(XmlDocument, EntityExpansionIsBounded) {
    // Six levels of ten references each: a million expansions unless stopped.
    std::string text = "<!DOCTYPE r [<!ENTITY e0 \"xxxxxxxxxx\">";
    for (int level = 1; level <= 6; ++level) {
        text += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) text += "&e" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    text += "]><r>&e6;</r>";
    std::string error;
    EXPECT_FALSE(opf::xml_document::parse(text, error));
    EXPECT_NE(error.find("entity expansions"), std::string::npos) << error;
}

}  // namespace
