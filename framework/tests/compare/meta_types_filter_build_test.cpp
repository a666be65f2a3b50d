// Building a meta types filter from a meta model and bringing a stored one up
// to date when what is selectable changes.

#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"
#include "opf/property.h"
#include "test_meta_model.h"

namespace {

using namespace opf;
using item = meta_types_filter::filter_item;
using ids = std::vector<std::uint32_t>;

// Accepts every property and composition except the listed ids.
struct id_filter final : meta_filter {
    std::set<std::uint32_t> rejected_properties;
    std::set<std::uint32_t> rejected_children;
    bool evaluate(const meta_composition& c) const override { return rejected_children.count(c.id()) == 0; }
    bool evaluate(const meta_property& p) const override { return rejected_properties.count(p.id()) == 0; }
    bool evaluate(const meta_object&) const override { return true; }
};

namespace t {
constexpr std::uint32_t model = 1, schema = 20, note = 21, table = 22, column = 23, shape = 30;
}

// Model: Schema, Note and the abstract Shape; Schema contains itself and
// Table; Table contains Column.
struct MetaTypesFilterBuildTest : ::testing::Test {
    meta_model mm{7, "Build Test", ""};
    meta_object* model = nullptr;
    meta_object* schema = nullptr;

    MetaTypesFilterBuildTest() {
        opf_test::ensure_test_framework();
        model = mm.add_meta_object(t::model, "Model", "", "");
        schema = mm.add_meta_object(t::schema, "Schema", "", "");
        meta_object* note = mm.add_meta_object(t::note, "Note", "", "");
        meta_object* table = mm.add_meta_object(t::table, "Table", "", "");
        meta_object* column = mm.add_meta_object(t::column, "Column", "", "");
        meta_object* shape = mm.add_meta_object(t::shape, "Shape", "", "");
        shape->set_abstract(true);
        model->add_property(2, "Definition", datatype::string, "");
        model->add_property(1, "Name", datatype::string, "");
        schema->add_property(1, "Name", datatype::string, "");
        schema->add_property(6, "Deprecated", datatype::string, "");
        schema->add_property(5, "Owner", datatype::string, "");
        note->add_property(9, "Text", datatype::string, "");
        table->add_property(7, "Comment", datatype::string, "");
        column->add_property(8, "Length", datatype::integer, "");
        model->add_composition(t::shape);
        model->add_composition(t::schema);
        model->add_composition(t::note);
        schema->add_composition(t::table);
        schema->add_composition(t::schema);
        table->add_composition(t::column);
    }

    item built(const id_filter& compositions, const id_filter& properties) const {
        item top;
        top.build(*model, compositions, properties, {});
        return top;
    }
};

TEST_F(MetaTypesFilterBuildTest, BuildFollowsTheMetaModel) {
    const item top = built(id_filter{}, id_filter{});
    const item column{t::column, {8}, {}};
    const item table{t::table, {7}, {column}};
    const item inner_schema{t::schema, {1, 5, 6}, {}};  // already on the path: not expanded
    const item schema_item{t::schema, {1, 5, 6}, {inner_schema, table}};
    const item note{t::note, {9}, {}};
    EXPECT_EQ(top, (item{t::model, {1, 2}, {schema_item, note}}));  // the abstract Shape is not followed
}

TEST_F(MetaTypesFilterBuildTest, BuildLeavesOutWhatTheFiltersRefuse) {
    id_filter compositions;
    compositions.rejected_children = {t::column, t::note};
    id_filter properties;
    properties.rejected_properties = {6, 2};
    const item top = built(compositions, properties);
    EXPECT_EQ(top.props, ids{1});
    ASSERT_EQ(top.childs.size(), 1u);
    const item& schema_item = top.childs[0];
    EXPECT_EQ(schema_item.props, (ids{1, 5}));
    ASSERT_TRUE(schema_item.has_child(t::table));
    EXPECT_TRUE(schema_item.find_child(t::table).childs.empty());
}

TEST_F(MetaTypesFilterBuildTest, MergeKeepsChoicesDropsTheGoneAndAddsTheNew) {
    id_filter old_compositions;
    old_compositions.rejected_children = {t::note};
    id_filter old_properties;
    old_properties.rejected_properties = {6};
    item stored = built(old_compositions, old_properties);
    ASSERT_FALSE(stored.has_child(t::note));

    // The user's choices: Owner deselected on Schema, Table removed from the
    // inner Schema.
    item& schema_item = stored.childs[0];
    schema_item.props = {1};
    ASSERT_TRUE(schema_item.childs[0].type == t::schema);
    schema_item.childs[0].childs.clear();
    schema_item.remove_child(t::table);
    schema_item.childs.push_back(item{t::table, {7}, {item{t::column, {8}, {}}}});

    // Now Deprecated (6) and Note become selectable, Comment (7) and Column
    // no longer are.
    id_filter new_compositions;
    new_compositions.rejected_children = {t::column};
    id_filter new_properties;
    new_properties.rejected_properties = {7};
    stored.mergeFilterContainer(*model, new_compositions, &old_compositions, new_properties, &old_properties, {});

    EXPECT_EQ(stored.type, t::model);
    EXPECT_TRUE(stored.has_child(t::note)) << "newly selectable child type added";
    EXPECT_EQ(stored.find_child(t::note).props, ids{9});
    const item merged_schema = stored.find_child(t::schema);
    EXPECT_EQ(merged_schema.props, (ids{1, 6})) << "Owner stays deselected, Deprecated comes in";
    const item table = merged_schema.find_child(t::table);
    EXPECT_TRUE(table.props.empty()) << "Comment is no longer selectable";
    EXPECT_FALSE(table.has_child(t::column)) << "Column is no longer selectable";
}

TEST_F(MetaTypesFilterBuildTest, MergeKeepsARemovedChildTypeRemoved) {
    item stored = built(id_filter{}, id_filter{});
    ASSERT_TRUE(stored.remove_child(t::note));
    const id_filter same;
    stored.mergeFilterContainer(*model, same, &same, same, &same, {});
    EXPECT_FALSE(stored.has_child(t::note));
    EXPECT_EQ(stored, [&] {
        item expected = built(id_filter{}, id_filter{});
        expected.remove_child(t::note);
        return expected;
    }());
}

TEST_F(MetaTypesFilterBuildTest, MergeWithoutPreviousFiltersAddsEverythingMissing) {
    item stored{t::model, {1}, {}};
    const id_filter all;
    stored.mergeFilterContainer(*model, all, nullptr, all, nullptr, {});
    EXPECT_EQ(stored, built(all, all));
}

}  // namespace
