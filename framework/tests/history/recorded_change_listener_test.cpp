// A recorded-change listener hears every change the history records, with
// its subject, and hears the history move (undo, redo, rollbacks, a
// transaction discarded, the model closed) without a word of each change
// the move makes; it may take itself away while it is being told.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/recorded_change_listener.h"
#include "opf/transaction_object.h"

namespace {

using opf_test::scratch_model;
using opf_test::set_name;
namespace kind = opf::message_kind;
namespace type = opf_test::type;

// A mark has no message: it is heard as this kind here.
constexpr std::uint32_t mark = 1000;

struct heard {
    const opf::object* subject;
    std::uint32_t kind;
    bool operator==(const heard&) const = default;
};

struct recorder : opf::recorded_change_listener {
    std::vector<heard> changes;
    int moves = 0;
    std::function<void()> on_change;
    void change_recorded(opf::object& subject, const opf::message* msg, std::uint32_t) override {
        changes.push_back({&subject, msg != nullptr ? msg->kind() : mark});
        if (on_change) on_change();
    }
    void history_moved() override { ++moves; }
};

class listening {
public:
    explicit listening(recorder& r) : r_(r) { opf::add_recorded_change_listener(&r_); }
    ~listening() { opf::remove_recorded_change_listener(&r_); }
    listening(const listening&) = delete;
    listening& operator=(const listening&) = delete;

private:
    recorder& r_;
};

struct RecordedChangeListener : ::testing::Test {
    scratch_model m;
    opf::object* table = m.create(type::table, nullptr, "T0");
    recorder heard_here;

    void inTransaction(const std::function<void()>& change) {
        opf::transaction_object t(&m.model(), "Change");
        change();
        ASSERT_TRUE(t.commit());
    }
};

TEST_F(RecordedChangeListener, HearsEachChangeByItsSubjectAndEachMoveOfTheHistory) {
    opf::object* column = nullptr;
    struct step {
        const char* what;
        std::function<void(RecordedChangeListener&, opf::object*&)> run;
        // What must be among the changes heard, by subject: the table (t) or the column (c).
        std::vector<std::pair<char, std::uint32_t>> among;
        bool moved;
    };
    const step steps[] = {
        {"a value set", [](auto& t, auto&) { t.inTransaction([&] { set_name(t.table, "T1"); }); },
         {{'t', kind::property_set}}, false},
        {"a child made",
         [](auto& t, opf::object*& c) {
             t.inTransaction([&] { c = opf::framework::instance().create_object(type::column, t.table); });
         },
         {{'c', kind::obj_create}, {'t', kind::child_add}}, false},
        {"a mark", [](auto& t, auto&) { t.inTransaction([&] { ASSERT_TRUE(t.table->set_not_inheritable(opf_test::prop::comment, true)); }); },
         {{'t', mark}}, false},
        {"a child deleted",
         [](auto& t, opf::object*& c) {
             t.inTransaction([&] { ASSERT_TRUE(opf::framework::instance().delete_object(c)); });
         },
         {{'c', kind::obj_pre_delete}, {'t', kind::child_pre_remove}, {'c', kind::obj_delete}}, false},
        {"undo", [](auto& t, auto&) { t.m->undo(); }, {}, true},
        {"redo", [](auto& t, auto&) { t.m->redo(); }, {}, true},
        {"a transaction rolled back",
         [](auto& t, auto&) {
             opf::transaction_object open(&t.m.model(), "Abandoned");
             set_name(t.table, "T2");
         },
         {{'t', kind::property_set}}, true},
        {"an inner transaction rolled back",
         [](auto& t, auto&) {
             opf::transaction_object outer(&t.m.model(), "Outer");
             { opf::transaction_object inner(&t.m.model(), "Inner"); set_name(t.table, "T3"); }
             ASSERT_TRUE(outer.commit());
         },
         {{'t', kind::property_set}}, true},
        {"a transaction discarded",
         [](auto& t, auto&) {
             t.inTransaction([&] { set_name(t.table, "T4"); });
             t.m->discard_last_transaction();
         },
         {{'t', kind::property_set}}, true},
        {"the history cleared", [](auto& t, auto&) { t.m->clear_history(); }, {}, true},
    };
    listening on(heard_here);
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        heard_here.changes.clear();
        heard_here.moves = 0;
        const opf::object* before = column;
        s.run(*this, column);
        if (HasFatalFailure()) return;
        for (const auto& [who, k] : s.among) {
            const opf::object* subject = who == 't' ? table : before != nullptr ? before : column;
            EXPECT_NE(std::find(heard_here.changes.begin(), heard_here.changes.end(), heard{subject, k}),
                      heard_here.changes.end())
                << "kind " << k << " of " << who << " not heard";
        }
        for (const heard& h : heard_here.changes)
            EXPECT_TRUE(h.kind != kind::tran_begin && h.kind != kind::tran_end) << "a bracket is no change";
        // A move may be told more than once (a discard is also a rollback).
        EXPECT_EQ(heard_here.moves != 0, s.moved);
        if (std::string(s.what) == "undo" || std::string(s.what) == "redo") {
            EXPECT_TRUE(heard_here.changes.empty()) << "a replay is heard as a move alone";
        }
    }
}

TEST_F(RecordedChangeListener, AModelClosedIsAMove) {
    listening on(heard_here);
    m.close();
    EXPECT_NE(heard_here.moves, 0);
}

TEST_F(RecordedChangeListener, OneThatTakesItselfAwayWhileToldLeavesTheOthersHearing) {
    recorder leaving;
    recorder staying;
    leaving.on_change = [&leaving] { opf::remove_recorded_change_listener(&leaving); };
    opf::add_recorded_change_listener(&leaving);
    listening on(staying);
    inTransaction([&] { set_name(table, "T1"); });
    inTransaction([&] { set_name(table, "T2"); });
    EXPECT_EQ(leaving.changes.size(), 1u) << "heard the first change only";
    EXPECT_EQ(staying.changes.size(), 2u);
}

TEST_F(RecordedChangeListener, NoneHearsAfterItWasTakenAway) {
    {
        listening on(heard_here);
        inTransaction([&] { set_name(table, "T1"); });
    }
    const std::size_t heard_before = heard_here.changes.size();
    inTransaction([&] { set_name(table, "T2"); });
    m->undo();
    EXPECT_EQ(heard_here.changes.size(), heard_before);
    EXPECT_EQ(heard_here.moves, 0);
}

}  // namespace
