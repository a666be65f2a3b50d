// The meta types filter as a value: construction and equality, and its
// binary, text and XML forms byte for byte, with damaged input refused.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opf/binary_io.h"
#include "opf/meta_types_filter.h"
#include "opf/xml_document.h"

namespace {

using opf::meta_types_filter;
using item = meta_types_filter::filter_item;

// Model (1) keeping Name, with Table (11) keeping Comment and Name and its
// Column (12) keeping Length; given unsorted on purpose.
item sample_item() {
    item column{12, {201}, {}};
    item table{11, {101, 1}, {column}};
    item container{10, {}, {}};
    return item{1, {1}, {table, container}};
}

// Little-endian words, as the binary form stores every number.
std::string words(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (std::uint32_t v : values)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    return bytes;
}

std::string binary_of(const meta_types_filter& f) {
    opf::binary_output out;
    f.write(out);
    return out.take();
}

std::string xml_of(const meta_types_filter& f) {
    opf::xml_document doc = opf::xml_document::create("value");
    f.to_xml(doc.root());
    return doc.serialize(false);
}

const std::string xml_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n";

TEST(MetaTypesFilterTest, DefaultFilterIsNoSetInEveryForm) {
    meta_types_filter f;
    EXPECT_TRUE(f.no_set());
    EXPECT_EQ(f.as_string(), "filter_types");
    EXPECT_EQ(binary_of(f), words({0, 0, 0}));
    EXPECT_EQ(xml_of(f), xml_declaration + "<value>\n  <item type=\"0\"/>\n</value>\n");
}

TEST(MetaTypesFilterTest, ConstructionSortsCopiesKeepOrder) {
    meta_types_filter f(item{1, {7, 3}, {item{9, {}, {}}, item{5, {}, {}}}});
    EXPECT_FALSE(f.no_set());
    EXPECT_EQ(f.top_item().props, (std::vector<std::uint32_t>{3, 7}));
    ASSERT_EQ(f.top_item().childs.size(), 2u);
    EXPECT_EQ(f.top_item().childs[0].type, 5u);
    EXPECT_EQ(f.top_item().childs[1].type, 9u);

    // A filter read from a stored form keeps the stored order, and so do its copies.
    meta_types_filter unsorted;
    const std::string bytes = words({1, 2, 7, 3, 0});
    opf::binary_input in(std::string_view{bytes});
    ASSERT_TRUE(unsorted.read(in));
    meta_types_filter copy(unsorted);
    EXPECT_EQ(copy.top_item().props, (std::vector<std::uint32_t>{7, 3}));
    meta_types_filter assigned;
    assigned = unsorted;
    EXPECT_EQ(assigned.top_item().props, (std::vector<std::uint32_t>{7, 3}));
}

TEST(MetaTypesFilterTest, EqualityIsOrderSensitiveAndDeep) {
    meta_types_filter sorted(item{1, {3, 7}, {}});
    meta_types_filter reversed;
    const std::string bytes = words({1, 2, 7, 3, 0});
    opf::binary_input in(std::string_view{bytes});
    ASSERT_TRUE(reversed.read(in));
    EXPECT_NE(sorted, reversed);
    EXPECT_EQ(sorted, meta_types_filter(item{1, {7, 3}, {}}));
    EXPECT_NE(meta_types_filter(sample_item()), meta_types_filter(item{1, {1}, {item{11, {1, 101}, {}}}}));
    EXPECT_EQ(meta_types_filter(sample_item()), meta_types_filter(sample_item()));
}

TEST(MetaTypesFilterTest, BinaryGoldenBytes) {
    const meta_types_filter f(sample_item());
    const std::string expected = words({1, 1, 1, 2,        // model: Name; two children
                                        10, 0, 0,          // container: nothing
                                        11, 2, 1, 101, 1,  // table: Name, Comment; one child
                                        12, 1, 201, 0});   // column: Length
    EXPECT_EQ(binary_of(f), expected);

    meta_types_filter back;
    opf::binary_input in(std::string_view{expected});
    ASSERT_TRUE(back.read(in));
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back, f);
}

TEST(MetaTypesFilterTest, XmlGoldenText) {
    const meta_types_filter f(sample_item());
    const std::string expected = xml_declaration +
                                 "<value>\n"
                                 "  <item type=\"1\">\n"
                                 "    <props>\n"
                                 "      <prop>1</prop>\n"
                                 "    </props>\n"
                                 "    <childs>\n"
                                 "      <item type=\"10\"/>\n"
                                 "      <item type=\"11\">\n"
                                 "        <props>\n"
                                 "          <prop>1</prop>\n"
                                 "          <prop>101</prop>\n"
                                 "        </props>\n"
                                 "        <childs>\n"
                                 "          <item type=\"12\">\n"
                                 "            <props>\n"
                                 "              <prop>201</prop>\n"
                                 "            </props>\n"
                                 "          </item>\n"
                                 "        </childs>\n"
                                 "      </item>\n"
                                 "    </childs>\n"
                                 "  </item>\n"
                                 "</value>\n";
    EXPECT_EQ(xml_of(f), expected);

    std::string error;
    opf::xml_document doc = opf::xml_document::parse(expected, error);
    ASSERT_TRUE(doc) << error;
    meta_types_filter back;
    ASSERT_TRUE(back.from_xml(doc.root()));
    EXPECT_EQ(back, f);
}

TEST(MetaTypesFilterTest, XmlReadingKeepsDocumentOrderAndDefaults) {
    struct row {
        const char* what;
        std::string text;
        item expected;
    };
    const std::vector<row> rows = {
        {"digits of a prop", "<v><item type=\"5\"><props><prop>336</prop></props></item></v>", item{5, {336}, {}}},
        {"no props, no childs", "<v><item type=\"5\"/></v>", item{5, {}, {}}},
        {"no type attribute", "<v><item><props><prop>2</prop></props></item></v>", item{0, {2}, {}}},
        {"order as stored",
         "<v><item type=\"1\"><props><prop>9</prop><prop>4</prop></props><childs>"
         "<item type=\"8\"/><item type=\"3\"/></childs></item></v>",
         item{1, {9, 4}, {item{8, {}, {}}, item{3, {}, {}}}}},
        {"other elements ignored", "<v><x/><item type=\"2\"><props><note/><prop>6</prop></props></item></v>",
         item{2, {6}, {}}},
    };
    for (const row& r : rows) {
        std::string error;
        opf::xml_document doc = opf::xml_document::parse(r.text, error);
        ASSERT_TRUE(doc) << r.what << ": " << error;
        meta_types_filter f;
        EXPECT_TRUE(f.from_xml(doc.root())) << r.what;
        EXPECT_EQ(f.top_item(), r.expected) << r.what;
    }
}

std::string nested_xml(std::size_t depth) {
    std::string text = "<v>";
    for (std::size_t i = 0; i < depth; ++i) text += "<item type=\"1\"><childs>";
    for (std::size_t i = 0; i < depth; ++i) text += "</childs></item>";
    return text + "</v>";
}

TEST(MetaTypesFilterTest, DamagedXmlIsRefusedAndChangesNothing) {
    struct row {
        const char* what;
        std::string text;
    };
    const std::vector<row> rows = {
        {"no item element", "<v><items/></v>"},
        {"prop without text", "<v><item type=\"1\"><props><prop/></props></item></v>"},
        {"nested child prop without text",
         "<v><item type=\"1\"><childs><item type=\"2\"><props><prop></prop></props></item></childs></item></v>"},
        {"nesting beyond the limit", nested_xml(meta_types_filter::max_read_depth + 2)},
    };
    for (const row& r : rows) {
        std::string error;
        opf::xml_document doc = opf::xml_document::parse(r.text, error);
        ASSERT_TRUE(doc) << r.what << ": " << error;
        meta_types_filter f(item{4, {1}, {}});
        const meta_types_filter before = f;
        EXPECT_FALSE(f.from_xml(doc.root())) << r.what;
        EXPECT_EQ(f, before) << r.what;
    }
    // Deep but within the limit reads.
    std::string error;
    opf::xml_document doc = opf::xml_document::parse(nested_xml(50), error);
    meta_types_filter deep;
    EXPECT_TRUE(deep.from_xml(doc.root()));
}

TEST(MetaTypesFilterTest, DamagedBinaryIsRefusedAndChangesNothing) {
    const std::string good = binary_of(meta_types_filter(sample_item()));
    std::string deep;
    for (std::size_t i = 0; i <= meta_types_filter::max_read_depth + 1; ++i) deep += words({1, 0, 1});
    struct row {
        const char* what;
        std::string bytes;
    };
    std::vector<row> rows = {
        {"empty", ""},
        {"half a type", words({1}).substr(0, 2)},
        {"props count beyond the end", words({1, 0xFFFFFFFF})},
        {"props cut short", words({1, 3, 1, 2})},
        {"childs count beyond the end", words({1, 0, 0x40000000})},
        {"childs count larger than what follows", words({1, 0, 2, 5, 0, 0})},
        {"nesting beyond the limit", deep},
    };
    for (std::size_t cut = 1; cut < good.size(); cut += 5)
        rows.push_back({"the good form cut short", good.substr(0, good.size() - cut)});
    for (const row& r : rows) {
        meta_types_filter f(item{4, {1}, {}});
        const meta_types_filter before = f;
        opf::binary_input in(std::string_view{r.bytes});
        EXPECT_FALSE(f.read(in)) << r.what;
        EXPECT_TRUE(in.failed()) << r.what;
        EXPECT_EQ(f, before) << r.what;
    }
}

TEST(MetaTypesFilterTest, ReadingAppendsToWhatTheFilterHolds) {
    meta_types_filter f(item{4, {1}, {item{2, {}, {}}}});
    const std::string bytes = words({6, 1, 9, 1, 3, 0, 0});
    opf::binary_input in(std::string_view{bytes});
    ASSERT_TRUE(f.read(in));
    EXPECT_EQ(f.top_item(), (item{6, {1, 9}, {item{2, {}, {}}, item{3, {}, {}}}}));
}

TEST(MetaTypesFilterTest, ChildLookups) {
    item top = meta_types_filter(sample_item()).top_item();
    EXPECT_TRUE(top.has_child(11));
    EXPECT_FALSE(top.has_child(12));
    EXPECT_EQ(top.find_child(11).props, (std::vector<std::uint32_t>{1, 101}));
    EXPECT_EQ(top.find_child(99), item{});
    EXPECT_TRUE(top.has_prop(1));
    EXPECT_FALSE(top.has_prop(101));

    // An item without a type answers empty items whatever it holds.
    item untyped = top;
    untyped.type = 0;
    EXPECT_EQ(untyped.find_child(11), item{});
    EXPECT_EQ(untyped.child(11), nullptr);

    EXPECT_TRUE(top.remove_child(10));
    EXPECT_FALSE(top.remove_child(10));
    ASSERT_EQ(top.childs.size(), 1u);
    EXPECT_EQ(top.childs[0].type, 11u);
}

}  // namespace
