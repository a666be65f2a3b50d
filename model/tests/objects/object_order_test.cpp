// Moving objects among their siblings, the physical-order property, the
// selection after a deletion and the list comparisons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;
constexpr std::uint32_t physical_order = 34;

class ObjectOrder : public ::testing::Test {
protected:
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        const opf::value_ref value = table->read_property(physical_order);
        if (const opf::vector_property* list = value.as_vector()) {
            NBXObject::propertyAsStringVector(list, names, true);
        }
        return names;
    }
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* a = m.create(type::column, table, "A");
    opf::object* b = m.create(type::column, table, "B");
    opf::object* c = m.create(type::column, table, "C");
};

TEST_F(ObjectOrder, PhysicalOrderReadsTheChildOrder) {
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_TRUE(table->set_child_order(c, 0));
    EXPECT_EQ(order(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(ObjectOrder, SettingPhysicalOrderMovesTheListedChildrenFirst) {
    opf::vector_property only_c;
    only_c.push_back(new opf::reference_property(c));
    ASSERT_TRUE(m.set(table, physical_order, only_c));
    EXPECT_EQ(order(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_FALSE(table->has_local_property(physical_order)) << "nothing is stored";
}

TEST_F(ObjectOrder, APhysicalOrderNamingAStrangerIsRefused) {
    opf::object* other = m.create(type::table, nullptr, "U");
    opf::object* stranger = m.create(type::column, other, "X");
    m.commit();
    opf::vector_property list;
    list.push_back(new opf::reference_property(stranger));
    opf::transaction_object reorder(&m.model(), "Reorder");
    EXPECT_FALSE(table->set_property(physical_order, list));
    reorder.rollback();
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ObjectOrder, MovingStepsOverHiddenSiblings) {
    ASSERT_TRUE(NBXObject::setDisplayed(b, false));
    ASSERT_TRUE(NBXObject::moveObjectOrderInDirection(a, 1));
    EXPECT_EQ(order(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_FALSE(NBXObject::moveObjectOrderInDirection(a, 1)) << "already last";
    ASSERT_TRUE(NBXObject::setDisplayed(a, false));
    EXPECT_FALSE(NBXObject::moveObjectOrderInDirection(c, 1)) << "only hidden siblings follow";
    EXPECT_FALSE(NBXObject::moveObjectOrderInDirection(b, -1)) << "already first";
}

TEST_F(ObjectOrder, NextSelectionHasNoFallBack) {
    const opf::sorter& by_name = NBXObject::objectSorter(type::column);
    EXPECT_EQ(NBXObject::nextSelection(a, nullptr, by_name, false), b);
    EXPECT_EQ(NBXObject::nextSelection(c, nullptr, by_name, false), nullptr);
    EXPECT_EQ(NBXObject::nextSelection(c, nullptr, by_name, true), b);
    EXPECT_EQ(NBXObject::nextSelection(a, nullptr, by_name, true), nullptr);
}

// The neighbours follow the names ignoring case, not the children's order.
TEST_F(ObjectOrder, NextSelectionFollowsTheNamesNotTheChildOrder) {
    opf::object* first = m.create(type::column, table, "0");
    opf::object* lower = m.create(type::column, table, "bb");
    ASSERT_TRUE(table->set_child_order(c, 0));  // C, A, B, 0, bb
    const opf::sorter& by_name = NBXObject::objectSorter(type::column);
    const std::vector<opf::object*> inOrder{first, a, b, lower, c};
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        opf::object* next = i + 1 < inOrder.size() ? inOrder[i + 1] : nullptr;
        opf::object* before = i > 0 ? inOrder[i - 1] : nullptr;
        EXPECT_EQ(NBXObject::nextSelection(inOrder[i], nullptr, by_name, false), next) << i;
        EXPECT_EQ(NBXObject::nextSelection(inOrder[i], nullptr, by_name, true), before) << i;
        EXPECT_EQ(NBXObject::hasNextSelection(inOrder[i], nullptr, by_name, false), next != nullptr) << i;
        EXPECT_EQ(NBXObject::hasNextSelection(inOrder[i], nullptr, by_name, true), before != nullptr) << i;
    }
    EXPECT_FALSE(NBXObject::hasNextSelection(table, nullptr, by_name, false)) << "no owner, no siblings";
}

TEST(ListComparison, SamePositionsForSameElements) {
    using list = std::vector<std::string>;
    const struct {
        list a;
        list b;
        bool same;
    } cases[] = {
        {{"A", "B", "C"}, {"C", "X", "B"}, false},
        {{"A", "B", "C"}, {"A", "X", "C"}, true},
        {{"A"}, {"B"}, true},
        {{}, {}, true},
        {{"A", "A", "B"}, {"A", "B"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(NBXObject::samePositionsForSameElements(c.a, c.b), c.same);
}

TEST(ObjectSorters, GenerationOrderAndSharedSorters) {
    EXPECT_FALSE(NBXObject::canSortByGenerationOrder(type::table));
    EXPECT_FALSE(NBXObject::canSortByGenerationOrder(type::view));
    EXPECT_TRUE(NBXObject::canSortByGenerationOrder(type::column));
    EXPECT_EQ(&NBXObject::objectSorter(type::index_member), &NBXObject::objectSorter(type::param));
    EXPECT_EQ(&NBXObject::objectSorter(type::table), &NBXObject::objectSorter(type::column));
}

}  // namespace
