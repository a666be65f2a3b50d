// The history record: how much of the history is written, the deleted
// objects kept for undo, the layouts of older files, the applied form the
// script engine uses, and the refusal of records that undo could not walk.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/io_reference_manager.h"
#include "opf/message_history.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::bytes;
using opf_test::files::describe_model;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::open_xml;
using opf_test::files::save_binary;
using opf_test::files::save_xml;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

void commit(model& m, const std::string& name, auto&& change) {
    transaction_object t(&m, name);
    change();
    EXPECT_TRUE(t.commit());
}

// Saves the model with its history in one form and opens the file into `into`.
bool save_and_open(model& m, bool xml, model& into, std::string& reason) {
    return xml ? open_xml(into, save_xml(m, true), &reason) : open_binary(into, save_binary(m, true), &reason);
}

std::uint32_t attribute_of(const xml_element* e, const char* name) {
    std::uint32_t v = 0;
    get_xml_att(e, name, v);
    return v;
}

TEST(HistoryRecordTest, AHistoryNotSavedIsOneZeroByteOrNoElement) {
    scratch_model m;
    m.create(type::table);
    binary_output out;
    m->history().write(out, false, 0, nullptr);
    EXPECT_EQ(out.bytes(), std::string(1, '\0'));
    xml_document doc = xml_document::create("model");
    m->history().write(out, false, 0, doc.root());
    EXPECT_EQ(doc.root()->first_child(), nullptr);
}

TEST(HistoryRecordTest, ACountKeepsTheLastTransactionsAndOnlyWhatTheyDeleted) {
    scratch_model m;
    std::vector<object*> tables;
    for (int i = 0; i < 3; ++i) tables.push_back(m.create(type::table));
    m->clear_history();
    commit(m.model(), "T1", [&] { EXPECT_TRUE(framework::instance().delete_object(tables[0])); });
    commit(m.model(), "T2", [&] { EXPECT_TRUE(tables[1]->set_property(prop::width, int_property(2))); });
    commit(m.model(), "T3", [&] { EXPECT_TRUE(tables[1]->set_property(prop::width, int_property(3))); });
    commit(m.model(), "T4", [&] { EXPECT_TRUE(framework::instance().delete_object(tables[1])); });
    commit(m.model(), "T5", [&] { EXPECT_TRUE(tables[2]->set_property(prop::width, int_property(5))); });

    xml_document doc = xml_document::create("model");
    binary_output unused;
    m->history().write_transactions(doc.root(), unused, 2, false);
    std::vector<xml_element*> deleted;
    get_child_elems_by_name(get_xml_elem(doc.root(), "deleted_objs"), "deleted_obj", deleted);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(attribute_of(deleted[0], "id"), tables[1]->id());

    binary_output out;
    m->history().write_transactions(nullptr, out, 2, false);
    const std::string record = out.take();
    EXPECT_EQ(opf_test::files::u32_at(record, 0), 1u) << "one deleted object";

    empty_model reopened;
    std::string reason;
    ASSERT_TRUE(open_binary(reopened.model(), save_binary(m.model(), true, 2), &reason)) << reason;
    EXPECT_EQ(reopened->undo_name(), "T5");
    reopened->undo();
    EXPECT_EQ(reopened->undo_name(), "T4");
    reopened->undo();
    EXPECT_FALSE(reopened->can_undo());
    EXPECT_NE(reopened->find_object(tables[1]->id()), nullptr) << "the deletion was undone";
}

TEST(HistoryRecordTest, ADeletedObjectAndItsChildrenAppearOnceWithTheirOwners) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* first = m.create(type::column, table, "C1");
    object* second = m.create(type::column, table, "C2");
    const std::string before = describe_model(m.model());
    commit(m.model(), "Delete", [&] { EXPECT_TRUE(framework::instance().delete_object(table)); });

    xml_document doc = xml_document::create("model");
    binary_output unused;
    m->history().write_transactions(doc.root(), unused, 0, false);
    std::vector<xml_element*> deleted;
    get_child_elems_by_name(get_xml_elem(doc.root(), "deleted_objs"), "deleted_obj", deleted);
    ASSERT_EQ(deleted.size(), 3u);
    const std::vector<std::pair<object*, std::uint32_t>> expected = {
        {table, 1}, {first, table->id()}, {second, table->id()}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(attribute_of(deleted[i], "id"), expected[i].first->id());
        EXPECT_EQ(attribute_of(deleted[i], "type"), expected[i].first->type());
        std::uint32_t parent = 0;
        get_xml_text(get_xml_elem(deleted[i], "parent_id"), parent);
        EXPECT_EQ(parent, expected[i].second);
    }

    for (const bool xml : {false, true}) {
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(save_and_open(m.model(), xml, reopened.model(), reason)) << reason;
        EXPECT_EQ(reopened->find_object(table->id()), nullptr) << "deleted objects are no live objects";
        reopened->undo();
        EXPECT_EQ(describe_model(reopened.model()), before);
        reopened->redo();
        EXPECT_EQ(reopened->find_object(first->id()), nullptr);
    }
}

// Files older than 7.6 have no message count: reading goes on until the
// record's number of outermost transactions has ended. Files of 7.2 and
// older have no user-created byte.
TEST(HistoryRecordTest, OldFilesCountTransactionsAndMayLackTheUserCreatedByte) {
    scratch_model m;
    m.create(type::table);
    for (const std::int32_t minor : {2, 4}) {
        const bool with_user_byte = minor > 2;
        auto frame = [&](bytes& b, std::uint32_t kind) -> bytes& {
            b.u32(kind).u32(1);
            if (with_user_byte) b.u8(1);
            return b;
        };
        bytes history;
        history.u8(1).u32(6).i32(1).u32(0).u32(1);  // one outermost transaction, no message count
        frame(history, 1).i32(0).u32(5).str("Outer");
        frame(history, 1).i32(1).u32(6).str("Inner");
        frame(history, 2).i32(1).u32(6);
        frame(history, 2).i32(0).u32(5);
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(open_binary(reopened.model(),
                                opf_test::files::file_with_history(m.model(), 7, minor, history.text()), &reason))
            << minor << ": " << reason;
        ASSERT_EQ(reopened->history_size(), 4u);
        EXPECT_EQ(reopened->history_message(0)->user_created(), with_user_byte);
        EXPECT_EQ(reopened->undo_name(), "Outer");
        reopened->undo();
        EXPECT_FALSE(reopened->can_undo());
    }
}

// Binary history records that would leave undo with a broken history.
struct damaged_history {
    const char* what;
    std::string record;
};

TEST(HistoryRecordTest, RecordsThatUndoCouldNotWalkAreRefusedAsAWhole) {
    scratch_model m;
    object* table = m.create(type::table);
    const std::uint32_t t = table->id();
    auto message = [](bytes& b, std::uint32_t kind, std::uint32_t object) -> bytes& {
        return b.u32(kind).u32(object).u8(1);
    };
    auto transaction = [&](std::uint32_t deleted, const std::string& entries, std::uint32_t count,
                           const std::string& body) {
        bytes b;
        b.u8(1).u32(9).i32(1).u32(deleted).raw(entries).u32(1).u32(count + 2);
        message(b, 1, 1).i32(0).u32(9).str("T").raw(body);
        message(b, 2, 1).i32(0).u32(9).i32(1).str("");
        return b.text();
    };
    auto single = [&](std::uint32_t kind, std::uint32_t object, const std::string& fields) {
        bytes b;
        message(b, kind, object).raw(fields);
        return b.text();
    };
    const std::string empty_record = bytes().u32(0).u32(0).u32(0).u32(0).u32(0).text();
    const std::string deleted_entry = bytes().u32(1).u32(type::table).u32(50).raw(empty_record).text();
    const std::vector<damaged_history> cases = {
        {"a deletion message for a live object", transaction(0, "", 1, single(6, t, bytes().u32(1).text()))},
        {"a message about an unknown object", transaction(0, "", 1, single(5, 77, bytes().u32(1).text()))},
        {"a deleted value stored as a reference",
         transaction(0, "", 1, single(10, t, bytes().u32(prop::width).u32(t).u8(1).u8(0).i32(-1).u8(0).text()))},
        {"a reference to an earlier message",
         transaction(
             0, "", 1,
             single(7, t,
                    bytes().u32(prop::width).u32(t).u8(1).u8(0).i32(0).i32(0).i32(-1).u32(0).u8(0).u8(0).text()))},
        {"a set whose new value is in no object",
         transaction(0, "", 1,
                     single(7, t, bytes().u32(prop::width).u32(t).u8(1).u8(0).i32(-1).u32(0).u8(0).u8(0).text()))},
        {"a deleted object without deletion message", transaction(1, deleted_entry, 0, "")},
        {"a deleted object without pre-delete message",
         transaction(1, deleted_entry, 1, single(6, 50, bytes().u32(1).text()))},
        {"a deleted object with a live object's id",
         transaction(1, bytes().u32(1).u32(type::table).u32(t).raw(empty_record).text(), 0, "")},
        {"a deleted object with children",
         transaction(1,
                     bytes()
                         .u32(1)
                         .u32(type::table)
                         .u32(50)
                         .u32(0)
                         .u32(0)
                         .u32(0)
                         .u32(0)
                         .u32(1)
                         .u32(type::column)
                         .u32(51)
                         .raw(empty_record)
                         .text(),
                     1, single(6, 50, bytes().u32(1).text()))},
        {"a deleted model",
         transaction(1, bytes().u32(1).u32(meta_type::model).u32(50).raw(empty_record).text(), 0, "")},
        {"a transaction that is not closed",
         bytes().u8(1).u32(9).i32(1).u32(0).u32(1).u32(1).u32(1).u32(1).u8(1).i32(0).u32(9).str("T").text()},
        {"a change after the last transaction", bytes()
                                                    .u8(1)
                                                    .u32(9)
                                                    .i32(1)
                                                    .u32(0)
                                                    .u32(1)
                                                    .u32(3)
                                                    .u32(1)
                                                    .u32(1)
                                                    .u8(1)
                                                    .i32(0)
                                                    .u32(9)
                                                    .str("T")
                                                    .u32(2)
                                                    .u32(1)
                                                    .u8(1)
                                                    .i32(0)
                                                    .u32(9)
                                                    .i32(1)
                                                    .str("")
                                                    .u32(13)
                                                    .u32(t)
                                                    .u8(1)
                                                    .u32(prop::comment)
                                                    .u8(1)
                                                    .text()},
        {"an end without its begin",
         bytes().u8(1).u32(9).i32(1).u32(0).u32(1).u32(1).u32(2).u32(1).u8(1).i32(0).u32(8).i32(1).str("").text()},
    };
    const std::string tree = describe_model(m.model());
    for (const damaged_history& c : cases) {
        empty_model reopened;
        std::string reason;
        EXPECT_FALSE(
            open_binary(reopened.model(), opf_test::files::file_with_history(m.model(), 7, 22, c.record), &reason))
            << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
        EXPECT_FALSE(reopened->as_object()->has_children()) << c.what;
    }
    // The same frame with a sound body reads: the object leaves its owner's
    // child list before it goes.
    empty_model sound;
    std::string reason;
    const std::string deletion = single(5, 50, bytes().u32(1).text()) + single(16, 1, bytes().u32(50).i32(0).text()) +
                                 single(6, 50, bytes().u32(1).text());
    EXPECT_TRUE(open_binary(
        sound.model(), opf_test::files::file_with_history(m.model(), 7, 22, transaction(1, deleted_entry, 3, deletion)),
        &reason))
        << reason;
}

// A binary change record has no length: a kind the reader has no record
// for (0 and 3 are never written) leaves it nowhere to go on from, so the
// file is refused. An XML record is an element of its own and is passed
// over.
TEST(HistoryRecordTest, AChangeOfAKindWithoutARecordIsRefusedInBinaryAndPassedOverInXml) {
    scratch_model m;
    object* table = m.create(type::table);
    m->clear_history();
    for (const std::uint32_t kind : {0u, 3u, 31u, 0xFFFFFFFFu}) {
        bytes history;
        history.u8(1).u32(9).i32(1).u32(0).u32(1).u32(3);
        history.u32(message_kind::tran_begin).u32(1).u8(1).i32(0).u32(9).str("T");
        history.u32(kind).u32(1).u8(1);
        history.u32(message_kind::tran_end).u32(1).u8(1).i32(0).u32(9).i32(1).str("");
        empty_model reopened;
        std::string reason;
        EXPECT_FALSE(open_binary(reopened.model(), opf_test::files::file_with_history(m.model(), 7, 22, history.text()),
                                 &reason))
            << kind;
        EXPECT_EQ(reason, "unknown change kind " + std::to_string(kind));
    }

    commit(m.model(), "T", [&] { EXPECT_TRUE(table->set_property(prop::comment, string_property("c"))); });
    std::string file = save_xml(m.model(), true);
    const std::size_t first = file.find("<message ");
    ASSERT_NE(first, std::string::npos);
    file.insert(file.find("</message>", first) + 10,
                "<message><type>31</type><obj_id>1</obj_id><user_created>1</user_created><pos>2</pos></message>");
    empty_model reopened;
    std::string reason;
    ASSERT_TRUE(open_xml(reopened.model(), file, &reason)) << reason;
    EXPECT_EQ(reopened->history_size(), m->history_size());
}

// An end pairs with the begin of its transaction id read last, also where
// an earlier transaction had the same id: each transaction of the history
// is then closed, and undo and redo walk them one at a time.
TEST(HistoryRecordTest, AnEndPairsWithTheLastBeginOfItsTransactionId) {
    scratch_model m;
    m->clear_history();
    const auto transaction_of_id = [](bytes& history, std::uint32_t id) {
        history.u32(message_kind::tran_begin).u32(1).u8(1).i32(0).u32(id).str("T");
        history.u32(message_kind::tran_end).u32(1).u8(1).i32(0).u32(id).i32(1).str("");
    };
    bytes history;
    history.u8(1).u32(9).i32(1).u32(0).u32(3).u32(6);
    transaction_of_id(history, 9);
    transaction_of_id(history, 4);
    transaction_of_id(history, 9);
    empty_model reopened;
    std::string reason;
    ASSERT_TRUE(
        open_binary(reopened.model(), opf_test::files::file_with_history(m.model(), 7, 22, history.text()), &reason))
        << reason;
    ASSERT_EQ(reopened->history_size(), 6u);  // three begins and their ends
    for (int undone = 1; undone <= 3; ++undone) {
        ASSERT_TRUE(reopened->can_undo()) << undone;
        reopened->undo();
    }
    EXPECT_FALSE(reopened->can_undo());
    for (int redone = 1; redone <= 3; ++redone) {
        ASSERT_TRUE(reopened->can_redo()) << redone;
        reopened->redo();
    }
    EXPECT_FALSE(reopened->can_redo());
}

// --- the applied form ------------------------------------------------------------------

struct applied {
    std::vector<message*> messages;
    std::vector<object*> deleted;
    ~applied() {
        message_history::free_messages(messages);
        for (object* o : deleted) delete o;
    }
};

bool apply_text(model& target, const std::string& text, applied& out) {
    std::string error;
    xml_document doc = xml_document::parse(text, error);
    EXPECT_TRUE(doc) << error;
    io_reference_manager refs;
    binary_input empty(nullptr, 0);
    return message_history::read_transactions(doc.root(), empty, out.messages, refs, target, 10, 0, out.deleted, true);
}

TEST(HistoryApplyTest, TheUserEditsOfOneModelAreCarriedOutOnItsCopy) {
    scratch_model source;
    object* table = source.create(type::table, nullptr, "T");
    object* column = source.create(type::column, table, "C");
    empty_model copy;
    ASSERT_TRUE(open_binary(copy.model(), save_binary(source.model())));

    commit(source.model(), "Edit", [&] {
        EXPECT_TRUE(table->set_property(prop::comment, string_property("now & then")));
        EXPECT_TRUE(table->set_property(prop::buddy, reference_property(column)));
        EXPECT_TRUE(table->append_vecprop_element(prop::tags, int_property(4)));
        EXPECT_TRUE(framework::instance().delete_object(column));
    });
    xml_document doc = xml_document::create("message_history_impl");
    binary_output unused;
    source->history().write_transactions(doc.root(), unused, 1, true);

    applied result;
    ASSERT_TRUE(apply_text(copy.model(), doc.serialize(), result));
    EXPECT_EQ(describe_model(copy.model()), describe_model(source.model()));
    EXPECT_EQ(copy->undo_name(), "Edit") << "the applied changes are recorded";
    copy->undo();
    EXPECT_NE(copy->find_object(column->id()), nullptr);
}

TEST(HistoryApplyTest, AReferenceThatCannotBeResolvedStopsWithTheLogLine) {
    scratch_model target;
    object* table = target.create(type::table);
    const auto log = std::filesystem::current_path() / "opf_logger.log";
    framework::instance().enable_logging(true);
    applied result;
    const bool done = apply_text(target.model(),
                                 R"(<message_history_impl><transactions>
        <message><type>1</type><obj_id>1</obj_id><user_created>1</user_created><level>0</level><name>Bad</name></message>
        <message><type>7</type><obj_id>)" +
                                     std::to_string(table->id()) + R"(</obj_id><user_created>1</user_created>
          <property_type>104</property_type><msg_owned>1</msg_owned><datatype>8</datatype><value>999</value></message>
        <message><type>2</type><obj_id>1</obj_id><user_created>1</user_created><level>0</level></message>
        </transactions></message_history_impl>)",
                                 result);
    framework::instance().enable_logging(false);
    EXPECT_FALSE(done);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("message_history::read_transactions"), std::string::npos);
    EXPECT_NE(text.find("resolve_refs_post_read - failed"), std::string::npos);
    EXPECT_EQ(text.find("returned true"), std::string::npos);
    EXPECT_EQ(result.messages.size(), 2u) << "what was read stays";
    EXPECT_FALSE(target->in_transaction()) << "the transaction the text opened is rolled back";
    EXPECT_FALSE(table->has_local_property(prop::buddy));
}

TEST(HistoryApplyTest, UnbalancedTransactionsAreRolledBack) {
    scratch_model target;
    object* table = target.create(type::table);
    const std::string id = std::to_string(table->id());
    const std::string set = "<message><type>7</type><obj_id>" + id +
                            "</obj_id><user_created>1</user_created><property_type>102</property_type>"
                            "<msg_owned>1</msg_owned><datatype>4</datatype><value>5</value></message>";
    const std::string begin = "<message><type>1</type><obj_id>1</obj_id><level>0</level><name>N</name></message>";
    const std::string end = "<message><type>2</type><obj_id>1</obj_id><level>0</level></message>";
    {
        applied result;
        EXPECT_FALSE(apply_text(target.model(), "<h><transactions>" + set + "</transactions></h>", result))
            << "a change outside every transaction";
        EXPECT_FALSE(table->has_local_property(prop::width));
        EXPECT_FALSE(target->in_transaction());
    }
    {
        applied result;
        EXPECT_FALSE(apply_text(target.model(), "<h><transactions>" + begin + set + "</transactions></h>", result));
        EXPECT_FALSE(target->in_transaction());
        EXPECT_FALSE(table->has_local_property(prop::width)) << "the open transaction was rolled back";
    }
    {
        applied result;
        EXPECT_FALSE(
            apply_text(target.model(), "<h><transactions>" + begin + set + end + end + "</transactions></h>", result));
        EXPECT_FALSE(target->in_transaction());
        EXPECT_EQ(target->undo_name(), "N") << "the closed transaction stays";
        EXPECT_EQ(table->get_property(prop::width)->as_string(), "5");
    }
}

// A value that its object does not save (a non-persistent property) is not
// in the file, so neither are the changes of it: the file reopens, and undo
// and redo walk the saved transactions with their other changes.
TEST(HistoryRecordTest, ChangesOfValuesTheObjectDoesNotSaveStayOutOfTheFile) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    m->clear_history();
    commit(m.model(), "First", [&] {
        EXPECT_TRUE(table->set_property(prop::scratch, string_property("first")));
        EXPECT_TRUE(table->set_property(prop::width, int_property(1)));
    });
    commit(m.model(), "Second", [&] {
        EXPECT_TRUE(table->set_property(prop::scratch, string_property("second")));
        EXPECT_TRUE(table->set_property(prop::width, int_property(2)));
    });
    for (const bool xml : {false, true}) {
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(save_and_open(m.model(), xml, reopened.model(), reason)) << reason;
        object* copy = reopened->find_object(table->id());
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->has_local_property(prop::scratch));
        EXPECT_EQ(reopened->undo_name(), "Second");
        reopened->undo();
        EXPECT_EQ(copy->get_property(prop::width)->as_string(), "1");
        reopened->undo();
        EXPECT_FALSE(copy->has_local_property(prop::width));
        reopened->redo();
        reopened->redo();
        EXPECT_EQ(copy->get_property(prop::width)->as_string(), "2");
        EXPECT_FALSE(copy->has_local_property(prop::scratch));
    }
}

// Records carry a value of property<std::uint32_t> (the class of the meta
// attribute "Property Class") with datatype code 0, and read code 0 back as
// that class; so such values and the changes of them are saved like any
// other. A file holding them was accepted once but dropped them when saved
// again, leaving changes with no value that the reader then refused.
TEST(HistoryRecordTest, ValuesCarriedWithCodeZeroAreSavedAgainWithTheirChanges) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    m->clear_history();
    commit(m.model(), "First", [&] {
        EXPECT_TRUE(table->set_property(prop::width, uint_property(1)));
        EXPECT_TRUE(table->append_vecprop_element(prop::tags, uint_property(10)));
    });
    commit(m.model(), "Second", [&] {
        EXPECT_TRUE(table->set_property(prop::width, uint_property(2)));
        EXPECT_TRUE(table->set_vecprop_element(prop::tags, uint_property(20), 0));
    });
    const auto tag_of = [](const object* o) {
        const auto value = o->get_property(prop::tags);
        const auto* tags = dynamic_cast<const vector_property*>(value.get());
        return tags != nullptr && tags->elements().size() == 1 ? tags->elements()[0]->as_string() : std::string("?");
    };
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(save_and_open(m.model(), xml, reopened.model(), reason)) << reason;
        object* copy = reopened->find_object(table->id());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(dynamic_cast<const uint_property*>(copy->get_property(prop::width).get()), nullptr);
        EXPECT_EQ(copy->get_property(prop::width)->as_string(), "2");
        EXPECT_EQ(tag_of(copy), "20");
        empty_model again;
        ASSERT_TRUE(open_binary(again.model(), save_binary(reopened.model(), true), &reason)) << reason;
        reopened->undo();
        EXPECT_EQ(copy->get_property(prop::width)->as_string(), "1");
        EXPECT_EQ(tag_of(copy), "10");
        reopened->redo();
        EXPECT_EQ(tag_of(copy), "20");
    }
}

// A kept change may not take its value from a change that a model file
// leaves out: saved again, the value would have nowhere to come from. Here
// the second change of the width is made to claim the non-persistent
// property, so that the first change's new value points into it.
TEST(HistoryRecordTest, AKeptChangeThatPointsIntoALeftOutOneIsRefused) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    m->clear_history();
    commit(m.model(), "First", [&] { EXPECT_TRUE(table->set_property(prop::width, int_property(1))); });
    commit(m.model(), "Second", [&] { EXPECT_TRUE(table->set_property(prop::width, int_property(2))); });
    std::string file = save_binary(m.model(), true);
    const std::string second_set =
        bytes().u32(message_kind::property_set).u32(table->id()).u8(1).u32(prop::width).text();
    const std::size_t first_at = file.find(second_set);
    const std::size_t second_at = file.find(second_set, first_at + 1);
    ASSERT_NE(second_at, std::string::npos);
    opf_test::files::put_u32_at(file, second_at + 9, prop::scratch);

    empty_model reopened;
    std::string reason;
    EXPECT_FALSE(open_binary(reopened.model(), file, &reason));
    EXPECT_EQ(reason.find("a change refers to a value the model file does not keep") == std::string::npos, false)
        << reason;
}

// Nor may a kept change find its element, by position, through a later
// change that a model file leaves out: saved again, the position would
// lead elsewhere. Here the removal of the first element is made to belong
// to a column, which does not save the vector.
TEST(HistoryRecordTest, AKeptChangeThatFindsItsElementThroughALeftOutOneIsRefused) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* column = m.create(type::column, table, "C");
    EXPECT_TRUE(table->append_vecprop_element(prop::tags, int_property(1)));
    EXPECT_TRUE(table->append_vecprop_element(prop::tags, int_property(2)));
    m->clear_history();
    commit(m.model(), "Set", [&] { EXPECT_TRUE(table->set_vecprop_element(prop::tags, int_property(20), 1)); });
    commit(m.model(), "Remove", [&] { EXPECT_TRUE(table->delete_vecprop_element(prop::tags, 0)); });
    std::string file = save_binary(m.model(), true);
    const std::string removal = bytes()
                                    .u32(message_kind::property_delete_vec_prop)
                                    .u32(table->id())
                                    .u8(1)
                                    .u32(prop::tags)
                                    .u32(table->id())
                                    .text();
    const std::size_t at = file.find(removal);
    ASSERT_NE(at, std::string::npos);
    opf_test::files::put_u32_at(file, at + 13, column->id());

    empty_model reopened;
    std::string reason;
    EXPECT_FALSE(open_binary(reopened.model(), file, &reason));
    EXPECT_NE(reason.find("a change refers to a value the model file does not keep"), std::string::npos) << reason;
}

}  // namespace
