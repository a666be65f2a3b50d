// Foreign-key migration: a relation carries its parent key's columns into the
// child table, keeps them paired and inheriting from their parent columns,
// and follows every later change of the key as part of the same undo entry.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hooks/relations/relation.h"
#include "hooks/tables/table_or_view.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::relations::NBXRelation;

class FKMigration : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("Parent");
        id = keyColumn(parent, "ID");
        code = column(parent, "Code");
        child = table("Child");
        other_child = table("Other");
        m.commit();
    }
    void TearDown() override {
        NBXRelation::setAutoDeleteFKs(true);
        EXPECT_TRUE(valid()) << last_report;
    }

    opf::object* parent = nullptr;
    opf::object* id = nullptr;
    opf::object* code = nullptr;
    opf::object* child = nullptr;
    opf::object* other_child = nullptr;
};

TEST_F(FKMigration, ARelationToAKeyMigratesItsColumns) {
    opf::object* r = relation(parent, child);
    m.commit();
    const std::vector<opf::object*> fks = childColumns(r);
    ASSERT_EQ(fks.size(), 1u);
    opf::object* fk = fks.front();
    EXPECT_EQ(fk->owner(), child);
    EXPECT_TRUE(fk->inherits_from(id, false));
    EXPECT_EQ(opf::object_name(fk), "ID") << "the FK column shows its parent column's name";
    EXPECT_FALSE(fk->has_local_property(prop::name));
    EXPECT_TRUE(NBXTableOrViewColumn::usesRelation(fk, r));
    EXPECT_TRUE(NBXTableOrViewColumn::isFK(fk));
    EXPECT_TRUE(id->is_attached(NBXTableOrViewRelation::referencePairFromParentColumn(r, id)));
    EXPECT_TRUE(primaryKey(parent)->is_attached(r)) << "the relation observes its parent key";
}

// The road of one FK change: a column added to the parent's primary key
// reaches every relation to it, with all its consequences, as one undo entry.
TEST_F(FKMigration, AKeyColumnAddedReachesEveryRelationAsOneUndoEntry) {
    opf::object* identifying = relation(parent, child, 2);
    ASSERT_TRUE(m.set(identifying, prop::parent_optionality, opf::short_property(1)));
    opf::object* plain = relation(parent, other_child, 1);
    ASSERT_TRUE(m.set(plain, prop::parent_optionality, opf::short_property(0)));
    m.commit();
    const std::string before = fileBytes();

    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, true));
    EXPECT_EQ(m.model().undo_name(), "Add Column to PK");

    struct expectation {
        opf::object* relation;
        bool not_null;
        bool in_child_key;
    };
    for (const expectation& e : {expectation{identifying, true, true}, expectation{plain, false, false}}) {
        SCOPED_TRACE(opf::object_name(e.relation->owner()));
        const std::vector<opf::object*> fks = childColumns(e.relation);
        ASSERT_EQ(fks.size(), 2u);
        opf::object* fk = fks[1];
        EXPECT_EQ(NBXTableOrViewRelation::parentColumnFromChildColumn(e.relation, fk), code) << "pair order";
        EXPECT_TRUE(fk->inherits_from(code, false));
        EXPECT_EQ(opf::object_name(fk), "Code");
        EXPECT_EQ(notNull(fk), e.not_null);
        opf::object* child_key = primaryKey(e.relation->owner());
        const std::vector<opf::object*> key_columns =
            child_key != nullptr ? keyColumns(child_key) : std::vector<opf::object*>{};
        EXPECT_EQ(std::find(key_columns.begin(), key_columns.end(), fk) != key_columns.end(), e.in_child_key);
    }
    EXPECT_TRUE(valid()) << last_report;
    const std::string after = fileBytes();

    m.model().undo();
    EXPECT_TRUE(fileBytes() == before) << "one undo restores the model";
    m.model().redo();
    EXPECT_TRUE(fileBytes() == after) << "redo replays the recorded consequences and nothing more";
    EXPECT_EQ(columnsOf(child).size(), 2u);
    m.model().undo();
    EXPECT_TRUE(fileBytes() == before);
}

TEST_F(FKMigration, TheChildKeyIsMadeWhenAnIdentifyingRelationNeedsIt) {
    ASSERT_EQ(primaryKey(child), nullptr);
    opf::object* r = relation(parent, child, 2);
    m.commit();
    ASSERT_NE(primaryKey(child), nullptr);
    EXPECT_EQ(keyColumns(primaryKey(child)), childColumns(r));
}

TEST_F(FKMigration, AColumnOfTheSameNameBecomesTheFKColumn) {
    int made = 0;
    for (const char* name : {"ID", "id", "Id"}) {
        SCOPED_TRACE(name);
        // Tables of names apart in every letter case: the model's one schema holds one of a name.
        opf::object* target = table("T_" + std::to_string(++made));
        opf::object* same = column(target, name);
        ASSERT_TRUE(m.set(same, prop::datatype, opf::reference_property(anyDatatype())));
        opf::object* r = relation(parent, target);
        m.commit();
        EXPECT_EQ(childColumns(r), std::vector<opf::object*>{same}) << "no second column is made";
        EXPECT_EQ(columnsOf(target).size(), 1u);
        EXPECT_TRUE(same->inherits_from(id, false));
        EXPECT_FALSE(same->has_local_property(prop::datatype)) << "it takes the parent's datatype";
    }
}

TEST_F(FKMigration, ARecursiveRelationPairsTheParentColumnWithItself) {
    opf::object* r = relation(parent, parent);
    m.commit();
    EXPECT_EQ(childColumns(r), std::vector<opf::object*>{id});
    EXPECT_EQ(columnsOf(parent).size(), 2u) << "no column is added";
}

TEST_F(FKMigration, AKeyColumnTakenOutTakesItsFKColumnAlongOrLeavesAnOrdinaryColumn) {
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, true));
    opf::object* r = relation(parent, child);
    m.commit();
    ASSERT_EQ(childColumns(r).size(), 2u);
    opf::object* fk_code = childColumns(r)[1];

    NBXRelation::setAutoDeleteFKs(false);
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, false));
    EXPECT_EQ(childColumns(r).size(), 1u);
    ASSERT_EQ(fk_code->state(), opf::state_normal) << "kept while auto delete is off";
    EXPECT_FALSE(fk_code->inherits_from(code, false));
    EXPECT_EQ(opf::object_name(fk_code), "Code") << "its name is kept as its own";
    EXPECT_TRUE(fk_code->has_local_property(prop::name));
    EXPECT_FALSE(NBXTableOrViewColumn::isFK(fk_code));
    m.model().undo();

    NBXRelation::setAutoDeleteFKs(true);
    const std::size_t columns_before = columnsOf(child).size();
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, false));
    EXPECT_EQ(columnsOf(child).size(), columns_before - 1) << "deleted with auto delete on";
}

// A column that came through an identifying relation stays in the child's
// primary key while its parent column stays in the parent's; the parent
// column leaving its key takes it along.
TEST_F(FKMigration, AnIdentifyingFKColumnLeavesTheChildKeyOnlyWithItsParentColumn) {
    struct removal_case {
        const char* what;
        std::int16_t relation_type;
        bool removed;
    };
    const removal_case cases[] = {
        {"identifying", 2, false},
        {"non-identifying, put in the key by the user", 1, true},
    };
    for (const removal_case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::object* target = table(std::string("T_") + std::to_string(c.relation_type));
        opf::object* r = relation(parent, target, c.relation_type);
        m.commit();
        opf::object* fk = childColumns(r).front();
        ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(fk, true));
        const std::string before = fileBytes();
        EXPECT_EQ(NBXTableOrViewColumn::setIsPk(fk, false), c.removed);
        EXPECT_EQ(NBXTableOrViewColumn::isPK(fk), !c.removed);
        if (!c.removed) {
            EXPECT_TRUE(fileBytes() == before) << "a refused removal changes nothing";
        }
        EXPECT_TRUE(valid()) << last_report;
    }
    NBXRelation::setAutoDeleteFKs(false);
    opf::object* target = table("T_kept");
    opf::object* r = relation(parent, target, 2);
    m.commit();
    opf::object* fk = childColumns(r).front();
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(id, false));
    EXPECT_TRUE(childColumns(r).empty());
    ASSERT_EQ(fk->state(), opf::state_normal);
    EXPECT_FALSE(fk->has_local_property(prop::removing_column_from_key));
    EXPECT_FALSE(id->has_local_property(prop::removing_column_from_key)) << "the mark is gone after the removal";
}

// Deleting the only column an identifying relation put in the child's key
// makes the relation migrate it again: the new key column must lead the
// logical order again, ahead of the child's own columns.
TEST_F(FKMigration, AnIdentifyingFKColumnDeletedComesBackAheadOfTheNonKeyColumns) {
    struct deletion_case {
        const char* what;
        bool made_identifying_later;
        bool auto_delete_fks;
    };
    const deletion_case cases[] = {
        {"identifying from the start", false, true},
        {"identifying from the start, FK columns kept", false, false},
        {"made identifying later", true, true},
        {"made identifying later, FK columns kept", true, false},
    };
    for (const deletion_case& c : cases) {
        SCOPED_TRACE(c.what);
        NBXRelation::setAutoDeleteFKs(c.auto_delete_fks);
        opf::object* target = table(std::string("T_") + c.what);
        opf::object* note = column(target, "Note");
        opf::object* r = relation(parent, target, c.made_identifying_later ? 1 : 2);
        ASSERT_NE(relation(target, target), nullptr);
        m.commit();
        if (c.made_identifying_later) {
            ASSERT_TRUE(m.set(r, prop::relation_type, opf::short_property(2)));
            m.commit();
        }
        ASSERT_EQ(childColumns(r).size(), 1u);
        const std::string before = fileBytes();

        m.model().begin_transaction("Delete Column");
        ASSERT_TRUE(opf::framework::instance().delete_object(childColumns(r).front()));
        m.model().end_transaction();

        ASSERT_EQ(childColumns(r).size(), 1u) << "the relation migrates the key again";
        opf::object* fk = childColumns(r).front();
        EXPECT_EQ(keyColumns(primaryKey(target)), std::vector<opf::object*>{fk});
        EXPECT_EQ(nbx::tables::NBXTableOrView::columnLogicalPosition(target, fk), 0u);
        EXPECT_EQ(nbx::tables::NBXTableOrView::columnLogicalPosition(target, note), 1u);
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_TRUE(fileBytes() == before) << "undo gives the model back";
    }
}

TEST_F(FKMigration, PairsFollowTheKeyColumnOrderUnlessAskedNotTo) {
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, true));
    opf::object* r = relation(parent, child);
    m.commit();
    opf::object* key = primaryKey(parent);
    std::vector<opf::object*> parents;
    NBXTableOrViewRelation::parentColumns(r, parents);
    ASSERT_EQ(parents, (std::vector<opf::object*>{id, code}));

    m.begin();
    ASSERT_TRUE(key->move_vecprop_element(prop::key_columns, 1, 0));
    m.commit();
    parents.clear();
    NBXTableOrViewRelation::parentColumns(r, parents);
    EXPECT_EQ(parents, (std::vector<opf::object*>{code, id}));

    ASSERT_TRUE(m.set(r, prop::dont_sync_key_member_order, opf::bool_property(true)));
    ASSERT_TRUE(key->move_vecprop_element(prop::key_columns, 1, 0));
    m.commit();
    parents.clear();
    NBXTableOrViewRelation::parentColumns(r, parents);
    EXPECT_EQ(parents, (std::vector<opf::object*>{code, id})) << "left alone";
    ASSERT_TRUE(m.set(r, prop::dont_sync_key_member_order, opf::bool_property(false)));
    m.commit();
    parents.clear();
    NBXTableOrViewRelation::parentColumns(r, parents);
    EXPECT_EQ(parents, (std::vector<opf::object*>{id, code})) << "in key order again";
}

TEST_F(FKMigration, ANewParentKeyReplacesThePairs) {
    opf::object* r = relation(parent, child);
    opf::object* unique = m.create(type::key_constraint, parent);
    ASSERT_TRUE(m.set(unique, prop::key_type, opf::short_property(0)));
    m.begin();
    ASSERT_TRUE(unique->append_vecprop_element(prop::key_columns, opf::reference_property(code)));
    m.commit();
    ASSERT_TRUE(m.set(r, prop::parent_key, opf::reference_property(unique)));
    m.commit();
    std::vector<opf::object*> parents;
    NBXTableOrViewRelation::parentColumns(r, parents);
    EXPECT_EQ(parents, std::vector<opf::object*>{code});
    EXPECT_FALSE(primaryKey(parent)->is_attached(r));
    EXPECT_TRUE(unique->is_attached(r));
    EXPECT_FALSE(r->has_local_property(prop::dont_sync_key_member_order));
}

TEST_F(FKMigration, UndoAndRedoOfAMigrationDoNotTrackTheKeyAgain) {
    opf::object* r = relation(parent, child);
    m.commit();
    const std::string before = fileBytes();
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, true));
    const std::string after = fileBytes();
    for (int round = 0; round < 3; ++round) {
        m.model().undo();
        ASSERT_TRUE(fileBytes() == before);
        m.model().redo();
        ASSERT_TRUE(fileBytes() == after);
    }
    EXPECT_EQ(childColumns(r).size(), 2u);
}

TEST_F(FKMigration, DeletingTheParentTableDeletesItsRelations) {
    opf::object* r = relation(parent, child);
    opf::object* r2 = relation(parent, other_child);
    m.commit();
    const std::uint32_t ids[] = {r->id(), r2->id()};
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(parent));
    m.commit();
    for (const std::uint32_t relation_id : ids) EXPECT_EQ(m.model().find_object(relation_id), nullptr);
    EXPECT_TRUE(columnsOf(child).empty()) << "FK columns go with their relation";
}

}  // namespace

namespace {

using namespace relations_test;

constexpr std::uint32_t auto_create_fk_indexes = 799;
constexpr std::uint32_t index_designator = 1198;
constexpr std::uint32_t logical_order = 225;

// Every table of a chain keys on a column of the same name: each relation's
// FK column is the child's own key column, so the last table's key column
// inherits through the whole chain. A datatype set at the start reaches the
// end, one set halfway takes over below it, and one undo per step gives the
// model back as it was.
TEST_F(FKMigration, AKeyColumnSharedDownAChainFollowsEveryChangeAboveIt) {
    std::vector<opf::object*> tables{child};
    std::vector<opf::object*> keys{keyColumn(child, "ID")};
    for (int k = 1; k < 12; ++k) {
        tables.push_back(table("Chain" + std::to_string(k)));
        keys.push_back(keyColumn(tables.back(), "ID"));
    }
    m.commit();
    const std::string unrelated = fileBytes();
    for (std::size_t k = 1; k < tables.size(); ++k) ASSERT_NE(relation(tables[k - 1], tables[k]), nullptr);
    m.commit();
    for (std::size_t k = 1; k < tables.size(); ++k) {
        EXPECT_EQ(columnsOf(tables[k]), std::vector<opf::object*>{keys[k]}) << "table " << k;
        EXPECT_TRUE(keys[k]->inherits_from(keys[k - 1], false)) << "table " << k;
    }
    auto datatypeAt = [&](std::size_t k) { return opf::value_of<opf::object*>(*keys[k], prop::datatype, nullptr); };
    const opf::object* first = datatypeAt(0);
    EXPECT_EQ(datatypeAt(keys.size() - 1), first);
    const std::string related = fileBytes();

    std::vector<opf::object*> datatypes;
    opf::children_by_type(m.root(), datatypes, 55);
    ASSERT_GE(datatypes.size(), 3u);
    opf::object* start = datatypes[1] == first ? datatypes[2] : datatypes[1];
    opf::object* halfway = datatypes[0] == first ? datatypes[2] : datatypes[0];
    ASSERT_NE(start, halfway);
    ASSERT_TRUE(m.set(keys[0], prop::datatype, opf::reference_property(start)));
    m.commit();
    for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(datatypeAt(k), start) << "table " << k;
    ASSERT_TRUE(m.set(keys[6], prop::datatype, opf::reference_property(halfway)));
    m.commit();
    for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(datatypeAt(k), k < 6 ? start : halfway) << "table " << k;

    m.model().undo();
    for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(datatypeAt(k), start) << "table " << k;
    m.model().undo();
    EXPECT_TRUE(fileBytes() == related);
    EXPECT_EQ(datatypeAt(keys.size() - 1), first);
    m.model().undo();
    EXPECT_TRUE(fileBytes() == unrelated) << "one undo takes the whole chain of relations back";
    for (std::size_t k = 1; k < keys.size(); ++k) EXPECT_FALSE(keys[k]->inherits_from(keys[k - 1], false));
}

// A key column whose name comes back to its own table: the relation back
// from a table the key reaches (made before that table had a key) gives the
// home table an FK column showing the key's name. Deleting the key takes
// the FK columns down the relations, and the relation back, whose parent
// key gains a column of that name again as the deletion spreads, must not
// take the key on its way out as its FK column, or its FK index keeps a
// member whose column is gone.
TEST(FKMigrationBack, AColumnBeingDeletedIsNeverTakenAsFKColumnAgain) {
    struct deletion_case {
        const char* what;
        bool auto_delete_fks;
    };
    const deletion_case cases[] = {
        {"FK columns deleted", true},
        {"FK columns kept", false},
    };
    for (const deletion_case& c : cases) {
        SCOPED_TRACE(c.what);
        NBXRelation::setAutoDeleteFKs(c.auto_delete_fks);
        relation_model model;
        nbx_test::object_test_model& m = model.m;
        ASSERT_TRUE(m.set(m.root(), prop::auto_create_fks, opf::bool_property(true)));
        opf::object* home = model.table("Home");
        opf::object* key = model.keyColumn(home, "Shared");
        opf::object* middle = model.table("Middle");
        opf::object* far = model.table("Far");
        // The relation back comes before its parent has a key: the key that
        // reaches it later migrates back into the column of that name.
        ASSERT_NE(model.relation(home, middle, 2), nullptr);
        opf::object* back = model.relation(far, home, 1);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(model.relation(middle, far, 2), nullptr);
        ASSERT_NE(model.relation(home, far, 2), nullptr);
        m.commit();
        const std::vector<opf::object*> fks = model.childColumns(back);
        ASSERT_EQ(fks.size(), 1u);
        ASSERT_NE(fks.front(), key);
        ASSERT_EQ(opf::object_name(fks.front()), "Shared") << "the FK column back shows the key's name";
        ASSERT_TRUE(model.valid()) << model.last_report;
        const std::string before = model.fileBytes();

        m.model().begin_transaction("Delete Column");
        const bool deleted = opf::framework::instance().delete_object(key);
        if (deleted)
            m.model().end_transaction();
        else
            m.model().rollback_all_transactions();
        ASSERT_TRUE(deleted);

        EXPECT_TRUE(model.valid()) << model.last_report;
        for (const opf::object* fk : model.childColumns(back)) EXPECT_EQ(fk->state(), opf::state_normal);
        const std::string after = model.fileBytes();
        m.model().undo();
        EXPECT_TRUE(model.fileBytes() == before) << "undo gives the model back";
        m.model().redo();
        EXPECT_TRUE(model.fileBytes() == after) << "redo gives the deletion back";
        EXPECT_TRUE(model.valid()) << model.last_report;
    }
    NBXRelation::setAutoDeleteFKs(true);
}

class FKRoad : public ::testing::Test, protected relation_model {};

// The road of one key change as a user meets it: a column added to the
// parent's primary key reaches the child's key, its generated index, the
// relation's FK index, the designators every column shows and the child's
// logical order, all in one undo entry.
TEST_F(FKRoad, AKeyColumnReachesIndexesDesignatorsAndTheLogicalOrderInOneUndoEntry) {
    ASSERT_TRUE(m.set(m.root(), auto_create_fk_indexes, opf::bool_property(true)));
    opf::object* parent = table("Parent");
    opf::object* id = keyColumn(parent, "ID");
    opf::object* code = column(parent, "Code");
    opf::object* child = table("Child");
    opf::object* own = column(child, "Note");
    ASSERT_TRUE(m.set(own, prop::datatype, opf::reference_property(anyDatatype())));
    opf::object* identifying = relation(parent, child, 2);
    m.commit();
    const std::string before = fileBytes();

    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, true));
    const std::vector<opf::object*> fks = childColumns(identifying);
    ASSERT_EQ(fks.size(), 2u);
    opf::object* fk_code = fks[1];
    EXPECT_EQ(NBXTableOrViewRelation::parentColumnFromChildColumn(identifying, fk_code), code);
    EXPECT_EQ(keyColumns(primaryKey(child)), fks) << "identifying: the child key follows the parent key";
    // SQL Server: primary keys are clustered; the relation's index is the
    // child's first foreign-key index.
    EXPECT_EQ(opf::value_of<std::string>(*code, index_designator, ""), "C,P");
    EXPECT_EQ(opf::value_of<std::string>(*fk_code, index_designator, ""), "C,P,F1");
    EXPECT_EQ(opf::value_of<std::string>(*own, index_designator, ""), "");
    // The new key column closes the key group of the child's logical order.
    std::vector<opf::object*> order;
    for (std::uint32_t i = 0; i < opf::vector_prop_size(child, logical_order); ++i)
        order.push_back(opf::object_at_vector_prop_pos(child, logical_order, i));
    EXPECT_EQ(order, (std::vector<opf::object*>{fks[0], fk_code, own}));
    EXPECT_TRUE(valid()) << last_report;
    (void)id;

    const std::string after = fileBytes();
    m.model().undo();
    EXPECT_TRUE(fileBytes() == before) << "one undo restores the model";
    m.model().redo();
    EXPECT_TRUE(fileBytes() == after) << "redo replays the consequences and nothing more";
}

}  // namespace
