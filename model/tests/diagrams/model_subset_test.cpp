// Model subsets: attaching and detaching tables with their relation and
// inheritance lines, automatic and filter-defined lists, the main subset of
// a new model, the internal subset the theme picker draws, and a diagram
// added to a subset that already holds objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table_base.h"
#include "hooks/views/select.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view_or_mview.h"
#include "kind_model.h"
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
    // The first place is the child's: the parent's figure goes clear of it.
    opf::object* parent_figure = NBXDrawable::findObjectDrawable(diagram, parent);
    ASSERT_NE(parent_figure, nullptr);
    const nbx::OPFPoint parent_at = opf::value_of<nbx::OPFPoint>(*parent_figure, 97, {});
    EXPECT_TRUE(parent_at.x >= 100 + 160 + 20 || parent_at.y >= 100 + 80 + 20) << parent_at.x << "," << parent_at.y;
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

// The internal subset a new model gets for the theme picker's preview: two
// internal tables, the child's key column its foreign key, and in a model
// with views an internal view reading the first table; the figures where the
// picker expects them on a small diagram without grid or page bounds. No
// subset of the user's holds them.
struct ThemePreviewCase {
    std::uint32_t kind;
    const char* first;
    const char* second;
    bool has_view;
};

class ThemePreview : public ::testing::TestWithParam<ThemePreviewCase> {};

TEST_P(ThemePreview, ANewModelHasTheInternalSubsetThePickerDraws) {
    const ThemePreviewCase& c = GetParam();
    nbx_test::kind_model km(c.kind);
    const opf::object* root = km.m.root();
    ASSERT_EQ(root->num_children_of_type(type::internal_model_subset), 1u);
    opf::object* subset = root->child_at(type::internal_model_subset, 0);
    std::vector<opf::object*> lists;
    NBXModelSubset::attachedTypes(subset, lists);
    ASSERT_EQ(lists.size(), 2u);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(opf::value_of<std::int32_t>(*lists[i], 1117, 0), i == 0 ? 245 : 246);
        EXPECT_TRUE(lists[i]->has_local_property(auto_add_objects));
        EXPECT_FALSE(opf::value_of<bool>(*lists[i], auto_add_objects, true));
    }
    ASSERT_EQ(subset->num_children_of_type(type::diagram), 1u);
    const opf::object* diagram = subset->child_at(type::diagram, 0);
    for (const std::uint32_t off : {576u, 577u, 581u}) {
        EXPECT_TRUE(diagram->has_local_property(off)) << off;
        EXPECT_FALSE(opf::value_of<bool>(*diagram, off, true)) << off;
    }
    EXPECT_EQ(opf::value_of<nbx::OPFPoint>(*diagram, 156, {}), (nbx::OPFPoint{500, 500}));

    ASSERT_EQ(root->num_children_of_type(type::internal_table), 2u);
    opf::object* first = root->child_at(type::internal_table, 0);
    opf::object* second = root->child_at(type::internal_table, 1);
    EXPECT_EQ(opf::value_of<std::string>(*first, 1), c.first);
    EXPECT_EQ(opf::value_of<std::string>(*second, 1), c.second);
    std::vector<opf::object*> first_columns;
    nbx::tables::NBXTableBase::columns(first, first_columns);
    ASSERT_EQ(first_columns.size(), 3u) << "the migrated column gave way to the key column";
    ASSERT_EQ(first->num_children_of_type(type::key_constraint), 1u);
    const opf::object* first_key = first->child_at(type::key_constraint, 0);
    EXPECT_EQ(opf::value_of<std::int16_t>(*first_key, 311, 0), 1);
    std::vector<opf::object*> key_columns;
    nbx::keys::NBXKeyConstraint::columns(first_key, key_columns);
    EXPECT_EQ(key_columns, std::vector<opf::object*>{first_columns[0]});
    ASSERT_EQ(first->num_children_of_type(type::relation), 1u);
    const opf::object* relation = first->child_at(type::relation, 0);
    EXPECT_EQ(opf::value_of<opf::object*>(*relation, parent_table, nullptr), second);
    std::vector<opf::object*> fk_columns;
    nbx::relations::NBXTableOrViewRelation::childColumns(relation, fk_columns);
    EXPECT_EQ(fk_columns, std::vector<opf::object*>{first_columns[0]});
    std::vector<opf::object*> parent_columns;
    nbx::relations::NBXTableOrViewRelation::parentColumns(relation, parent_columns);
    ASSERT_EQ(parent_columns.size(), 1u);
    EXPECT_EQ(parent_columns[0]->owner(), second);

    const auto placeOf = [&](const opf::object* o) {
        const opf::object* figure = NBXDrawable::findObjectDrawable(diagram, o);
        EXPECT_NE(figure, nullptr);
        return figure != nullptr ? opf::value_of<nbx::OPFPoint>(*figure, 97, {}) : nbx::OPFPoint{};
    };
    EXPECT_EQ(placeOf(first), (nbx::OPFPoint{10, 10}));
    EXPECT_EQ(placeOf(second), (nbx::OPFPoint{4, 220}));
    EXPECT_EQ(diagram->num_children_of_type(type::relation_graphics), 1u);

    ASSERT_EQ(root->num_children_of_type(type::internal_view), c.has_view ? 1u : 0u);
    if (c.has_view) {
        const opf::object* view = root->child_at(type::internal_view, 0);
        EXPECT_EQ(opf::value_of<std::string>(*view, 1), "View_1");
        EXPECT_EQ(placeOf(view), (nbx::OPFPoint{180, 180}));
        const opf::object* select = nbx::views::NBXViewOrMView::select(view);
        ASSERT_NE(select, nullptr);
        ASSERT_EQ(select->num_children_of_type(type::select_from), 1u);
        EXPECT_EQ(opf::value_of<opf::object*>(*select->child_at(type::select_from, 0), parent_table, nullptr), first);
        std::vector<opf::object*> items;
        nbx::views::NBXSelect::expressionColumns(select, items);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(nbx::views::NBXSQLExpression::sqlDDL(items[0]), "Column_1");
    }

    const opf::object* main = root->child_at(type::model_subset, 0);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(NBXModelSubset::containsObject(main, first));
    EXPECT_FALSE(NBXModelSubset::containsObject(main, second));
    std::string report;
    EXPECT_TRUE(NBXModelSubset::ns_validate().do_it(subset, report)) << report;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThemePreview,
                         ::testing::Values(ThemePreviewCase{306, "Table_1", "Table_2", true},
                                           ThemePreviewCase{type::logical, "Entity 1", "Entity 2", false},
                                           ThemePreviewCase{62, "Table_1", "Table_2", true}));

}  // namespace
