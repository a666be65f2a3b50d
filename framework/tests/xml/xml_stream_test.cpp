// Parsing XML as a stream of elements: a handler sees the same calls, in the
// same order, whether the text is scanned on the caller's thread (small
// texts) or on a thread of its own while the handler takes the elements
// (large ones). A large document is made of many copies of a small record
// that exercises every answer a handler can give; its log must be the
// record's log, as a small document gives it, once per copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "opf/xml_document.h"
#include "xml/xml_stream.h"
#include "xml/xml_tree.h"

namespace {

using namespace opf;

std::string narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            out += "\\u" + std::to_string(static_cast<unsigned>(c));
    }
    return out;
}

// The tree below a built element, as one line.
void dump(const xml_node& node, std::string& out) {
    if (node.has_value()) {
        out += (node.type() == xml_node_type::cdata ? "cdata(" : "text(") + std::string(node.value()) + ")";
        return;
    }
    const auto& element = static_cast<const xml_element&>(node);
    out += "<" + std::string(element.name());
    for (const xml_attribute* a = xml_tree::first_attribute(element); a != nullptr; a = a->next)
        out += " " + std::string(a->name->text()) + "=" + std::string(a->value());
    out += ">";
    for (const xml_node* child = element.first_child(); child != nullptr; child = child->next_sibling())
        dump(*child, out);
    out += "</>";
}

// Answers by the element's name and writes down every call it gets.
class logging_handler final : public xml_stream_handler {
public:
    answer start_element(const xml_stream_tag& tag) override {
        const std::u16string_view name = tag.name();
        log += "start " + narrow(name);
        for (std::size_t i = 0; i < tag.attribute_count(); ++i)
            log += " " + narrow(tag.attribute_name(i)) + "=" + narrow(tag.attribute_value(i));
        log += " [id " + narrow(tag.attribute(u"id")) + (tag.has_attribute(u"kind") ? ", has kind]\n" : "]\n");
        if (name == u"boom") throw std::runtime_error("the handler gave up");
        if (name == u"stop") return {action::stop};
        if (name == u"v") return {action::text_alone, doc.root()};
        if (name == u"t") return {action::text, doc.root()};
        if (name == u"b") return {action::build, tag.append_to(*doc.root())};
        if (name == u"s") return {action::skip};
        return {action::descend};
    }
    void end_element() override { log += "end\n"; }
    void end_built_element(xml_element& element) override {
        log += "built ";
        dump(element, log);
        log += "\n";
        xml_tree::clear_element(*doc.root());
    }
    void end_text_element(std::string_view text, bool has_text) override {
        log += "text " + std::string(text) + (has_text ? " (has text)\n" : " (empty)\n");
    }

    xml_document doc = xml_document::create("scratch");
    std::string log;
};

// One record of every kind of content: attributes (one not ASCII), texts
// with entities, empty and text-only elements, one whose text turns out to
// hold elements, one built whole with CDATA, a skipped one and one descended
// into whose own text is ignored.
std::string record(int id) {
    return "<rec id=\"" + std::to_string(id) +
           "\" kind=\"a\" name=\"Gr\xC3\xBC\xC3\x9F\x65\">"
           "<v p=\"1\">text &amp; more</v>"
           "<v p=\"2\"/>"
           "<v p=\"3\"><elem>x</elem><elem>y</elem></v>"
           "<t>plain</t>"
           "<t a=\"1\">with an attribute</t>"
           "<b x=\"1\"><c><![CDATA[a<b]]>c</c><d/>tail &lt;</b>"
           "<s><deep><deeper>gone</deeper></deep></s>"
           "<d>ignored text<e k=\"v\"/></d>"
           "</rec>";
}

const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// Where two logs of many thousand lines part, with the lines there: a
// failure says which call went wrong without printing both logs whole.
std::string first_difference(const std::string& actual, const std::string& expected) {
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    const std::size_t line_start = actual.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line_start == std::string::npos ? 0 : line_start + 1;
    const auto line_at = [&](const std::string& log) { return log.substr(from, log.find('\n', from) - from); };
    return "logs part at line " + std::to_string(std::count(actual.begin(), actual.begin() + from, '\n') + 1) +
           " (" + std::to_string(actual.size()) + " against " + std::to_string(expected.size()) +
           " bytes): got \"" + line_at(actual) + "\", expected \"" + line_at(expected) + "\"";
}

void expect_same_log(const std::string& actual, const std::string& expected) {
    EXPECT_TRUE(actual == expected) << first_difference(actual, expected);
}

std::string log_of(std::string_view text, xml_stream_outcome expected = xml_stream_outcome::parsed) {
    logging_handler handler;
    std::string error;
    EXPECT_EQ(parse_xml_stream(text, handler, error), expected) << error;
    return handler.log;
}

// The log of record(id) inside a document, as a small document gives it.
std::string record_log(int id) {
    const std::string log = log_of(declaration + "<doc>" + record(id) + "</doc>");
    const std::string doc_start = "start doc [id ]\n";
    EXPECT_EQ(log.substr(0, doc_start.size()), doc_start);
    EXPECT_EQ(log.substr(log.size() - 4), "end\n");
    return log.substr(doc_start.size(), log.size() - doc_start.size() - 4);
}

// Enough records that the text is scanned on a thread of its own.
constexpr int large_count = 4000;

std::string records(int from, int to) {
    std::string text;
    for (int id = from; id < to; ++id) text += record(id);
    return text;
}

std::string records_log(int from, int to) {
    std::string log;
    for (int id = from; id < to; ++id) log += record_log(id);
    return log;
}

TEST(XmlStreamTest, ALargeTextGivesTheHandlerWhatEachOfItsRecordsGivesAlone) {
    const std::string text = declaration + "<doc>" + records(0, large_count) + "</doc>";
    ASSERT_GE(text.size(), xml_stream_reader_thread_from);
    expect_same_log(log_of(text), "start doc [id ]\n" + records_log(0, large_count) + "end\n");
}

// A text that is not well-formed near its end: the handler got every
// record before the fault, and the error is the one the tree parse gives.
TEST(XmlStreamTest, ALargeTextThatBreaksAtItsEndReportsTheErrorOfTheTreeParse) {
    struct fault_case {
        const char* what;
        std::string ending;
        bool document_ended;
    };
    const std::vector<fault_case> cases = {
        {"an end tag that does not match", "</dox>", false},
        {"the document element left open", "", false},
        {"a second document element", "</doc><doc/>", true},
        {"text after the document element", "</doc>text", true},
    };
    const std::string all_records = records(0, large_count);
    const std::string expected_log = "start doc [id ]\n" + records_log(0, large_count);
    for (const fault_case& c : cases) {
        const std::string text = declaration + "<doc>" + all_records + c.ending;
        ASSERT_GE(text.size(), xml_stream_reader_thread_from);
        logging_handler handler;
        std::string error;
        EXPECT_EQ(parse_xml_stream(text, handler, error), xml_stream_outcome::not_well_formed) << c.what;
        SCOPED_TRACE(c.what);
        expect_same_log(handler.log, expected_log + (c.document_ended ? "end\n" : ""));
        std::string tree_error;
        EXPECT_FALSE(xml_document::parse(text, tree_error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(error, tree_error) << c.what;
    }
}

// A handler that stops, or throws, in the middle of a large text ends the
// parse there; the records after it never reach it, and the next parse
// works as before.
TEST(XmlStreamTest, AHandlerThatStopsOrThrowsInALargeTextEndsTheParseThere) {
    const std::string before = records(0, large_count / 2);
    const std::string after = records(large_count / 2, large_count);
    const std::string expected_before = "start doc [id ]\n" + records_log(0, large_count / 2);

    const std::string stopping = declaration + "<doc>" + before + "<stop/>" + after + "</doc>";
    ASSERT_GE(stopping.size(), xml_stream_reader_thread_from);
    expect_same_log(log_of(stopping, xml_stream_outcome::stopped), expected_before + "start stop [id ]\n");

    const std::string throwing = declaration + "<doc>" + before + "<boom/>" + after + "</doc>";
    logging_handler handler;
    std::string error;
    EXPECT_THROW(parse_xml_stream(throwing, handler, error), std::runtime_error);
    expect_same_log(handler.log, expected_before + "start boom [id ]\n");

    const std::string whole = declaration + "<doc>" + before + after + "</doc>";
    expect_same_log(log_of(whole), "start doc [id ]\n" + records_log(0, large_count) + "end\n");
}

}  // namespace
