// The FK index of a relation: made with the relation when the model asks for
// automatic FK indexes, its members following the relation's FK columns,
// replaced, reordered and deleted with the relation; and a composition
// cascading its rules.

#include <gtest/gtest.h>

#include "damaged_model.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/relation.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object_names.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::NBXModel;
using nbx::relations::NBXRelation;

constexpr std::uint32_t fk_index_test_oracle = 62;

class FKIndex : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("P");
        id = keyColumn(parent, "ID");
        code = column(parent, "Code");
        child = table("C");
        m.commit();
    }
    void TearDown() override { EXPECT_TRUE(valid()) << last_report; }

    void autoCreateFKs(bool on) {
        ASSERT_TRUE(m.set(m.root(), prop::auto_create_fks, opf::bool_property(on)));
        m.commit();
    }

    static std::vector<opf::object*> memberColumns(const opf::object* index) {
        std::vector<opf::object*> members;
        opf::children_by_type(index, members, type::index_member);
        std::vector<opf::object*> out;
        for (const opf::object* member : members)
            out.push_back(opf::value_of<opf::object*>(*member, prop::index_member_column, nullptr));
        return out;
    }

    static bool keepsMarkers(const opf::object* r) {
        return r->has_local_property(prop::originated_add_column) ||
               r->has_local_property(prop::originated_remove_column) ||
               r->has_local_property(prop::originated_column_order_change);
    }

    opf::object *parent = nullptr, *id = nullptr, *code = nullptr, *child = nullptr;
};

TEST_F(FKIndex, ANewRelationGetsItsIndexOnlyWhenTheModelAsksInTheNormalState) {
    struct creation_case {
        const char* what;
        bool auto_create;
        NBXModel::MODEL_STATE state;
        bool indexed;
    };
    const creation_case cases[] = {
        {"automatic FK indexes on", true, NBXModel::Normal, true},
        {"automatic FK indexes off", false, NBXModel::Normal, false},
        {"on, while pasting", true, NBXModel::DragDropOrPaste, false},
        {"on, while reverse engineering", true, NBXModel::ReverseEngineering, false},
    };
    for (const creation_case& c : cases) {
        SCOPED_TRACE(c.what);
        autoCreateFKs(c.auto_create);
        NBXModel::setModelState(&m.model(), c.state);
        opf::object* target = table(std::string("T_") + c.what);
        opf::object* r = relation(parent, target);
        m.commit();
        NBXModel::setModelState(&m.model(), NBXModel::Normal);
        opf::object* index = NBXRelation::index(r);
        ASSERT_EQ(index != nullptr, c.indexed);
        if (!c.indexed) continue;
        EXPECT_EQ(index->owner(), target);
        EXPECT_EQ(memberColumns(index), childColumns(r));
        EXPECT_TRUE(opf::value_of<bool>(*index, prop::auto_generated_by_key, false));
        EXPECT_FALSE(opf::object_name(index).empty()) << "the naming hooks name it";
        EXPECT_EQ(opf::value_of<opf::object*>(*index, prop::index_key, nullptr), r);
        EXPECT_FALSE(keepsMarkers(r));
    }
}

// The road of one FK change reaches the FK index too, in the same undo entry.
TEST_F(FKIndex, MembersFollowTheFKColumnsAsOneUndoEntry) {
    autoCreateFKs(true);
    opf::object* r = relation(parent, child);
    m.commit();
    opf::object* index = NBXRelation::index(r);
    ASSERT_NE(index, nullptr);
    const std::string before = fileBytes();

    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, true));
    ASSERT_EQ(childColumns(r).size(), 2u);
    EXPECT_EQ(memberColumns(index), childColumns(r));
    EXPECT_FALSE(keepsMarkers(r));
    EXPECT_TRUE(valid()) << last_report;
    const std::string after = fileBytes();
    m.model().undo();
    EXPECT_TRUE(fileBytes() == before) << "one undo restores the model";
    m.model().redo();
    EXPECT_TRUE(fileBytes() == after);

    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, false));
    EXPECT_EQ(memberColumns(index), childColumns(r)) << "the member goes with the FK column";
    EXPECT_FALSE(keepsMarkers(r));
}

TEST_F(FKIndex, PairOrderMovesTheMembersUnlessTheIndexKeepsItsOwn) {
    ASSERT_NE(m.useDatabase(fk_index_test_oracle), nullptr);  // a database that lets an index keep its own order
    m.commit();
    autoCreateFKs(true);
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, true));
    opf::object* r = relation(parent, child);
    m.commit();
    opf::object* index = NBXRelation::index(r);
    ASSERT_NE(index, nullptr);
    opf::object* key = primaryKey(parent);

    m.begin();
    ASSERT_TRUE(key->move_vecprop_element(prop::key_columns, 1, 0));
    m.commit();
    EXPECT_EQ(memberColumns(index), childColumns(r)) << "members in the new pair order";
    EXPECT_FALSE(keepsMarkers(r));

    const std::vector<opf::object*> kept = memberColumns(index);
    ASSERT_TRUE(m.set(index, prop::dont_sync_key_member_order, opf::bool_property(true)));
    ASSERT_TRUE(key->move_vecprop_element(prop::key_columns, 1, 0));
    m.commit();
    EXPECT_EQ(memberColumns(index), kept) << "the index keeps its own order";
}

// A column that replaces an FK column (the relation migrates the key again
// when its FK column is deleted) takes its pair's place among the members.
TEST_F(FKIndex, AReplacingFKColumnTakesItsPairsPlaceAmongTheMembers) {
    autoCreateFKs(true);
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(code, true));
    struct replacement_case {
        const char* what;
        std::int16_t relation_type;
    };
    const replacement_case cases[] = {{"non-identifying", 1}, {"identifying", 2}};
    for (const replacement_case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::object* target = table(std::string("T_") + c.what);
        opf::object* r = relation(parent, target, c.relation_type);
        m.commit();
        opf::object* index = NBXRelation::index(r);
        ASSERT_NE(index, nullptr);
        ASSERT_EQ(childColumns(r).size(), 2u);

        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(childColumns(r).front()));
        m.commit();
        ASSERT_EQ(childColumns(r).size(), 2u) << "the key is migrated again";
        EXPECT_EQ(memberColumns(index), childColumns(r)) << "members in pair order";
        EXPECT_FALSE(keepsMarkers(r));
        EXPECT_TRUE(valid()) << last_report;
    }
}

// An FK column whose deletion migrates its own relation's key again before
// the column's member has left the index: A.Code is the parent column of the
// identifying A -> B, whose child B.Code (migrated from D as well) goes with
// it and comes back from D at the end of B's key; B -> A then migrates it
// into a new A.Code while the index still holds the deleted column's member.
// The new member goes behind B1's, as its pair does.
TEST_F(FKIndex, AnFKColumnMigratedAgainWhileItsDeletedOneLeavesTakesItsPairsPlace) {
    autoCreateFKs(true);
    opf::object* d = table("D");
    ASSERT_NE(keyColumn(d, "Code"), nullptr);
    opf::object* b = table("B");
    ASSERT_NE(relation(d, b, 2), nullptr);
    opf::object* a = table("A");
    ASSERT_NE(keyColumn(a, "Code"), nullptr);
    ASSERT_NE(keyColumn(a, "B1"), nullptr);
    ASSERT_NE(relation(a, b, 2), nullptr);
    opf::object* back = relation(b, a, 1);
    ASSERT_NE(back, nullptr);
    m.commit();
    opf::object* index = NBXRelation::index(back);
    ASSERT_NE(index, nullptr);
    const auto names = [](const std::vector<opf::object*>& columns) {
        std::vector<std::string> out;
        for (const opf::object* c : columns) out.push_back(opf::object_name(c));
        return out;
    };
    ASSERT_EQ(names(childColumns(back)), (std::vector<std::string>{"Code", "B1"}));
    ASSERT_EQ(memberColumns(index), childColumns(back));
    const std::string before = fileBytes();

    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(childColumns(back).front()));
    m.commit();
    EXPECT_EQ(names(childColumns(back)), (std::vector<std::string>{"B1", "Code"})) << "Code comes back last";
    EXPECT_EQ(memberColumns(index), childColumns(back)) << "members in pair order";
    EXPECT_FALSE(keepsMarkers(back));
    EXPECT_TRUE(valid()) << last_report;
    m.model().undo();
    EXPECT_TRUE(fileBytes() == before) << "one undo restores the model";
}

TEST_F(FKIndex, AnIndexIsRefusedWhileTheRelationMigratesNothing) {
    opf::object* r = relation(parent, child);
    ASSERT_TRUE(m.set(r, prop::migrate_option, opf::short_property(2)));
    m.commit();
    opf::object* index = m.create(type::index, child);
    EXPECT_FALSE(NBXRelation::setIndex(r, index));
    m.model().rollback_all_transactions();
    EXPECT_EQ(NBXRelation::index(r), nullptr);
}

// Replacing or unlinking the FK index deletes it only when it was generated
// for the relation; the user's index and a key's index stay.
TEST_F(FKIndex, ReplacingOrUnlinkingDeletesOnlyTheGeneratedIndex) {
    struct unlink_case {
        const char* what;
        bool generated;
        bool for_a_key;
        bool deleted;
    };
    const unlink_case cases[] = {
        {"generated for the relation", true, false, true},
        {"made by the user", false, false, false},
        {"generated for a key constraint", true, true, false},
    };
    int made = 0;
    for (const unlink_case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(replace ? "replaced" : "unlinked");
            // A table of its own name each time: the model's one schema holds one of a name.
            opf::object* target = table("T" + std::to_string(++made));
            opf::object* r = relation(parent, target);
            // The key's index is the one the key made: a second index of
            // the key would take its name beside it.
            opf::object* unique = c.for_a_key ? m.create(type::key_constraint, target) : nullptr;
            opf::object* index = c.for_a_key ? nbx::keys::NBXKeyConstraint::index(unique) : m.create(type::index, target);
            ASSERT_NE(index, nullptr);
            ASSERT_TRUE(c.generated ? NBXRelation::createInitialIndex(r, nullptr, index)
                                    : NBXRelation::setIndex(r, index));
            m.commit();
            const opf::object* implemented = opf::value_of<opf::object*>(*index, prop::index_key, nullptr);
            EXPECT_EQ(implemented, c.for_a_key ? unique : r);

            m.begin();
            opf::object* next = replace ? opf::framework::instance().create_object(type::index, target) : nullptr;
            ASSERT_TRUE(NBXRelation::setIndex(r, next));
            m.commit();
            EXPECT_EQ(NBXRelation::index(r), next);
            EXPECT_EQ(index->state() != opf::state_normal, c.deleted);
            if (!c.deleted) {
                const opf::object* link = opf::value_of<opf::object*>(*index, prop::index_key, nullptr);
                EXPECT_EQ(link, c.for_a_key ? unique : nullptr) << "only the link to the relation goes";
            }
            m.begin();
            ASSERT_TRUE(opf::framework::instance().delete_object(target));
            m.commit();
        }
    }
}

TEST_F(FKIndex, DeletingTheRelationDeletesItsGeneratedIndexAndUndoBringsBoth) {
    autoCreateFKs(true);
    opf::object* r = relation(parent, child);
    m.commit();
    const std::uint32_t index_id = NBXRelation::index(r)->id();
    const std::string before = fileBytes();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(r));
    m.commit();
    EXPECT_EQ(m.model().find_object(index_id), nullptr);
    m.model().undo();
    EXPECT_TRUE(fileBytes() == before);
}

TEST_F(FKIndex, ACompositionCascadesBothRules) {
    for (const bool composition : {true, false}) {
        SCOPED_TRACE(composition ? "composition" : "not a composition");
        opf::object* r = relation(parent, table("T"));
        m.commit();
        ASSERT_TRUE(m.set(r, prop::is_composition, opf::bool_property(composition)));
        m.commit();
        EXPECT_EQ(r->has_local_property(prop::delete_rule), composition);
        EXPECT_EQ(r->has_local_property(prop::update_rule), composition);
        EXPECT_EQ(r->has_local_property(prop::is_aggregation), composition);
        if (composition) {
            EXPECT_EQ(opf::value_of<std::int32_t>(*r, prop::delete_rule, 0), 2);
            EXPECT_EQ(opf::value_of<std::int32_t>(*r, prop::update_rule, 0), 2);
            EXPECT_TRUE(opf::value_of<bool>(*r, prop::is_aggregation, false));
        }
    }
}

// The hooks refuse to delete an FK index member (its membership belongs to
// the relation): only a damaged file holds an index without one.
TEST_F(FKIndex, ValidationFindsAnIndexThatLostAMember) {
    autoCreateFKs(true);
    opf::object* r = relation(parent, child);
    m.commit();
    opf::object* index = NBXRelation::index(r);
    ASSERT_NE(index, nullptr);
    opf::object* member = index->child_at(type::index_member, 0);
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(valid()) << last_report;

    const nbx_test::damaged_model loaded(m.model(), [&](std::string& xml) {
        // The member's own element, its properties following.
        const std::size_t at = xml.find("<child id=\"" + std::to_string(member->id()) + "\"");
        ASSERT_NE(at, std::string::npos);
        nbx_test::eraseFirstProperty(xml, prop::index_member_column, at);
    });
    ASSERT_NE(loaded.get(), nullptr);
    std::string report;
    EXPECT_FALSE(nbx_test::allValidateHooksPass(*loaded.get(), &report));
    EXPECT_NE(report.find("FK index without a member"), std::string::npos) << report;
}

}  // namespace
