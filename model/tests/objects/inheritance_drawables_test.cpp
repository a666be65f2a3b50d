// A top-level object that inherits from another gets an inheritance line on
// every diagram of every model subset that holds both, and loses it when it
// no longer inherits from it.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t inherits_to = 1231;
constexpr std::uint32_t inherits_from = 1232;
// A model file starts with its GUID and its last object id, which undo keeps.
constexpr std::size_t id_counter_end = 16 + 4;

// The diagram's inheritance lines, each as (inheriting, inherited).
std::vector<std::pair<const opf::object*, const opf::object*>> lines(const opf::object* diagram) {
    std::vector<opf::object*> found;
    opf::children_by_type(diagram, found, type::inherits_relation_graphics);
    std::vector<std::pair<const opf::object*, const opf::object*>> out;
    for (const opf::object* line : found)
        out.emplace_back(opf::value_of<opf::object*>(*line, inherits_to, nullptr),
                         opf::value_of<opf::object*>(*line, inherits_from, nullptr));
    return out;
}

using pairs = std::vector<std::pair<const opf::object*, const opf::object*>>;

// Two diagrams of a subset that holds every table, and one diagram of a
// subset that holds nothing.
class InheritanceDrawables : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* child = m.create(type::table, nullptr, "Child");
    opf::object* parent = m.create(type::table, nullptr, "Parent");
    opf::object* other = m.create(type::table, nullptr, "Other");
    opf::object* tables = m.create(type::model_subset);
    opf::object* first = m.create(type::diagram, tables);
    opf::object* second = m.create(type::diagram, tables);
    opf::object* empty = m.create(type::diagram, m.create(type::model_subset));

    void SetUp() override {
        m.begin();
        for (opf::object* table : {child, parent, other})
            ASSERT_TRUE(nbx::diagrams::NBXModelSubset::addObject(tables, table));
        m.commit();
    }

    bool inTransaction(bool (*change)(opf::object*, opf::object*), opf::object* a, opf::object* b) {
        opf::transaction_object t(&m.model(), "Inherit");
        return change(a, b) && t.commit();
    }
};

TEST_F(InheritanceDrawables, FollowTheInheritsFromListOfATopLevelObject) {
    const auto tree = [this] { return m.bytes().substr(id_counter_end); };
    const std::string before = tree();
    // Asked again in the same change, a diagram keeps one line per pair.
    ASSERT_TRUE(inTransaction(
        [](opf::object* a, opf::object* b) {
            return a->add_inherits_from(b) && nbx::NBXModel::addInheritanceDrawables(a->model(), a, b);
        },
        child, parent));
    EXPECT_EQ(lines(first), (pairs{{child, parent}}));
    EXPECT_EQ(lines(second), (pairs{{child, parent}}));
    EXPECT_TRUE(lines(empty).empty()) << "a subset that does not hold both draws no line";

    ASSERT_TRUE(inTransaction(
        [](opf::object* a, opf::object* b) {
            const std::vector<opf::object*> tablesInherited = a->inherits_from_list(type::table);
            if (tablesInherited.empty()) return false;
            const std::int32_t at = a->inherits_from_index(tablesInherited.front());
            return a->replace_inherits_from(b, static_cast<std::uint32_t>(at));
        },
        child, other));
    EXPECT_EQ(lines(first), (pairs{{child, other}})) << "a replaced entry moves the line";

    ASSERT_TRUE(inTransaction([](opf::object* a, opf::object* b) { return a->cancel_inherits_from(b); }, child, other));
    EXPECT_TRUE(lines(first).empty());
    EXPECT_TRUE(lines(second).empty());

    for (int i = 0; i < 3; ++i) m.model().undo();
    EXPECT_TRUE(tree() == before) << "undo takes every line back";
}

TEST_F(InheritanceDrawables, AnObjectBelowTheTopLevelDrawsNoLine) {
    opf::object* column = m.create(type::column, child, "C");
    opf::object* template_column = m.create(type::column, parent, "P");
    m.commit();
    ASSERT_TRUE(
        inTransaction([](opf::object* a, opf::object* b) { return a->add_inherits_from(b); }, column, template_column));
    EXPECT_TRUE(lines(first).empty());
}

}  // namespace
