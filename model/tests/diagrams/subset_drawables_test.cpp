// The drawables of an object across the model subsets: a new relation is
// drawn in the subsets that show both of its tables only, and values given
// to an object's drawables reach it in every diagram of every subset that
// holds it.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXModel;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelSubset;

constexpr std::uint32_t drawables_parent_table = 57;
constexpr std::uint32_t drawables_top_left_point = 97;

// Subsets "both" and "again" show both tables; "parent only" shows one.
struct SubsetDrawables : ::testing::Test {
    void SetUp() override {
        parent = m.create(type::table, nullptr, "P");
        child = m.create(type::table, nullptr, "C");
        both = subset("both", {parent, child});
        again = subset("again", {parent, child});
        parent_only = subset("parent only", {parent});
        ASSERT_NE(m.create(type::diagram, both, "Second"), nullptr);
        m.commit();
    }
    opf::object* subset(const std::string& name, const std::vector<opf::object*>& tables) {
        opf::object* s = m.create(type::model_subset, nullptr, name);
        for (opf::object* t : tables) EXPECT_TRUE(NBXModelSubset::addObject(s, t));
        return s;
    }
    static std::size_t lines(const opf::object* s) {
        std::size_t count = 0;
        for (const opf::object* d : NBXModelSubset::modelViews(s))
            count += d->num_children_of_type(type::relation_graphics);
        return count;
    }
    static std::vector<nbx::OPFPoint> placesOf(const opf::object* s, const opf::object* o) {
        std::vector<nbx::OPFPoint> points;
        for (const opf::object* d : NBXModelSubset::modelViews(s))
            if (const opf::object* figure = NBXDrawable::findObjectDrawable(d, o))
                points.push_back(opf::value_of<nbx::OPFPoint>(*figure, drawables_top_left_point, {}));
        return points;
    }

    nbx_test::object_test_model m;
    opf::object* parent = nullptr;
    opf::object* child = nullptr;
    opf::object* both = nullptr;
    opf::object* again = nullptr;
    opf::object* parent_only = nullptr;
};

TEST_F(SubsetDrawables, ANewRelationIsDrawnInEveryDiagramOfTheSubsetsThatShowBothTablesOnly) {
    opf::object* relation = m.create(type::relation, child, "R");
    ASSERT_NE(relation, nullptr);
    ASSERT_TRUE(m.set(relation, drawables_parent_table, opf::reference_property(parent)));
    m.commit();
    EXPECT_EQ(lines(both), 2u) << "one line in each of its two diagrams";
    EXPECT_EQ(lines(again), 1u);
    EXPECT_EQ(lines(parent_only), 0u);
}

TEST_F(SubsetDrawables, ValuesReachTheObjectsDrawablesInEverySubsetThatHoldsIt) {
    const nbx::OPFPoint moved{300, 40};
    const nbx::point_property value(moved);
    const std::vector<nbx::OPFPoint> child_before = placesOf(both, child);
    m.begin();
    ASSERT_TRUE(NBXModel::setObjectDrawablesProps(&m.model(), parent, {{drawables_top_left_point, &value}}));
    m.commit();
    for (const opf::object* s : {both, again, parent_only}) {
        const std::vector<nbx::OPFPoint> places = placesOf(s, parent);
        ASSERT_FALSE(places.empty());
        for (const nbx::OPFPoint& p : places) EXPECT_EQ(p, moved);
    }
    EXPECT_EQ(placesOf(both, child), child_before) << "another object's figures stay";
}

TEST_F(SubsetDrawables, NoValuesOrAnObjectShownNowhereChangesNothing) {
    opf::object* schema = m.create(type::schema, nullptr, "S");
    m.commit();
    const std::uint32_t history = m.model().history_size();
    const nbx::point_property value(nbx::OPFPoint{1, 1});
    EXPECT_TRUE(NBXModel::setObjectDrawablesProps(&m.model(), schema, {}));
    EXPECT_TRUE(NBXModel::setObjectDrawablesProps(&m.model(), schema, {{drawables_top_left_point, &value}}));
    EXPECT_TRUE(NBXModel::setObjectDrawablesProps(&m.model(), nullptr, {}));
    EXPECT_EQ(m.model().history_size(), history);
}

}  // namespace
