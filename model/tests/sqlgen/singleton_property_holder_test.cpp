// Singleton property holders: where a property lives for a holder's owner,
// and the holder's inheritance kept in step with its owner's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/views/singleton_property_holder.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "validate_invariant.h"

namespace {

using nbx::views::NBXSingletonPropertyHolder;
namespace type = nbx::meta_type;

constexpr std::uint32_t mysql = 357;  // partition expressions exist from MySQL 5.1 on
constexpr std::uint32_t sql_ddl = 191;
constexpr std::uint32_t name = 1;

class HolderModel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m.useDatabase(mysql), nullptr); }

    opf::object* table(const std::string& n) { return m.create(type::table, nullptr, n); }
    opf::object* holder(opf::object* owner) { return m.create(type::table_partition_expression, owner); }

    static std::vector<opf::object*> entries(const opf::object* o) {
        std::vector<opf::object*> out;
        o->inherits_from_list(out);
        return out;
    }

    static bool valid(opf::object* holder) {
        std::string report;
        NBXSingletonPropertyHolder::ns_validate check;
        return check.do_it(holder, report);
    }

    void expectModelValid() {
        m.commit();
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
    }

    nbx_test::object_test_model m;
};

TEST_F(HolderModel, NewHolderOfAnInheritingTableInheritsFromTheTemplatesHolder) {
    opf::object* base = table("base");
    opf::object* base_holder = holder(base);
    opf::object* derived = table("derived");
    m.begin();
    // A new table inherits from the default table template first: replaced here by the table to inherit from.
    ASSERT_TRUE(derived->replace_inherits_from(base, 0u));
    opf::object* derived_holder = holder(derived);
    ASSERT_NE(derived_holder, nullptr);
    EXPECT_EQ(entries(derived_holder), std::vector<opf::object*>{base_holder});
    EXPECT_TRUE(derived->is_attached(derived_holder));
    EXPECT_TRUE(valid(derived_holder));
    expectModelValid();
}

TEST_F(HolderModel, TheOwnersCounterpartGoesInFrontOfAnEntryTheHolderHad) {
    opf::object* base = table("base");
    opf::object* base_holder = holder(base);
    opf::object* other_holder = holder(table("other"));
    opf::object* derived = table("derived");
    opf::object* derived_holder = holder(derived);
    ASSERT_TRUE(derived_holder->add_inherits_from(other_holder));
    m.commit();
    m.begin();
    ASSERT_TRUE(derived->replace_inherits_from(base, 0u));
    EXPECT_EQ(entries(derived_holder), (std::vector<opf::object*>{base_holder, other_holder}));
    expectModelValid();

    // Undo replays the messages without the hooks acting again.
    m.model().undo();
    EXPECT_EQ(entries(derived_holder), std::vector<opf::object*>{other_holder});
    m.model().redo();
    EXPECT_EQ(entries(derived_holder), (std::vector<opf::object*>{base_holder, other_holder}));
}

TEST_F(HolderModel, AnOwnerThatStopsInheritingLeavesTheHolderWithoutEntries) {
    opf::object* base = table("base");
    opf::object* other_holder = holder(table("other"));
    holder(base);
    opf::object* derived = table("derived");
    opf::object* derived_holder = holder(derived);
    m.begin();
    ASSERT_TRUE(derived_holder->add_inherits_from(other_holder));
    ASSERT_TRUE(derived->replace_inherits_from(base, 0u));
    ASSERT_EQ(entries(derived_holder).size(), 2u);
    ASSERT_TRUE(derived->cancel_inherits_from(base));
    EXPECT_TRUE(entries(derived_holder).empty());
    expectModelValid();
}

TEST_F(HolderModel, AnOwnerThatKeepsAnotherTemplateIsFollowedToIt) {
    opf::object* first = table("first");
    holder(first);
    opf::object* second = table("second");
    opf::object* second_holder = holder(second);
    opf::object* derived = table("derived");
    opf::object* derived_holder = holder(derived);
    m.begin();
    ASSERT_TRUE(derived->replace_inherits_from(first, 0u));
    ASSERT_TRUE(derived->add_inherits_from(second));
    ASSERT_TRUE(derived->cancel_inherits_from(first));
    EXPECT_EQ(entries(derived_holder), std::vector<opf::object*>{second_holder});
    expectModelValid();
}

TEST_F(HolderModel, AnEntryInsertedInFrontIsFollowed) {
    opf::object* base = table("base");
    opf::object* base_holder = holder(base);
    opf::object* derived = table("derived");
    opf::object* derived_holder = holder(derived);
    m.begin();
    ASSERT_TRUE(derived->insert_inherits_from(base, 0u));
    EXPECT_EQ(entries(derived_holder), std::vector<opf::object*>{base_holder});
    expectModelValid();
}

TEST_F(HolderModel, ATemplateWithoutAHolderChangesNothing) {
    opf::object* bare = table("bare");
    opf::object* other_holder = holder(table("other"));
    opf::object* derived = table("derived");
    opf::object* derived_holder = holder(derived);
    m.begin();
    ASSERT_TRUE(derived->replace_inherits_from(bare, 0u));
    EXPECT_TRUE(entries(derived_holder).empty());
    EXPECT_TRUE(valid(derived_holder));
    // Inheriting from something else while the owner's template has no holder is out of step.
    ASSERT_TRUE(derived_holder->add_inherits_from(other_holder));
    EXPECT_FALSE(valid(derived_holder));
}

TEST_F(HolderModel, AHolderThatDoesNotObserveItsOwnerIsInvalid) {
    opf::object* owner = table("owner");
    opf::object* h = holder(owner);
    ASSERT_TRUE(valid(h));
    m.begin();
    ASSERT_TRUE(owner->remove_observer(h));
    EXPECT_FALSE(valid(h));
}

TEST_F(HolderModel, ThePropertyIsFoundOnTheOwnerOrItsHolder) {
    opf::object* owner = table("owner");
    opf::object* bare = table("bare");
    opf::object* h = holder(owner);
    m.commit();
    EXPECT_EQ(NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(owner, sql_ddl), h);
    EXPECT_EQ(NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(owner, name), owner);
    EXPECT_EQ(NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(bare, sql_ddl), nullptr);
    EXPECT_EQ(NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(nullptr, sql_ddl), nullptr);
    EXPECT_TRUE(NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(type::table, sql_ddl));
    EXPECT_TRUE(NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(type::table, name));
    EXPECT_FALSE(NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(type::schema, sql_ddl));

    EXPECT_TRUE(NBXSingletonPropertyHolder::isAncestorOfSingleton(owner, h));
    EXPECT_TRUE(NBXSingletonPropertyHolder::isAncestorOfSingleton(h, h));
    EXPECT_TRUE(NBXSingletonPropertyHolder::isAncestorOfSingleton(owner, owner));
    EXPECT_FALSE(NBXSingletonPropertyHolder::isAncestorOfSingleton(bare, h));
    // The walk stops at the first owner that is no holder.
    EXPECT_FALSE(NBXSingletonPropertyHolder::isAncestorOfSingleton(m.root(), h));
}

TEST(HolderTypes, WhichTypesAreHoldersAndUsers) {
    nbx_test::object_test_model m;  // starts the framework with the domain's meta model
    struct row {
        std::uint32_t type;
        bool holder;
        bool user;
    };
    const row rows[] = {
        {type::singleton_property_holder, true, false},
        {type::table_based_expression, true, false},
        {type::table_partition_expression, true, false},
        {type::computed_column_expression, true, false},
        {type::when_expression, true, false},
        {type::table, false, true},
        {type::trigger, false, true},
        {type::schema, false, false},
        {999999, false, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(NBXSingletonPropertyHolder::isSingletonPropertyHolder(r.type), r.holder) << r.type;
        EXPECT_EQ(NBXSingletonPropertyHolder::isSingletonPropertyHolderUser(r.type), r.user) << r.type;
    }
    EXPECT_FALSE(NBXSingletonPropertyHolder::isSingletonPropertyHolder(static_cast<const opf::object*>(nullptr)));
}

}  // namespace
