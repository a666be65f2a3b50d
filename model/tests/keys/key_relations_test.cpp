// A key and the relations that migrate it: which relations a key serves, and
// a key whose whole column list is replaced at once carries its relations'
// reference pairs and FK columns along in the same undo entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../relations/relation_fixture.h"
#include "hooks/keys/key_constraint.h"
#include "opf/model.h"

namespace {

using namespace relations_test;
using nbx::keys::NBXKeyConstraint;

class KeyRelations : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("Parent");
        id = keyColumn(parent, "ID");
        code = column(parent, "Code");
        child = table("Child");
        m.commit();
    }
    void TearDown() override { EXPECT_TRUE(valid()) << last_report; }

    std::vector<opf::object*> childRelationsOf(const opf::object* key) const {
        std::vector<opf::object*> out;
        NBXKeyConstraint::childRelations(key, out);
        return out;
    }

    opf::object* parent = nullptr;
    opf::object* id = nullptr;
    opf::object* code = nullptr;
    opf::object* child = nullptr;
};

TEST_F(KeyRelations, AKeyServesTheRelationsThatMigrateIt) {
    opf::object* other_child = table("Other");
    opf::object* first = relation(parent, child);
    opf::object* second = relation(parent, other_child, 2);
    opf::object* alternate = m.create(type::key_constraint, parent, "AK");
    ASSERT_TRUE(NBXKeyConstraint::addColumn(alternate, code));
    opf::object* to_alternate = relation(parent, other_child);
    ASSERT_TRUE(m.set(to_alternate, prop::parent_key, opf::reference_property(alternate)));
    opf::object* unrelated = relation(child, other_child);
    m.commit();
    ASSERT_NE(unrelated, nullptr);

    EXPECT_EQ(childRelationsOf(primaryKey(parent)), (std::vector<opf::object*>{first, second}));
    EXPECT_EQ(childRelationsOf(alternate), (std::vector<opf::object*>{to_alternate}));
    EXPECT_TRUE(childRelationsOf(primaryKey(child)).empty());
}

TEST_F(KeyRelations, ReplacingTheWholeColumnListRebuildsTheReferencePairsInOneUndoEntry) {
    opf::object* r = relation(parent, child);
    m.commit();
    opf::object* key = primaryKey(parent);
    ASSERT_EQ(childColumns(r).size(), 1u);
    const std::string before = fileBytes();

    opf::vector_property both;
    both.push_back(new opf::reference_property(code));
    both.push_back(new opf::reference_property(id));
    ASSERT_TRUE(m.set(key, prop::key_columns, both));
    m.commit();

    std::vector<opf::object*> parents;
    NBXTableOrViewRelation::parentColumns(r, parents);
    EXPECT_EQ(parents, (std::vector<opf::object*>{code, id})) << "the pairs follow the key's new list";
    const std::vector<opf::object*> fks = childColumns(r);
    ASSERT_EQ(fks.size(), 2u);
    EXPECT_TRUE(fks[0]->inherits_from(code, false));
    EXPECT_TRUE(fks[1]->inherits_from(id, false));
    EXPECT_TRUE(notNull(code)) << "a primary-key column is NOT NULL";
    EXPECT_TRUE(valid()) << last_report;

    m.model().undo();
    EXPECT_TRUE(fileBytes() == before) << "one undo restores the model";
}

}  // namespace
