// A many-to-many relation becomes an association table that both ends
// identify when the model moves to a physical database kind, as one undo
// entry; logical and conceptual models keep it.

#include <gtest/gtest.h>

#include "hooks/relations/relation.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::relations::NBXRelation;

class ManyToMany : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("Student");
        keyColumn(parent, "StudentID");
        child = table("Course");
        keyColumn(child, "CourseID");
        keyColumn(child, "Term");
        r = relation(parent, child, 4);
        m.commit();
        ASSERT_NE(r, nullptr);
    }
    void TearDown() override { EXPECT_TRUE(valid()) << last_report; }

    bool resolve(std::uint32_t kind) {
        m.model().begin_transaction("Change Database");
        const bool done = NBXRelation::resolveManyToMany(r, kind);
        m.model().end_transaction();
        return done;
    }

    opf::object* tableNamed(const std::string& name) const {
        std::vector<opf::object*> tables;
        opf::children_by_type(m.root(), tables, type::table);
        for (opf::object* t : tables)
            if (opf::object_name(t) == name) return t;
        return nullptr;
    }

    opf::object *parent = nullptr, *child = nullptr, *r = nullptr;
};

TEST_F(ManyToMany, APhysicalKindResolvesItIntoAnAssociationTableAsOneUndoEntry) {
    const std::string before = fileBytes();
    ASSERT_TRUE(resolve(306));
    EXPECT_NE(r->state(), opf::state_normal) << "the many-to-many relation is gone";
    opf::object* association = tableNamed("Student_Course");
    ASSERT_NE(association, nullptr);
    EXPECT_TRUE(opf::value_of<bool>(*association, prop::is_association_table, false));

    std::vector<opf::object*> relations;
    opf::children_by_type(association, relations, type::relation);
    ASSERT_EQ(relations.size(), 2u);
    std::vector<opf::object*> fk_columns;
    const opf::object* parents[] = {parent, child};
    for (std::size_t i = 0; i < relations.size(); ++i) {
        SCOPED_TRACE(opf::object_name(parents[i]));
        EXPECT_EQ(opf::value_of<opf::object*>(*relations[i], prop::parent_table, nullptr), parents[i]);
        EXPECT_EQ(opf::value_of<std::int16_t>(*relations[i], prop::relation_type, 0), 2) << "identifying";
        const std::vector<opf::object*> columns = childColumns(relations[i]);
        EXPECT_EQ(columns.size(), keyColumns(primaryKey(parents[i])).size());
        fk_columns.insert(fk_columns.end(), columns.begin(), columns.end());
    }
    ASSERT_NE(primaryKey(association), nullptr);
    EXPECT_EQ(keyColumns(primaryKey(association)), fk_columns) << "both parents' keys make the table's key";
    EXPECT_TRUE(valid()) << last_report;

    m.model().undo();
    EXPECT_TRUE(fileBytes() == before) << "one undo gives the relation back";
    EXPECT_EQ(r->state(), opf::state_normal);
}

TEST_F(ManyToMany, LogicalAndConceptualModelsAndOtherRelationsStay) {
    for (const std::uint32_t kind : {321u, 322u}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(resolve(kind));
        EXPECT_EQ(r->state(), opf::state_normal);
        EXPECT_EQ(tableNamed("Student_Course"), nullptr);
    }
    ASSERT_TRUE(m.set(r, prop::relation_type, opf::short_property(1)));
    m.commit();
    ASSERT_TRUE(resolve(306));
    EXPECT_EQ(r->state(), opf::state_normal) << "a one-to-many relation is not resolved";
}

}  // namespace
