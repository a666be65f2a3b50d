#include "opf/xml_document.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "opf/xml.h"
#include "opf/xml_escape.h"
#include "xml/xml_tree.h"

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
    EXPECT_EQ(doc.root()->name(), "model");
    EXPECT_EQ(doc.root()->attribute_count(), 0u);
    EXPECT_EQ(doc.root()->first_child(), nullptr);
    ASSERT_NE(doc.document_node(), nullptr);
    EXPECT_EQ(doc.document_node()->type(), opf::xml_node_type::document);
    EXPECT_EQ(doc.document_node()->first_child(), doc.root());
}

TEST(XmlDocument, MovingHandsTheDocumentOver) {
    opf::xml_document a = opf::xml_document::create("a");
    opf::xml_element* raw = a.root();
    opf::xml_document b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.root(), raw);
    opf::xml_document c = opf::xml_document::create("c");
    c = std::move(b);
    EXPECT_EQ(c.root(), raw);
    EXPECT_EQ(raw->name(), "a");
    EXPECT_EQ(opf::xml_document().serialize(), "");
    EXPECT_EQ(opf::xml_document().root(), nullptr);
    EXPECT_EQ(opf::xml_document().document_node(), nullptr);
}

TEST(XmlDocument, SerializeWritesTheDeclarationAndTheChosenLineEnds) {
    opf::xml_document doc = opf::xml_document::create("root");
    opf::xml_element* a = opf::add_xml_elem(doc.root(), "a");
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
        "Gr\xC3\xB6\xC3\x9F"
        "e \xE8\xA1\xA8 \xF0\x9F\x98\x80",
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
        std::vector<opf::xml_element*> values;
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
    opf::xml_element* number = opf::add_xml_elem(doc.root(), "number");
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
    // A NUL, other control characters and the two non-characters; the text
    // after a NUL is kept too.
    const std::string raw(
        "a\x01"
        "b\x1B"
        "c\0d\xEF\xBF\xBE"
        "e\xEF\xBF\xBF",
        14);
    const std::string written =
        "a\xEF\xBF\xBD"
        "b\xEF\xBF\xBD"
        "c\xEF\xBF\xBD"
        "d\xEF\xBF\xBD"
        "e\xEF\xBF\xBD";
    opf::xml_document doc = opf::xml_document::create("root");
    opf::xml_element* e = opf::add_xml_elem(doc.root(), "e");
    opf::add_xml_text(e, raw);
    e->set_attribute("note", std::string("x\x02y\0z", 5));
    opf::add_xml_elem(doc.root(), "after");

    const opf::xml_document parsed = reparse(doc);
    ASSERT_TRUE(parsed);
    std::string text;
    ASSERT_TRUE(opf::get_xml_text(opf::get_xml_elem(parsed.root(), "e"), text, false));
    EXPECT_EQ(text, written);
    EXPECT_EQ(opf::get_xml_elem(parsed.root(), "e")->attribute("note"), "x\xEF\xBF\xBDy\xEF\xBF\xBDz");
    EXPECT_NE(opf::get_xml_elem(parsed.root(), "after"), nullptr);
    // The caller's document keeps its text.
    ASSERT_TRUE(opf::get_xml_text(e, text, false));
    EXPECT_EQ(text, raw);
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
        {"end tag of another name", "<r><a></b></r>", "line 1, column"},
        {"attribute given twice", "<r a=\"1\" a=\"2\"/>", "line 1, column"},
        {"angle bracket in an attribute", "<r a=\"<\"/>", "line 1, column"},
        {"attribute without quotes after a declaration", "<?xml version=\"1.0\"?><r a=1/>", "line 1, column"},
        {"unclosed quote", "<r a=\"1/>", "line 1"},
        {"no blank between attributes", "<r a=\"1\"b=\"2\"/>", "line 1, column"},
        {"reference to a character XML cannot hold", "<r>&#1;</r>", "line 1, column"},
        {"reference to half a surrogate pair", "<r>&#xD800;</r>", "line 1, column"},
        {"control character in text", "<r>\x01</r>", "line 1, column"},
        {"end of CDATA in text", "<r>a]]>b</r>", "line 1, column"},
        {"text after the document element", "<r/>junk", "line 1, column"},
        {"end tag after the document element", "<r><a/></r></r>", "line 1, column"},
        {"a damaged model file",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<model id=\"1\"><childs><child id=\"2\" "
         "type=\"3\"><v p=\"1\" t=\"6\">T</v></childs></model>\n",
         "line 2, column"},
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
    std::string text;
    EXPECT_TRUE(opf::get_xml_text(doc.root(), text, false));
    EXPECT_EQ(text, "hello world");
}

TEST(XmlDocument, ADocumentTypeAfterCommentsOrInstructionsStillDeclaresItsEntities) {
    // Whatever stands before the document type, its entities are declared;
    // a text naming one in a comment declares nothing.
    struct prolog_case {
        std::string what;
        std::string prolog;
        bool declares;
    };
    const std::vector<prolog_case> cases = {
        {"declaration", "<?xml version=\"1.0\"?>\n", true},
        {"comment", "<!-- <r> --><!-- x -->", true},
        {"instruction", "<?style x?>", true},
        {"blanks and both", "\r\n <!--c--> <?p?>\t", true},
        {"byte-order mark", "\xEF\xBB\xBF", true},
        {"no document type, one named in a comment", "<!-- <!DOCTYPE r [<!ENTITY who \"world\">]> -->", false},
    };
    for (const prolog_case& c : cases) {
        const std::string doctype = c.declares ? "<!DOCTYPE r [<!ENTITY who \"world\">]>" : "";
        std::string error;
        const opf::xml_document doc = opf::xml_document::parse(c.prolog + doctype + "<r>hello &who;</r>", error);
        if (!c.declares) {
            EXPECT_FALSE(doc) << c.what;
            EXPECT_NE(error.find("line 1"), std::string::npos) << c.what << ": " << error;
            continue;
        }
        ASSERT_TRUE(doc) << c.what << ": " << error;
        std::string text;
        EXPECT_TRUE(opf::get_xml_text(doc.root(), text, false));
        EXPECT_EQ(text, "hello world") << c.what;
    }
}

TEST(XmlDocument, AnAttributeDefaultOfTheDocumentTypeIsRead) {
    std::string error;
    const opf::xml_document doc =
        opf::xml_document::parse("<!-- first --><!DOCTYPE r [<!ATTLIST r n CDATA \"given\">]><r/>", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc.root()->attribute("n"), "given");
}

TEST(XmlDocument, AttributeValuesOfEveryLengthAndCharacterReadBack) {
    // Short ASCII values are narrowed on a way of their own: each case
    // stands at, below and past where that way ends, with characters of one
    // to four UTF-8 bytes there.
    struct value_case {
        std::string what;
        std::string value;  // as it stands in the document (UTF-8)
        std::string read;   // as the attribute reads
    };
    const std::string a31(31, 'a');
    const std::string a32(32, 'a');
    const std::vector<value_case> cases = {
        {"empty", "", ""},
        {"one digit", "7", "7"},
        {"31 ASCII", a31, a31},
        {"32 ASCII", a32, a32},
        {"33 ASCII", a32 + "b", a32 + "b"},
        {"long ASCII", std::string(1000, 'x'), std::string(1000, 'x')},
        {"two bytes first", "\xC3\xA4" + a31, "\xC3\xA4" + a31},
        {"two bytes last of the short way", a31 + "\xC3\xA4", a31 + "\xC3\xA4"},
        {"three bytes past it", a32 + "\xE8\xA1\xA8", a32 + "\xE8\xA1\xA8"},
        {"a surrogate pair across its end", a31 + "\xF0\x9F\x98\x80" + "z", a31 + "\xF0\x9F\x98\x80" + "z"},
        {"references", "&amp;&lt;&#65;&#x20AC;", "&<A\xE2\x82\xAC"},
        {"a reference to a character past the short way", a32 + "&#x10000;", a32 + "\xF0\x90\x80\x80"},
        {"blanks normalised", "a&#9;b\tc\nd", "a\tb c d"},
    };
    for (const value_case& c : cases) {
        std::string error;
        const opf::xml_document doc = opf::xml_document::parse("<r n=\"" + c.value + "\" m=\"1\"/>", error);
        ASSERT_TRUE(doc) << c.what << ": " << error;
        EXPECT_EQ(doc.root()->attribute("n"), c.read) << c.what;
        EXPECT_EQ(doc.root()->attribute("m"), "1") << c.what;
    }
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

TEST(XmlDocument, PredefinedEntitiesAndCharacterReferencesAreNotExpansions) {
    // Model texts are full of escaped characters; none of them counts
    // against the bound on declared entities.
    std::string body;
    for (int i = 0; i < 20000; ++i) body += "&amp;&lt;&#65;";
    std::string error;
    const opf::xml_document doc = opf::xml_document::parse("<r>" + body + "</r>", error);
    ASSERT_TRUE(doc) << error;
    std::string text;
    EXPECT_TRUE(opf::get_xml_text(doc.root(), text, false));
    EXPECT_EQ(text.size(), 60000u);
    EXPECT_EQ(text.substr(0, 6), "&<A&<A");
}

// The tree below a node in a short form: elements as name(children) with
// their attributes in brackets, texts quoted, CDATA sections in braces.
std::string shape_of(const opf::xml_node* node) {
    std::string shape;
    for (const opf::xml_node* child = node->first_child(); child != nullptr; child = child->next_sibling()) {
        if (!shape.empty()) shape += ' ';
        if (child->type() == opf::xml_node_type::text) {
            shape += '"' + std::string(child->value()) + '"';
        } else if (child->type() == opf::xml_node_type::cdata) {
            shape += '{' + std::string(child->value()) + '}';
        } else {
            const auto* element = static_cast<const opf::xml_element*>(child);
            shape += element->name();
            if (element->has_attribute("n")) shape += "[" + std::string(element->attribute("n")) + "]";
            shape += "(" + shape_of(child) + ")";
        }
    }
    return shape;
}

struct parsed_case {
    std::string what;
    std::string text;
    std::string shape;  // of the document node
};

TEST(XmlDocument, ParsingKeepsTheContentThatReadersRead) {
    const std::vector<parsed_case> cases = {
        {"layout between elements is dropped", "<r>\n  <a/>\r\n\t<b>x</b>  \n</r>", "r(a() b(\"x\"))"},
        {"text alone is kept exactly", "<r><a>  </a><b>\n</b><c> x \n</c></r>", "r(a(\"  \") b(\"\n\") c(\" x \n\"))"},
        {"text beside elements is kept with its blanks", "<r> 3 <a/> 4\n</r>", "r(\" 3 \" a() \" 4\n\")"},
        {"entities and character references join their text", "<r>a&amp;b&#x41;&lt;&#10;c</r>", "r(\"a&bA<\nc\")"},
        {"internal entities join their text", "<!DOCTYPE r [<!ENTITY who \"world\">]><r>hello &who;!</r>",
         "r(\"hello world!\")"},
        {"CDATA sections are nodes of their own", "<r>a<![CDATA[x<y]]>b<![CDATA[]]></r>", "r(\"a\" {x<y} \"b\" {})"},
        {"blanks around CDATA stay", "<r> <![CDATA[AA[[]]> </r>", "r(\" \" {AA[[} \" \")"},
        {"comments and processing instructions are left out", "<r><!--c-->a<?pi x?>b<a/><!--d--></r>", "r(\"ab\" a())"},
        {"attributes", "<r n=\"a&amp;b&#9;c\"><a n='&lt;'/></r>", "r[a&b\tc](a[<]())"},
        {"line ends read as line feeds", "<r>a\r\nb\rc</r>", "r(\"a\nb\nc\")"},
        {"non-ASCII text and names",
         "<r>Gr\xC3\xB6\xC3\x9F"
         "e<\xC3\xA4/></r>",
         "r(\"Gr\xC3\xB6\xC3\x9F"
         "e\" \xC3\xA4())"},
        {"UTF-16 with a byte-order mark", std::string("\xFF\xFE<\0r\0>\0\x3D\xD8\x00\xDE<\0/\0r\0>\0", 20),
         "r(\"\xF0\x9F\x98\x80\")"},
    };
    for (const parsed_case& c : cases) {
        std::string error;
        const opf::xml_document doc = opf::xml_document::parse(c.text, error);
        ASSERT_TRUE(doc) << c.what << ": " << error;
        EXPECT_EQ(shape_of(doc.document_node()), c.shape) << c.what;
    }
}

// A text of ASCII alone is read without decoding it as UTF-8, and a text
// of the parser's UTF-16 is turned into UTF-8 by runs of ASCII: every
// character comes back exactly, whatever the encoding declared and wherever
// characters of more than one byte stand in the text (character references
// in an ASCII text included).
TEST(XmlDocument, TextsOfEveryEncodingReadBackExactly) {
    const std::string e_acute = "\xC3\xA9";           // U+00E9
    const std::string euro = "\xE2\x82\xAC";          // U+20AC
    const std::string smile = "\xF0\x9F\x98\x80";     // U+1F600, a surrogate pair in UTF-16
    const std::string linear_b = "\xF0\x90\x80\x80";  // U+10000, the first beyond the BMP
    const std::string utf8 = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    // Runs of ASCII of every length up to past the parser's buffers, each
    // ending in a character of more bytes.
    std::string long_text;
    for (int run = 0; run < 300; ++run) {
        long_text += std::string(static_cast<std::size_t>(run * 7 % 97), static_cast<char>('a' + run % 26));
        long_text += run % 3 == 0 ? e_acute : run % 3 == 1 ? euro : smile;
    }
    const std::vector<parsed_case> cases = {
        {"ASCII declared UTF-8", utf8 + "<r n=\"a b\">plain &amp; simple</r>", "r[a b](\"plain & simple\")"},
        {"ASCII without a declaration", "<r n='x'>y</r>", "r[x](\"y\")"},
        {"ASCII declared US-ASCII", R"(<?xml version="1.0" encoding="us-ascii"?><r>y</r>)", "r(\"y\")"},
        {"ASCII with character references beyond Latin-1", utf8 + "<r n=\"&#xE9;&#x20AC;\">&#x1F600;&#65536;&#233;</r>",
         "r[" + e_acute + euro + "](\"" + smile + linear_b + e_acute + "\")"},
        {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"\xE9\">caf\xE9\xFF</r>",
         "r[" + e_acute + "](\"caf" + e_acute + "\xC3\xBF\")"},
        {"UTF-8 of two and three bytes", utf8 + "<r n=\"" + euro + "\">caf" + e_acute + " " + euro + "5</r>",
         "r[" + euro + "](\"caf" + e_acute + " " + euro + "5\")"},
        {"UTF-8 beyond the BMP in names, attributes and text",
         "<r n=\"" + smile + "x\"><" + linear_b + "/>" + smile + smile + "a" + linear_b + "</r>",
         "r[" + smile + "x](" + linear_b + "() \"" + smile + smile + "a" + linear_b + "\")"},
        {"long runs of ASCII between characters of more bytes", "<r n=\"" + long_text + "\">" + long_text + "</r>",
         "r[" + long_text + "](\"" + long_text + "\")"},
        {"UTF-16 big-endian with a byte-order mark",
         std::string("\xFE\xFF\0<\0r\0>\xD8\x3D\xDE\x00\0a\0<\0/\0r\0>", 22), "r(\"" + smile + "a\")"},
    };
    for (const parsed_case& c : cases) {
        std::string error;
        const opf::xml_document doc = opf::xml_document::parse(c.text, error);
        ASSERT_TRUE(doc) << c.what << ": " << error;
        EXPECT_TRUE(shape_of(doc.document_node()) == c.shape) << c.what;
    }
}

// Only an encoding that reads ASCII as ASCII lets an ASCII text be read
// without decoding: one the parser does not know is still refused, and a
// NUL is never a character.
TEST(XmlDocument, AnAsciiTextOfAnUnknownEncodingOrWithANulIsRefused) {
    for (const std::string& text :
         {std::string(R"(<?xml version="1.0" encoding="x-no-such"?><r>y</r>)"), std::string("<r>a\0b</r>", 9)}) {
        std::string error;
        EXPECT_FALSE(opf::xml_document::parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(XmlDocument, AWrittenFileReadAndWrittenAgainGivesTheSameBytes) {
    opf::xml_document doc = opf::xml_document::create("model");
    opf::add_xml_att(doc.root(), "id", 1);
    opf::xml_element* prop = opf::add_xml_elem(opf::add_xml_elem(doc.root(), "props"), "prop");
    opf::add_xml_att(prop, "id", 7);
    opf::add_xml_datatype(prop, 6);
    opf::add_xml_text(opf::add_xml_elem(prop, "value"), std::string_view("  spaced \r\n text  "));
    opf::add_xml_text(opf::add_xml_elem(prop, "blank"), std::string_view("\n"));
    opf::add_xml_value(opf::add_xml_elem(prop, "bytes"), "abc", 3);
    opf::add_xml_elem(opf::add_xml_elem(doc.root(), "childs"), "child");
    for (const bool crlf : {true, false}) {
        const std::string text = doc.serialize(crlf);
        std::string error;
        const opf::xml_document again = opf::xml_document::parse(text, error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again.serialize(crlf), text);
    }
}

std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += "x";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

TEST(XmlDocument, DeepNestingParsesAndGoesWithoutADeepStack) {
    // Far deeper than a call stack would allow one frame per level.
    constexpr int depth = 200000;
    std::string error;
    opf::xml_document doc = opf::xml_document::parse(nested(depth), error);
    ASSERT_TRUE(doc) << error;
    const opf::xml_node* deepest = doc.root();
    int levels = 1;
    while (deepest->first_child() != nullptr && deepest->first_child()->is_element()) {
        deepest = deepest->first_child();
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    doc = opf::xml_document();
    EXPECT_FALSE(doc);
}

// Runs the job on a thread whose stack is far smaller than the usual.
void on_small_stack(void (*job)(void*), void* argument) {
    struct call {
        void (*job)(void*);
        void* argument;
    } c{job, argument};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* p) -> void* {
                      auto* c = static_cast<call*>(p);
                      c->job(c->argument);
                      return nullptr;
                  },
                  &c),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(XmlDocument, DeepNestingIsWrittenWithoutADeepStack) {
    // A depth that a one-frame-per-level writer could not manage on the
    // small stack; the deep tags are indented as the deepest indented level.
    std::string error;
    const opf::xml_document doc = opf::xml_document::parse(nested(4000), error);
    ASSERT_TRUE(doc) << error;
    struct job {
        const opf::xml_document* doc;
        std::string written;
    } j{&doc, {}};
    on_small_stack([](void* p) { static_cast<job*>(p)->written = static_cast<job*>(p)->doc->serialize(false); }, &j);
    EXPECT_NE(j.written.find("\n" + std::string(2 * opf::deepest_indented_level, ' ') + "<a>x</a>\n"),
              std::string::npos);
    const opf::xml_document again = opf::xml_document::parse(j.written, error);
    EXPECT_TRUE(again) << error;
}

}  // namespace
