// Finding objects among a selection, and what a selection says about
// singleton holders and objects that exist for others.

#include <gtest/gtest.h>

#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection_model.h"

namespace {

using nbx::NBXObjects;
constexpr std::uint32_t schema_type = 9;
constexpr std::uint32_t schema_property = 54;
constexpr std::uint32_t table_check_constraint = 46;
constexpr std::uint32_t table_based_expression = 40;
constexpr std::uint32_t lob_storage = 64;

class SelectionLookups : public ::testing::Test {
protected:
    nbx_test::selection_model m;
    opf::object* a = m.table("A");
    opf::object* b = m.table("B");
    opf::object* a2 = m.table("A2");

    opf::object* make(std::uint32_t type, opf::object* owner) {
        opf::transaction_object t(m.model(), "Create");
        opf::object* o = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(o, nullptr) << type;
        EXPECT_TRUE(t.commit());
        return o;
    }
};

TEST_F(SelectionLookups, ChildrenAreFoundByNameAndSchemaExactly) {
    opf::object* dbo = make(schema_type, m.root());
    {
        opf::transaction_object t(m.model(), "Schema");
        ASSERT_TRUE(dbo->set_property(nbx_test::name_property, opf::string_property("dbo")));
        ASSERT_TRUE(b->set_property(schema_property, opf::reference_property(dbo)));
        ASSERT_TRUE(a2->set_property(nbx_test::name_property, opf::string_property("B")));
        ASSERT_TRUE(t.commit());
    }
    const nbx::selection objs{a, b, a2, dbo};
    const std::string dboName = "dbo";
    const std::string otherName = "DBO";
    struct search {
        const char* what;
        std::uint32_t type;
        bool firstOnly;
        std::string name;
        const std::string* owner;
        std::int32_t id;
        nbx::selection found;
    };
    const std::vector<search> cases = {
        {"every B", nbx_test::table_type, false, "B", nullptr, 0, {b, a2}},
        {"the first B", nbx_test::table_type, true, "B", nullptr, 0, {b}},
        {"names compare exactly", nbx_test::table_type, false, "b", nullptr, 0, {}},
        {"with its schema", nbx_test::table_type, false, "B", &dboName, 0, {b}},
        {"schemas compare exactly", nbx_test::table_type, false, "B", &otherName, 0, {}},
        {"without a schema owner", nbx_test::table_type, false, "A", &dboName, 0, {}},
        {"only of the type", schema_type, false, "B", nullptr, 0, {}},
        {"no type carries the identifier", nbx_test::table_type, false, "B", nullptr, 7, {}},
    };
    for (const search& s : cases) {
        nbx::selection out;
        EXPECT_EQ(NBXObjects::childrenById(&objs, out, s.type, s.firstOnly, s.name, s.owner, s.id), !s.found.empty())
            << s.what;
        EXPECT_EQ(out, s.found) << s.what;
        EXPECT_EQ(NBXObjects::findChild(&objs, s.type, s.name, s.owner, s.id),
                  s.found.empty() ? nullptr : s.found.front())
            << s.what;
    }
    nbx::selection out;
    EXPECT_FALSE(NBXObjects::childrenById(nullptr, out, nbx_test::table_type, false, "B", nullptr, 0));
}

TEST_F(SelectionLookups, TheHolderOfASingletonIsFoundThroughSingletonHolders) {
    opf::object* check = make(table_check_constraint, a);
    // A new check constraint takes its expression from the default check constraint template.
    opf::object* expression = check->child_at(table_based_expression, 0);
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(NBXObjects::isAncestorOfSingleton({a, check}, expression), check);
    EXPECT_EQ(NBXObjects::isAncestorOfSingleton({expression, check}, expression), expression);
    EXPECT_EQ(NBXObjects::isAncestorOfSingleton({a, b}, expression), nullptr) << "a check constraint is no holder";
    EXPECT_EQ(NBXObjects::isAncestorOfSingleton({a}, check), nullptr) << "only holders are singletons";
    EXPECT_EQ(NBXObjects::isAncestorOfSingleton({}, expression), nullptr);
}

TEST_F(SelectionLookups, ALobStorageOfATableExistsForTheTable) {
    EXPECT_FALSE(NBXObjects::isExistenceDependent({a, b}));
    EXPECT_FALSE(NBXObjects::isExistenceDependent({}));
    opf::object* storage = make(lob_storage, a);
    EXPECT_TRUE(NBXObjects::isExistenceDependent({b, storage}));
    opf::object* column = m.column(b, "C");
    opf::object* columnStorage = make(lob_storage, column);
    EXPECT_FALSE(NBXObjects::isExistenceDependent({columnStorage})) << "it goes with its column anyway";
}

}  // namespace
