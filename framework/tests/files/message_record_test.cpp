// The message records inside the history record: their exact layout, the
// sharing of values between messages, the refresh codes and the fields that
// older files do not have.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "history/messages.h"
#include "model/model_impl.h"
#include "model_file_helpers.h"
#include "opf/message_history.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"
#include "opf/xml_escape.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::bytes;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::open_xml;
using opf_test::files::save_binary;
using opf_test::files::save_xml;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

std::string history_bytes(model& m) {
    binary_output out;
    m.history().write_transactions(nullptr, out, 0, false);
    return out.take();
}

// The "message" elements of the XML history record.
struct xml_history {
    xml_document doc = xml_document::create("model");
    std::vector<xml_element*> messages;

    explicit xml_history(model& m) {
        binary_output unused;
        m.history().write_transactions(doc.root(), unused, 0, false);
        get_child_elems_by_name(get_xml_elem(doc.root(), "transactions"), "message", messages);
    }
};

// The value of the element's first child, also beside child elements.
std::string text_of(const xml_element* e) {
    const xml_node* first = e != nullptr ? e->first_child() : nullptr;
    return first != nullptr && first->has_value() ? std::string(first->value()) : std::string();
}

struct MessageRecordTest : ::testing::Test {
    scratch_model m;
    object* table = nullptr;

    void SetUp() override {
        table = m.create(type::table);
        m->clear_history();
    }
    std::uint32_t commit(const char* name, auto&& change) {
        transaction_object t(&m.model(), name);
        const std::uint32_t id = t.id();
        change();
        EXPECT_TRUE(t.commit());
        return id;
    }
};

TEST_F(MessageRecordTest, TwoSetsShareTheMiddleValueAndTheLastPointsToTheObject) {
    const std::uint32_t id = commit("Set", [&] {
        EXPECT_TRUE(table->set_property(prop::comment, string_property("a")));
        EXPECT_TRUE(table->set_property(prop::comment, string_property("b")));
    });
    const std::uint32_t t = table->id();
    const std::string expected = bytes()
                                     .u32(0)  // no deleted objects
                                     .u32(1)
                                     .u32(4)  // one transaction, four messages
                                     .u32(1)
                                     .u32(1)
                                     .u8(1)
                                     .i32(0)
                                     .u32(id)
                                     .str("Set")
                                     // The first set's new value ("a") is owned by the second set,
                                     // message 2, slot 0; its old value is none.
                                     .u32(7)
                                     .u32(t)
                                     .u8(1)
                                     .u32(prop::comment)
                                     .u32(t)
                                     .u8(1)
                                     .u8(0)
                                     .i32(2)
                                     .i32(0)
                                     .i32(-1)
                                     .u32(0)
                                     .u8(0)
                                     .u8(0)
                                     // The second set's new value is still in the object.
                                     .u32(7)
                                     .u32(t)
                                     .u8(1)
                                     .u32(prop::comment)
                                     .u32(t)
                                     .u8(1)
                                     .u8(0)
                                     .i32(-1)
                                     .u32(t)
                                     .u8(1)
                                     .u8(1)
                                     .u32(datatype::string)
                                     .str("a")
                                     .u8(0)
                                     .u32(2)
                                     .u32(1)
                                     .u8(1)
                                     .i32(0)
                                     .u32(id)
                                     .i32(1)
                                     .str("")
                                     .text();
    EXPECT_EQ(history_bytes(m.model()), expected);

    empty_model reopened;
    std::string reason;
    ASSERT_TRUE(open_binary(reopened.model(), save_binary(m.model(), true), &reason)) << reason;
    auto* first = dynamic_cast<property_set_message*>(reopened->history_message(1));
    auto* second = dynamic_cast<property_set_message*>(reopened->history_message(2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->new_value()->as_string(), "a");
    EXPECT_EQ(first->old_value(), nullptr);
    EXPECT_EQ(second->old_value()->as_string(), "a");
    EXPECT_EQ(second->new_value()->as_string(), "b");
}

TEST_F(MessageRecordTest, XmlReferencesNestTheElementIndexInTheSlot) {
    commit("Set", [&] {
        EXPECT_TRUE(table->set_property(prop::comment, string_property("a")));
        EXPECT_TRUE(table->set_property(prop::comment, string_property("b")));
    });
    xml_history h(m.model());
    ASSERT_EQ(h.messages.size(), 4u);
    const xml_element* first = h.messages[1];
    EXPECT_EQ(text_of(get_xml_elem(first, "type")), "7");
    EXPECT_EQ(text_of(get_xml_elem(first, "property_type")), "101");
    EXPECT_EQ(text_of(get_xml_elem(first, "msg_owned")), "0");
    EXPECT_EQ(text_of(get_xml_elem(first, "msg_index")), "2");
    const xml_element* slot = get_xml_elem(first, "prop_index");
    EXPECT_EQ(text_of(slot), "0");
    EXPECT_EQ(text_of(get_xml_elem(slot, "prop_sub_index")), "-1");
    EXPECT_EQ(get_xml_elem(first, "old_prop"), nullptr) << "no old value, no element";

    const xml_element* second = h.messages[2];
    EXPECT_EQ(text_of(get_xml_elem(second, "msg_index")), "-1");
    EXPECT_EQ(get_xml_elem(second, "prop_index"), nullptr);
    const xml_element* old = get_xml_elem(second, "old_prop");
    EXPECT_EQ(text_of(get_xml_elem(old, "msg_owned")), "1");
    EXPECT_EQ(text_of(get_xml_elem(old, "datatype")), "6");
    EXPECT_EQ(text_of(get_xml_elem(old, "value")), "a");
    EXPECT_EQ(text_of(get_xml_elem(second, "refresh")), "0");
}

TEST_F(MessageRecordTest, VectorSetAndAttributeChangeAlwaysWriteTheirOldValueElement) {
    commit("Vector", [&] {
        EXPECT_TRUE(table->append_vecprop_element(prop::tags, int_property(1)));
        EXPECT_TRUE(table->set_vecprop_element(prop::tags, int_property(2), 0));
        meta_property* udp = m->add_udp(type::table, "Owner", datatype::string, "");
        m->set_udp_attribute(m->meta_model().meta_object(type::table), udp, meta_attr::multiline_property,
                             bool_property(true));
    });
    xml_history h(m.model());
    std::vector<const xml_element*> vector_sets;
    std::vector<const xml_element*> attribute_changes;
    for (const xml_element* e : h.messages) {
        if (text_of(get_xml_elem(e, "type")) == "8") vector_sets.push_back(e);
        if (text_of(get_xml_elem(e, "type")) == "28") attribute_changes.push_back(e);
    }
    ASSERT_EQ(vector_sets.size(), 1u);
    EXPECT_EQ(text_of(get_xml_elem(get_xml_elem(vector_sets[0], "old_prop"), "value")), "1");
    ASSERT_EQ(attribute_changes.size(), 1u);
    const xml_element* old = get_xml_elem(attribute_changes[0], "old_att");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->first_child(), nullptr) << "there was no old value";
}

TEST_F(MessageRecordTest, RefreshesAreWrittenAs29And30AndReadBackAsRefreshes) {
    commit("Refresh", [&] {
        const string_property was("old");
        const string_property now("new");
        EXPECT_TRUE(table->refresh_property(prop::comment, &now, &was));
        EXPECT_TRUE(table->refresh_property(prop::comment, nullptr, &now));
    });
    xml_history h(m.model());
    ASSERT_EQ(h.messages.size(), 4u);
    EXPECT_EQ(text_of(get_xml_elem(h.messages[1], "type")), "29");
    EXPECT_EQ(text_of(get_xml_elem(h.messages[2], "type")), "30");
    EXPECT_EQ(text_of(get_xml_elem(h.messages[1], "refresh")), "1");

    for (const bool xml : {false, true}) {
        empty_model reopened;
        ASSERT_TRUE(xml ? open_xml(reopened.model(), save_xml(m.model(), true))
                        : open_binary(reopened.model(), save_binary(m.model(), true)));
        auto* set = dynamic_cast<property_refresh_set_message_impl*>(reopened->history_message(1));
        auto* removal = dynamic_cast<property_refresh_delete_message_impl*>(reopened->history_message(2));
        ASSERT_TRUE(set && removal);
        EXPECT_EQ(set->kind(), message_kind::property_set);
        EXPECT_EQ(removal->kind(), message_kind::property_delete);
        EXPECT_EQ(set->new_value()->as_string(), "new");
        EXPECT_EQ(set->old_value()->as_string(), "old");
        EXPECT_EQ(removal->old_value()->as_string(), "new");
    }
}

TEST_F(MessageRecordTest, AnInsertedElementIsFoundByItselfNotByAnEqualOne) {
    commit("Tags", [&] {
        EXPECT_TRUE(table->append_vecprop_element(prop::tags, string_property("x")));
        EXPECT_TRUE(table->append_vecprop_element(prop::tags, string_property("x")));
    });
    for (const bool xml : {false, true}) {
        empty_model reopened;
        ASSERT_TRUE(xml ? open_xml(reopened.model(), save_xml(m.model(), true))
                        : open_binary(reopened.model(), save_binary(m.model(), true)));
        object* copy = reopened->find_object(table->id());
        const auto* tags =
            dynamic_cast<const vector_property*>(dynamic_cast<object_impl*>(copy)->find_raw_property(prop::tags));
        ASSERT_NE(tags, nullptr);
        const auto* second = dynamic_cast<property_insert_vec_prop_message*>(reopened->history_message(3));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->element_ptr(), tags->element_at(1));
        // Undoing the transaction and dropping it frees each element once.
        reopened->undo();
        EXPECT_FALSE(copy->has_local_property(prop::tags));
        reopened->clear_history();
    }
}

TEST_F(MessageRecordTest, NamesAreEscapedSoThatEntityTextSurvives) {
    const std::string name = "a &amp; b < c &#10 d";
    commit(name.c_str(), [&] { EXPECT_TRUE(table->set_property(prop::width, int_property(1))); });
    xml_history h(m.model());
    EXPECT_EQ(text_of(get_xml_elem(h.messages[0], "name")), process_xml_data(name));
    empty_model reopened;
    ASSERT_TRUE(open_xml(reopened.model(), save_xml(m.model(), true)));
    EXPECT_EQ(reopened->undo_name(), name);
}

// Older files: a creation record without the object type (before 7.13) and
// an end record without the processed fields (before 7.14).
struct old_layout {
    std::int32_t minor;
    bool has_type;
    bool has_processed;
};

TEST_F(MessageRecordTest, OlderCreationAndEndRecordsLackTheirNewerFields) {
    for (const old_layout c : {old_layout{12, false, false}, old_layout{13, true, false}, old_layout{14, true, true}}) {
        bytes history;
        history.u8(1).u32(9).i32(1).u32(0).u32(1).u32(4);
        history.u32(1).u32(1).u8(1).i32(0).u32(9).str("Old");
        history.u32(4).u32(table->id()).u8(1).u32(1);
        if (c.has_type) history.u32(type::table);
        history.u32(14).u32(1).u8(0).u32(table->id()).i32(0);  // placed under the model
        history.u32(2).u32(1).u8(1).i32(0).u32(9);
        if (c.has_processed) history.i32(5).str("done");
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(open_binary(reopened.model(),
                                opf_test::files::file_with_history(m.model(), 7, c.minor, history.text()), &reason))
            << c.minor << ": " << reason;
        auto* create = dynamic_cast<obj_create_message*>(reopened->history_message(1));
        auto* end = dynamic_cast<tran_end_message*>(reopened->history_message(3));
        ASSERT_TRUE(create && end);
        EXPECT_EQ(create->object_type(), type::table) << "without the field, the object's own type";
        EXPECT_EQ(create->owner(), reopened->as_object());
        EXPECT_EQ(end->processed_state(), c.has_processed ? 5 : 1);
        EXPECT_EQ(end->processed_error(), c.has_processed ? "done" : "");
        EXPECT_EQ(end->begin_message(), reopened->history_message(0));
        EXPECT_EQ(reopened->current_transaction_id(), 9u);
    }
}

}  // namespace
