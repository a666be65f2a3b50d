// Lists of numbers in a model file's XML tree: a list whose items are all
// references to objects, or all integers of one datatype, is written as one
// text of numbers, `<v e="8" p=".." t="1">12 13</v>`. Both readers read it
// and the element-per-item form files held before alike, and refuse a
// damaged text with the same reason.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::describe_model;
using opf_test::files::empty_model;
using opf_test::files::open_xml;
using opf_test::files::open_xml_tree;
using opf_test::files::save_xml;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

// A list's element; the first of the property in the file names its
// datatype, the others take it from there.
std::string list_text_element(std::uint32_t item_code, const std::string& items, bool first = false) {
    return "<v e=\"" + std::to_string(item_code) + "\" p=\"" + std::to_string(prop::tags) + "\"" +
           (first ? " t=\"1\">" : ">") + items + "</v>";
}

std::string element_per_item_list(std::uint32_t item_code, const std::vector<std::string>& items) {
    std::string text = "<v p=\"" + std::to_string(prop::tags) + "\" t=\"1\">";
    for (const std::string& item : items)
        text += "<elem><datatype>" + std::to_string(item_code) + "</datatype><value>" + item + "</value></elem>";
    return text + "</v>";
}

// Tables whose lists hold references (one to a table written after it),
// each integer datatype at the ends of its range, and the lists that keep
// an element per item: a reference to no object, items of two datatypes,
// strings.
struct listed_model {
    scratch_model m;
    object* first = nullptr;
    object* ints = nullptr;
    object* last = nullptr;

    listed_model() {
        first = m.create(type::table, nullptr, "References");
        ints = m.create(type::table, nullptr, "Ints");
        object* shorts = m.create(type::table, nullptr, "Shorts");
        object* longs = m.create(type::table, nullptr, "Longs");
        object* big = m.create(type::table, nullptr, "Big");
        object* with_none = m.create(type::table, nullptr, "WithNone");
        object* mixed = m.create(type::table, nullptr, "Mixed");
        object* strings = m.create(type::table, nullptr, "Strings");
        last = m.create(type::table, nullptr, "Last");
        transaction_object transaction(&m.model(), "Lists");
        for (object* target : {last, ints, first, last})
            EXPECT_TRUE(first->append_vecprop_element(prop::tags, reference_property(target)));
        for (const std::int32_t v : {INT32_MIN, -1, 0, INT32_MAX})
            EXPECT_TRUE(ints->append_vecprop_element(prop::tags, int_property(v)));
        for (const std::int16_t v : {std::int16_t{INT16_MIN}, std::int16_t{7}, std::int16_t{INT16_MAX}})
            EXPECT_TRUE(shorts->append_vecprop_element(prop::tags, short_property(v)));
        EXPECT_TRUE(longs->append_vecprop_element(prop::tags, long_property(-3)));
        for (const std::int64_t v : {INT64_MIN, std::int64_t{1} << 40, INT64_MAX})
            EXPECT_TRUE(big->append_vecprop_element(prop::tags, long_long_property(v)));
        EXPECT_TRUE(with_none->append_vecprop_element(prop::tags, reference_property(first)));
        EXPECT_TRUE(with_none->append_vecprop_element(prop::tags, reference_property(nullptr)));
        EXPECT_TRUE(mixed->append_vecprop_element(prop::tags, int_property(1)));
        EXPECT_TRUE(mixed->append_vecprop_element(prop::tags, short_property(1)));
        EXPECT_TRUE(strings->append_vecprop_element(prop::tags, string_property("a b")));
        EXPECT_TRUE(transaction.commit());
    }
};

std::size_t list_text_occurrences(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

TEST(XmlListText, ListsOfNumbersAreOneTextAndReadBackInBothReaders) {
    listed_model lists;
    const std::string text = save_xml(lists.m.model(), true);
    const std::string first = std::to_string(lists.first->id());
    const std::string last = std::to_string(lists.last->id());
    const std::string ints = std::to_string(lists.ints->id());
    EXPECT_NE(text.find(list_text_element(8, last + " " + ints + " " + first + " " + last, true)), std::string::npos)
        << text;
    EXPECT_NE(text.find(list_text_element(4, "-2147483648 -1 0 2147483647")), std::string::npos);
    EXPECT_NE(text.find(list_text_element(3, "-32768 7 32767")), std::string::npos);
    EXPECT_NE(text.find(list_text_element(5, "-3")), std::string::npos);
    EXPECT_NE(text.find(list_text_element(1001, "-9223372036854775808 1099511627776 9223372036854775807")),
              std::string::npos);
    EXPECT_EQ(list_text_occurrences(text, "<elem>"), 5u) << "a none, two of mixed datatypes, a string";
    for (const bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "tree" : "stream");
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(tree ? open_xml_tree(reopened.model(), text, &reason) : open_xml(reopened.model(), text, &reason))
            << reason;
        EXPECT_EQ(describe_model(reopened.model()), describe_model(lists.m.model()));
        EXPECT_EQ(save_xml(reopened.model()), save_xml(lists.m.model()));
    }
}

// Files written before held an element per item, inside "v" or inside
// "prop" and its "value" (in "props"): each reads as the list text does.
TEST(XmlListText, TheElementPerItemFormStillReads) {
    listed_model lists;
    const std::string text = save_xml(lists.m.model());
    const std::string first = std::to_string(lists.first->id());
    const std::string last = std::to_string(lists.last->id());
    const std::string ints = std::to_string(lists.ints->id());
    const std::string compact = list_text_element(8, last + " " + ints + " " + first + " " + last, true);
    ASSERT_NE(text.find(compact), std::string::npos);
    const std::string in_v = element_per_item_list(8, {last, ints, first, last});
    std::string in_prop = in_v;
    in_prop.replace(0, in_prop.find('>') + 1,
                    "<props><prop id=\"" + std::to_string(prop::tags) + "\"><datatype>1</datatype><value>");
    in_prop.replace(in_prop.rfind("</v>"), 4, "</value></prop></props>");
    for (const std::string& earlier : {in_v, in_prop}) {
        std::string edited = text;
        edited.replace(edited.find(compact), compact.size(), earlier);
        for (const bool tree : {false, true}) {
            empty_model reopened;
            std::string reason;
            ASSERT_TRUE(tree ? open_xml_tree(reopened.model(), edited, &reason)
                             : open_xml(reopened.model(), edited, &reason))
                << reason;
            EXPECT_EQ(describe_model(reopened.model()), describe_model(lists.m.model()));
            EXPECT_EQ(save_xml(reopened.model()), text) << "saved again as one text";
        }
    }
}

struct list_case {
    const char* what;
    std::string element;  // in place of the first table's list
    bool read;
    std::string reason_part;
};

// A damaged list text is refused with a reason, the same one from both
// readers, and never read as a shorter or different list.
TEST(XmlListText, ADamagedListTextIsRefusedAlikeByBothReaders) {
    listed_model lists;
    const std::string text = save_xml(lists.m.model());
    const std::string first = std::to_string(lists.first->id());
    const std::string last = std::to_string(lists.last->id());
    const std::string ints = std::to_string(lists.ints->id());
    const std::string compact = list_text_element(8, last + " " + ints + " " + first + " " + last, true);
    ASSERT_NE(text.find(compact), std::string::npos);
    const std::string tags = std::to_string(prop::tags);
    const std::vector<list_case> cases{
        {"as written", compact, true, ""},
        {"any run of blanks", list_text_element(8, "\r\n " + last + "\t\t" + first + " \n", true), true, ""},
        {"an empty list", list_text_element(8, "", true), true, ""},
        {"an id that names nothing", list_text_element(8, "999999", true), true, ""},
        {"a letter in an item", list_text_element(8, first + " 1x2", true), false,
         "item 2, \"1x2\", is not a number of datatype 8"},
        {"a sign on an id", list_text_element(8, "-" + first, true), false, "item 1"},
        {"a plus sign", list_text_element(4, "+1", true), false, "item 1, \"+1\""},
        {"an id beyond 32 bits", list_text_element(8, "4294967296", true), false, "item 1"},
        {"the id that names none", list_text_element(8, "4294967295", true), false, "item 1"},
        {"a short out of range", list_text_element(3, "1 32768", true), false,
         "item 2, \"32768\", is not a number of datatype 3"},
        {"an integer out of range", list_text_element(4, "-2147483649", true), false, "item 1"},
        {"a long long out of range", list_text_element(1001, "9223372036854775808", true), false, "item 1"},
        {"items of a datatype without the form", list_text_element(6, "a b", true), false,
         "datatype 6 has no text of numbers"},
        {"no datatype code", list_text_element(8, first, true).replace(3, 5, "e=\"\""), false,
         "\"\" is not a datatype code"},
        {"a datatype code that is no number", "<v e=\"x8\" p=\"" + tags + "\" t=\"1\">" + first + "</v>", false,
         "\"x8\" is not a datatype code"},
        {"on a value that is no list", "<v e=\"8\" p=\"" + tags + "\" t=\"6\">" + first + "</v>", false,
         "a value of datatype 6 is no list of items"},
        {"text and elements", list_text_element(8, first + "<elem><datatype>8</datatype><value>1</value></elem>", true),
         false, "given as text and as elements"},
        {"a comment between items", list_text_element(8, first + " <!-- x --> " + last, true), true, ""},
    };
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string edited = text;
        edited.replace(edited.find(compact), compact.size(), c.element);
        empty_model streamed;
        empty_model from_tree;
        std::string stream_reason;
        std::string tree_reason;
        const bool stream_read = open_xml(streamed.model(), edited, &stream_reason);
        const bool tree_read = open_xml_tree(from_tree.model(), edited, &tree_reason);
        EXPECT_EQ(stream_read, c.read) << stream_reason;
        EXPECT_EQ(tree_read, c.read) << tree_reason;
        EXPECT_EQ(stream_reason, tree_reason);
        EXPECT_NE(stream_reason.find(c.reason_part), std::string::npos) << stream_reason;
        if (!c.read) {
            EXPECT_NE(stream_reason.find("property " + tags), std::string::npos) << stream_reason;
        }
        EXPECT_EQ(describe_model(streamed.model()), describe_model(from_tree.model()));
    }
}

// The short form of a model file's records: values right in the record's
// element, inherits-from entries and observers as its attributes, a
// child's type only where it changes. Both readers read it as the model
// saved, and refuse its damage alike.
TEST(XmlListText, RecordsInTheShortFormReadAlikeInBothReaders) {
    listed_model lists;
    transaction_object transaction(&lists.m.model(), "Links");
    ASSERT_TRUE(lists.last->add_inherits_from(lists.first));
    ASSERT_TRUE(lists.last->add_inherits_from(lists.ints));
    ASSERT_TRUE(lists.first->add_observer(lists.last));
    ASSERT_TRUE(transaction.commit());
    const std::string text = save_xml(lists.m.model());
    const std::string first = std::to_string(lists.first->id());
    const std::string ints = std::to_string(lists.ints->id());
    const std::string last = std::to_string(lists.last->id());
    EXPECT_EQ(list_text_occurrences(text, "<props>"), 0u);
    EXPECT_EQ(list_text_occurrences(text, "<inherits>"), 0u);
    EXPECT_EQ(list_text_occurrences(text, " type=\""), 1u) << "nine tables, one type";
    const std::string last_tag = "<child id=\"" + last + "\" inherits=\"" + first + " " + ints + "\">";
    const std::string first_tag =
        "<child id=\"" + first + "\" observers=\"" + last + "\" type=\"" + std::to_string(type::table) + "\">";
    ASSERT_NE(text.find(last_tag), std::string::npos) << text;
    ASSERT_NE(text.find(first_tag), std::string::npos);
    const std::string first_name = "<v p=\"1\" t=\"6\">References</v>";
    ASSERT_NE(text.find(first_name), std::string::npos);
    struct edit {
        const char* what;
        std::string from;
        std::string to;
        bool read;
        std::string reason_part;
    };
    const std::vector<edit> edits{
        {"as written", last_tag, last_tag, true, ""},
        {"links as elements too", last_tag,
         "<child id=\"" + last + "\" inherits=\"" + first + "\"><inherits>" + ints + "</inherits>", true, ""},
        {"a damaged inherits-from list", last_tag, "<child id=\"" + last + "\" inherits=\"" + first + "x\">", false,
         "object id is missing (object " + last + ")"},
        {"a damaged observer list", first_tag,
         "<child id=\"" + first + "\" observers=\"-" + last + "\" type=\"" + std::to_string(type::table) + "\">", false,
         "object id is missing"},
        {"the first child without its type", first_tag, "<child id=\"" + first + "\" observers=\"" + last + "\">",
         false, "meta type 0 of a child"},
        {"a value inside props", first_name, "<props>" + first_name + "</props>", true, ""},
        {"a value twice", first_name, first_name + first_name, false, "appears twice"},
    };
    for (const edit& e : edits) {
        SCOPED_TRACE(e.what);
        std::string edited = text;
        edited.replace(edited.find(e.from), e.from.size(), e.to);
        empty_model streamed;
        empty_model from_tree;
        std::string stream_reason;
        std::string tree_reason;
        EXPECT_EQ(open_xml(streamed.model(), edited, &stream_reason), e.read) << stream_reason;
        EXPECT_EQ(open_xml_tree(from_tree.model(), edited, &tree_reason), e.read) << tree_reason;
        EXPECT_EQ(stream_reason, tree_reason);
        EXPECT_NE(stream_reason.find(e.reason_part), std::string::npos) << stream_reason;
        EXPECT_EQ(describe_model(streamed.model()), describe_model(from_tree.model()));
        if (e.read) {
            EXPECT_EQ(describe_model(streamed.model()), describe_model(lists.m.model()));
        }
    }
}

// A seed for the XML model reader's fuzz target, written only when the fuzz
// script asks: lists in both forms.
TEST(XmlListText, WritesAFuzzSeedWhenAsked) {
    const auto xml = opf_test::files::corpus_folder("model_xml");
    if (xml.empty()) GTEST_SKIP() << "QM_FUZZ_CORPUS is not set";
    listed_model lists;
    opf_test::files::write_seed(xml, "lists.xml", save_xml(lists.m.model(), true), lists.m->model_id());
}

}  // namespace
