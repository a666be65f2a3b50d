// What the diagrams follow when the model root changes: a change of
// database deletes and makes again the database-dependent graphics
// templates and adapts the standard perspectives; a change of notation
// draws a logical model's subtype relations again as the notation shows them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/tables/table_drawable.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelSubset;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

opf::object* childNamed(const opf::object* root, std::uint32_t t, const char* name) {
    return opf::child_by_name(root, name, t, true);
}

std::vector<std::string> names(const opf::object* root, std::uint32_t t) {
    std::vector<opf::object*> found;
    opf::children_by_type(root, found, t);
    std::vector<std::string> out;
    for (const opf::object* o : found) out.push_back(opf::value_of<std::string>(*o, 1));
    return out;
}

TEST(DatabaseChange, MaterializedViewTemplatesGoWithTheKindAndComeBackWithBoxValues) {
    nbx_test::kind_model km(type::postgresql_13);
    nbx_test::object_test_model& m = km.m;
    opf::object* root = m.root();
    ASSERT_NE(childNamed(root, type::mview_graphics_template, "Default MView Graphics"), nullptr);
    ASSERT_NE(childNamed(root, type::mview_graphics_template, "Printer Friendly MView Graphics"), nullptr);
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();

    ASSERT_NE(m.useDatabase(type::logical), nullptr);
    m.commit();
    EXPECT_EQ(childNamed(root, type::mview_graphics_template, "Default MView Graphics"), nullptr);
    EXPECT_EQ(childNamed(root, type::mview_graphics_template, "Printer Friendly MView Graphics"), nullptr);
    const std::vector<std::string> logical_perspectives = names(root, type::perspective_template);
    EXPECT_EQ(std::count(logical_perspectives.begin(), logical_perspectives.end(), "Schema"), 0);
    EXPECT_EQ(std::count(logical_perspectives.begin(), logical_perspectives.end(), "Definition Only"), 1);

    ASSERT_NE(m.useDatabase(type::postgresql_13), nullptr);
    m.commit();
    const opf::object* made = childNamed(root, type::mview_graphics_template, "Default MView Graphics");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(opf::value_of<opf::long_int>(*made, 113, 0), 0xE30A77) << "the box rule's name colour";
    EXPECT_EQ(opf::value_of<std::int32_t>(*made, 518, 0), 200);
    EXPECT_NE(childNamed(root, type::mview_graphics_template, "Printer Friendly MView Graphics"), nullptr);
    const std::vector<std::string> physical_perspectives = names(root, type::perspective_template);
    EXPECT_EQ(std::count(physical_perspectives.begin(), physical_perspectives.end(), "Schema"), 1);
    EXPECT_EQ(std::count(physical_perspectives.begin(), physical_perspectives.end(), "Comment Only"), 1);

    m.model().undo();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before) << "undo gives the file back byte for byte";
}

// A logical model whose supertype P has a category K with subtype C.
struct SubtypeNotation : ::testing::Test {
    SubtypeNotation() : km(type::logical) {}
    void SetUp() override {
        nbx_test::object_test_model& m = km.m;
        super = m.create(type::table, nullptr, "P");
        sub = m.create(type::table, nullptr, "C");
        category = m.create(type::category, super, "K");
        ASSERT_NE(category, nullptr);
        subcat_parent = m.create(type::subcat_parent_relation, category);
        ASSERT_NE(subcat_parent, nullptr);
        relation = m.create(type::relation, sub, "R");
        ASSERT_NE(relation, nullptr);
        ASSERT_TRUE(m.set(relation, 1254, opf::short_property(6)));
        ASSERT_TRUE(m.set(relation, 57, opf::reference_property(category)));
        subset = m.create(type::model_subset, nullptr, "S");
        diagram = subset->child_at(type::diagram, 0);
        ASSERT_TRUE(NBXModelSubset::addObject(subset, super));
        ASSERT_TRUE(NBXModelSubset::addObject(subset, sub));
        m.commit();
    }
    opf::object* drawn(const opf::object* o) const { return NBXModelView::findObjectDrawable(diagram, o, false); }
    bool listedInSupertype() const {
        const opf::object* symbol = drawn(super);
        return symbol != nullptr && symbol->has_property(nbx::tables::NBXTableDrawable::contained_drawables);
    }

    nbx_test::kind_model km;
    opf::object* super = nullptr;
    opf::object* sub = nullptr;
    opf::object* category = nullptr;
    opf::object* subcat_parent = nullptr;
    opf::object* relation = nullptr;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
};

TEST_F(SubtypeNotation, BarkerListsTheSubtypeInItsSupertypeAndIdef1xDrawsTheLineAgain) {
    ASSERT_NE(drawn(relation), nullptr) << "IDEF1X draws the subtype line";
    ASSERT_NE(drawn(category), nullptr);
    const std::string before = km.m.bytesWithoutIdCounter();
    km.m.begin();
    ASSERT_TRUE(nbx::NBXModel::setNotation(km.m.root(), nbx::NBXModel::Barker));
    km.m.commit();
    EXPECT_EQ(drawn(relation), nullptr);
    EXPECT_EQ(drawn(category), nullptr);
    EXPECT_EQ(drawn(subcat_parent), nullptr);
    EXPECT_TRUE(listedInSupertype());
    EXPECT_TRUE(opf::value_of<bool>(*diagram, 529, false)) << "the diagram's settings follow too";

    km.m.begin();
    ASSERT_TRUE(nbx::NBXModel::setNotation(km.m.root(), nbx::NBXModel::IE));
    km.m.commit();
    EXPECT_NE(drawn(relation), nullptr);
    EXPECT_NE(drawn(category), nullptr);
    EXPECT_FALSE(listedInSupertype());
    std::string reason;
    EXPECT_TRUE(NBXModelView::zOrderIsConsistent(diagram, &reason)) << reason;
    km.m.model().undo();
    km.m.model().undo();
    EXPECT_TRUE(km.m.bytesWithoutIdCounter() == before);
}

}  // namespace
