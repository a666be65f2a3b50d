// Perspectives: the default and the standard perspective templates of new
// physical and logical models, what they show and in which order, how they
// follow a change between physical and logical databases, and the
// perspectives they give every diagram.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/display_options.h"
#include "hooks/diagrams/displayed_contents_domain.h"
#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/model_view.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXDisplayedContentsDomain;
using nbx::diagrams::NBXDisplayedOption;
using nbx::diagrams::NBXDisplayedProp;
using nbx::diagrams::NBXDisplayedType;
using nbx::diagrams::NBXDisplayedTypeOwner;
using nbx::diagrams::NBXDisplayOptions;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

constexpr std::uint32_t default_perspective_template = 1181;

std::string perspectivesTestNameOf(const opf::object* o) { return opf::value_of<std::string>(*o, 1); }

// The display order of an owner as short codes: P<property>, O<option>, T<type>.
std::string order(const opf::object* owner) {
    std::vector<opf::object*> items;
    NBXDisplayedTypeOwner::displayedItems(owner, items);
    std::string text;
    for (const opf::object* item : items) {
        if (!text.empty()) text += ' ';
        if (item->type() == type::displayed_property)
            text += "P" + std::to_string(NBXDisplayedProp::propType(item));
        else if (item->type() == type::displayed_option)
            text += "O" + std::to_string(NBXDisplayedOption::type(item));
        else
            text += "T" + std::to_string(NBXDisplayedType::objType(item));
    }
    return text;
}

std::vector<std::string> templateNames(const opf::object* root) {
    std::vector<opf::object*> templates;
    opf::children_by_type(root, templates, type::perspective_template);
    std::vector<std::string> names;
    for (const opf::object* t : templates)
        if (t != opf::value_of<opf::object*>(*root, default_perspective_template, nullptr))
            names.push_back(perspectivesTestNameOf(t));
    return names;
}

opf::object* templateNamed(const opf::object* root, const std::string& name) {
    std::vector<opf::object*> templates;
    opf::children_by_type(root, templates, type::perspective_template);
    for (opf::object* t : templates)
        if (perspectivesTestNameOf(t) == name) return t;
    return nullptr;
}

struct DefaultCase {
    std::uint32_t kind;
    const char* table_order;
    const char* column_order;
    const char* not_null_label;
    bool has_views;
    std::vector<std::string> standard;
};

class DefaultPerspective : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultPerspective, ShowsTablesWithTheirColumnsKeysTypesAndTexts) {
    const DefaultCase& c = GetParam();
    nbx_test::kind_model km(c.kind);
    const opf::object* root = km.m.root();
    const opf::object* t = opf::value_of<opf::object*>(*root, default_perspective_template, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(opf::value_of<bool>(*t, 471, false)) << "built in";
    EXPECT_TRUE(opf::value_of<bool>(*t, NBXDisplayedContentsDomain::auto_add_to_diagrams, false));

    const opf::object* tables = NBXDisplayedTypeOwner::displayedType(t, type::table);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(order(tables), c.table_order);
    const opf::object* columns = NBXDisplayedTypeOwner::displayedType(tables, type::column);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(order(columns), c.column_order);
    const opf::object* datatype = NBXDisplayedType::displayedProp(columns, 236);
    ASSERT_NE(datatype, nullptr);
    EXPECT_FALSE(opf::value_of<bool>(*datatype, NBXDisplayedProp::display_icon, true));
    const opf::object* nn = NBXDisplayedType::displayedProp(columns, 38);
    ASSERT_NE(nn, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*nn, NBXDisplayedProp::label), c.not_null_label);
    EXPECT_TRUE(opf::value_of<bool>(*nn, NBXDisplayedProp::display_as_checkbox, false));
    const opf::object* text = NBXDisplayedType::displayedProp(tables, c.kind == type::logical ? 2 : 39);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(opf::value_of<bool>(*text, NBXDisplayedProp::display_label, true));

    EXPECT_EQ(NBXDisplayedTypeOwner::displayedType(t, type::view) != nullptr, c.has_views);
    EXPECT_EQ(NBXDisplayedTypeOwner::displayedType(t, type::internal_view) != nullptr, c.has_views);
    if (c.has_views) {
        const opf::object* views = NBXDisplayedTypeOwner::displayedType(t, type::view);
        EXPECT_EQ(order(views), "P1 T63 P39");
        const opf::object* view_columns = NBXDisplayedTypeOwner::displayedType(views, type::view_column);
        ASSERT_NE(view_columns, nullptr);
        EXPECT_EQ(opf::value_of<std::int16_t>(*view_columns, 201, 0), 1);
        for (const std::uint32_t off : {1156u, 1157u, 1159u})
            EXPECT_FALSE(opf::value_of<bool>(*view_columns, off, true)) << off;
        EXPECT_FALSE(opf::value_of<bool>(*NBXDisplayedType::displayedProp(view_columns, 1),
                                         NBXDisplayedProp::display_icon, true));
    }
    // The internal tables' own entry, not the tables' one (which lookups by
    // type find for internal tables).
    std::vector<opf::object*> entries;
    NBXDisplayedTypeOwner::displayedTypes(t, entries);
    const auto internal = std::find_if(entries.begin(), entries.end(), [](const opf::object* e) {
        return NBXDisplayedType::objType(e) == type::internal_table;
    });
    ASSERT_NE(internal, entries.end());
    EXPECT_EQ(order(NBXDisplayedTypeOwner::displayedType(*internal, type::column)), "P1 O1 P236 P38");
    EXPECT_EQ(order(t), c.has_views ? "T6 T14 T246 T245" : "T6 T245");

    EXPECT_EQ(templateNames(root), c.standard);
    for (const std::string& name : c.standard)
        EXPECT_TRUE(
            opf::value_of<bool>(*templateNamed(root, name), NBXDisplayedContentsDomain::auto_add_to_diagrams, false))
            << name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DefaultPerspective,
    ::testing::Values(
        DefaultCase{nbx::NBXModel::m_defaultDatabaseType,
                    "P1 T7 P39",
                    "P1 O1 P236 P38 P39",
                    "NN",
                    true,
                    {"Name Only", "Comment Only", "Schema"}},
        DefaultCase{type::logical, "P1 T7 P2", "P1 O1 P236 P38 P2", "Req", false, {"Name Only", "Definition Only"}}));

// A template with every entry of the default, to trim.
struct Trimming : ::testing::Test {
    opf::object* fullTemplate() {
        opf::object* t = m.create(type::perspective_template, nullptr, "Full");
        NBXDisplayedContentsDomain::initializeDefaultDisplayedTypes(t);
        return t;
    }
    static const opf::object* tables(const opf::object* t) {
        return NBXDisplayedTypeOwner::displayedType(t, type::table);
    }
    static const opf::object* views(const opf::object* t) {
        return NBXDisplayedTypeOwner::displayedType(t, type::view);
    }

    nbx_test::object_test_model m;
};

TEST_F(Trimming, NameOnlyShowsBoxesWithNamesAlone) {
    opf::object* t = fullTemplate();
    NBXDisplayedContentsDomain::trimNameOnly(t, false);
    EXPECT_EQ(order(tables(t)), "P1");
    EXPECT_EQ(order(views(t)), "P1");
    EXPECT_EQ(NBXDisplayedTypeOwner::displayedType(tables(t), type::column), nullptr);
    EXPECT_FALSE(opf::value_of<bool>(*tables(t), 1157, true)) << "no expand icon";
}

TEST_F(Trimming, TextOnlyKeepsTheTextWithoutLabelAndDropsTheColumns) {
    opf::object* t = fullTemplate();
    NBXDisplayedContentsDomain::trimTextOnly(t, true);
    EXPECT_EQ(order(tables(t)), "P1 P39 P2") << "a logical text-only template adds the definition";
    EXPECT_FALSE(
        opf::value_of<bool>(*NBXDisplayedType::displayedProp(tables(t), 2), NBXDisplayedProp::display_label, true));
    EXPECT_EQ(NBXDisplayedTypeOwner::displayedType(views(t), type::view_column), nullptr);
}

TEST_F(Trimming, RemovingColumnEntriesLeavesTheRest) {
    opf::object* t = fullTemplate();
    NBXDisplayedContentsDomain::removeColumnEntries(t);
    EXPECT_EQ(order(tables(t)), "P1 P39");
    EXPECT_EQ(order(views(t)), "P1 P39");
}

struct Perspectives : ::testing::Test {
    void SetUp() override {
        subset = m.create(type::model_subset, nullptr, "S");
        ASSERT_NE(subset, nullptr);
        first = subset->child_at(type::diagram, 0);
        second = m.create(type::diagram, subset, "D2");
        ASSERT_NE(second, nullptr);
        m.commit();
    }
    static std::vector<opf::object*> perspectives(const opf::object* diagram) {
        std::vector<opf::object*> out;
        opf::children_by_type(diagram, out, type::perspective);
        return out;
    }
    static std::size_t inheritingFrom(const opf::object* diagram, const opf::object* t) {
        std::size_t n = 0;
        for (const opf::object* p : perspectives(diagram)) n += p->inherits_from(t, false) ? 1 : 0;
        return n;
    }

    nbx_test::object_test_model m;
    opf::object* subset = nullptr;
    opf::object* first = nullptr;
    opf::object* second = nullptr;
};

TEST_F(Perspectives, EveryDiagramGetsOnePerspectivePerTemplateAddedToAllDiagrams) {
    for (const opf::object* diagram : {first, second}) {
        ASSERT_NE(diagram, nullptr);
        EXPECT_EQ(perspectives(diagram).size(), 4u)
            << "\"Default\" (of the default template) and one per other template";
        for (const char* name : {"Name Only", "Comment Only", "Schema"})
            EXPECT_EQ(inheritingFrom(diagram, templateNamed(m.root(), name)), 1u) << name;
    }
}

TEST_F(Perspectives, SwitchingAutoAddOnGivesEachDiagramThatLacksOneAPerspective) {
    opf::object* own = m.create(type::perspective_template, nullptr, "Mine");
    ASSERT_NE(own, nullptr);
    m.commit();
    EXPECT_EQ(inheritingFrom(first, own), 0u);
    const std::string before = m.bytesWithoutIdCounter();
    ASSERT_TRUE(m.set(own, NBXDisplayedContentsDomain::auto_add_to_diagrams, opf::bool_property(true)));
    m.commit();
    EXPECT_EQ(inheritingFrom(first, own), 1u);
    EXPECT_EQ(inheritingFrom(second, own), 1u);
    ASSERT_TRUE(m.set(own, NBXDisplayedContentsDomain::auto_add_to_diagrams, opf::bool_property(false)));
    ASSERT_TRUE(m.set(own, NBXDisplayedContentsDomain::auto_add_to_diagrams, opf::bool_property(true)));
    m.commit();
    EXPECT_EQ(inheritingFrom(first, own), 1u) << "a diagram that has one gets none";
    m.model().undo();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST_F(Perspectives, DeletingATemplateTakesItsPerspectivesAndMovesTheCurrentOne) {
    opf::object* name_only = templateNamed(m.root(), "Name Only");
    opf::object* perspective = nullptr;
    for (opf::object* p : perspectives(first))
        if (p->inherits_from(name_only, false)) perspective = p;
    ASSERT_NE(perspective, nullptr);
    ASSERT_TRUE(m.set(first, NBXModelView::displayed_contents, opf::reference_property(perspective)));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(name_only));
    m.commit();
    EXPECT_EQ(perspectives(first).size(), 3u);
    EXPECT_EQ(perspectives(second).size(), 3u);
    opf::object* current = NBXModelView::currentDisplayOptions(first);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, perspectives(first).back()) << "the last remaining perspective is current";
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST_F(Perspectives, APerspectiveOfAnotherTemplateShowsThatTemplatesName) {
    opf::object* own = m.create(type::perspective, first, "Renamed");
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(own, templateNamed(m.root(), "Schema")));
    m.commit();
    EXPECT_FALSE(own->has_local_property(1));
    EXPECT_EQ(perspectivesTestNameOf(own), "Schema");
    EXPECT_TRUE(NBXDisplayOptions::isDisplayOptions(own));
    EXPECT_TRUE(NBXDisplayedContentsDomain::isDisplayedContentsDomain(own));
    EXPECT_FALSE(NBXDisplayOptions::isDisplayOptions(templateNamed(m.root(), "Schema")));
}

// A move in a template's display order is made in the perspectives that
// inherit from it (the order itself is not inherited), in each diagram and
// on every level; an heir whose own order no longer stands as the template's
// did keeps it. The whole is one undo entry.
TEST_F(Perspectives, AMoveInATemplatesOrderIsMadeInItsPerspectives) {
    opf::object* t = opf::value_of<opf::object*>(*m.root(), default_perspective_template, nullptr);
    ASSERT_NE(t, nullptr);
    opf::object* template_tables = const_cast<opf::object*>(NBXDisplayedTypeOwner::displayedType(t, type::table));
    ASSERT_NE(template_tables, nullptr);
    const auto defaultOf = [&](const opf::object* diagram) -> opf::object* {
        for (opf::object* p : perspectives(diagram))
            if (p->inherits_from(t, false)) return p;
        return nullptr;
    };
    const auto tablesOf = [&](const opf::object* diagram) {
        return NBXDisplayedTypeOwner::displayedType(defaultOf(diagram), type::table);
    };
    for (const opf::object* diagram : {first, second}) {
        ASSERT_NE(defaultOf(diagram), nullptr);
        ASSERT_NE(tablesOf(diagram), nullptr);
        ASSERT_EQ(order(tablesOf(diagram)), "P1 T7 P39");
    }
    // The second diagram's own order differs where the template's moves.
    opf::object* second_tables = const_cast<opf::object*>(tablesOf(second));
    m.begin();
    ASSERT_TRUE(second_tables->move_vecprop_element(NBXDisplayedTypeOwner::displayed_child_order, 2, 1));
    m.commit();
    ASSERT_EQ(order(second_tables), "P1 P39 T7");

    const std::string before = m.bytesWithoutIdCounter();
    const std::string top_before = order(defaultOf(first));
    m.begin();
    ASSERT_TRUE(template_tables->move_vecprop_element(NBXDisplayedTypeOwner::displayed_child_order, 2, 0));
    ASSERT_TRUE(t->move_vecprop_element(NBXDisplayedTypeOwner::displayed_child_order, 0, 1));
    m.commit();
    EXPECT_EQ(order(template_tables), "P39 P1 T7");
    EXPECT_EQ(order(tablesOf(first)), "P39 P1 T7");
    EXPECT_EQ(order(second_tables), "P1 P39 T7") << "an order of the heir's own stays";
    EXPECT_EQ(order(defaultOf(first)), order(t));
    EXPECT_EQ(order(defaultOf(second)), order(t));
    EXPECT_NE(order(defaultOf(first)), top_before);
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

// The standard templates follow a change between physical and logical
// databases (the change's pass over every template runs here by hand).
TEST(PerspectiveDatabaseChange, LogicalRenamesCommentOnlyAndDropsSchemaAndBack) {
    nbx_test::object_test_model m;
    const std::uint32_t physical = nbx::NBXModel::databaseType(&m.model());
    const auto pass = [&](std::uint32_t to, std::uint32_t from) {
        std::vector<opf::object*> templates;
        opf::children_by_type(m.root(), templates, type::perspective_template);
        m.begin();
        for (opf::object* t : templates) ASSERT_TRUE(NBXDisplayedContentsDomain::onDatabaseChanged(t, to, from));
        m.commit();
    };
    pass(type::logical, physical);
    EXPECT_EQ(templateNames(m.root()), (std::vector<std::string>{"Name Only", "Definition Only"}));
    pass(physical, type::logical);
    EXPECT_EQ(templateNames(m.root()), (std::vector<std::string>{"Name Only", "Comment Only", "Schema"}));
    EXPECT_TRUE(
        NBXDisplayedContentsDomain::onDatabaseChanged(m.create(type::perspective, nullptr), type::logical, physical))
        << "only templates adapt";
}

}  // namespace
