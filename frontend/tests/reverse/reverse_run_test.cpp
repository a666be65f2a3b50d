// The run: one undoable transaction around the read and the resolution
// steps, its messages and progress, and a model left exactly as it was when
// the reader fails part-way, throws or the user cancels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "fake_reverse_engine.h"
#include "kind_model.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/notifier.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace {

using reverse_test::fake_engine;
using reverse_test::fake_re_context;

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// DEPT(DEPTNO key, DNAME) and EMP(EMPNO key, ENAME, DEPTNO) with EMP's
// foreign key to DEPT read by name.
bool read_dept_emp(fake_engine& e, opf::model* m) {
    opf::object* dept = e.table(m, "DEPT", {"DEPTNO", "DNAME"}, {"DEPTNO"});
    opf::object* emp = e.table(m, "EMP", {"EMPNO", "ENAME", "DEPTNO"}, {"EMPNO"});
    if (dept == nullptr || emp == nullptr) return false;
    e.relation(emp, "DEPT", {"DEPTNO"}, {"DEPTNO"}, "DEPT_PK");
    return true;
}

class ReverseRun : public ::testing::Test {
protected:
    ReverseRun() {
        model.commit();
        context.target = &model.model();
        context.select_all();
        engine.kind = reverse_test::kind_postgresql;
    }

    bool run() {
        engine.set_context(&context);
        return engine.do_reverse_engineer();
    }

    bool read_for(const opf::object* o) const {
        return std::find(engine.relations_read_for.begin(), engine.relations_read_for.end(), o) !=
               engine.relations_read_for.end();
    }

    nbx_test::kind_model kinds{reverse_test::kind_postgresql};
    nbx_test::object_test_model& model = kinds.m;
    fake_re_context context;
    fake_engine engine;
};

TEST_F(ReverseRun, ReadsResolvesAndCommitsOneUndoStepWithItsMessages) {
    context.new_model = true;
    engine.read = read_dept_emp;
    ASSERT_TRUE(run());

    opf::object* emp = opf::child_by_name(model.root(), "EMP", 6);
    opf::object* dept = opf::child_by_name(model.root(), "DEPT", 6);
    ASSERT_NE(emp, nullptr);
    opf::object* relation = emp->child_at(12, 0);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation, 57, nullptr), dept);
    EXPECT_TRUE(engine.pending_relations.empty());

    EXPECT_FALSE(model.model().in_transaction());
    EXPECT_EQ(model.model().undo_name(), "Reverse Engineer");
    EXPECT_EQ(nbx::NBXModel::modelState(&model.model()), nbx::NBXModel::Normal);
    EXPECT_FALSE(opf::value_of<bool>(*model.root(), 43, false));

    ASSERT_EQ(context.messages.size(), 4u);
    EXPECT_TRUE(starts_with(context.messages[0], "Reverse Engineering Started on "));
    EXPECT_EQ(context.messages[0].substr(context.messages[0].size() - 5), "\n ...");
    EXPECT_EQ(context.messages[1], "Resolving Relationships...");
    EXPECT_EQ(context.messages[2], "Finishing Reverse Engineer...");
    EXPECT_TRUE(starts_with(context.messages[3], "Reverse Engineering Finished on "));
    // The relations' range, the finishing range (two new tables of weight 5), the reset.
    ASSERT_EQ(context.ranges.size(), 3u);
    EXPECT_EQ(context.ranges[0], std::make_pair(1L, 1L));
    EXPECT_EQ(context.ranges[1], std::make_pair(10L, 1L));
    EXPECT_EQ(context.ranges[2], std::make_pair(0L, 1L));
    EXPECT_EQ(context.progress, 11);
    EXPECT_TRUE(context.warnings.empty());
    EXPECT_TRUE(context.errors.empty());

    model.model().undo();
    EXPECT_EQ(opf::child_by_name(model.root(), "EMP", 6), nullptr);
}

TEST_F(ReverseRun, IntoAnExistingModelIsItsOwnUndoStepAndLoadsTheRelationsOfExistingTables) {
    opf::object* existing = model.create(6, nullptr, "OLD");
    opf::object* existing_view = model.create(14, nullptr, "OLD_VIEW");
    model.commit();
    engine.read = read_dept_emp;
    ASSERT_TRUE(run());
    EXPECT_EQ(model.model().undo_name(), "Reverse Engineer into Model");
    EXPECT_EQ(context.messages[1], "Loading Existing Table Relationships...");
    // The view's relations too: both kinds of relations are selected. The
    // tables the run read are not asked for.
    EXPECT_TRUE(read_for(existing));
    EXPECT_TRUE(read_for(existing_view));
    EXPECT_FALSE(read_for(opf::child_by_name(model.root(), "EMP", 6)));
}

TEST_F(ReverseRun, RelationsOfExistingObjectsFollowTheSelection) {
    struct selection_case {
        bool table_relations;
        bool view_relations;
        bool table_read;
        bool view_read;
    };
    // With only the relations of views chosen nothing is read at all.
    const selection_case cases[] = {{true, true, true, true},
                                    {true, false, true, false},
                                    {false, true, false, false},
                                    {false, false, false, false}};
    opf::object* existing = model.create(6, nullptr, "OLD");
    opf::object* existing_view = model.create(14, nullptr, "OLD_VIEW");
    model.commit();
    for (const selection_case& c : cases) {
        context.select_all();
        if (!c.table_relations) context.selection.childs[0].childs.clear();
        if (!c.view_relations) context.selection.childs[1].childs.clear();
        engine.relations_read_for.clear();
        ASSERT_TRUE(run());
        EXPECT_EQ(read_for(existing), c.table_read) << c.table_relations << c.view_relations;
        EXPECT_EQ(read_for(existing_view), c.view_read) << c.table_relations << c.view_relations;
        if (!c.table_relations) {
            EXPECT_TRUE(engine.relations_read_for.empty());
        }
        model.model().undo();
    }
}

TEST_F(ReverseRun, IntoANewModelNoExistingRelationsAreLoadedAndNothingIsSaid) {
    model.create(6, nullptr, "OLD");
    model.commit();
    context.new_model = true;
    ASSERT_TRUE(run());
    EXPECT_TRUE(engine.relations_read_for.empty());
    for (const std::string& message : context.messages) EXPECT_NE(message, "Loading Existing Table Relationships...");
}

// The model file before and after a failed run is the same, byte for byte
// (but for the counter of object ids, which undo leaves ahead).
TEST_F(ReverseRun, AReaderThatFailsPartWayLeavesTheModelAsItWas) {
    model.create(6, nullptr, "KEPT");
    model.commit();
    const std::string before = model.bytesWithoutIdCounter();
    const std::string undo_before = model.model().undo_name();
    const bool special_chars_before = opf::value_of<bool>(*model.root(), 43, false);
    engine.read = [](fake_engine& e, opf::model* m) { return read_dept_emp(e, m) && false; };
    EXPECT_FALSE(run());
    EXPECT_EQ(model.bytesWithoutIdCounter(), before);
    EXPECT_EQ(model.model().undo_name(), undo_before);
    EXPECT_FALSE(model.model().in_transaction());
    EXPECT_EQ(nbx::NBXModel::modelState(&model.model()), nbx::NBXModel::Normal);
    EXPECT_EQ(opf::value_of<bool>(*model.root(), 43, false), special_chars_before);
    // A failed run still says it finished and resets the progress.
    EXPECT_TRUE(starts_with(context.messages.back(), "Reverse Engineering Finished on "));
    EXPECT_EQ(context.ranges.back(), std::make_pair(0L, 1L));
}

TEST_F(ReverseRun, AReaderThatThrowsFailsTheRunWithItsReasonAndLeavesTheModelAsItWas) {
    const std::string before = model.bytesWithoutIdCounter();
    engine.read = [](fake_engine& e, opf::model* m) -> bool {
        read_dept_emp(e, m);
        throw std::runtime_error("connection lost");
    };
    EXPECT_FALSE(run());
    EXPECT_EQ(model.bytesWithoutIdCounter(), before);
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_EQ(context.errors[0], "connection lost");
    EXPECT_EQ(engine.last_error(), "connection lost");
}

TEST_F(ReverseRun, CancellingBetweenRelationsRollsBackWithoutTheFinishedMessage) {
    const std::string before = model.bytesWithoutIdCounter();
    engine.read = [](fake_engine& e, opf::model* m) {
        if (!read_dept_emp(e, m)) return false;
        opf::object* emp = opf::child_by_name(m->as_object(), "EMP", 6);
        e.relation(emp, "DEPT", {"DEPTNO"}, {"DEPTNO"}, "DEPT_PK");
        return true;
    };
    context.cancel_after = 1;  // the second relation finds the run cancelled
    EXPECT_FALSE(run());
    EXPECT_EQ(model.bytesWithoutIdCounter(), before);
    EXPECT_FALSE(model.model().in_transaction());
    for (const std::string& message : context.messages)
        EXPECT_FALSE(starts_with(message, "Reverse Engineering Finished on ")) << message;
}

TEST_F(ReverseRun, WithoutAContextNothingHappens) {
    EXPECT_FALSE(engine.do_reverse_engineer());
    engine.set_context(nullptr);
    EXPECT_FALSE(engine.do_reverse_engineer());
}

class RunLog : public ReverseRun {
protected:
    RunLog() {
        previous = opf::set_user_notifier([this](const std::string& text) { told.push_back(text); });
    }
    ~RunLog() override {
        opf::set_user_notifier(previous);
        std::remove(engine.log_path.c_str());
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    opf::user_notifier previous;
    std::vector<std::string> told;
};

TEST_F(RunLog, ALoggedRunWritesStampedLinesAndALaterRunWithoutLoggingWritesNone) {
    engine.log_path = "reverse_run_test.log";
    engine.logging_on(true);
    engine.read = read_dept_emp;
    context.new_model = true;
    ASSERT_TRUE(run());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Opened log file reverse_run_test.log");
    const std::string text = contents(engine.log_path);
    // "MM/DD/YY HH:MM:SS <seconds> :Started..."
    EXPECT_NE(text.find(" :Started...\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" :resolve_relation - returning true\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" :Ended...\n"), std::string::npos) << text;
    EXPECT_EQ(text[2], '/');
    EXPECT_EQ(text[8], ' ');

    engine.logging_on(false);
    std::remove(engine.log_path.c_str());
    model.model().undo();
    ASSERT_TRUE(run());
    EXPECT_FALSE(std::ifstream(engine.log_path).good());
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(RunLog, ALogThatCannotBeOpenedIsSaidAndLoggingStaysOff) {
    engine.log_path = "no-such-folder/reverse.log";
    engine.logging_on(true);
    ASSERT_TRUE(run());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Unable to open log file no-such-folder/reverse.log");
    model.model().undo();
    ASSERT_TRUE(run());
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
