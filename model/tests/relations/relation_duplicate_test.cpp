// Copying a relation between a supertype and its subtypes: the copy pairs
// the counterparts of the original's columns in the tables it is copied to,
// migrates its parent key there, keeps its FK index in step, takes over the
// original's descriptive values, and is one undo entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::relations::NBXRelation;
using nbx::relations::NBXRelationBase;
using nbx::relations::NBXRelationBaseDomain;

constexpr std::uint32_t parent_to_child_phrase = 337;
constexpr std::uint32_t relation_duplicate_test_delete_rule = 330;

// P is the parent of the supertype S; T1 and T2 are subtypes of S that have
// S's columns (T2 lacks the FK column); C is a child of S.
class DuplicateRelation : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.set(m.root(), prop::auto_create_fks, opf::bool_property(true)));
        parent = table("P");
        pid = keyColumn(parent, "PID");
        super = table("S");
        keyColumn(super, "SID");
        from_parent = relation(parent, super);
        ASSERT_NE(from_parent, nullptr);
        ASSERT_TRUE(m.set(from_parent, prop::parent_optionality, opf::short_property(1)));
        ASSERT_TRUE(m.set(from_parent, parent_to_child_phrase, opf::string_property("owns")));
        ASSERT_TRUE(
            m.set(from_parent, relation_duplicate_test_delete_rule, opf::int_property(NBXRelationBaseDomain::Cascade)));
        sub = table("T1");
        sub_sid = keyColumn(sub, "SID");
        sub_pid = column(sub, "PID");
        lacking = table("T2");
        keyColumn(lacking, "SID");
        child = table("C");
        to_child = relation(super, child);
        ASSERT_NE(to_child, nullptr);
        m.commit();
        ASSERT_EQ(childColumns(from_parent).size(), 1u);
        ASSERT_TRUE(valid()) << last_report;
    }

    opf::object* duplicate(opf::object* new_parent, const opf::object* r, opf::object* new_child,
                           const opf::object* second = nullptr) {
        m.begin();
        opf::object* copy = NBXRelation::duplicateRelation(new_parent, r, new_child, second);
        if (copy == nullptr) {
            m.model().rollback_all_transactions();
        } else {
            m.commit();
        }
        return copy;
    }

    static std::vector<opf::object*> parentColumns(const opf::object* r) {
        std::vector<opf::object*> out;
        NBXTableOrViewRelation::parentColumns(r, out);
        return out;
    }

    static std::vector<opf::object*> memberColumns(const opf::object* index) {
        std::vector<opf::object*> members;
        opf::children_by_type(index, members, type::index_member);
        std::vector<opf::object*> out;
        for (const opf::object* member : members)
            out.push_back(opf::value_of<opf::object*>(*member, prop::index_member_column, nullptr));
        return out;
    }

    opf::object *parent = nullptr, *pid = nullptr, *super = nullptr, *sub = nullptr, *sub_sid = nullptr,
                *sub_pid = nullptr, *lacking = nullptr, *child = nullptr, *from_parent = nullptr, *to_child = nullptr;
};

TEST_F(DuplicateRelation, ToASubtypeChildPairsTheSubtypesColumnAsOneUndoEntry) {
    const std::string before = fileBytes();
    opf::object* copy = duplicate(nullptr, from_parent, sub);
    ASSERT_NE(copy, nullptr);

    EXPECT_EQ(copy->owner(), sub);
    EXPECT_EQ(NBXRelationBase::parentTable(copy), parent);
    EXPECT_EQ(NBXTableOrViewRelation::parentKey(copy), primaryKey(parent));
    EXPECT_EQ(parentColumns(copy), std::vector<opf::object*>{pid});
    EXPECT_EQ(childColumns(copy), std::vector<opf::object*>{sub_pid}) << "the subtype's own column, no new one";
    EXPECT_EQ(columnsOf(sub).size(), 2u);
    EXPECT_TRUE(sub_pid->inherits_from(pid, false));
    EXPECT_TRUE(notNull(sub_pid)) << "the parent end is mandatory";
    ASSERT_NE(NBXRelation::index(copy), nullptr);
    EXPECT_EQ(NBXRelation::index(copy)->owner(), sub);
    EXPECT_EQ(memberColumns(NBXRelation::index(copy)), std::vector<opf::object*>{sub_pid});
    EXPECT_EQ(opf::value_of<std::string>(*copy, parent_to_child_phrase, ""), "owns");
    EXPECT_EQ(NBXRelationBaseDomain::deleteRule(copy), NBXRelationBaseDomain::Cascade);
    EXPECT_EQ(NBXRelationBaseDomain::parentOptionality(copy), NBXRelationBaseDomain::Mandatory);
    EXPECT_EQ(childColumns(from_parent).size(), 1u) << "the original keeps its pairs";
    EXPECT_TRUE(valid()) << last_report;

    m.model().undo();
    EXPECT_EQ(fileBytes(), before);
    m.model().redo();
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(DuplicateRelation, FromASubtypeParentMigratesTheSubtypesKeyAndIsNamedAfterTheSecondObject) {
    opf::object* copy = duplicate(sub, to_child, nullptr, sub);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner(), child);
    EXPECT_EQ(NBXRelationBase::parentTable(copy), sub);
    EXPECT_EQ(NBXTableOrViewRelation::parentKey(copy), primaryKey(sub)) << "the subtype's primary key";
    EXPECT_EQ(parentColumns(copy), std::vector<opf::object*>{sub_sid});
    EXPECT_EQ(opf::object_name(copy), opf::object_name(to_child) + "_T1");
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(DuplicateRelation, TheCopyKeepsTheTypeExceptThatASubtypeRelationBecomesIdentifying) {
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {NBXRelationBaseDomain::NonIdentifying, NBXRelationBaseDomain::NonIdentifying},
        {NBXRelationBaseDomain::Identifying, NBXRelationBaseDomain::Identifying},
        {NBXRelationBaseDomain::SubcatType, NBXRelationBaseDomain::Identifying},
        {NBXRelationBaseDomain::ManyToMany, NBXRelationBaseDomain::ManyToMany},
    };
    for (const auto& [original, expected] : cases) {
        SCOPED_TRACE(original);
        ASSERT_TRUE(m.set(from_parent, prop::relation_type, opf::short_property(original)));
        m.commit();
        const std::string before = fileBytes();
        opf::object* copy = duplicate(nullptr, from_parent, sub);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(NBXRelationBaseDomain::type(copy), expected);
        const bool in_key = NBXTableOrViewColumn::isPK(sub_pid);
        EXPECT_EQ(in_key, NBXRelationBaseDomain::identifying(copy)) << "an identifying copy keys its FK column";
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_EQ(fileBytes(), before);
    }
}

TEST_F(DuplicateRelation, AColumnWithoutCounterpartFailsTheCopy) {
    const std::string before = fileBytes();
    EXPECT_EQ(duplicate(nullptr, from_parent, lacking), nullptr);
    EXPECT_EQ(fileBytes(), before) << "the caller rolls the half-made copy back";
}

TEST_F(DuplicateRelation, AUserDefinedRelationKeepsItsPairsWithoutAParentKey) {
    // A user-defined relation pairs columns of its own choosing and has no
    // parent key; its copy must not lose the pairs when it gets its parent.
    opf::object* own = m.create(type::relation, super);
    ASSERT_TRUE(m.set(own, prop::migrate_option, opf::short_property(1)));
    ASSERT_TRUE(m.set(own, prop::parent_table, opf::reference_property(parent)));
    opf::object* super_pid = childColumns(from_parent).front();
    ASSERT_NE(NBXTableOrViewRelation::addParentChildRefPair(own, pid, super_pid), nullptr);
    m.commit();
    ASSERT_EQ(childColumns(own).size(), 1u);

    opf::object* copy = duplicate(nullptr, own, sub);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(NBXTableOrViewRelation::parentKey(copy), nullptr);
    EXPECT_EQ(childColumns(copy), std::vector<opf::object*>{sub_pid});
    EXPECT_EQ(NBXRelationBase::parentTable(copy), parent);
}

TEST_F(DuplicateRelation, ATypedInParentNameIsNotCopiedOverTheCopysParent) {
    ASSERT_TRUE(m.set(to_child, prop::parent_table_name, opf::string_property("elsewhere.T")));
    m.commit();
    ASSERT_EQ(NBXRelationBase::parentTable(to_child), nullptr);
    opf::object* copy = duplicate(sub, to_child, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(NBXRelationBase::parentTable(copy), sub);
}

}  // namespace
