// Column keys and lineage: key membership, the reasons a column must be NOT
// NULL, and the walks from a column to its parent and child columns.

#include <gtest/gtest.h>

#include "relation_fixture.h"

namespace {

using namespace relations_test;

// Whether the column reaches the candidate walking up its parents (deep:
// through every generation, else one).
struct walk_case {
    const char* what;
    opf::object* column;
    opf::object* candidate;
    bool deep;
    bool expected;
};

template <std::size_t N>
void expectParentWalks(const walk_case (&cases)[N]) {
    for (const walk_case& w : cases)
        EXPECT_EQ(NBXTableOrViewColumn::hasParentColumn(w.column, w.candidate, w.deep), w.expected) << w.what;
}

class Lineage : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        a = table("A");
        a_id = keyColumn(a, "AID");
        b = table("B");
        b_id = keyColumn(b, "BID");
        c = table("C");
        ab = relation(a, b, 2);  // B's key gets A's AID
        bc = relation(b, c, 1);  // C gets B's AID and BID
        m.commit();
        b_aid = NBXTableOrViewRelation::childColumnFromParentColumn(ab, a_id);
        c_aid = NBXTableOrViewRelation::childColumnFromParentColumn(bc, b_aid);
    }

    opf::object *a = nullptr, *a_id = nullptr, *b = nullptr, *b_id = nullptr, *c = nullptr;
    opf::object *ab = nullptr, *bc = nullptr, *b_aid = nullptr, *c_aid = nullptr;
};

TEST_F(Lineage, IdentifyingMigrationChainsDownTheKeys) {
    ASSERT_NE(b_aid, nullptr);
    ASSERT_NE(c_aid, nullptr) << "B's key grew, so B's relation to C migrated the new column";
    EXPECT_TRUE(NBXTableOrViewColumn::isPK(b_aid));
    EXPECT_FALSE(NBXTableOrViewColumn::isPK(c_aid));
    EXPECT_EQ(NBXTableOrViewColumn::idRelation(b_aid), ab);
    EXPECT_TRUE(NBXTableOrViewColumn::mustBePk(b_aid));
    EXPECT_EQ(NBXTableOrViewColumn::idRelation(c_aid), nullptr);
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(Lineage, ParentWalks) {
    const walk_case cases[] = {
        {"itself", c_aid, c_aid, false, true},
        {"direct parent", c_aid, b_aid, false, true},
        {"grandparent, shallow", c_aid, a_id, false, false},
        {"grandparent, deep", c_aid, a_id, true, true},
        {"a child is no parent", a_id, c_aid, true, false},
        {"unrelated", c_aid, b_id, true, false},
        {"null column", nullptr, a_id, true, false},
    };
    expectParentWalks(cases);

    std::vector<opf::object*> out;
    EXPECT_EQ(NBXTableOrViewColumn::parentColumns(c_aid, out), 1u);
    EXPECT_EQ(out, std::vector<opf::object*>{b_aid});
    out.clear();
    NBXTableOrViewColumn::allChildColumns(a_id, out, false);
    EXPECT_EQ(out, std::vector<opf::object*>{b_aid});
    out.clear();
    NBXTableOrViewColumn::allChildRelations(b_aid, out, false);
    EXPECT_EQ(out, std::vector<opf::object*>{bc});
}

TEST_F(Lineage, ParentWalksOverEveryRelationOfTheColumnAndItsTemporaryParent) {
    // D's AID is migrated by two relations (the second finds it by its
    // name), each from a parent of its own; a plain column of D holds a
    // temporary parent column.
    opf::object* d = table("D");
    opf::object* ad = relation(a, d, 1);
    opf::object* bd = relation(b, d, 1);
    opf::object* plain = column(d, "Plain");
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(m.set(plain, prop::temp_parent_column, opf::reference_property(b_aid)));
    m.commit();
    opf::object* d_aid = NBXTableOrViewRelation::childColumnFromParentColumn(ad, a_id);
    ASSERT_NE(d_aid, nullptr);
    ASSERT_EQ(NBXTableOrViewRelation::childColumnFromParentColumn(bd, b_aid), d_aid);
    const walk_case cases[] = {
        {"the first relation's parent, shallow", d_aid, a_id, false, true},
        {"the second relation's parent, shallow", d_aid, b_aid, false, true},
        {"the second relation's parent, deep", d_aid, b_aid, true, true},
        {"no parent of either relation, shallow", d_aid, b_id, false, false},
        {"no parent of either relation, deep", d_aid, b_id, true, false},
        {"a temporary parent, shallow", plain, b_aid, false, true},
        {"a temporary parent, deep", plain, b_aid, true, true},
        {"not through a temporary parent", plain, a_id, true, false},
    };
    expectParentWalks(cases);
}

TEST_F(Lineage, AChildColumnListsOneChildPerRelationWithoutDuplicates) {
    opf::object* d = table("D");
    opf::object* ad1 = relation(a, d, 1);
    opf::object* ad2 = relation(a, d, 1);
    m.commit();
    std::vector<opf::object*> out;
    NBXTableOrViewColumn::allChildColumns(a_id, out, false);
    EXPECT_EQ(out.size(), 2u) << "B's column and one column of D (both D relations unify on the same name)";
    out.clear();
    NBXTableOrViewColumn::allChildColumns(a_id, out, true);
    EXPECT_EQ(out.size(), 1u);
    out.clear();
    NBXTableOrViewColumn::allChildRelations(a_id, out, false);
    EXPECT_EQ(out, (std::vector<opf::object*>{ab, ad1, ad2}));
}

TEST_F(Lineage, MustBeNotNullAndItsReason) {
    opf::object* plain = column(c, "Plain");
    ASSERT_TRUE(m.set(bc, prop::parent_optionality, opf::short_property(1)));
    m.commit();
    struct reason_case {
        const char* what;
        opf::object* column;
        bool expected;
        const char* reason;
    };
    const reason_case cases[] = {
        {"key column", b_id, true, "is a PK Column"},
        {"FK of a mandatory relation", c_aid, true, "is an FK Column of a relation that does not allow NULLs"},
        {"ordinary column", plain, false, "untouched"},
    };
    for (const reason_case& r : cases) {
        std::string reason = "untouched";
        EXPECT_EQ(NBXTableOrViewColumn::mustBeNotNull(r.column, &reason), r.expected) << r.what;
        EXPECT_EQ(reason, r.reason) << r.what;
    }
}

TEST_F(Lineage, AMandatoryEndOnlyByTheMetaDefaultDoesNotForceNotNull) {
    // A relation without a template and without a value of its own.
    ASSERT_TRUE(m.set(bc, prop::parent_optionality, opf::short_property(1)));
    m.begin();
    ASSERT_TRUE(bc->delete_property(prop::parent_optionality));
    ASSERT_TRUE(bc->cancel_inherits_from());
    m.commit();
    EXPECT_FALSE(NBXTableOrViewColumn::mustBeNotNull(c_aid));
}

TEST_F(Lineage, SetIsAkAlwaysMakesANewUniqueKey) {
    opf::object* x = column(c, "X");
    opf::object* y = column(c, "Y");
    m.commit();
    const auto keys = [&] { return opf::num_children_of_type(c, type::key_constraint); };
    const int before = keys();
    ASSERT_TRUE(NBXTableOrViewColumn::setIsAk(x, true));
    EXPECT_TRUE(NBXTableOrViewColumn::isAK(x));
    EXPECT_EQ(keys(), before + 1);
    ASSERT_TRUE(NBXTableOrViewColumn::setIsAk(x, true));
    EXPECT_EQ(keys(), before + 1) << "already in a unique key: nothing changes";
    ASSERT_TRUE(NBXTableOrViewColumn::setIsAk(y, true));
    EXPECT_EQ(keys(), before + 2) << "another column gets a key of its own";
    ASSERT_TRUE(NBXTableOrViewColumn::setIsAk(x, false));
    EXPECT_FALSE(NBXTableOrViewColumn::isAK(x));
}

TEST_F(Lineage, SettingAndClearingPrimaryKeyMembership) {
    opf::object* x = column(c, "X");
    m.commit();
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(x, true));
    EXPECT_TRUE(NBXTableOrViewColumn::isPK(x));
    EXPECT_EQ(m.model().undo_name(), "Add Column to PK");
    ASSERT_TRUE(NBXTableOrViewColumn::setIsPk(x, false));
    EXPECT_FALSE(NBXTableOrViewColumn::isPK(x));
    EXPECT_EQ(m.model().undo_name(), "Remove Column from PK");
    EXPECT_TRUE(NBXTableOrViewColumn::setIsPk(x, false)) << "not a key column: nothing to do";
}

TEST_F(Lineage, WalksEndOnACycleOfRelations) {
    // C's column becomes the parent of B's column again: a lineage cycle
    // that a damaged or merged model may hold.
    m.begin();
    opf::object* back = m.create(type::relation, b);
    opf::object* pair = m.create(type::member, back);
    ASSERT_TRUE(pair->set_property(prop::parent_column, opf::reference_property(c_aid)));
    ASSERT_TRUE(b_aid->append_vecprop_element(prop::column_relations, opf::reference_property(back)));
    ASSERT_TRUE(pair->set_property(prop::child_column, opf::reference_property(b_aid)));
    m.commit();
    EXPECT_TRUE(NBXTableOrViewColumn::hasParentColumn(b_aid, c_aid, true));
    EXPECT_FALSE(NBXTableOrViewColumn::hasParentColumn(b_aid, b_id, true)) << "and ends";
}

}  // namespace
