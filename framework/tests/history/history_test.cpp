#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/model_impl.h"
#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
using opf_test::name_of;
using opf_test::recording_observer;
using opf_test::scratch_model;
using opf_test::set_name;
namespace kind = message_kind;

// Runs one committed transaction that renames the object.
void rename(model& m, object* o, const std::string& name) {
    transaction_object t(&m, "Rename");
    set_name(o, name);
    ASSERT_TRUE(t.commit());
}

struct HistoryTest : ::testing::Test {
    scratch_model m;
    object* table = m.create(opf_test::type::table, nullptr, "T0");
};

TEST_F(HistoryTest, NewModelStartsClean) {
    scratch_model fresh;
    EXPECT_EQ(fresh->last_id(), 2u);
    EXPECT_EQ(fresh->current_transaction_id(), 1u);
    EXPECT_EQ(fresh->history_size(), 0u);
    EXPECT_FALSE(fresh->is_modified());
    EXPECT_FALSE(fresh->in_transaction());
    std::vector<object*> all;
    fresh->all_objects(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], fresh->as_object());
    EXPECT_EQ(fresh.create(opf_test::type::table)->id(), 3u);
}

TEST_F(HistoryTest, NestedBeginsTakeIdsButOnlyTheOuterIsAnnounced) {
    recording_observer spy;
    opf_test::attached watch(m.root(), spy);
    const std::uint32_t before = m->current_transaction_id();
    tran_begin_message* outer = m->begin_transaction("Outer");
    tran_begin_message* inner = m->begin_transaction("Inner");
    EXPECT_EQ(outer->transaction_id(), before + 1);
    EXPECT_EQ(inner->transaction_id(), before + 2);
    EXPECT_EQ(spy.kinds(), (std::vector<std::uint32_t>{kind::tran_begin}));
    set_name(table, "X");
    EXPECT_NE(m->end_transaction(), nullptr);
    EXPECT_NE(m->end_transaction(), nullptr);
    EXPECT_EQ(spy.kinds().back(), kind::tran_end);
    EXPECT_EQ(spy.kinds().front(), kind::tran_begin);
}

TEST_F(HistoryTest, EmptyTransactionsLeaveNoTrace) {
    const std::uint32_t size = m->history_size();
    const bool modified = m->is_modified();
    recording_observer spy;
    opf_test::attached watch(m.root(), spy);
    m->begin_transaction("Nothing");
    EXPECT_EQ(m->end_transaction(), nullptr);
    EXPECT_EQ(m->history_size(), size);
    EXPECT_EQ(m->is_modified(), modified);
    EXPECT_EQ(spy.kinds(), (std::vector<std::uint32_t>{kind::tran_begin, kind::tran_end}));

    // An empty inner transaction disappears silently inside its outer one.
    spy.messages.clear();
    m->begin_transaction("Outer");
    set_name(table, "A");
    m->begin_transaction("Inner");
    EXPECT_EQ(m->end_transaction(), nullptr);
    EXPECT_TRUE(m->in_transaction());
    set_name(table, "B");
    EXPECT_NE(m->end_transaction(), nullptr);
    EXPECT_EQ(name_of(table), "B");
    m->undo();
    EXPECT_EQ(name_of(table), "T0");
}

TEST_F(HistoryTest, UndoAndRedoWholeTransactions) {
    rename(m.model(), table, "T1");
    rename(m.model(), table, "T2");
    const std::uint32_t second = m->current_transaction_id();
    EXPECT_EQ(m->undo_name(), "Rename");
    m->undo();
    EXPECT_EQ(name_of(table), "T1");
    EXPECT_EQ(m->current_transaction_id(), second - 1);
    m->undo();
    EXPECT_EQ(name_of(table), "T0");
    ASSERT_TRUE(m->can_redo());
    m->redo();
    EXPECT_EQ(name_of(table), "T1");
    m->redo();
    EXPECT_EQ(name_of(table), "T2");
    EXPECT_EQ(m->current_transaction_id(), second);
    EXPECT_FALSE(m->can_redo());
}

TEST_F(HistoryTest, ReplaysAreBracketedAndNotFresh) {
    rename(m.model(), table, "T1");
    recording_observer model_spy;
    recording_observer table_spy;
    opf_test::attached watch_model(m.root(), model_spy);
    opf_test::attached watch_table(*table, table_spy);
    m->undo();
    EXPECT_EQ(model_spy.kinds(), (std::vector<std::uint32_t>{kind::tran_begin, kind::tran_end}));
    ASSERT_EQ(table_spy.messages.size(), 1u);
    EXPECT_EQ(table_spy.messages[0].kind, kind::property_set);
    for (const auto& h : model_spy.messages) EXPECT_FALSE(h.flag_a);
    EXPECT_FALSE(table_spy.messages[0].flag_a);
}

TEST_F(HistoryTest, OpenTransactionBlocksUndo) {
    rename(m.model(), table, "T1");
    m->begin_transaction("Open");
    set_name(table, "T2");
    EXPECT_FALSE(m->can_undo());
    m->rollback_transaction();
    EXPECT_EQ(name_of(table), "T1");
    ASSERT_TRUE(m->can_undo());
    m->undo();
    EXPECT_EQ(name_of(table), "T0");
}

TEST_F(HistoryTest, NewChangeAfterUndoDropsRedoAndResetsUndoneCount) {
    m->set_undo_depth(2);
    rename(m.model(), table, "T1");
    rename(m.model(), table, "T2");
    m->undo();
    rename(m.model(), table, "T3");  // discards the redo list
    EXPECT_FALSE(m->can_redo());
    // The depth allows two undos again: the count of undone transactions
    // went with the redo list.
    m->undo();
    EXPECT_EQ(name_of(table), "T1");
    EXPECT_TRUE(m->can_undo());
    m->undo();
    EXPECT_EQ(name_of(table), "T0");
}

TEST_F(HistoryTest, UndoDepthTrims) {
    m->set_undo_depth(3);
    for (int i = 1; i <= 5; ++i) rename(m.model(), table, "T" + std::to_string(i));
    for (int i = 4; i >= 2; --i) {
        ASSERT_TRUE(m->can_undo());
        m->undo();
        EXPECT_EQ(name_of(table), "T" + std::to_string(i));
    }
    EXPECT_FALSE(m->can_undo());

    transaction_names names;
    m->redo_names(names, 0);
    EXPECT_EQ(names.size(), 3u);
    names.clear();
    m->redo_names(names, 1);
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(HistoryTest, LoweringTheDepthTrimsAtOnceRaisingFromUnlimitedWaits) {
    for (int i = 1; i <= 4; ++i) rename(m.model(), table, "T" + std::to_string(i));
    m->set_undo_depth(10);
    m->set_undo_depth(2);  // 10 -> 2 trims now
    transaction_names names;
    m->undo_names(names, 0);
    EXPECT_EQ(names.size(), 2u);

    scratch_model other;
    object* t = other.create(opf_test::type::table);
    for (int i = 1; i <= 4; ++i) rename(other.model(), t, "T" + std::to_string(i));
    other->set_undo_depth(-1);
    other->set_undo_depth(2);  // -1 -> 2 waits for the next outermost end
    names.clear();
    other->undo_names(names, 0);
    EXPECT_GE(names.size(), 4u);
    rename(other.model(), t, "T5");
    names.clear();
    other->undo_names(names, 0);
    EXPECT_EQ(names.size(), 2u);
}

TEST_F(HistoryTest, UndoOffStillKeepsTheLastTransaction) {
    m->set_undo_depth(0);
    EXPECT_EQ(m->undo_depth(), 0);
    rename(m.model(), table, "T1");
    EXPECT_FALSE(m->can_undo());
    EXPECT_FALSE(m->can_redo());
    EXPECT_NE(m->last_transaction(), nullptr);
    m->set_undo_depth(-1);
    EXPECT_EQ(m->undo_depth(), -1);
}

TEST_F(HistoryTest, RollbackOfInnerKeepsOuterOpen) {
    m->begin_transaction("Outer");
    set_name(table, "A");
    m->begin_transaction("Inner");
    set_name(table, "B");
    m->rollback_transaction();
    EXPECT_EQ(name_of(table), "A");
    EXPECT_TRUE(m->in_transaction());
    EXPECT_NE(m->end_transaction(), nullptr);
    EXPECT_FALSE(m->in_transaction());
    EXPECT_EQ(name_of(table), "A");
}

TEST_F(HistoryTest, RollbackOfOutermostIsAnnouncedOnceAndNotRedoable) {
    const bool modified_before = m->is_modified();
    recording_observer spy;
    opf_test::attached watch(m.root(), spy);
    m->begin_transaction("Doomed");
    set_name(table, "A");
    spy.messages.clear();
    m->rollback_transaction();
    std::vector<std::uint32_t> kinds = spy.kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind::tran_rollback), 1);
    EXPECT_EQ(kinds.back(), kind::tran_rollback);
    EXPECT_FALSE(m->can_redo());
    EXPECT_FALSE(m->in_transaction());
    EXPECT_EQ(m->is_modified(), modified_before);
}

TEST_F(HistoryTest, RollbackNeverUndoesClosedWork) {
    rename(m.model(), table, "T1");
    // Nothing is open: rolling back must leave committed work alone.
    m->rollback_transaction();
    m->rollback_all_transactions();
    EXPECT_EQ(name_of(table), "T1");
    EXPECT_TRUE(m->can_undo());
}

TEST_F(HistoryTest, ObjectsCreatedInARolledBackTransactionGoAway) {
    const std::uint32_t size = m->history_size();
    {
        transaction_object t(&m.model(), "Create and forget");
        object* doomed = framework::instance().create_object(opf_test::type::table, &m.root());
        ASSERT_NE(doomed, nullptr);
        const std::uint32_t id = doomed->id();
        EXPECT_EQ(m->find_object(id), doomed);
        t.rollback();
        EXPECT_EQ(m->find_object(id), nullptr);
        EXPECT_EQ(doomed->state(), state_deleted);
    }
    EXPECT_EQ(m->history_size(), size);
    EXPECT_EQ(m.root().num_children_of_type(opf_test::type::table), 1u);
    // The next transaction frees it (the leak checker of the sanitizer build
    // would report it otherwise).
    rename(m.model(), table, "After");
}

TEST_F(HistoryTest, DiscardLastTransaction) {
    rename(m.model(), table, "T1");
    rename(m.model(), table, "T2");
    recording_observer spy;
    opf_test::attached watch(m.root(), spy);
    m->discard_last_transaction();
    EXPECT_EQ(name_of(table), "T1");
    EXPECT_EQ(spy.kinds().back(), kind::tran_rollback);
    EXPECT_FALSE(m->can_redo());
}

TEST_F(HistoryTest, TransactionIdLimit) {
    dynamic_cast<model_impl&>(m.model()).set_current_transaction_id(0xFFFFFFFEu);
    const std::uint32_t size = m->history_size();
    try {
        m->begin_transaction("One too many");
        FAIL() << "no error at the transaction id limit";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Maximum Number of Transaction Allowed Has Been Reached....");
    }
    EXPECT_EQ(m->history_size(), size);
    EXPECT_EQ(m->current_transaction_id(), 0xFFFFFFFEu);
    EXPECT_FALSE(m->in_transaction());
}

TEST_F(HistoryTest, NamesAndNavigation) {
    rename(m.model(), table, "T1");
    {
        transaction_object t(&m.model(), "Second");
        set_name(table, "T2");
        EXPECT_TRUE(t.commit());
    }
    transaction_names names;
    m->undo_names(names, 0);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0].second, "Second");
    EXPECT_EQ(names[1].second, "Rename");
    tran_begin_message* last = m->last_transaction();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name(), "Second");
    tran_begin_message* previous = m->previous_transaction(last);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->name(), "Rename");
    EXPECT_EQ(m->next_transaction(previous), last);
    EXPECT_EQ(m->next_transaction(last), nullptr);
    EXPECT_FALSE(m->last_transaction_empty());
    std::uint32_t index = 0;
    EXPECT_EQ(m->find_transaction(last->transaction_id(), &index), last);
    EXPECT_EQ(m->history_message(index), static_cast<message*>(last));
}

TEST_F(HistoryTest, HookChangesAreNotUserCreated) {
    recording_observer spy;
    opf_test::attached watch(*table, spy);
    rename(m.model(), table, "T1");
    ASSERT_FALSE(spy.messages.empty());
    EXPECT_TRUE(spy.messages.back().user_created);
    {
        transaction_object t(&m.model(), "From a hook");
        {
            semantics_suspension hooks_running;
            set_name(table, "T2");
        }
        EXPECT_TRUE(t.commit());
    }
    EXPECT_FALSE(spy.messages.back().user_created);
}

}  // namespace
