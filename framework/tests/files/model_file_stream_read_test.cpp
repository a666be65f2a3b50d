// Reading the XML form as the text is parsed gives what reading the tree of
// the whole document gives: the same model, or the same refusal with the
// same reason, for the files the framework writes and for texts that put
// the elements of a record in an order of their own, repeat them, damage
// them or break off.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/transaction_object.h"
#include "xml/xml_stream.h"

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

// Two tables, one with two columns, values of several datatypes, a
// reference, marks and links, and a history holding a deletion.
std::string sample_file(bool history = true, bool earlier_form = true) {
    scratch_model m;
    object* first = m.create(type::table, nullptr, "T1");
    object* second = m.create(type::table, nullptr, "T2");
    object* column = m.create(type::column, first, "C1");
    object* gone = m.create(type::column, first, "C2");
    {
        transaction_object t(&m.model(), "Values");
        EXPECT_TRUE(first->set_property(prop::comment, string_property("a <comment> & more")));
        EXPECT_TRUE(first->set_property(prop::width, int_property(42)));
        EXPECT_TRUE(first->set_property(prop::buddy, reference_property(second)));
        EXPECT_TRUE(column->set_property(prop::ratio, double_property(0.5)));
        EXPECT_TRUE(second->set_not_inheritable(prop::local_note, true));
        EXPECT_TRUE(second->add_inherits_from(first));
        EXPECT_TRUE(t.commit());
    }
    {
        transaction_object t(&m.model(), "Delete");
        EXPECT_TRUE(framework::instance().delete_object(gone));
        EXPECT_TRUE(t.commit());
    }
    // In the form earlier versions wrote: every case below reads a file
    // such as they wrote (the compact tree has cases of its own).
    const std::string text = save_xml(m.model(), history);
    return earlier_form ? opf_test::files::earlier_xml_form(text) : text;
}

// The text with the first `from` replaced by `to`; the case fails when the
// text has no `from`.
std::string edited(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// The text with the first element that starts with `start_tag` (up to its
// end tag `end_tag`, nested ones not counted) moved to just after the first
// `after`, or the last one.
enum class which { first, last };
std::string moved(const std::string& text, const std::string& start_tag, const std::string& end_tag,
                  const std::string& after, which place_after = which::first) {
    const std::size_t begin = text.find(start_tag);
    const std::size_t end = text.find(end_tag, begin);
    EXPECT_NE(begin, std::string::npos) << start_tag;
    EXPECT_NE(end, std::string::npos) << end_tag;
    if (begin == std::string::npos || end == std::string::npos) return text;
    const std::string element = text.substr(begin, end + end_tag.size() - begin);
    std::string rest = text.substr(0, begin) + text.substr(end + end_tag.size());
    const std::size_t place = place_after == which::first ? rest.find(after) : rest.rfind(after);
    EXPECT_NE(place, std::string::npos) << after;
    if (place == std::string::npos) return text;
    return rest.insert(place + after.size(), element);
}

struct reading {
    bool read = false;
    std::string reason;
    std::string model;
    std::string rewritten;
};

reading read_with(bool as_stream, const std::string& text, bool history = true) {
    empty_model into;
    reading r;
    r.read = as_stream ? open_xml(into.model(), text, &r.reason) : open_xml_tree(into.model(), text, &r.reason);
    r.model = describe_model(into.model());
    // Compared with the sample files, in their form.
    if (r.read) r.rewritten = opf_test::files::earlier_xml_form(save_xml(into.model(), history));
    return r;
}

struct layout_case {
    const char* what;
    std::string text;
    bool read;
    // A part of the reason, where the case is about which record fails first.
    std::string reason_part = {};
};

// Each text reads as it is parsed exactly as through the tree: the same
// answer, reason, model and rewritten file.
void expect_read_as_from_the_tree(const std::vector<layout_case>& cases) {
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.what);
        const reading stream = read_with(true, c.text);
        const reading tree = read_with(false, c.text);
        EXPECT_EQ(stream.read, tree.read);
        EXPECT_EQ(stream.reason, tree.reason);
        EXPECT_EQ(stream.model, tree.model);
        EXPECT_EQ(stream.rewritten, tree.rewritten);
        EXPECT_EQ(stream.read, c.read) << stream.reason;
        EXPECT_NE(stream.reason.find(c.reason_part), std::string::npos) << stream.reason;
    }
}

TEST(ModelFileStreamReadTest, EveryLayoutReadsAsFromTheTree) {
    const std::string file = sample_file();
    const std::string props_start = "<props>";
    const std::string marks = "<not_inh_props>" + std::to_string(prop::local_note) + "</not_inh_props>";
    const std::vector<layout_case> cases{
        {"as written", file, true},
        {"plain line feeds",
         [&] {
             std::string lf = file;
             std::erase(lf, '\r');
             return lf;
         }(),
         true},
        {"props after the children", moved(file, "<props>", "</props>", "</childs>"), true},
        {"meta model after the model's children", moved(file, "<meta_model", "</meta_model>", "</childs>", which::last),
         true},
        {"history first", moved(file, "<message_history_impl", "</message_history_impl>", "<model"), false},
        {"a second props is ignored",
         edited(file, props_start,
                "<props><prop id=\"101\"><datatype>6</datatype><value>x</value></prop></props>" + props_start),
         false},
        {"a second childs is ignored", edited(file, "</childs>", "</childs><childs><child type=\"99\"/></childs>"),
         true},
        {"unknown elements and text are ignored",
         edited(edited(file, "<childs>", "<extra><props/></extra>text<childs>"), "<child ", "<other/><child "), true},
        {"no meta model", edited(file, "<meta_model", "<meta_model_gone"), false},
        {"newer meta model", edited(file, "version=\"7\"", "version=\"8\""), false},
        {"unknown datatype", edited(file, "<datatype>4</datatype>", "<datatype>77</datatype>"), false,
         "datatype code 77"},
        {"damaged value", edited(file, "<value>T1</value>", "<value escapes=\"1\">\\q</value>"), false},
        {"child of an unknown type", edited(file, "id=\"5\" type=\"12\"", "id=\"5\" type=\"99\""), false},
        {"an id twice", edited(file, "<child id=\"5\" type=\"12\"", "<child id=\"3\" type=\"12\""), false},
        {"a damaged id list", edited(file, "<inherits>3</inherits>", "<inherits>3 x</inherits>"), false},
        {"an id list of an element per id, as written before",
         edited(edited(file, "<inherits>3</inherits>", "<inherits><inherit>3</inherit></inherits>"), marks,
                "<not_inh_props><not_inh_prop>" + std::to_string(prop::local_note) + "</not_inh_prop></not_inh_props>"),
         true},
        {"a damaged id list of an element per id",
         edited(file, "<inherits>3</inherits>", "<inherits><inherit>x</inherit></inherits>"), false},
        {"an indented file, as written before",
         [&] {
             std::string error;
             return xml_document::parse(file, error).serialize(true, xml_layout::indented);
         }(),
         true},
        {"not well-formed after a damaged value",
         edited(file, "<value>T1</value>", "<value escapes=\"1\">\\q</value>").substr(0, file.size() - 20), false,
         "not well-formed"},
        {"a damaged child, then its owner's late props",
         moved(edited(edited(file, "id=\"5\" type=\"12\"", "id=\"5\" type=\"99\""), "<value>T1</value>",
                      "<value escapes=\"1\">\\q</value>"),
               "<props>", "</props>", "</childs>"),
         false, "the value of property 1 is damaged"},
        {"empty document element", "<model/>", false},
        {"no document element", "", false},
    };
    expect_read_as_from_the_tree(cases);
}

// The values of a record are taken from the texts of "datatype" and "value"
// as they are parsed; every shape those elements can take reads as the
// first child of the element in the tree.
TEST(ModelFileStreamReadTest, EveryShapeOfAValueReadsAsFromTheTree) {
    const std::string file = sample_file();
    const std::string name = "<value>T1</value>";
    const std::string number = "<value>42</value>";
    const std::string code = "<datatype>4</datatype>";
    const std::string number_prop = "<prop id=\"102\">";
    const std::vector<layout_case> cases{
        {"a value in CDATA", edited(file, name, "<value><![CDATA[T<1>]]></value>"), true},
        {"a value in pieces around a comment", edited(file, name, "<value>T<!-- note -->1</value>"), true},
        {"a value of white space alone", edited(file, name, "<value> \t </value>"), true},
        {"an empty value", edited(file, name, "<value/>"), true},
        {"a value with entities", edited(file, name, "<value>T&amp;1&#x41;&lt;</value>"), true},
        {"a value's text before a child element", edited(file, name, "<value>T1<x>y</x>z</value>"), false,
         "the element \"value\" holds the element \"x\" where its text belongs"},
        {"white space before a child element", edited(file, name, "<value>\n <x/>T1</value>"), false,
         "the element \"value\" holds the element \"x\""},
        {"a value's text before CDATA", edited(file, name, "<value>T1<![CDATA[z]]></value>"), true},
        {"white space before CDATA", edited(file, name, "<value> <![CDATA[z]]></value>"), true},
        {"a value with escapes", edited(file, name, "<value escapes=\"1\">T\\x01\\\\1</value>"), true},
        {"a second value is ignored", edited(file, name, name + "<value>T9</value>"), true},
        {"a value inside another element is not the value",
         edited(file, name, "<other><value>T9</value></other>" + name), true},
        {"no value", edited(file, name, "<valu>T1</valu>"), false, "property 1 has no value"},
        {"a number in pieces", edited(file, number, "<value>4<!---->2</value>"), true},
        {"a number after white space", edited(file, number, "<value>\n 42</value>"), false,
         "not a whole number from -2147483648 to 2147483647"},
        {"a datatype after the value", edited(edited(file, code, ""), number, number + code), true},
        {"a second datatype is ignored", edited(file, code, code + "<datatype>6</datatype>"), true},
        {"an empty datatype", edited(file, code, "<datatype/>"), false, "property 102 has no datatype"},
        {"a datatype after a child element", edited(file, code, "<datatype><x/>4</datatype>"), false,
         "the element \"datatype\" holds the element \"x\""},
        {"a datatype in CDATA", edited(file, code, "<datatype><![CDATA[4]]></datatype>"), true},
        {"a datatype with an attribute", edited(file, code, "<datatype unit=\"x\">4</datatype>"), true},
        {"a datatype in white space", edited(file, code, "<datatype> 4 </datatype>"), false,
         "the text of the element \"datatype\" is \" 4 \", not a whole number from 0 to 4294967295"},
        {"a property without an id", edited(file, number_prop, "<prop>"), false, "refers to nothing the model holds"},
        {"a property id given twice", edited(file, number_prop, "<prop id=\"1\">"), false, "property 1 appears twice"},
        {"text and other elements among the properties",
         edited(file, number_prop, "text<other><prop id=\"9\"/></other>" + number_prop), true},
        {"an object without an id and with a damaged value",
         edited(edited(file, "<child id=\"5\" type=\"12\">", "<child type=\"12\">"), "<value>C1</value>",
                "<value escapes=\"1\">\\q</value>"),
         false, "object id 0 is not valid"},
    };
    expect_read_as_from_the_tree(cases);
}

// A text of a megabyte or more is scanned on a thread of its own while the
// records are read: the same answers, reasons and models as from the tree,
// also where the reader stops on an order of its own or the text breaks off.
TEST(ModelFileStreamReadTest, ALargeFileReadsAsFromTheTree) {
    const std::string file = sample_file();
    std::string pad = "<extra>";
    while (pad.size() < xml_stream_reader_thread_from) pad += "<pad at=\"1\">text &amp; more<inner/></pad>";
    pad += "</extra>";
    const std::string padded = edited(file, "<childs>", pad + "<childs>");
    const std::vector<layout_case> cases{
        {"padded by an element no reader reads", padded, true},
        {"padded, its props after the children", moved(padded, "<props>", "</props>", "</childs>"), true},
        {"padded, its history first", moved(padded, "<message_history_impl", "</message_history_impl>", "<model"),
         false},
        {"padded, then broken off", padded.substr(0, padded.size() - 20), false, "not well-formed"},
        {"padded, a damaged value after the padding",
         edited(padded, "<value>T1</value>", "<value escapes=\"1\">\\q</value>"), false},
    };
    for (const layout_case& c : cases) ASSERT_GE(c.text.size(), xml_stream_reader_thread_from) << c.what;
    expect_read_as_from_the_tree(cases);
}

// "line L, column C" of the first `marker` in the text, as the reader
// counts them.
std::string place_of(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    const std::size_t line_start = text.rfind('\n', at);
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    const std::size_t column = at - (line_start == std::string::npos ? 0 : line_start + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A number or a text not written as the program writes it is refused, read
// as a tree or as it is parsed alike: with the line and column of the part
// of the record that holds it and the reason, and no model left behind.
TEST(ModelFileStreamReadTest, ADamagedNumberOrTextIsRefusedWithItsPlace) {
    const std::string earlier = sample_file();
    const std::string current = sample_file(true, false);
    const std::string child = "<child id=\"5\" type=\"12\">";
    const auto with_id = [&](const std::string& id) { return "<child id=\"" + id + "\" type=\"12\">"; };
    struct damage_case {
        const char* what;
        std::string text;
        std::string marker;  // where the place stands
        std::string reason;
    };
    const std::string id_reason = "the attribute \"id\" of the element \"child\" is ";
    const std::string int_range = ", not a whole number from -2147483648 to 2147483647";
    const std::vector<damage_case> cases{
        {"a negative object id", edited(earlier, child, with_id("-5")), with_id("-5"),
         id_reason + "\"-5\", not a whole number from 1 to 4294967294"},
        {"an object id with a plus", edited(earlier, child, with_id("+5")), with_id("+5"), id_reason + "\"+5\""},
        {"an object id after a blank", edited(earlier, child, with_id(" 5")), with_id(" 5"), id_reason + "\" 5\""},
        {"an object id with more after it", edited(earlier, child, with_id("5x")), with_id("5x"), id_reason + "\"5x\""},
        {"an object id of 0", edited(earlier, child, with_id("0")), with_id("0"), id_reason + "\"0\""},
        {"a property id with a blank after it", edited(earlier, "<prop id=\"102\">", "<prop id=\"102 \">"),
         "<prop id=\"102 \">", "the attribute \"id\" of the element \"prop\" is \"102 \""},
        {"an element inside a name", edited(earlier, "<value>T1</value>", "<value><x/></value>"), "<value><x/>",
         "the element \"value\" holds the element \"x\" where its text belongs"},
        {"a number with a plus", edited(earlier, "<value>42</value>", "<value>+42</value>"), "<value>+42",
         "the text of the element \"value\" is \"+42\"" + int_range},
        {"a number with more after it", edited(earlier, "<value>42</value>", "<value>42x</value>"), "<value>42x",
         "the text of the element \"value\" is \"42x\"" + int_range},
        {"a number beyond its range", edited(earlier, "<value>42</value>", "<value>2147483648</value>"),
         "<value>2147483648", "the text of the element \"value\" is \"2147483648\"" + int_range},
        {"a damaged history counter",
         edited(earlier, "<message_history_impl last_tran_id=\"", "<message_history_impl last_tran_id=\"x"),
         "<message_history_impl", "the attribute \"last_tran_id\" of the element \"message_history_impl\" is \"x"},
        {"a damaged meta model version", edited(earlier, "\" version=\"", "\" version=\"x"), "<meta_model",
         "the attribute \"version\" of the element \"meta_model\" is \"x"},
        {"a value's property id in the current form", edited(current, "<v p=\"", "<v p=\"-"), "<v p=\"-",
         "the attribute \"p\" of the element \"v\" is \"-"},
        {"a value's datatype in the current form", edited(current, "\" t=\"", "\" t=\"+"),
         "<v p=", "the attribute \"t\" of the element \"v\" is \"+"},
        {"a number in the current form", edited(current, ">42<", "> 42<"), "<v p=\"102\"",
         "the text of the element \"v\" is \" 42\"" + int_range},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reasons[2];
        for (const bool as_stream : {true, false}) {
            const reading r = read_with(as_stream, c.text);
            EXPECT_FALSE(r.read);
            EXPECT_EQ(r.reason.rfind(place_of(c.text, c.marker) + ": " + c.reason, 0), 0u)
                << (as_stream ? "as parsed: " : "as a tree: ") << r.reason;
            EXPECT_EQ(r.model, read_with(as_stream, "<model/>").model) << "nothing of the file is left";
            reasons[as_stream ? 0 : 1] = r.reason;
        }
        // The damage is the reason, whatever the history would have made of
        // the model it left.
        EXPECT_EQ(reasons[0], reasons[1]);
    }
}

TEST(ModelFileStreamReadTest, AFileWrittenStraightOutReadsBackToTheSameBytes) {
    const std::string file = sample_file(false);
    const reading r = read_with(true, file, false);
    ASSERT_TRUE(r.read) << r.reason;
    EXPECT_EQ(r.rewritten, file);
}

TEST(ModelFileStreamReadTest, TextThatIsNotXmlIsToldApart) {
    for (const char* text : {"<model", "not xml", ""}) {
        empty_model into;
        std::string reason;
        bool not_xml = false;
        EXPECT_FALSE(into->read_xml_text(text, &reason, &not_xml));
        EXPECT_TRUE(not_xml) << text;
        EXPECT_FALSE(reason.empty());
    }
    empty_model into;
    bool not_xml = true;
    EXPECT_FALSE(into->read_xml_text("<model/>", nullptr, &not_xml));
    EXPECT_FALSE(not_xml);
}

}  // namespace

// The writer leaves out the values of properties an object's type does not
// declare, or marks as never saved. A file holding one anyway (made by hand
// or damaged) is read without it, in both forms: otherwise the model would
// hold a value that its next save loses, and undo, compare and the saved
// file would each see another model.
TEST(ModelFileStreamReadTest, AValueTheTypeDoesNotSaveIsLeftOutOfTheModel) {
    const std::string file = sample_file(false);
    // The table's width, as the file holds it.
    const std::size_t width_at = file.find("<prop id=\"102\">");
    ASSERT_NE(width_at, std::string::npos);
    const std::string width = file.substr(width_at, file.find("</prop>", width_at) + 7 - width_at);
    struct stray_case {
        const char* what;
        std::string prop;
    };
    const std::vector<stray_case> cases{
        {"a property no type declares", "<prop id=\"9999\"><datatype>6</datatype><value>stray</value></prop>"},
        {"a property the type marks as never saved",
         "<prop id=\"" + std::to_string(prop::scratch) + "\"><datatype>6</datatype><value>stray</value></prop>"},
        {"a reference of a property no type declares",
         "<prop id=\"9998\"><datatype>8</datatype><value>123456</value></prop>"},
    };
    for (const stray_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = edited(file, width, c.prop + width);
        for (const bool as_stream : {true, false}) {
            const reading r = read_with(as_stream, text, false);
            ASSERT_TRUE(r.read) << r.reason;
            EXPECT_EQ(r.model, read_with(as_stream, file, false).model) << (as_stream ? "stream" : "tree");
            EXPECT_EQ(r.rewritten, file) << (as_stream ? "stream" : "tree");
        }
    }

    // The binary form: the table's width entry given the id of the property
    // that is never saved reads as the file without the width.
    const auto binary_of = [](const std::string& xml) {
        empty_model m;
        EXPECT_TRUE(open_xml(m.model(), xml));
        return opf_test::files::save_binary(m.model());
    };
    // In the compact tree the table's property ids are steps, folded: from
    // comment (101) to width (102) 2, then Integer (code 4 * 2) 42 folded,
    // then to buddy (104) 4 and a reference (code 8 * 2). The width's id
    // made scratch's (105) makes the step to buddy -1, folded 1.
    static_assert(prop::comment == 101 && prop::width == 102 && prop::buddy == 104 && prop::scratch == 105);
    std::string bytes = binary_of(file);
    const std::string width_entry = "\x02\x08\x54\x04\x10";
    const std::size_t at = bytes.find(width_entry);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(width_entry, at + 1), std::string::npos);
    bytes.replace(at, width_entry.size(), "\x08\x08\x54\x01\x10");
    empty_model into;
    std::string reason;
    ASSERT_TRUE(opf_test::files::open_binary(into.model(), bytes, &reason)) << reason;
    empty_model without_width;
    ASSERT_TRUE(open_xml(without_width.model(), edited(file, width, "")));
    EXPECT_EQ(describe_model(into.model()), describe_model(without_width.model()));
    EXPECT_EQ(opf_test::files::save_binary(into.model()), binary_of(edited(file, width, "")));
}

// A header whose counter of user-defined property ids lies below the ids the
// meta model holds (the program's own ones, which every file saves, missing
// from this one's meta model record) is raised on read: it would hand an id
// out again, and the saved file would read back with another counter.
TEST(ModelFileStreamReadTest, AUserDefinedPropertyCounterBelowTheIdsHeldIsRaised) {
    std::ifstream in(std::string(QM_OPF_REPRODUCTIONS_DIR) + "/udp-counter-below-ids.nbx", std::ios::binary);
    ASSERT_TRUE(in) << "missing reproduction";
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    empty_model first;
    std::string reason;
    ASSERT_TRUE(opf_test::files::open_binary(first.model(), file, &reason)) << reason;
    const std::string saved = opf_test::files::save_binary(first.model(), true);
    empty_model again;
    ASSERT_TRUE(opf_test::files::open_binary(again.model(), saved, &reason)) << reason;
    EXPECT_EQ(opf_test::files::save_binary(again.model(), true), saved);
}
