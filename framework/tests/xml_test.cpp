#include "opf/xml.h"

#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "opf/property.h"
#include "opf/xml_document.h"
#include "opf/xml_escape.h"

namespace {

using opf::xml_element;

class XmlTest : public ::testing::Test {
protected:
    opf::xml_document doc = opf::xml_document::create("root");
    xml_element* root = doc.root();

    // An element whose first child is a text node with the given text.
    xml_element* elem_with_text(std::u16string_view text) {
        xml_element* e = opf::add_xml_elem(root, "e");
        e->appendChild(doc.document()->createTextNode(std::u16string(text).c_str()));
        return e;
    }
    xml_element* elem_with_attribute(std::u16string_view value) {
        xml_element* e = opf::add_xml_elem(root, "e");
        e->setAttribute(u"n", std::u16string(value).c_str());
        return e;
    }
};

// --- writers and element readers ------------------------------------------

TEST_F(XmlTest, NewElementsAreAppendedAfterExistingChildren) {
    opf::add_xml_text(root, std::string_view("text first"));
    xml_element* a = opf::add_xml_elem(root, "a");
    xml_element* b = opf::add_xml_elem(root, "b");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(root->getLastChild(), b);
    EXPECT_EQ(b->getPreviousSibling(), a);
    EXPECT_EQ(a->getParentNode(), root);
    EXPECT_EQ(opf::from_xml_string(a->getTagName()), "a");
}

TEST_F(XmlTest, GetXmlElemFindsTheFirstDirectChildWithTheName) {
    xml_element* outer = opf::add_xml_elem(root, "x");
    xml_element* nested = opf::add_xml_elem(outer, "y");
    opf::add_xml_elem(nested, "z");
    xml_element* first_y = opf::add_xml_elem(root, "y");
    opf::add_xml_elem(root, "y");

    EXPECT_EQ(opf::get_xml_elem(root, "x"), outer);
    EXPECT_EQ(opf::get_xml_elem(root, "y"), first_y);
    EXPECT_EQ(opf::get_xml_elem(root, "z"), nullptr);  // grandchildren are not searched
    EXPECT_EQ(opf::get_xml_elem(root, "Y"), nullptr);
    EXPECT_EQ(opf::get_xml_elem(nullptr, "x"), nullptr);
    // The document itself is a node with children.
    EXPECT_EQ(opf::get_xml_elem(doc.document(), "root"), root);
}

TEST_F(XmlTest, ChildElementsByNameAreAppendedInDocumentOrder) {
    xml_element* p1 = opf::add_xml_elem(root, "prop");
    opf::add_xml_text(root, std::string_view("between"));
    opf::add_xml_elem(root, "other");
    xml_element* p2 = opf::add_xml_elem(root, "prop");
    opf::add_xml_elem(p2, "prop");  // not a direct child of root

    std::vector<xml_element*> found;
    opf::get_child_elems_by_name(root, "prop", found);
    EXPECT_EQ(found, (std::vector<xml_element*>{p1, p2}));
    opf::get_child_elems_by_name(root, "prop", found);  // appends, does not clear
    EXPECT_EQ(found, (std::vector<xml_element*>{p1, p2, p1, p2}));
    opf::get_child_elems_by_name(root, "none", found);
    opf::get_child_elems_by_name(nullptr, "prop", found);
    EXPECT_EQ(found.size(), 4u);
}

TEST_F(XmlTest, NamesLongerThanNinetyNineCharactersWork) {
    const std::string name = "n" + std::string(150, 'a');
    xml_element* e = opf::add_xml_elem(root, name);
    opf::add_xml_att(e, name, 7);
    EXPECT_EQ(opf::get_xml_elem(root, name), e);
    std::int32_t value = 0;
    EXPECT_TRUE(opf::get_xml_att(e, name, value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(opf::from_xml_string(e->getTagName()), name);
}

// --- attributes ----------------------------------------------------------------

TEST_F(XmlTest, AttributesAreWrittenInDecimalAndReplaced) {
    const std::vector<std::pair<std::int64_t, std::u16string>> cases = {
        {0, u"0"},
        {42, u"42"},
        {-1, u"-1"},
        {4294967294, u"4294967294"},
        {std::numeric_limits<std::int64_t>::min(), u"-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), u"9223372036854775807"},
    };
    for (const auto& [value, text] : cases) {
        xml_element* e = opf::add_xml_elem(root, "e");
        opf::add_xml_att(e, "id", 999);
        opf::add_xml_att(e, "id", value);
        EXPECT_EQ(e->getAttributes()->getLength(), 1u);
        EXPECT_EQ(std::u16string(e->getAttribute(u"id")), text);
    }
}

struct number_case {
    std::u16string text;
    std::int32_t as_int;
    std::uint32_t as_uint;
};

const std::vector<number_case> number_cases = {
    {u"0", 0, 0},
    {u"42", 42, 42},
    {u"  17", 17, 17},
    {u"+5", 5, 5},
    {u"-7", -7, 4294967289u},
    {u"12abc", 12, 12},
    {u"abc", 0, 0},
    {u"", 0, 0},
    {u"2147483647", 2147483647, 2147483647u},
    // Beyond the signed range: ints saturate; unsigned values read exactly
    // up to 4294967295, so every id written reads back.
    {u"2147483648", 2147483647, 2147483648u},
    {u"4294967294", 2147483647, 4294967294u},
    {u"4294967295", 2147483647, 4294967295u},
    {u"99999999999", 2147483647, 4294967295u},
    {u"-2147483648", std::numeric_limits<std::int32_t>::min(), 2147483648u},
    {u"-2147483649", std::numeric_limits<std::int32_t>::min(), 2147483648u},
};

TEST_F(XmlTest, AttributeReadersConvertTheText) {
    for (const number_case& c : number_cases) {
        const xml_element* e = elem_with_attribute(c.text);
        std::int32_t as_int = 12345;
        std::uint32_t as_uint = 12345;
        EXPECT_TRUE(opf::get_xml_att(e, "n", as_int));
        EXPECT_TRUE(opf::get_xml_att(e, "n", as_uint));
        EXPECT_EQ(as_int, c.as_int) << opf::from_xml_string(c.text.c_str());
        EXPECT_EQ(as_uint, c.as_uint) << opf::from_xml_string(c.text.c_str());
    }
}

TEST_F(XmlTest, AbsentAttributeReadsAsZero) {
    xml_element* e = opf::add_xml_elem(root, "e");
    std::int32_t as_int = 5;
    std::uint32_t as_uint = 5;
    EXPECT_TRUE(opf::get_xml_att(e, "missing", as_int));
    EXPECT_TRUE(opf::get_xml_att(e, "missing", as_uint));
    EXPECT_EQ(as_int, 0);
    EXPECT_EQ(as_uint, 0u);
    EXPECT_FALSE(opf::get_xml_att(nullptr, "missing", as_int));
}

TEST_F(XmlTest, AttributeRoundTripsEveryUnsignedId) {
    for (const std::uint32_t id : {0u, 1u, 3u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu}) {
        xml_element* e = opf::add_xml_elem(root, "o");
        opf::add_xml_att(e, "id", id);
        std::uint32_t back = 0;
        ASSERT_TRUE(opf::get_xml_att(e, "id", back));
        EXPECT_EQ(back, id);
    }
}

// --- texts ---------------------------------------------------------------------

TEST_F(XmlTest, NumberTextReadersConvertTheFirstChildsText) {
    for (const number_case& c : number_cases) {
        const xml_element* e = elem_with_text(c.text);
        std::int32_t as_int = 12345;
        std::uint32_t as_uint = 12345;
        bool as_bool = c.as_int <= 0;
        EXPECT_TRUE(opf::get_xml_text_int(e, as_int));
        EXPECT_TRUE(opf::get_xml_text(e, as_uint));
        EXPECT_TRUE(opf::get_xml_text_bool(e, as_bool));
        EXPECT_EQ(as_int, c.as_int) << opf::from_xml_string(c.text.c_str());
        EXPECT_EQ(as_uint, c.as_uint) << opf::from_xml_string(c.text.c_str());
        EXPECT_EQ(as_bool, c.as_int > 0) << opf::from_xml_string(c.text.c_str());
    }
}

TEST_F(XmlTest, TextReadersAnswerFalseAndKeepTheTargetWithoutText) {
    xml_element* empty = opf::add_xml_elem(root, "empty");
    xml_element* element_first = opf::add_xml_elem(root, "parent");
    opf::add_xml_elem(element_first, "child");
    opf::add_xml_text(element_first, std::string_view("late text"));

    for (const xml_element* e : {static_cast<const xml_element*>(empty),
                                 static_cast<const xml_element*>(element_first),
                                 static_cast<const xml_element*>(nullptr)}) {
        std::string text = "kept";
        std::uint32_t as_uint = 7;
        std::int32_t as_int = -7;
        bool as_bool = true;
        std::string bytes = "kept";
        EXPECT_FALSE(opf::get_xml_text(e, text, false));
        EXPECT_FALSE(opf::get_xml_text(e, text, true));
        EXPECT_FALSE(opf::get_xml_text(e, as_uint));
        EXPECT_FALSE(opf::get_xml_text_int(e, as_int));
        EXPECT_FALSE(opf::get_xml_text_bool(e, as_bool));
        EXPECT_FALSE(opf::get_xml_value(e, bytes));
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(as_uint, 7u);
        EXPECT_EQ(as_int, -7);
        EXPECT_TRUE(as_bool);
    }
}

TEST_F(XmlTest, TextIsTheFirstChildOnlyAndUnescapedOnRequest) {
    xml_element* e = opf::add_xml_elem(root, "e");
    opf::xml_node* first = opf::add_xml_text(e, std::string_view("a&lt;b&amp;lt;&#13&#10"));
    opf::add_xml_text(e, std::string_view(" second"));
    ASSERT_EQ(e->getFirstChild(), first);

    std::string text;
    ASSERT_TRUE(opf::get_xml_text(e, text, false));
    EXPECT_EQ(text, "a&lt;b&amp;lt;&#13&#10");
    ASSERT_TRUE(opf::get_xml_text(e, text, true));
    EXPECT_EQ(text, "a<b&lt;\r\n");
}

TEST_F(XmlTest, EmptyTextNodeIsAnEmptyText) {
    xml_element* e = elem_with_text(u"");
    std::string text = "kept";
    EXPECT_TRUE(opf::get_xml_text(e, text, false));
    EXPECT_EQ(text, "");
}

TEST_F(XmlTest, NumberTextsAreDecimal) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"}, {-12, "-12"}, {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}};
    for (const auto& [value, expected] : cases) {
        xml_element* e = opf::add_xml_elem(root, "n");
        const xercesc::DOMText* node = opf::add_xml_text(e, value);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(opf::from_xml_string(node->getData()), expected);
    }
}

// --- datatype ------------------------------------------------------------------

TEST_F(XmlTest, DatatypeIsAChildElementInUnsignedDecimal) {
    for (const std::uint32_t code : {0u, 6u, 1003u, 4294967295u}) {
        xml_element* holder = opf::add_xml_elem(root, "prop");
        const xml_element* datatype = opf::add_xml_datatype(holder, code);
        ASSERT_EQ(opf::get_xml_elem(holder, "datatype"), datatype);
        EXPECT_EQ(opf::from_xml_string(datatype->getTextContent()), std::to_string(code));
        std::uint32_t back = 12345;
        EXPECT_TRUE(opf::get_xml_datatype(holder, back));
        EXPECT_EQ(back, code);
    }
}

TEST_F(XmlTest, MissingOrEmptyDatatypeAnswersFalseAndKeepsTheCode) {
    xml_element* without = opf::add_xml_elem(root, "prop");
    xml_element* empty = opf::add_xml_elem(root, "prop");
    opf::add_xml_elem(empty, "datatype");
    for (const opf::xml_node* node : {static_cast<const opf::xml_node*>(without),
                                      static_cast<const opf::xml_node*>(empty), static_cast<const opf::xml_node*>(nullptr)}) {
        std::uint32_t code = 42;
        EXPECT_FALSE(opf::get_xml_datatype(node, code));
        EXPECT_EQ(code, 42u);
    }
}

// --- binary values ---------------------------------------------------------

TEST_F(XmlTest, BinaryValueIsBase64InACdataSection) {
    const std::string bytes("\x00\x01\x02\xFB\xFF\x80" "abcd", 10);
    ASSERT_EQ(bytes.size(), 10u);
    xml_element* e = opf::add_xml_elem(root, "value");
    opf::add_xml_value(e, bytes.data(), bytes.size());

    const opf::xml_node* child = e->getFirstChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getNodeType(), xercesc::DOMNode::CDATA_SECTION_NODE);
    EXPECT_EQ(std::u16string(child->getNodeValue()).size(), 16u);
    std::string back = "old";
    ASSERT_TRUE(opf::get_xml_value(e, back));
    EXPECT_EQ(back, bytes);
}

TEST_F(XmlTest, EmptyAndLargeBinaryValuesRoundTrip) {
    std::string every_byte;
    for (int round = 0; round < 40; ++round)
        for (int i = 0; i < 256; ++i) every_byte.push_back(static_cast<char>(i));
    for (const std::string& bytes : {std::string(), every_byte}) {
        xml_element* e = opf::add_xml_elem(root, "value");
        opf::add_xml_value(e, bytes.data(), bytes.size());
        std::string back = "old";
        ASSERT_TRUE(opf::get_xml_value(e, back));
        EXPECT_EQ(back, bytes);
    }
}

TEST_F(XmlTest, BinaryValueOutsideTheAlphabetIsAnError) {
    for (const std::u16string& text : {std::u16string(u"YW=j"), std::u16string(u"YWJj\nYWJj"), std::u16string(u"YW\u00C4j"),
                                       std::u16string(u"YW\u0159j")}) {
        std::string bytes = "old";
        EXPECT_FALSE(opf::get_xml_value(elem_with_text(text), bytes)) << opf::from_xml_string(text.c_str());
        EXPECT_TRUE(bytes.empty());
    }
}

// --- property values ---------------------------------------------------------

// Records what add_xml_prop_value hands it and writes a marker child.
class recording_value final : public opf::abstract_property {
public:
    mutable const xml_element* written_into = nullptr;
    mutable std::uint32_t written_id = 0;

    abstract_property* clone() const override { return new recording_value(*this); }
    bool equals(const abstract_property* other) const override { return other == this; }
    void to_string(std::string& out) const override { out.clear(); }
    void from_string(const std::string&) override {}
    void write_xml(xml_element* element, std::uint32_t property_id) const override {
        written_into = element;
        written_id = property_id;
        opf::add_xml_text(element, std::string_view("written"));
    }
    bool read_xml(const xml_element*, std::uint32_t, opf::fixup_list&, opf::object*) override { return true; }
    void write(opf::binary_output&) const override {}
    bool read(opf::binary_input&, opf::fixup_list*, opf::object*) override { return true; }
};

TEST_F(XmlTest, PropertyValueWritesIntoANewValueElement) {
    xml_element* prop = opf::add_xml_elem(root, "prop");
    opf::add_xml_datatype(prop, 6);
    recording_value value;
    xml_element* element = opf::add_xml_prop_value(prop, value, 50001);

    ASSERT_NE(element, nullptr);
    EXPECT_EQ(opf::from_xml_string(element->getTagName()), "value");
    EXPECT_EQ(prop->getLastChild(), element);
    EXPECT_EQ(value.written_into, element);
    EXPECT_EQ(value.written_id, 50001u);
    std::string text;
    ASSERT_TRUE(opf::get_xml_text(opf::get_xml_elem(prop, "value"), text, false));
    EXPECT_EQ(text, "written");
}

// --- transcoding -------------------------------------------------------------

TEST(XmlTranscoding, Utf8AndUtf16RoundTrip) {
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"", u""},
        {"plain", u"plain"},
        {"Gr\xC3\xB6\xC3\x9F" "e", u"Gr\u00F6\u00DFe"},
        {"\xE8\xA1\xA8", u"\u8868"},
        {"\xF0\x9F\x98\x80 x", u"\U0001F600 x"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(opf::to_xml_string(utf8), utf16) << utf8;
        EXPECT_EQ(opf::from_xml_string(utf16.c_str()), utf8) << utf8;
    }
    EXPECT_EQ(opf::from_xml_string(nullptr), "");
}

TEST(XmlTranscoding, TextThatIsNotUtf8KeepsEveryByte) {
    // Latin-1 "Größe": each byte becomes the character of the same number.
    EXPECT_EQ(opf::to_xml_string("Gr\xF6\xDF" "e"), u"Gr\u00F6\u00DFe");
}

TEST(XmlTranscoding, HalfASurrogatePairBecomesAReplacementCharacter) {
    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {{u'a', high, u'b'}, "a\xEF\xBF\xBD" "b"},
        {{u'\u00E4', high}, "\xC3\xA4\xEF\xBF\xBD"},
        {{u'\u00E4', low, u'x'}, "\xC3\xA4\xEF\xBF\xBD" "x"},
        {{low, high}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {{high, high, low}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {{high, low}, "\xF0\x9F\x98\x80"},
    };
    for (const auto& [utf16, utf8] : cases) EXPECT_EQ(opf::from_xml_string(utf16.c_str()), utf8);
}

TEST(XmlTranscoding, InvalidUtf8NeverGivesHalfASurrogatePair) {
    for (const std::string text : {"\xED\xA0\x80", "a\xE8\xA1", "\xC0\x80", "\xF8\x88\x80\x80\x80", "\xFF"}) {
        const std::u16string wide = opf::to_xml_string(text);
        EXPECT_FALSE(wide.empty());
        for (const char16_t c : wide) EXPECT_FALSE(c >= 0xD800 && c <= 0xDFFF);
    }
}

TEST(XmlTranscoding, WorksOnSeveralThreadsAtOnce) {
    const std::string text = "Gr\xC3\xB6\xC3\x9F" "e \xE8\xA1\xA8";
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i)
                if (opf::from_xml_string(opf::to_xml_string(text).c_str()) != text) ++failures[t];
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
