// Finishing a run: tables and views the run created are set up (logical
// order, foreign-key and view columns that only repeat what they inherit or
// select lose their own copies); those that existed before are left alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_reverse_engine.h"
#include "kind_model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "sql_parser_in_tests.h"

namespace {

using reverse_test::fake_engine;
using reverse_test::fake_re_context;

constexpr std::uint32_t finish_sync_order = 58;
constexpr std::uint32_t finish_datatype = 236;
constexpr std::uint32_t finish_length = 874;

class ReverseFinish : public ::testing::Test {
protected:
    ReverseFinish() {
        context.target = &kinds.m.model();
        context.select_all();
        engine.kind = reverse_test::kind_oracle;
    }

    bool run(const fake_engine::read_step& read) {
        kinds.m.commit();
        engine.read = read;
        engine.set_context(&context);
        return engine.do_reverse_engineer();
    }

    opf::object* top(std::uint32_t type, const char* name) const {
        return opf::child_by_name(kinds.m.root(), name, type);
    }
    opf::object* type_named(const char* name) const { return top(55, name); }

    static bool typed(opf::object* column, opf::object* type, std::int64_t size) {
        return column != nullptr && column->set_property(finish_datatype, opf::reference_property(type)) &&
               column->set_property(finish_length, opf::long_long_property(size));
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::kind_model kinds{reverse_test::kind_oracle};
    fake_re_context context;
    fake_engine engine;
};

// A foreign-key column read with its parent column's name and datatype keeps
// neither: it inherits them. One with a name of its own keeps the name.
TEST_F(ReverseFinish, ForeignKeyColumnsInheritWhatTheyOnlyRepeat) {
    opf::object* varchar2 = type_named("VARCHAR2");
    ASSERT_NE(varchar2, nullptr);
    ASSERT_TRUE(run([varchar2](fake_engine& e, opf::model* m) {
        opf::object* dept = e.table(m, "DEPT", {"CODE"}, {"CODE"});
        opf::object* emp = e.table(m, "EMP", {"EMPNO", "code"}, {"EMPNO"});
        opf::object* proj = e.table(m, "PROJ", {"PROJNO", "OWNER_CODE"}, {"PROJNO"});
        if (dept == nullptr || emp == nullptr || proj == nullptr) return false;
        if (!typed(opf::child_by_name(dept, "CODE", 7), varchar2, 10) ||
            !typed(opf::child_by_name(emp, "code", 7), varchar2, 10) ||
            !typed(opf::child_by_name(proj, "OWNER_CODE", 7), varchar2, 10))
            return false;
        e.relation(emp, "DEPT", {"code"}, {"CODE"}, "DEPT_PK", "EMP_DEPT");
        e.relation(proj, "DEPT", {"OWNER_CODE"}, {"CODE"}, "DEPT_PK", "PROJ_DEPT");
        return true;
    }));
    const opf::object* code = opf::child_by_name(top(6, "EMP"), "CODE", 7, true);
    const opf::object* owner_code = opf::child_by_name(top(6, "PROJ"), "OWNER_CODE", 7);
    ASSERT_NE(code, nullptr);
    ASSERT_NE(owner_code, nullptr);
    EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(code), opf::child_by_name(top(6, "DEPT"), "CODE", 7));
    EXPECT_FALSE(code->has_local_property(1));
    EXPECT_EQ(opf::object_name(code), "CODE");
    EXPECT_FALSE(code->has_local_property(finish_datatype));
    EXPECT_FALSE(code->has_local_property(finish_length));
    EXPECT_EQ(nbx::NBXObject::referenceProp(code, finish_datatype), varchar2);
    EXPECT_TRUE(owner_code->has_local_property(1));
    EXPECT_FALSE(owner_code->has_local_property(finish_datatype));
}

TEST_F(ReverseFinish, TablesThatExistedAreLeftAloneNewOnesAreSetUp) {
    opf::object* old = kinds.m.create(6, nullptr, "OLD");
    kinds.m.create(7, old, "A");
    ASSERT_TRUE(kinds.m.set(old, finish_sync_order, opf::bool_property(true)));
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) {
        opf::object* fresh = e.table(m, "NEW", {"A"});
        return fresh != nullptr && fresh->set_property(finish_sync_order, opf::bool_property(true));
    }));
    EXPECT_TRUE(top(6, "OLD")->has_local_property(finish_sync_order));
    EXPECT_FALSE(top(6, "NEW")->has_local_property(finish_sync_order));
    // Every table weighs 5, every view 8, new or not.
    const long views = opf::num_children_of_type(kinds.m.root(), 14) + opf::num_children_of_type(kinds.m.root(), 75);
    EXPECT_EQ(context.ranges.at(context.ranges.size() - 2), std::make_pair(5L * 2 + 8L * views, 1L));
}

// A view column read with the values its select item shows drops them; a
// view whose select reads all of one table's columns becomes a star select
// and its columns keep what they were read with.
TEST_F(ReverseFinish, ViewColumnsDropWhatTheirItemsShowUnlessTheSelectIsAStar) {
    opf::object* varchar2 = type_named("VARCHAR2");
    ASSERT_NE(varchar2, nullptr);
    ASSERT_TRUE(run([varchar2](fake_engine& e, opf::model* m) {
        opf::object* t = e.table(m, "T", {"C", "D"});
        if (t == nullptr || !typed(opf::child_by_name(t, "C", 7), varchar2, 20) ||
            !typed(opf::child_by_name(t, "D", 7), varchar2, 30))
            return false;
        for (const char* name : {"PART", "ALL_OF_T"}) {
            opf::object* view = fake_engine::make(14, m->as_object(), name);
            opf::object* select = view != nullptr ? view->child_at(41, 0) : nullptr;
            opf::object* from = select != nullptr ? fake_engine::make(43, select, "A") : nullptr;
            if (from == nullptr || !from->set_property(57, opf::reference_property(t))) return false;
            const std::vector<std::string> items =
                name == std::string("PART") ? std::vector<std::string>{"A.C"} : std::vector<std::string>{"A.C", "A.D"};
            for (const std::string& text : items) {
                opf::object* item = fake_engine::make(42, select, "");
                if (item == nullptr || !item->set_property(191, opf::string_property(text))) return false;
            }
            std::vector<opf::object*> columns;
            opf::children_by_type(view, columns, 63);
            if (columns.size() != items.size()) return false;
            // What the database says of the view's columns, as read.
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (!columns[i]->set_property(1, opf::string_property(i == 0 ? "C" : "D")) ||
                    !typed(columns[i], varchar2, i == 0 ? 20 : 30))
                    return false;
        }
        return true;
    }));
    const opf::object* part = top(14, "PART")->child_at(63, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->has_local_property(1));
    EXPECT_FALSE(part->has_local_property(finish_datatype));
    EXPECT_FALSE(part->has_local_property(finish_length));
    EXPECT_EQ(opf::object_name(part), "C");
    // The item was evaluated again (the flag asks for it and is used up): it
    // is bound to the column it reads.
    const opf::object* item = top(14, "PART")->child_at(41, 0)->child_at(42, 0);
    EXPECT_FALSE(item->has_local_property(396));
    EXPECT_EQ(nbx::NBXObject::referenceProp(item, 397), opf::child_by_name(top(6, "T"), "C", 7));

    const opf::object* all = top(14, "ALL_OF_T");
    EXPECT_TRUE(opf::value_of<bool>(*all->child_at(41, 0), 456, false));
    const opf::object* kept = all->child_at(63, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->has_local_property(finish_datatype));
    EXPECT_TRUE(kept->has_local_property(finish_length));
}

}  // namespace
