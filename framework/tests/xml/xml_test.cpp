#include "opf/xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "opf/property.h"
#include "opf/xml_document.h"
#include "opf/xml_escape.h"
#include "xml/xml_utf8.h"

namespace {

using opf::xml_element;

class XmlTest : public ::testing::Test {
protected:
    opf::xml_document doc = opf::xml_document::create("root");
    xml_element* root = doc.root();

    // An element whose first child is a text node with the given text.
    xml_element* elem_with_text(std::string_view text) {
        xml_element* e = opf::add_xml_elem(root, "e");
        opf::add_xml_text(e, text);
        return e;
    }
    xml_element* elem_with_attribute(std::string_view value) {
        xml_element* e = opf::add_xml_elem(root, "e");
        e->set_attribute("n", value);
        return e;
    }
};

// --- writers and element readers ------------------------------------------

TEST_F(XmlTest, NewElementsAreAppendedAfterExistingChildren) {
    opf::xml_node* text = opf::add_xml_text(root, std::string_view("text first"));
    xml_element* a = opf::add_xml_elem(root, "a");
    xml_element* b = opf::add_xml_elem(root, "b");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(root->first_child(), text);
    EXPECT_EQ(text->next_sibling(), a);
    EXPECT_EQ(a->next_sibling(), b);
    EXPECT_EQ(b->next_sibling(), nullptr);
    EXPECT_EQ(root->last_child(), b);
    EXPECT_EQ(a->name(), "a");
}

TEST_F(XmlTest, NodesThatCannotTakeTheChildGetNothing) {
    opf::xml_node* text = opf::add_xml_text(root, std::string_view("t"));
    EXPECT_EQ(opf::add_xml_elem(text, "a"), nullptr);
    EXPECT_EQ(opf::add_xml_text(text, std::string_view("more")), nullptr);
    EXPECT_EQ(text->first_child(), nullptr);
    // The document node holds its document element and nothing else.
    EXPECT_EQ(opf::add_xml_elem(doc.document_node(), "second"), nullptr);
    EXPECT_EQ(opf::add_xml_text(doc.document_node(), std::string_view("t")), nullptr);
    EXPECT_EQ(doc.document_node()->first_child(), root);
    EXPECT_EQ(root->next_sibling(), nullptr);
    EXPECT_EQ(opf::add_xml_elem(nullptr, "a"), nullptr);
    EXPECT_EQ(opf::add_xml_text(nullptr, std::int64_t{1}), nullptr);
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
    EXPECT_EQ(opf::get_xml_elem(doc.document_node(), "root"), root);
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
    EXPECT_EQ(e->name(), name);
}

// --- attributes ----------------------------------------------------------------

TEST_F(XmlTest, AttributesAreWrittenInDecimalAndReplaced) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {42, "42"},
        {-1, "-1"},
        {4294967294, "4294967294"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const auto& [value, text] : cases) {
        xml_element* e = opf::add_xml_elem(root, "e");
        opf::add_xml_att(e, "id", 999);
        opf::add_xml_att(e, "id", value);
        EXPECT_EQ(e->attribute_count(), 1u);
        EXPECT_EQ(e->attribute("id"), text);
    }
}

// A number is the whole text as the program writes it: digits, a leading
// minus for the signed forms only; blanks, a plus, trailing characters or a
// number beyond the range are damage, which leaves the target as it was.
struct number_case {
    std::string text;
    std::optional<std::int32_t> as_int;
    std::optional<std::uint32_t> as_uint;
};

const std::vector<number_case> number_cases = {
    {"0", 0, 0u},
    {"42", 42, 42u},
    {"  17", {}, {}},
    {"17 ", {}, {}},
    {"+5", {}, {}},
    {"-7", -7, {}},
    {"-0", 0, {}},
    {"12abc", {}, {}},
    {"abc", {}, {}},
    {"-", {}, {}},
    {"2147483647", 2147483647, 2147483647u},
    // Unsigned values read exactly up to 4294967295, so every id written
    // reads back; beyond a range is damage.
    {"2147483648", {}, 2147483648u},
    {"4294967294", {}, 4294967294u},
    {"4294967295", {}, 4294967295u},
    {"4294967296", {}, {}},
    {"99999999999", {}, {}},
    {"99999999999999999999999", {}, {}},
    {"-2147483648", std::numeric_limits<std::int32_t>::min(), {}},
    {"-2147483649", {}, {}},
};

TEST_F(XmlTest, AttributeReadersTakeOnlyTheWholeNumber) {
    for (const number_case& c : number_cases) {
        const xml_element* e = elem_with_attribute(c.text);
        std::int32_t as_int = 12345;
        std::uint32_t as_uint = 12345;
        EXPECT_EQ(opf::get_xml_att(e, "n", as_int), c.as_int.has_value()) << c.text;
        EXPECT_EQ(opf::get_xml_att(e, "n", as_uint), c.as_uint.has_value()) << c.text;
        EXPECT_EQ(as_int, c.as_int.value_or(12345)) << c.text;
        EXPECT_EQ(as_uint, c.as_uint.value_or(12345)) << c.text;
    }
    // Present but empty is no number either.
    const xml_element* e = elem_with_attribute("");
    std::uint32_t as_uint = 12345;
    EXPECT_FALSE(opf::get_xml_att(e, "n", as_uint));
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

TEST_F(XmlTest, NumberTextReadersTakeOnlyTheWholeNumber) {
    for (const number_case& c : number_cases) {
        const xml_element* e = elem_with_text(c.text);
        std::int32_t as_int = 12345;
        std::uint32_t as_uint = 12345;
        EXPECT_EQ(opf::get_xml_text_int(e, as_int), c.as_int.has_value()) << c.text;
        EXPECT_EQ(opf::get_xml_text(e, as_uint), c.as_uint.has_value()) << c.text;
        EXPECT_EQ(as_int, c.as_int.value_or(12345)) << c.text;
        EXPECT_EQ(as_uint, c.as_uint.value_or(12345)) << c.text;
    }
    // A flag is 0 or 1.
    for (const auto& [text, read, value] :
         {std::tuple{"0", true, false}, std::tuple{"1", true, true}, std::tuple{"2", false, true},
          std::tuple{"-1", false, true}, std::tuple{" 1", false, true}}) {
        bool as_bool = true;
        EXPECT_EQ(opf::get_xml_text_bool(elem_with_text(text), as_bool), read) << text;
        EXPECT_EQ(as_bool, value) << text;
    }
}

TEST_F(XmlTest, TextReadersAnswerFalseAndKeepTheTargetWithoutText) {
    xml_element* empty = opf::add_xml_elem(root, "empty");
    xml_element* element_first = opf::add_xml_elem(root, "parent");
    opf::add_xml_elem(element_first, "child");
    opf::add_xml_text(element_first, std::string_view("late text"));

    for (const xml_element* e : {static_cast<const xml_element*>(empty), static_cast<const xml_element*>(element_first),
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
    ASSERT_EQ(e->first_child(), first);

    std::string text;
    ASSERT_TRUE(opf::get_xml_text(e, text, false));
    EXPECT_EQ(text, "a&lt;b&amp;lt;&#13&#10");
    ASSERT_TRUE(opf::get_xml_text(e, text, true));
    EXPECT_EQ(text, "a<b&lt;\r\n");
}

TEST_F(XmlTest, EmptyTextNodeIsAnEmptyText) {
    xml_element* e = elem_with_text("");
    std::string text = "kept";
    EXPECT_TRUE(opf::get_xml_text(e, text, false));
    EXPECT_EQ(text, "");
}

TEST_F(XmlTest, NumberTextsAreDecimal) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"}, {-12, "-12"}, {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}};
    for (const auto& [value, expected] : cases) {
        xml_element* e = opf::add_xml_elem(root, "n");
        const opf::xml_node* node = opf::add_xml_text(e, value);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->type(), opf::xml_node_type::text);
        EXPECT_EQ(node->value(), expected);
    }
}

// --- datatype ------------------------------------------------------------------

TEST_F(XmlTest, DatatypeIsAChildElementInUnsignedDecimal) {
    for (const std::uint32_t code : {0u, 6u, 1003u, 4294967295u}) {
        xml_element* holder = opf::add_xml_elem(root, "prop");
        const xml_element* datatype = opf::add_xml_datatype(holder, code);
        ASSERT_EQ(opf::get_xml_elem(holder, "datatype"), datatype);
        ASSERT_NE(datatype->first_child(), nullptr);
        EXPECT_EQ(datatype->first_child()->value(), std::to_string(code));
        std::uint32_t back = 12345;
        EXPECT_TRUE(opf::get_xml_datatype(holder, back));
        EXPECT_EQ(back, code);
    }
}

TEST_F(XmlTest, MissingOrEmptyDatatypeAnswersFalseAndKeepsTheCode) {
    xml_element* without = opf::add_xml_elem(root, "prop");
    xml_element* empty = opf::add_xml_elem(root, "prop");
    opf::add_xml_elem(empty, "datatype");
    for (const opf::xml_node* node :
         {static_cast<const opf::xml_node*>(without), static_cast<const opf::xml_node*>(empty),
          static_cast<const opf::xml_node*>(nullptr)}) {
        std::uint32_t code = 42;
        EXPECT_FALSE(opf::get_xml_datatype(node, code));
        EXPECT_EQ(code, 42u);
    }
}

// --- binary values ---------------------------------------------------------

TEST_F(XmlTest, BinaryValueIsBase64InACdataSection) {
    const std::string bytes(
        "\x00\x01\x02\xFB\xFF\x80"
        "abcd",
        10);
    ASSERT_EQ(bytes.size(), 10u);
    xml_element* e = opf::add_xml_elem(root, "value");
    opf::add_xml_value(e, bytes.data(), bytes.size());

    const opf::xml_node* child = e->first_child();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->type(), opf::xml_node_type::cdata);
    EXPECT_EQ(child->value().size(), 16u);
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
    for (const std::string text : {"YW=j", "YWJj\nYWJj", "YW\xC3\x84j", "YW\xC5\x99j"}) {
        std::string bytes = "old";
        EXPECT_FALSE(opf::get_xml_value(elem_with_text(text), bytes)) << text;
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
    EXPECT_EQ(element->name(), "value");
    EXPECT_EQ(prop->last_child(), element);
    EXPECT_EQ(value.written_into, element);
    EXPECT_EQ(value.written_id, 50001u);
    std::string text;
    ASSERT_TRUE(opf::get_xml_text(opf::get_xml_elem(prop, "value"), text, false));
    EXPECT_EQ(text, "written");
}

TEST_F(XmlTest, LargeTextsAndManyNodesKeepTheirContent) {
    // Texts of every size class the document's memory deals in (the large
    // ones twice only), between many small nodes.
    const std::vector<std::size_t> sizes = {0, 1, 7, 8, 5000, 300 * 1024, 3 * 1024 * 1024};
    const auto text_of = [&sizes](std::size_t i) {
        std::size_t size = sizes[i % sizes.size()];
        if (i >= 2 * sizes.size()) size %= 5001;
        return std::string(size, static_cast<char>('a' + i % 26));
    };
    std::vector<xml_element*> holders;
    for (std::size_t i = 0; i < 20000; ++i) {
        holders.push_back(elem_with_text(text_of(i)));
        opf::add_xml_att(holders.back(), "n", static_cast<std::int64_t>(i));
    }
    for (std::size_t i = 0; i < holders.size(); ++i) {
        std::string back;
        ASSERT_TRUE(opf::get_xml_text(holders[i], back, false)) << i;
        ASSERT_EQ(back, text_of(i)) << i;
        std::uint32_t n = 0;
        ASSERT_TRUE(opf::get_xml_att(holders[i], "n", n));
        ASSERT_EQ(n, i);
    }
}

// --- text encodings -----------------------------------------------------------

TEST_F(XmlTest, Utf8TextIsKeptAsItIs) {
    for (const std::string text : {"", "plain",
                                   "Gr\xC3\xB6\xC3\x9F"
                                   "e",
                                   "\xE8\xA1\xA8", "\xF0\x9F\x98\x80 x"}) {
        xml_element* e = elem_with_text(text);
        std::string back = "old";
        ASSERT_TRUE(opf::get_xml_text(e, back, false)) << text;
        EXPECT_EQ(back, text);
        e->set_attribute("a", text);
        EXPECT_EQ(e->attribute("a"), text);
    }
}

TEST_F(XmlTest, TextThatIsNotUtf8KeepsEveryByte) {
    // Latin-1 "Größe": each byte becomes the character of the same number.
    const std::string latin1 =
        "Gr\xF6\xDF"
        "e";
    const std::string utf8 =
        "Gr\xC3\xB6\xC3\x9F"
        "e";
    std::string back;
    ASSERT_TRUE(opf::get_xml_text(elem_with_text(latin1), back, false));
    EXPECT_EQ(back, utf8);
    xml_element* named = opf::add_xml_elem(root, latin1);
    EXPECT_EQ(named->name(), utf8);
    EXPECT_EQ(opf::get_xml_elem(root, utf8), named);
    named->set_attribute(latin1, latin1);
    EXPECT_EQ(named->attribute(utf8), utf8);
}

TEST(XmlEncoding, InvalidUtf8IsTakenAsLatin1AndNeverGivesHalfASurrogatePair) {
    // Encoded surrogate halves, cut sequences, overlong forms, bytes no UTF-8 has.
    for (const std::string text :
         {"\xED\xA0\x80", "a\xE8\xA1", "\xC0\x80", "\xF8\x88\x80\x80\x80", "\xFF", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(opf::is_utf8(text)) << text;
        std::string scratch;
        const std::string_view converted = opf::utf8_or_latin1(text, scratch);
        EXPECT_TRUE(opf::is_utf8(converted)) << text;
        EXPECT_EQ(converted.size(), 2 * text.size() - std::count_if(text.begin(), text.end(), [](char c) {
                                        return static_cast<unsigned char>(c) < 0x80;
                                    }));
    }
    for (const std::string text : {"", "x", "\xC2\x80", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF"})
        EXPECT_TRUE(opf::is_utf8(text)) << text;
}

TEST(XmlEncoding, Utf16BecomesUtf8AndHalfASurrogatePairAReplacementCharacter) {
    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"", ""},
        {u"plain", "plain"},
        {u"Gr\u00F6\u00DFe",
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
        {u"\u8868", "\xE8\xA1\xA8"},
        {u"\U0001F600 x", "\xF0\x9F\x98\x80 x"},
        {{u'a', high, u'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {{u'\u00E4', high}, "\xC3\xA4\xEF\xBF\xBD"},
        {{u'\u00E4', low, u'x'},
         "\xC3\xA4\xEF\xBF\xBD"
         "x"},
        {{low, high}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {{high, high, low}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {{high, low}, "\xF0\x9F\x98\x80"},
    };
    for (const auto& [utf16, utf8] : cases) {
        std::string out = "kept ";
        opf::append_utf16_as_utf8(out, utf16.data(), utf16.size());
        EXPECT_EQ(out, "kept " + utf8);
    }
}

TEST(XmlEncoding, DocumentsWorkOnSeveralThreadsAtOnce) {
    const std::string text =
        "Gr\xC3\xB6\xC3\x9F"
        "e \xE8\xA1\xA8";
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                opf::xml_document made = opf::xml_document::create("r");
                opf::add_xml_text(opf::add_xml_elem(made.root(), "e"), text);
                std::string error;
                const opf::xml_document parsed = opf::xml_document::parse(made.serialize(), error);
                std::string back;
                if (!parsed || !opf::get_xml_text(opf::get_xml_elem(parsed.root(), "e"), back, false) || back != text)
                    ++failures[t];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
