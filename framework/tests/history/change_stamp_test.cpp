// A model's change stamp moves on every change, whichever way it comes, and
// never repeats, so that work derived from a model can be kept while the
// stamp stays.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/model.h"
#include "opf/observer.h"
#include "opf/transaction_object.h"

namespace {

using opf_test::scratch_model;
using opf_test::set_name;

struct ChangeStampTest : ::testing::Test {
    scratch_model m;
    opf::object* table = m.create(opf_test::type::table, nullptr, "T0");

    void rename(const std::string& name) {
        opf::transaction_object t(&m.model(), "Rename");
        set_name(table, name);
        ASSERT_TRUE(t.commit());
    }
};

TEST_F(ChangeStampTest, EveryKindOfChangeMovesIt) {
    struct step {
        const char* what;
        std::function<void(ChangeStampTest&)> run;
    };
    const step steps[] = {
        {"set", [](ChangeStampTest& t) { t.rename("T1"); }},
        {"undo", [](ChangeStampTest& t) { t.m->undo(); }},
        {"redo", [](ChangeStampTest& t) { t.m->redo(); }},
        {"rolled-back transaction",
         [](ChangeStampTest& t) {
             const std::uint64_t before = t.m->change_stamp();
             {
                 opf::transaction_object open(&t.m.model(), "Abandoned");
                 set_name(t.table, "T2");
             }
             // The rollback itself moves it again, past the set inside.
             EXPECT_NE(t.m->change_stamp(), before);
         }},
        {"inner transaction rolled back",
         [](ChangeStampTest& t) {
             opf::transaction_object outer(&t.m.model(), "Outer");
             std::uint64_t inside = 0;
             {
                 opf::transaction_object inner(&t.m.model(), "Inner");
                 set_name(t.table, "T3");
                 inside = t.m->change_stamp();
             }
             EXPECT_NE(t.m->change_stamp(), inside);
             EXPECT_EQ(opf_test::name_of(t.table), "T1");
             ASSERT_TRUE(outer.commit());
         }},
        {"discarded transaction",
         [](ChangeStampTest& t) {
             t.rename("T4");
             t.m->discard_last_transaction();
         }},
        {"object created", [](ChangeStampTest& t) { t.m.create(opf_test::type::table, nullptr, "T5"); }},
    };
    std::set<std::uint64_t> seen{m->change_stamp()};
    for (const step& s : steps) {
        const std::uint64_t before = m->change_stamp();
        s.run(*this);
        EXPECT_NE(m->change_stamp(), before) << s.what;
        EXPECT_TRUE(seen.insert(m->change_stamp()).second) << s.what << ": a stamp came back";
    }
    EXPECT_EQ(opf_test::name_of(table), "T1");
}

TEST_F(ChangeStampTest, ReadingLeavesItAlone) {
    const std::uint64_t before = m->change_stamp();
    EXPECT_EQ(opf_test::name_of(table), "T0");
    EXPECT_FALSE(m->can_redo());
    EXPECT_EQ(m->change_stamp(), before);
}

TEST_F(ChangeStampTest, NoTwoModelsShareOne) {
    scratch_model other;
    EXPECT_NE(other->change_stamp(), m->change_stamp());
    EXPECT_NE(other->change_stamp(), 0u);
}

// An observer that reads the model while an undo is under way sees a stamp
// that moves again before the undo is over.
struct stamp_reader : opf::observer {
    opf::model* m = nullptr;
    std::uint64_t last = 0;
    bool notify(opf::subject&, const opf::message&) override {
        last = m->change_stamp();
        return true;
    }
};

TEST_F(ChangeStampTest, AStampReadDuringAnUndoDoesNotOutlastIt) {
    rename("T1");
    stamp_reader reader;
    reader.m = &m.model();
    opf_test::attached watch(*table, reader);
    m->undo();
    ASSERT_NE(reader.last, 0u);
    EXPECT_NE(m->change_stamp(), reader.last);
}

}  // namespace
