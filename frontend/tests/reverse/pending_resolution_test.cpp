// What readers record by name besides relations, resolved during a run:
// view relations to their parents, SQL texts stored once every object
// exists (parsed by the program's SQL parser), object-reference properties;
// and views turned into user-defined ones.

#include <gtest/gtest.h>

#include <functional>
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

class PendingResolution : public ::testing::Test {
protected:
    PendingResolution() {
        kinds.m.commit();
        context.target = &kinds.m.model();
        context.new_model = true;
        context.select_all();
        engine.kind = reverse_test::kind_oracle;
    }

    bool run(const fake_engine::read_step& read) {
        engine.read = read;
        engine.set_context(&context);
        return engine.do_reverse_engineer();
    }

    opf::object* top(std::uint32_t type, const char* name) const {
        return opf::child_by_name(kinds.m.root(), name, type);
    }

    // A view V with a view relation VR that names its parent.
    static opf::object* view_relation(fake_engine& e, opf::model* m, const std::string& name,
                                      const std::string& parent) {
        opf::object* view = fake_engine::make(14, m->as_object(), "V" + name);
        opf::object* relation = fake_engine::make(76, view, name);
        if (relation == nullptr) return nullptr;
        e.pending_view_relations.push_back({relation->id(), parent});
        return relation;
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::kind_model kinds{reverse_test::kind_oracle};
    fake_re_context context;
    fake_engine engine;
};

TEST_F(PendingResolution, ViewRelationsFindTheirParentsDirectlyOrThroughASynonym) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) {
        opf::object* emp = e.table(m, "EMP", {"EMPNO"});
        opf::object* synonym = fake_engine::make(8, m->as_object(), "EMP_SYN");
        if (emp == nullptr || synonym == nullptr || !synonym->set_property(135, opf::reference_property(emp)))
            return false;
        e.add_object_to_map(8, "EMP_SYN", synonym);
        return view_relation(e, m, "EMP", "EMP") != nullptr && view_relation(e, m, "BY_SYN", "EMP_SYN") != nullptr;
    }));
    const opf::object* same_name = opf::child_by_name(top(14, "VEMP"), "EMP", 76);
    const opf::object* by_synonym = opf::child_by_name(top(14, "VBY_SYN"), "BY_SYN", 76);
    ASSERT_NE(same_name, nullptr);
    ASSERT_NE(by_synonym, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*same_name, 57, nullptr), top(6, "EMP"));
    EXPECT_EQ(opf::value_of<opf::object*>(*by_synonym, 57, nullptr), top(6, "EMP"));
    // Named as its parent: the name is the system's.
    EXPECT_TRUE(opf::value_of<bool>(*same_name, 344, false));
    EXPECT_FALSE(opf::value_of<bool>(*by_synonym, 344, false));
    EXPECT_TRUE(engine.pending_view_relations.empty());
    EXPECT_TRUE(context.warnings.empty());
}

TEST_F(PendingResolution, AnUnresolvableViewRelationStaysMarkedWithItsParentsNameAndIsReported) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) {
        // A record of a relation deleted since is dropped.
        e.pending_view_relations.push_back({999999, "GONE"});
        return view_relation(e, m, "VR", "HR.NOWHERE") != nullptr;
    }));
    const opf::object* relation = opf::child_by_name(top(14, "VVR"), "VR", 76);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(nbx::NBXObject::stringProp(relation, 565), "HR.NOWHERE");
    ASSERT_EQ(context.warnings.size(), 1u);
    EXPECT_EQ(context.warnings[0],
              "Relationship VVR.VR unresolvable. Parent table/view HR.NOWHERE is not part of the model.");
}

TEST_F(PendingResolution, AMissingViewRelationParentIsReadOnDemandTableFirst) {
    context.load_referenced = true;
    engine.on_demand[{14, "DEPT_V"}] = [](fake_engine&, opf::object* root) {
        return fake_engine::make(14, root, "DEPT_V");
    };
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) { return view_relation(e, m, "VR", "DEPT_V") != nullptr; }));
    EXPECT_EQ(engine.asked, (std::vector<std::pair<unsigned, std::string>>{{6, "DEPT_V"}, {14, "DEPT_V"}}));
    const opf::object* relation = opf::child_by_name(top(14, "VVR"), "VR", 76);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation, 57, nullptr), top(14, "DEPT_V"));
}

// Select items read with a generated name: a plain column reference takes the
// column's name from its text unless the reader read a name of its own.
TEST_F(PendingResolution, SqlTextsAreStoredOnceEveryObjectExists) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) {
        opf::object* t = e.table(m, "T", {"C", "AMOUNT"});
        opf::object* view = fake_engine::make(14, m->as_object(), "V");
        // A new view comes with its select.
        opf::object* select = view != nullptr ? view->child_at(41, 0) : nullptr;
        if (select == nullptr) return false;
        opf::object* from = fake_engine::make(43, select, "A");
        opf::object* derived = fake_engine::make(42, select, "ITEM_1");
        opf::object* named = fake_engine::make(42, select, "ITEM_2");
        if (t == nullptr || from == nullptr || derived == nullptr || named == nullptr ||
            !from->set_property(57, opf::reference_property(t)))
            return false;
        e.pending_sql_expressions.push_back({derived->id(), "", "a.c"});
        e.pending_sql_expressions.push_back({named->id(), "TOTAL", "amount * 2"});
        e.pending_sql_expressions.push_back({999999, "GONE", "1"});
        return true;
    }));
    const opf::object* select = top(14, "V")->child_at(41, 0);
    ASSERT_NE(select, nullptr);
    const opf::object* derived = select->child_at(42, 0);
    const opf::object* named = select->child_at(42, 1);
    EXPECT_EQ(nbx::NBXObject::stringProp(derived, 191), "a.c");
    EXPECT_EQ(opf::object_name(derived), "C");
    EXPECT_EQ(nbx::NBXObject::stringProp(named, 191), "amount * 2");
    EXPECT_EQ(opf::object_name(named), "TOTAL");
    EXPECT_GT(parser.calls, 0);
}

TEST_F(PendingResolution, ReferencePropertiesAreSetOrAppendedAndTheirTargetsReadOnDemand) {
    engine.on_demand[{9, "HR"}] = [](fake_engine&, opf::object* root) { return fake_engine::make(9, root, "HR"); };
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) {
        opf::object* t = e.table(m, "T", {"A", "B"});
        opf::object* key = fake_engine::make(65, t, "T_UK");
        if (t == nullptr || key == nullptr) return false;
        e.pending_references.push_back({t, 54, "HR", 9});
        e.pending_references.push_back({key, 312, ".T.A", 7});
        e.pending_references.push_back({key, 312, ".T.B", 7});
        return true;
    }));
    opf::object* t = top(6, "T");
    EXPECT_EQ(opf::value_of<opf::object*>(*t, 54, nullptr), top(9, "HR"));
    const opf::object* key = opf::child_by_name(t, "T_UK", 65);
    ASSERT_NE(key, nullptr);
    const opf::value_ref columns = key->read_property(312);
    ASSERT_NE(columns.as_vector(), nullptr);
    EXPECT_EQ(columns.as_vector()->elements().size(), 2u);
    EXPECT_TRUE(engine.pending_references.empty());
}

// A holder that cannot exist without its target is removed, and the user is
// told which target was missing before it goes; one that can is kept quietly.
TEST_F(PendingResolution, AnUnresolvableReferenceWarnsBeforeItsHolderIsRemoved) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) {
        opf::object* t = e.table(m, "T", {"A"});
        opf::object* index = fake_engine::make(11, t, "T_IX");
        opf::object* member = fake_engine::make(25, index, "");
        if (member == nullptr) return false;
        e.pending_references.push_back({member, 62, ".T.MISSING", 7});
        e.pending_references.push_back({member, 62, ".T.ALSO_MISSING", 7});
        e.pending_references.push_back({t, 54, "NO_SCHEMA", 9});
        return true;
    }));
    const opf::object* index = opf::child_by_name(top(6, "T"), "T_IX", 11);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->child_at(25, 0), nullptr);
    ASSERT_EQ(context.warnings.size(), 1u);
    EXPECT_EQ(context.warnings[0], "Reference property unresolvable. Object .T.MISSING is not part of the model.");
    EXPECT_EQ(engine.last_error(), "Reference property unresolvable. Object NO_SCHEMA is not part of the model.");
    EXPECT_NE(top(6, "T"), nullptr);
}

TEST_F(PendingResolution, AViewBecomesUserDefinedWithoutItsSelects) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) {
        opf::object* view = fake_engine::make(14, m->as_object(), "V");
        if (fake_engine::make(41, view, "") == nullptr || fake_engine::make(41, view, "") == nullptr) return false;
        return e.make_view_user_defined(view, "select 1 from dual");
    }));
    const opf::object* view = top(14, "V");
    EXPECT_EQ(view->child_at(41, 0), nullptr);
    EXPECT_TRUE(opf::value_of<bool>(*view, 195, false));
    EXPECT_EQ(nbx::NBXObject::stringProp(view, 609), "select 1 from dual");
}

TEST_F(PendingResolution, CancellingBetweenViewRelationsRollsTheRunBack) {
    const std::string before = kinds.m.bytesWithoutIdCounter();
    context.cancel_after = 1;
    EXPECT_FALSE(run([](fake_engine& e, opf::model* m) {
        return view_relation(e, m, "A", "X") != nullptr && view_relation(e, m, "B", "Y") != nullptr;
    }));
    EXPECT_EQ(kinds.m.bytesWithoutIdCounter(), before);
}

}  // namespace

// Whichever list the run is working through when the user cancels, the run
// answers false and the model is as it was.
TEST_F(PendingResolution, CancellingInAnyResolutionStepRollsTheRunBack) {
    struct cancel_case {
        const char* step;
        fake_engine::read_step read;
    };
    const std::vector<cancel_case> cases = {
        {"SQL texts",
         [](fake_engine& e, opf::model* m) {
             opf::object* t = e.table(m, "T", {"A"});
             e.pending_sql_expressions.push_back({t->id(), "", "1"});
             return true;
         }},
        {"references",
         [](fake_engine& e, opf::model* m) {
             opf::object* t = e.table(m, "T", {"A"});
             e.pending_references.push_back({t, 54, "NO_SCHEMA", 9});
             return true;
         }},
        {"datatypes",
         [](fake_engine& e, opf::model* m) {
             opf::object* t = e.table(m, "T", {"A"});
             dbf::base_reverse_engineer::dbf_resolve_type_info r;
             r.object = t->child_at(7, 0);
             r.type_name = "VARCHAR2";
             e.datatypes.push_back(r);
             return e.resolve_types(e.datatypes);
         }},
    };
    const std::string before = kinds.m.bytesWithoutIdCounter();
    for (const cancel_case& c : cases) {
        context.cancel_after = 0;
        context.cancel_questions = 0;
        context.messages.clear();
        EXPECT_FALSE(run(c.read)) << c.step;
        EXPECT_EQ(kinds.m.bytesWithoutIdCounter(), before) << c.step;
        EXPECT_FALSE(kinds.m.model().in_transaction()) << c.step;
        EXPECT_EQ(context.cancel_questions, 1) << c.step;
    }
}
