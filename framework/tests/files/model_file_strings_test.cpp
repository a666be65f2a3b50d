// Every string of a model comes back from the XML form exactly as from the
// binary form, whatever characters it holds: values, elements of vectors,
// old values that the history keeps, transaction names and the names of
// user-defined properties.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/meta_model.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::describe_model;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::open_xml;
using opf_test::files::save_binary;
using opf_test::files::save_xml;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

// Each character XML 1.0 cannot hold, the two non-characters, bytes that are
// not UTF-8, and the escape character with text that looks like an escape.
std::vector<std::string> odd_texts() {
    std::vector<std::string> texts;
    for (int c = 0; c < 0x20; ++c) texts.push_back("<" + std::string(1, static_cast<char>(c)) + "&");
    for (const std::string text : {"\xEF\xBF\xBE\xEF\xBF\xBF", "Gr\xF6\xDF\x65 \xED\xA0\x80", "\\x01\x01\\", "\\x07"})
        texts.push_back(text);
    return texts;
}

std::string udp_names(model& m) {
    std::string names;
    for (const meta_property* p : m.meta_model().meta_object(type::table)->all_properties())
        if (p->id() > 50000) names += p->name() + "|";
    return names;
}

TEST(ModelFileStringsTest, XmlKeepsEveryStringTheBinaryFormKeeps) {
    scratch_model m;
    for (const std::string& text : odd_texts()) {
        transaction_object t(&m.model(), text);
        object* table = framework::instance().create_object(type::table, &m.root());
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->set_property(prop::comment, string_property(text)));
        ASSERT_TRUE(table->append_vecprop_element(prop::tags, string_property(text)));
        ASSERT_TRUE(t.commit());
    }
    {
        // The history keeps the old values whole.
        transaction_object t(&m.model(), "Overwrite \x01");
        for (object* table : m.root().children())
            ASSERT_TRUE(table->set_property(prop::comment, string_property("new \x02")));
        m->add_udp(type::table, "Owner \x1B[1m", datatype::string, "");
        ASSERT_TRUE(t.commit());
    }

    empty_model from_binary;
    empty_model from_xml;
    std::string reason;
    ASSERT_TRUE(open_binary(from_binary.model(), save_binary(m.model(), true), &reason)) << reason;
    ASSERT_TRUE(open_xml(from_xml.model(), save_xml(m.model(), true), &reason)) << reason;
    EXPECT_EQ(describe_model(from_xml.model()), describe_model(from_binary.model()));
    EXPECT_EQ(describe_model(from_xml.model()), describe_model(m.model()));
    EXPECT_EQ(udp_names(from_xml.model()), udp_names(m.model()));
    EXPECT_EQ(udp_names(from_xml.model()), "Owner \x1B[1m|");

    while (m->can_undo()) {
        ASSERT_TRUE(from_xml->can_undo());
        EXPECT_EQ(from_xml->undo_name(), m->undo_name());
        m->undo();
        from_xml->undo();
        ASSERT_EQ(describe_model(from_xml.model()), describe_model(m.model())) << "after undoing " << m->redo_name();
    }
    EXPECT_FALSE(from_xml->can_undo());
}

TEST(ModelFileStringsTest, XmlTextWrittenStraightOutKeepsEveryString) {
    scratch_model m;
    {
        transaction_object t(&m.model(), "Odd \x03 texts");
        for (const std::string& text : odd_texts()) {
            object* table = framework::instance().create_object(type::table, &m.root());
            ASSERT_NE(table, nullptr);
            ASSERT_TRUE(table->set_property(prop::comment, string_property(text)));
            ASSERT_TRUE(table->append_vecprop_element(prop::tags, string_property(text)));
        }
        // White space with a line end lays out the tags after it.
        object* blank = framework::instance().create_object(type::table, &m.root());
        ASSERT_TRUE(blank->set_property(prop::comment, string_property("\r\n    ")));
        ASSERT_TRUE(blank->set_property(prop::local_note, string_property("")));
        m->add_udp(type::table, "Owner \x1B[1m", datatype::string, "");
        ASSERT_TRUE(t.commit());
    }
    std::string text;
    ASSERT_TRUE(m->write_xml_text(text, true, 0, false));
    EXPECT_EQ(text, save_xml(m.model(), true));
    empty_model reopened;
    std::string reason;
    ASSERT_TRUE(open_xml(reopened.model(), text, &reason)) << reason;
    EXPECT_EQ(describe_model(reopened.model()), describe_model(m.model()));
}

TEST(ModelFileStringsTest, ADamagedEscapeInAHistoryTextRefusesTheFile) {
    scratch_model m;
    {
        transaction_object t(&m.model(), "Name \x01");
        ASSERT_NE(framework::instance().create_object(type::table, &m.root()), nullptr);
        ASSERT_TRUE(t.commit());
    }
    std::string xml = save_xml(m.model(), true);
    const std::size_t at = xml.find("Name \\x01");
    ASSERT_NE(at, std::string::npos) << xml;
    xml.replace(at, 9, "Name \\x0");
    empty_model reopened;
    std::string reason;
    EXPECT_FALSE(open_xml(reopened.model(), xml, &reason));
    EXPECT_NE(reason.find("damaged escape"), std::string::npos) << reason;
}

}  // namespace
