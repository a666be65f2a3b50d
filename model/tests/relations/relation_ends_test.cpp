// Relation ends and parent lists: a parent lists the relations that point at
// it, shows its name in them, and takes them along when deleted.

#include <gtest/gtest.h>

#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::relations::NBXRelationBase;
using nbx::relations::NBXRelationBaseDomain;

std::vector<opf::object*> parentList(const opf::object* parent) {
    std::vector<opf::object*> out;
    const opf::value_ref value = parent->read_property(prop::parent_to_relations);
    if (const opf::vector_property* vec = value.as_vector()) {
        for (const opf::abstract_property* e : vec->elements())
            out.push_back(static_cast<const opf::reference_property*>(e)->value());
    }
    return out;
}

class RelationEnds : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("P");
        keyColumn(parent, "ID");
        other = table("Q");
        child = table("C");
        r = relation(parent, child);
        m.commit();
    }
    opf::object *parent = nullptr, *other = nullptr, *child = nullptr, *r = nullptr;
};

TEST_F(RelationEnds, EndsAndTheParentList) {
    EXPECT_EQ(NBXRelationBase::childTable(r), child);
    EXPECT_EQ(NBXRelationBase::parentTable(r), parent);
    EXPECT_FALSE(NBXRelationBase::isRecursive(r));
    EXPECT_EQ(parentList(parent), std::vector<opf::object*>{r});

    ASSERT_TRUE(m.set(r, prop::parent_table, opf::reference_property(other)));
    m.commit();
    EXPECT_TRUE(parentList(parent).empty());
    EXPECT_EQ(parentList(other), std::vector<opf::object*>{r});
    EXPECT_FALSE(r->has_property(prop::parent_key)) << "a key of the old parent is dropped";
    EXPECT_TRUE(childColumns(r).empty());
}

TEST_F(RelationEnds, TheParentNameIsShownAndFollowsRenames) {
    EXPECT_EQ(opf::value_of<std::string>(*r, prop::parent_table_name), "P");
    ASSERT_TRUE(m.set(parent, prop::name, opf::string_property("Renamed")));
    m.commit();
    EXPECT_EQ(opf::value_of<std::string>(*r, prop::parent_table_name), "Renamed");

    ASSERT_TRUE(m.set(r, prop::parent_table_name, opf::string_property("Elsewhere")));
    m.commit();
    EXPECT_EQ(NBXRelationBase::parentTable(r), nullptr) << "a typed-in name names a parent outside the model";
    EXPECT_EQ(opf::value_of<std::string>(*r, prop::parent_table_name), "Elsewhere");
}

TEST_F(RelationEnds, AnIdentifyingRelationCannotBecomeRecursive) {
    ASSERT_TRUE(m.set(r, prop::relation_type, opf::short_property(2)));
    m.commit();
    EXPECT_FALSE(m.set(r, prop::parent_table, opf::reference_property(child)));
    m.commit();
    EXPECT_EQ(NBXRelationBase::parentTable(r), parent);
    EXPECT_TRUE(NBXRelationBaseDomain::identifying(r));
    opf::object* self = relation(child, child, 1);
    m.commit();
    EXPECT_TRUE(NBXRelationBase::isRecursive(self)) << "a non-identifying one can";
}

TEST_F(RelationEnds, ManyToManyIsManyAndOptionalOnBothEnds) {
    ASSERT_TRUE(m.set(r, prop::parent_optionality, opf::short_property(1)));
    ASSERT_TRUE(m.set(r, prop::relation_type, opf::short_property(NBXRelationBaseDomain::ManyToMany)));
    m.commit();
    EXPECT_EQ(NBXRelationBaseDomain::childCardinality(r), NBXRelationBaseDomain::Many);
    EXPECT_EQ(NBXRelationBaseDomain::parentCardinality(r), NBXRelationBaseDomain::Many);
    EXPECT_TRUE(NBXRelationBaseDomain::childIsOptional(r));
    EXPECT_TRUE(NBXRelationBaseDomain::parentIsOptional(r));
}

TEST_F(RelationEnds, IdentifyingMakesTheParentEndMandatoryAndNonIdentifyingLeavesTheKey) {
    ASSERT_TRUE(m.set(r, prop::relation_type, opf::short_property(2)));
    m.commit();
    EXPECT_FALSE(NBXRelationBaseDomain::parentIsOptional(r));
    opf::object* fk = childColumns(r).front();
    EXPECT_TRUE(NBXTableOrViewColumn::isPK(fk));
    EXPECT_TRUE(notNull(fk));
    ASSERT_TRUE(m.set(r, prop::relation_type, opf::short_property(1)));
    m.commit();
    EXPECT_FALSE(NBXTableOrViewColumn::isPK(fk));
}

}  // namespace
