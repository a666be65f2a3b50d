// Relations read by name, wired to their parents during a run: parent
// tables found, read on demand or reached through a synonym; parent keys by
// name or by column positions; identifying and mandatory ends; migrate
// options; and every relation that cannot be resolved reported and deleted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_reverse_engine.h"
#include "hooks/relations/table_or_view_relation.h"
#include "kind_model.h"
#include "object_test_model.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace {

using nbx::relations::NBXTableOrViewRelation;
using reverse_test::fake_engine;
using reverse_test::fake_re_context;

constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t parent_index = 1215;
constexpr std::uint32_t parent_optionality = 538;
constexpr std::uint32_t migrate_option = 545;
constexpr std::uint32_t relation_type = 1254;

class RelationResolution : public ::testing::Test {
protected:
    explicit RelationResolution(std::uint32_t kind = reverse_test::kind_postgresql) : kinds(kind) {
        kinds.m.commit();
        context.target = &kinds.m.model();
        context.new_model = true;
        context.select_all();
        engine.kind = kind;
    }

    // Runs with a read step that reads DEPT(DEPTNO key, DNAME) and EMP and
    // then does what the test adds.
    bool run(const std::function<bool(fake_engine&, opf::model*, opf::object* emp)>& more) {
        engine.read = [more](fake_engine& e, opf::model* m) {
            if (e.table(m, "DEPT", {"DEPTNO", "DNAME"}, {"DEPTNO"}) == nullptr) return false;
            opf::object* emp = e.table(m, "EMP", {"EMPNO", "ENAME", "DEPTNO"}, {"EMPNO"});
            return emp != nullptr && more(e, m, emp);
        };
        engine.set_context(&context);
        return engine.do_reverse_engineer();
    }

    opf::object* table(const char* name) const { return opf::child_by_name(kinds.m.root(), name, 6); }
    opf::object* relation_of(const char* child) const {
        const opf::object* t = table(child);
        return t != nullptr ? t->child_at(12, 0) : nullptr;
    }
    static std::int16_t short_value(const opf::object* o, std::uint32_t property) {
        return opf::value_of<std::int16_t>(*o, property, -1);
    }
    static std::vector<opf::object*> child_columns(const opf::object* relation) {
        std::vector<opf::object*> out;
        NBXTableOrViewRelation::childColumns(relation, out);
        return out;
    }

    nbx_test::kind_model kinds;
    fake_re_context context;
    fake_engine engine;
};

TEST_F(RelationResolution, AChildColumnOutsideTheKeyMakesANonIdentifyingOptionalRelation) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model*, opf::object* emp) {
        e.relation(emp, "DEPT", {"DEPTNO"}, {"DEPTNO"}, "DEPT_PK");
        return true;
    }));
    const opf::object* relation = relation_of("EMP");
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation, 57, nullptr), table("DEPT"));
    EXPECT_EQ(opf::value_of<opf::object*>(*relation, parent_key, nullptr), fake_engine::primary_key(table("DEPT")));
    EXPECT_EQ(short_value(relation, relation_type), 1);
    EXPECT_EQ(short_value(relation, parent_optionality), 0);
    EXPECT_EQ(short_value(relation, migrate_option), 0);
    const std::vector<opf::object*> paired = child_columns(relation);
    ASSERT_EQ(paired.size(), 1u);
    EXPECT_EQ(paired[0], opf::child_by_name(table("EMP"), "DEPTNO", 7));
    // The reader's column is paired, not a second one migrated beside it.
    EXPECT_EQ(opf::num_children_of_type(table("EMP"), 7), 3);
    EXPECT_TRUE(context.warnings.empty());
}

TEST_F(RelationResolution, ANotNullChildColumnMakesTheRelationMandatory) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model*, opf::object* emp) {
        opf::object* column = opf::child_by_name(emp, "DEPTNO", 7);
        if (!column->set_property(38, opf::bool_property(true))) return false;
        e.relation(emp, "DEPT", {"DEPTNO"}, {"DEPTNO"}, "DEPT_PK");
        return true;
    }));
    const opf::object* relation = relation_of("EMP");
    EXPECT_EQ(short_value(relation, relation_type), 1);
    EXPECT_EQ(short_value(relation, parent_optionality), 1);
}

TEST_F(RelationResolution, ChildColumnsInTheChildsKeyMakeAnIdentifyingMandatoryRelation) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m, opf::object*) {
        opf::object* item = e.table(m, "DEPT_ITEM", {"DEPTNO", "ITEMNO"}, {"DEPTNO", "ITEMNO"});
        e.relation(item, "DEPT", {"DEPTNO"}, {"DEPTNO"}, "DEPT_PK");
        return item != nullptr;
    }));
    const opf::object* relation = relation_of("DEPT_ITEM");
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(short_value(relation, relation_type), 2);
    EXPECT_EQ(short_value(relation, parent_optionality), 1);
}

// An identifying relation back from a table that already identifies on the
// child would close a cycle: the relation is made non-identifying, and
// mandatory only when its columns refuse NULL.
TEST_F(RelationResolution, AnIdentifyingCycleIsRefused) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m, opf::object*) {
        opf::object* a = e.table(m, "A", {"AID", "BID"}, {"AID", "BID"});
        opf::object* b = e.table(m, "B", {"BID", "AID"}, {"BID", "AID"});
        e.relation(b, "A", {"AID", "BID"}, {"AID", "BID"}, "A_PK", "B_A");
        e.relation(a, "B", {"BID", "AID"}, {"BID", "AID"}, "B_PK", "A_B");
        return a != nullptr && b != nullptr;
    }));
    const opf::object* first = relation_of("B");
    const opf::object* second = relation_of("A");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(short_value(first, relation_type), 2);
    EXPECT_EQ(short_value(second, relation_type), 1);
    EXPECT_EQ(short_value(second, parent_optionality), 1);  // key columns refuse NULL
}

TEST_F(RelationResolution, WithoutAKeyNameTheKeyIsTheOneWithTheColumnsAtTheirPositions) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model*, opf::object* emp) {
        e.relation(emp, "DEPT", {"DEPTNO"}, {"DEPTNO"});
        return true;
    }));
    EXPECT_EQ(opf::value_of<opf::object*>(*relation_of("EMP"), parent_key, nullptr),
              fake_engine::primary_key(table("DEPT")));
}

TEST_F(RelationResolution, WithoutAKeyNameAndNoMatchingKeyTheRelationStaysUnwired) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model*, opf::object* emp) {
        e.relation(emp, "DEPT", {"ENAME"}, {"DNAME"});
        return true;
    }));
    const opf::object* relation = relation_of("EMP");
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation, 57, nullptr), nullptr);
    EXPECT_TRUE(context.warnings.empty());
}

TEST_F(RelationResolution, AKeyOfTwoColumnsForOneChildColumnIsReportedAndStillWired) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m, opf::object* emp) {
        opf::object* parent = e.table(m, "SITE", {"A", "B"}, {"A", "B"});
        e.relation(emp, "SITE", {"DEPTNO"}, {"A", "B"}, "SITE_PK");
        return parent != nullptr;
    }));
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_EQ(context.errors[0],
              "parent key column size <> child key size for relation R_FK parent table = SITE "
              "child table = EMP");
    const opf::object* relation = relation_of("EMP");
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation, 57, nullptr), table("SITE"));
}

// Each relation that cannot be resolved is reported with its reason and
// deleted; the run goes on and succeeds.
TEST_F(RelationResolution, UnresolvableRelationsAreReportedAndDeleted) {
    struct unresolvable_case {
        const char* parent;
        const char* display;
        const char* key;
        const char* key_display;
        std::vector<std::string> parent_columns;
        std::vector<std::string> child_columns;
        const char* warning;
    };
    const unresolvable_case cases[] = {
        {"NOWHERE",
         "",
         "NOWHERE_PK",
         "",
         {"DEPTNO"},
         {"DEPTNO"},
         "Relationship EMP.R_FK unresolvable. Parent table NOWHERE is not part of the model."},
        {"NOWHERE",
         "hr.nowhere",
         "",
         "",
         {"DEPTNO"},
         {"DEPTNO"},
         "Relationship EMP.R_FK unresolvable. Parent table hr.nowhere is not part of the model."},
        {"DEPT",
         "",
         "DEPT_UK",
         "",
         {"DEPTNO"},
         {"DEPTNO"},
         "Relationship EMP.R_FK unresolvable. Parent Key DEPT_UK is not part of the model."},
        {"DEPT",
         "",
         "DEPT_UK",
         "dept unique",
         {"DEPTNO"},
         {"DEPTNO"},
         "Relationship EMP.R_FK unresolvable. Parent Key dept unique is not part of the model."},
        {"DEPT",
         "",
         "DEPT_PK",
         "",
         {"DEPT_ID"},
         {"DEPTNO"},
         "Relationship EMP.R_FK unresolvable. Parent column DEPT_ID is not part of the model."},
        {"DEPT",
         "",
         "",
         "",
         {"DEPT_ID"},
         {"DEPTNO"},
         "Relationship EMP.R_FK unresolvable. Parent column DEPT_ID is not part of the model."},
        {"DEPT",
         "",
         "DEPT_PK",
         "",
         {"DEPTNO"},
         {"DEPT_NO"},
         "Relationship EMP.R_FK unresolvable. Child column DEPT_NO is not part of the model."},
    };
    for (const unresolvable_case& c : cases) {
        context.warnings.clear();
        ASSERT_TRUE(run([&c](fake_engine& e, opf::model*, opf::object* emp) {
            auto& record = e.relation(emp, c.parent, c.child_columns, c.parent_columns, c.key);
            record.parent_table_display = c.display;
            record.parent_key_display = c.key_display;
            return true;
        }));
        ASSERT_EQ(context.warnings.size(), 1u) << c.warning;
        EXPECT_EQ(context.warnings[0], c.warning);
        EXPECT_EQ(engine.last_error(), c.warning);
        EXPECT_EQ(relation_of("EMP"), nullptr) << c.warning;
        kinds.m.model().undo();
    }
}

TEST_F(RelationResolution, AParentThatWasNotChosenIsReadWhenTheContextAllows) {
    engine.on_demand[{6, "LOC"}] = [](fake_engine& e, opf::object* root) {
        return e.table(root->model(), "LOC", {"LOCID"}, {"LOCID"});
    };
    const auto read = [](fake_engine& e, opf::model*, opf::object* emp) {
        e.relation(emp, "LOC", {"EMPNO"}, {"LOCID"}, "LOC_PK");
        return true;
    };
    ASSERT_TRUE(run(read));
    EXPECT_EQ(relation_of("EMP"), nullptr);
    EXPECT_TRUE(engine.asked.empty());
    kinds.m.model().undo();

    context.load_referenced = true;
    ASSERT_TRUE(run(read));
    ASSERT_NE(relation_of("EMP"), nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation_of("EMP"), 57, nullptr), table("LOC"));
    EXPECT_EQ(engine.asked, (std::vector<std::pair<unsigned, std::string>>{{6, "LOC"}}));
}

TEST_F(RelationResolution, AParentReadOnDemandAsASynonymOfATableResolvesToTheTable) {
    context.load_referenced = true;
    engine.on_demand[{8, "LOC_SYN"}] = [](fake_engine& e, opf::object* root) {
        opf::object* loc = e.table(root->model(), "LOC", {"LOCID"}, {"LOCID"});
        opf::object* synonym = fake_engine::make(8, root, "LOC_SYN");
        if (loc == nullptr || synonym == nullptr || !synonym->set_property(555, opf::string_property("LOC")))
            return static_cast<opf::object*>(nullptr);
        return synonym;
    };
    ASSERT_TRUE(run([](fake_engine& e, opf::model*, opf::object* emp) {
        e.relation(emp, "LOC_SYN", {"EMPNO"}, {"LOCID"}, "LOC_PK");
        return true;
    }));
    // Table, then view, then synonym were asked for.
    EXPECT_EQ(engine.asked,
              (std::vector<std::pair<unsigned, std::string>>{{6, "LOC_SYN"}, {14, "LOC_SYN"}, {8, "LOC_SYN"}}));
    ASSERT_NE(relation_of("EMP"), nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation_of("EMP"), 57, nullptr), table("LOC"));
}

class IndexBasedRelations : public RelationResolution {
protected:
    IndexBasedRelations() : RelationResolution(reverse_test::kind_mysql) {}
};

// Where relations may stand on an index, an index that implements a key is
// replaced by its key (migrate option 0); one that implements none stays the
// parent key (migrate option 3).
TEST_F(IndexBasedRelations, AnIndexGivesWayToItsKeyElseItStays) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model*, opf::object* emp) {
        opf::object* dept = opf::child_by_name(emp->model()->as_object(), "DEPT", 6);
        opf::object* key_index = fake_engine::make(11, dept, "DEPT_PK_IX");
        opf::object* plain_index = fake_engine::make(11, dept, "DEPT_NAME_IX");
        if (key_index == nullptr || plain_index == nullptr ||
            !key_index->set_property(313, opf::reference_property(fake_engine::primary_key(dept))))
            return false;
        e.add_object_to_map(11, "DEPT_PK_IX", key_index);
        e.add_object_to_map(11, "DEPT_NAME_IX", plain_index);
        e.relation(emp, "DEPT", {"DEPTNO"}, {"DEPTNO"}, "DEPT_PK_IX", "BY_KEY");
        e.relation(emp, "DEPT", {"ENAME"}, {"DNAME"}, "DEPT_NAME_IX", "BY_INDEX");
        return true;
    }));
    const opf::object* by_key = opf::child_by_name(table("EMP"), "BY_KEY", 12);
    const opf::object* by_index = opf::child_by_name(table("EMP"), "BY_INDEX", 12);
    ASSERT_NE(by_key, nullptr);
    ASSERT_NE(by_index, nullptr);
    EXPECT_EQ(short_value(by_key, migrate_option), 0);
    EXPECT_EQ(opf::value_of<opf::object*>(*by_key, parent_key, nullptr), fake_engine::primary_key(table("DEPT")));
    EXPECT_EQ(short_value(by_index, migrate_option), 3);
    EXPECT_EQ(opf::value_of<opf::object*>(*by_index, parent_index, nullptr),
              opf::child_by_name(table("DEPT"), "DEPT_NAME_IX", 11));
}

TEST_F(RelationResolution, ParentKeyAndIdentifyingChecksForReaders) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model*, opf::object* emp) {
        opf::object* dept = opf::child_by_name(emp->model()->as_object(), "DEPT", 6);
        opf::object* pk = fake_engine::primary_key(dept);
        opf::object* deptno = opf::child_by_name(dept, "DEPTNO", 7);
        opf::object* dname = opf::child_by_name(dept, "DNAME", 7);
        opf::object* empno = opf::child_by_name(emp, "EMPNO", 7);
        EXPECT_TRUE(e.verify_parent_key(pk, {deptno}));
        EXPECT_FALSE(e.verify_parent_key(pk, {deptno, dname}));
        EXPECT_FALSE(e.verify_parent_key(pk, {}));
        EXPECT_FALSE(e.verify_parent_key(nullptr, {deptno}));
        EXPECT_FALSE(e.verify_parent_key(dept, {deptno}));
        EXPECT_TRUE(e.identifying_rel({}));
        EXPECT_TRUE(e.identifying_rel({empno}));
        EXPECT_FALSE(e.identifying_rel({empno, nullptr}));
        EXPECT_FALSE(e.identifying_rel({dname}));
        return true;
    }));
}

}  // namespace

class RefRelations : public RelationResolution {
protected:
    RefRelations() : RelationResolution(reverse_test::kind_oracle) {}

    // EMP's column MGR, a REF to the object type PERSON_T scoped (SCOPE IS)
    // to a table read by name, with its REF relation, as a reader reads them:
    // the column first, then its relation.
    static bool ref_relation(fake_engine& e, opf::object* emp, const std::string& parent, bool constraint) {
        opf::object* root = emp->model()->as_object();
        opf::object* person = fake_engine::make(55, root, "PERSON_T");
        opf::object* column = fake_engine::make(7, emp, "MGR");
        if (person == nullptr || column == nullptr || !person->set_property(227, opf::int_property(2)) ||
            !column->set_property(236, opf::reference_property(opf::child_by_name(root, "REF", 55))) ||
            !column->set_property(301, opf::reference_property(person)) ||
            !column->set_property(302, opf::short_property(0)))
            return false;
        opf::object* relation = fake_engine::make(77, emp, "MGR_REF");
        if (relation == nullptr || !relation->set_property(364, opf::reference_property(column)) ||
            !column->set_property(363, opf::reference_property(relation)))
            return false;
        fake_engine::relation_info record;
        record.relation = relation;
        record.parent_table = parent;
        record.references_constraint = constraint;
        e.pending_relations.push_back(record);
        return true;
    }
};

// A REF relation only scopes its REF column; it stays even when its table is
// missing, and says nothing then.
TEST_F(RefRelations, ARefRelationScopesItsColumnAndIsNeverDeleted) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model*, opf::object* emp) { return ref_relation(e, emp, "DEPT", true); }));
    const opf::object* mgr = opf::child_by_name(table("EMP"), "MGR", 7);
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(nbx::NBXObject::referenceProp(mgr, 303), table("DEPT"));
    EXPECT_EQ(short_value(mgr, 302), 2);
    const opf::object* relation = opf::child_by_name(table("EMP"), "MGR_REF", 77);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation, 57, nullptr), table("DEPT"));
    kinds.m.model().undo();

    ASSERT_TRUE(
        run([](fake_engine& e, opf::model*, opf::object* emp) { return ref_relation(e, emp, "NOWHERE", false); }));
    EXPECT_NE(opf::child_by_name(table("EMP"), "MGR_REF", 77), nullptr);
    const opf::object* unscoped = opf::child_by_name(table("EMP"), "MGR", 7);
    EXPECT_EQ(nbx::NBXObject::referenceProp(unscoped, 303), nullptr);
    EXPECT_EQ(short_value(unscoped, 302), 0);
    EXPECT_TRUE(context.warnings.empty());
}
