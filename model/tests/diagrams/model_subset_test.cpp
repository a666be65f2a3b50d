// Model subsets: attaching and detaching tables with their relation and
// inheritance lines, automatic and filter-defined lists, the main subset of
// a new model and a diagram added to a subset that already holds objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXAttachedType;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelSubset;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t auto_add_objects = 92;
constexpr std::uint32_t content_is_defined_by_filter = 1167;

struct ModelSubset : ::testing::Test {
    void SetUp() override {
        parent = m.create(type::table, nullptr, "P");
        child = m.create(type::table, nullptr, "C");
        relation = m.create(type::relation, child, "R");
        ASSERT_NE(relation, nullptr);
        ASSERT_TRUE(m.set(relation, parent_table, opf::reference_property(parent)));
        subset = m.create(type::model_subset, nullptr, "S");
        ASSERT_NE(subset, nullptr);
        diagram = subset->child_at(type::diagram, 0);
        ASSERT_NE(diagram, nullptr) << "a subset comes with a diagram";
        m.commit();
    }
    std::size_t lines(const opf::object* d) const { return d->num_children_of_type(type::relation_graphics); }

    nbx_test::object_test_model m;
    opf::object* parent = nullptr;
    opf::object* child = nullptr;
    opf::object* relation = nullptr;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
};

TEST_F(ModelSubset, ARelationIsDrawnOnceBothTablesAreAttachedAndLeavesWithEither) {
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(NBXModelSubset::addObject(subset, child));
    opf::object* child_figure = NBXDrawable::findObjectDrawable(diagram, child);
    ASSERT_NE(child_figure, nullptr);
    EXPECT_EQ(opf::value_of<nbx::OPFPoint>(*child_figure, 97, {}), (nbx::OPFPoint{100, 100}));
    EXPECT_EQ(lines(diagram), 0u) << "the parent is not held yet";
    EXPECT_FALSE(NBXModelSubset::containsObject(subset, relation));
    ASSERT_TRUE(NBXModelSubset::addObject(subset, parent));
    EXPECT_EQ(lines(diagram), 1u);
    EXPECT_TRUE(NBXModelSubset::containsObject(subset, relation));
    EXPECT_EQ(NBXModelSubset::objectPosition(subset, parent), 1u);
    EXPECT_TRUE(NBXModelView::zOrderIsConsistent(diagram, nullptr));
    std::vector<opf::object*> found;
    NBXModelView::tableRelationsDrawables(diagram, parent, found);
    EXPECT_EQ(found.size(), 1u);

    ASSERT_TRUE(NBXModelSubset::removeObject(subset, parent));
    EXPECT_EQ(lines(diagram), 0u);
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, parent), nullptr);
    EXPECT_NE(NBXDrawable::findObjectDrawable(diagram, child), nullptr);
    ASSERT_TRUE(NBXModelSubset::removeObject(subset, child));
    EXPECT_FALSE(NBXModelSubset::attachedType(subset, type::table)->has_property(NBXAttachedType::attached_objects))
        << "an emptied list is deleted";
    m.commit();
    m.model().undo();
    EXPECT_EQ(m.bytesWithoutIdCounter(), before) << "undo gives the file back byte for byte";
}

TEST_F(ModelSubset, AnAutomaticListAttachesEveryNewTable) {
    opf::object* list = NBXModelSubset::createAttachedType(subset, type::table);
    ASSERT_TRUE(m.set(list, auto_add_objects, opf::bool_property(true)));
    opf::object* fresh = m.create(type::table, nullptr, "NEW");
    EXPECT_TRUE(NBXModelSubset::containsObject(subset, fresh));
    EXPECT_NE(NBXDrawable::findObjectDrawable(diagram, fresh), nullptr);
    EXPECT_TRUE(NBXModelSubset::autoAttachNewObjects(subset, type::table));
    EXPECT_EQ(opf::value_of<std::string>(*list, 1), "Tables");
}

TEST_F(ModelSubset, AFilterDefinedListHoldsExactlyTheFilteredObjects) {
    opf::object* list = NBXModelSubset::createAttachedType(subset, type::table);
    ASSERT_TRUE(NBXAttachedType::addObject(list, parent));
    ASSERT_TRUE(m.set(list, auto_add_objects, opf::bool_property(true)));
    ASSERT_TRUE(m.set(list, content_is_defined_by_filter, opf::bool_property(true)));
    EXPECT_FALSE(list->has_local_property(auto_add_objects)) << "automatic attachment is off in filter mode";
    std::vector<opf::object*> attached;
    NBXAttachedType::objs(list, attached);
    std::vector<opf::object*> filtered;
    const opf::value_ref value = list->read_property(1171);
    if (const opf::vector_property* v = value.as_vector())
        for (const opf::abstract_property* e : v->elements())
            filtered.push_back(dynamic_cast<const opf::reference_property*>(e)->value());
    EXPECT_EQ(attached, filtered);
}

TEST_F(ModelSubset, ANewDiagramShowsWhatTheSubsetHolds) {
    m.begin();
    ASSERT_TRUE(NBXModelSubset::addObject(subset, parent));
    ASSERT_TRUE(NBXModelSubset::addObject(subset, child));
    opf::object* second = m.create(type::diagram, subset, "Second");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(NBXDrawable::findObjectDrawable(second, parent), nullptr);
    EXPECT_NE(NBXDrawable::findObjectDrawable(second, child), nullptr);
    EXPECT_EQ(lines(second), 1u);
    std::string report;
    EXPECT_TRUE(NBXModelSubset::ns_validate().do_it(subset, report)) << report;
}

TEST_F(ModelSubset, TheMainSubsetOfANewModelAttachesEveryTable) {
    opf::object* main = m.root()->child_at(type::model_subset, 0);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(NBXModelSubset::containsObject(main, parent));
    EXPECT_TRUE(NBXModelSubset::containsObject(main, relation));
    opf::object* main_diagram = main->child_at(type::diagram, 0);
    ASSERT_NE(main_diagram, nullptr);
    EXPECT_NE(NBXDrawable::findObjectDrawable(main_diagram, parent), nullptr);
    EXPECT_EQ(lines(main_diagram), 1u);
    std::vector<opf::object*> holding;
    EXPECT_EQ(NBXModelSubset::modelSubsetsForObject(child, holding), 1u);
    EXPECT_FALSE(NBXModelSubset::canBeInModelSubsetFilter(245));
    EXPECT_TRUE(NBXModelSubset::canBeInModelSubsetFilter(type::table));
}

TEST_F(ModelSubset, DeletingATableTakesItsFiguresAndLinesAwayAndUndoBringsThemBack) {
    opf::object* main_diagram = m.root()->child_at(type::model_subset, 0)->child_at(type::diagram, 0);
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(parent));
    m.commit();
    EXPECT_EQ(lines(main_diagram), 0u);
    EXPECT_TRUE(NBXModelView::zOrderIsConsistent(main_diagram, nullptr));
    m.model().undo();
    EXPECT_EQ(m.bytesWithoutIdCounter(), before);
}

}  // namespace
