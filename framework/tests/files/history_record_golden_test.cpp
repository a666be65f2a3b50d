// Golden bytes of a binary model file that carries its history: the frame of
// each message, the bodies of a begin, a property set and an end, and a
// value that is still in its object written as a reference to it.

#include <string>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/meta_model.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::bytes;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::save_binary;
namespace type = opf_test::type;

std::string string_value(const std::string& text) {
    binary_output out;
    string_property(text).write(out);
    return out.take();
}

struct HistoryRecordGolden : ::testing::Test {
    scratch_model m;
    object* table = nullptr;
    tran_begin_message* rename = nullptr;

    void SetUp() override {
        table = m.create(type::table, nullptr, "T");
        m->clear_history();
        m->reset_modified();
        transaction_object t(&m.model(), "Rename");
        EXPECT_TRUE(table->set_property(property_id::name, string_property("U")));
        EXPECT_TRUE(t.commit());
        rename = m->last_transaction();
    }
};

TEST_F(HistoryRecordGolden, AModelWithOneTransactionIsWrittenFieldByField) {
    ASSERT_NE(rename, nullptr);
    ASSERT_EQ(m->history_size(), 3u) << "begin, property set, end";
    const auto& end = dynamic_cast<const tran_end_message&>(*m->history_message(2));
    const auto id = m->model_id().to_bytes();
    const std::string expected = bytes()
                                     .raw(std::string(id.begin(), id.end()))
                                     .u32(table->id())  // last id
                                     .u32(50000)        // last udp id
                                     .raw(opf_test::files::meta_model_record_without_udps(m.model()))
                                     .raw(opf_test::files::compact_tree_of_one_table(type::table, table->id(), "U"))
                                     // The history record.
                                     .u8(1)                             // saved
                                     .u32(m->current_transaction_id())  // the model's transaction counter
                                     .i32(1)                            // executed transactions
                                     .u32(0)                            // no deleted objects
                                     .u32(1)                            // one outermost transaction
                                     .u32(3)                            // three messages
                                     // Begin: frame, then level, transaction id and name.
                                     .u32(1)
                                     .u32(rename->object() != nullptr ? rename->object()->id() : 0)
                                     .u8(rename->user_created())
                                     .i32(0)
                                     .u32(rename->transaction_id())
                                     .str("Rename")
                                     // Property set: property, real owner, the new value as a reference
                                     // to the object's current value, the old holder, the old value whole,
                                     // the refresh byte.
                                     .u32(7)
                                     .u32(table->id())
                                     .u8(1)
                                     .u32(property_id::name)
                                     .u32(table->id())
                                     .u8(1)
                                     .u8(0)
                                     .i32(-1)
                                     .u32(table->id())  // the old value was the table's own
                                     .u8(1)
                                     .u8(1)
                                     .u32(datatype::string)
                                     .raw(string_value("T"))
                                     .u8(0)
                                     // End: level, the begin's transaction id, processed state and error.
                                     .u32(2)
                                     .u32(end.object() != nullptr ? end.object()->id() : 0)
                                     .u8(end.user_created())
                                     .i32(0)
                                     .u32(rename->transaction_id())
                                     .i32(end.processed_state())
                                     .str(end.processed_error())
                                     .text();
    EXPECT_EQ(save_binary(m.model(), true), expected);
}

TEST_F(HistoryRecordGolden, TheGoldenFileReopensWithItsTransactionToUndoAndRedo) {
    empty_model reopened;
    std::string reason;
    ASSERT_TRUE(open_binary(reopened.model(), save_binary(m.model(), true), &reason)) << reason;
    object* copy = reopened->find_object(table->id());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(reopened->undo_name(), "Rename");
    reopened->undo();
    EXPECT_EQ(copy->get_property(property_id::name)->as_string(), "T");
    reopened->redo();
    EXPECT_EQ(copy->get_property(property_id::name)->as_string(), "U");
}

}  // namespace
