// A diagram and its graphics theme: switching themes moves the drawables
// that followed the old theme's templates and leaves those with a template
// of their own choosing; a template named anew inside the current theme
// reaches the drawables; undo gives the file back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hooks/diagrams/diagram_theme.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelSubset;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

constexpr std::uint32_t default_table_graphics = 347;
constexpr std::uint32_t default_graphics_theme = 611;

struct DiagramThemes : ::testing::Test {
    void SetUp() override {
        theme = opf::value_of<opf::object*>(*m.root(), default_graphics_theme, nullptr);
        printer = opf::child_by_name(m.root(), "Printer Friendly", type::graphics_theme, true);
        ASSERT_NE(printer, nullptr);
        subset = m.create(type::model_subset, nullptr, "S");
        diagram = subset->child_at(type::diagram, 0);
        follower = m.create(type::table, nullptr, "A");
        chooser = m.create(type::table, nullptr, "B");
        ASSERT_TRUE(NBXModelSubset::addObject(subset, follower));
        ASSERT_TRUE(NBXModelSubset::addObject(subset, chooser));
        own_choice = m.create(type::table_graphics_template, nullptr, "Mine");
        chosen = NBXDrawable::findObjectDrawable(diagram, chooser);
        ASSERT_NE(chosen, nullptr);
        ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(chosen, own_choice));
        m.commit();
    }
    opf::object* tableTemplate(const opf::object* t) const {
        return opf::value_of<opf::object*>(*t, default_table_graphics, nullptr);
    }
    opf::object* followed() const { return NBXDrawable::findObjectDrawable(diagram, follower)->inherits_from_at(0); }

    nbx_test::object_test_model m;
    opf::object* theme = nullptr;
    opf::object* printer = nullptr;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
    opf::object* follower = nullptr;
    opf::object* chooser = nullptr;
    opf::object* own_choice = nullptr;
    opf::object* chosen = nullptr;
};

TEST_F(DiagramThemes, SwitchingMovesTheFollowersAndLeavesChosenTemplates) {
    ASSERT_EQ(followed(), tableTemplate(theme)) << "a new figure takes the diagram's theme's template";
    const std::string before = m.bytesWithoutIdCounter();
    ASSERT_TRUE(m.set(diagram, NBXModelView::graphics_theme, opf::reference_property(printer)));
    m.commit();
    EXPECT_EQ(followed(), tableTemplate(printer));
    EXPECT_EQ(chosen->inherits_from_at(0), own_choice);
    EXPECT_TRUE(printer->is_attached(diagram)) << "the diagram follows its theme's changes";
    EXPECT_TRUE(diagram->inherits_from(nbx::diagrams::NBXDiagramTheme::diagramTemplate(printer), false));

    // A template named anew in the current theme reaches the followers.
    opf::object* other = m.create(type::table_graphics_template, nullptr, "Other");
    m.commit();
    const std::string switched = m.bytesWithoutIdCounter();
    ASSERT_TRUE(m.set(printer, default_table_graphics, opf::reference_property(other)));
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == switched) << "the theme's own change is undone alone";
    m.model().redo();
    EXPECT_EQ(followed(), other);
    EXPECT_EQ(chosen->inherits_from_at(0), own_choice);

    m.model().undo();
    m.model().undo();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST_F(DiagramThemes, DeletingTheThemeReturnsToTheInheritedOne) {
    // A theme over the model's diagram template, whose theme is the default one.
    opf::object* own_theme = m.create(type::graphics_theme, nullptr, "Mine");
    ASSERT_TRUE(nbx::diagrams::NBXDiagramTheme::initialize(own_theme));
    opf::object* other = m.create(type::table_graphics_template, nullptr, "Other");
    ASSERT_TRUE(m.set(own_theme, default_table_graphics, opf::reference_property(other)));
    ASSERT_TRUE(m.set(diagram, NBXModelView::graphics_theme, opf::reference_property(own_theme)));
    EXPECT_EQ(followed(), other);
    ASSERT_TRUE(diagram->delete_property(NBXModelView::graphics_theme));
    m.commit();
    EXPECT_EQ(followed(), tableTemplate(theme));
    EXPECT_EQ(chosen->inherits_from_at(0), own_choice);
    EXPECT_FALSE(own_theme->is_attached(diagram));
    EXPECT_TRUE(theme->is_attached(diagram));
}

// The first template a new figure takes is the one its diagram's theme
// names for its kind, for a box in the diagram and a row inside the box;
// while the model pastes, the figures still take theirs and the pasted
// objects take none of their own. What follows may give the figure its
// object's template in place of it: only the first take is looked at.
struct first_take_case {
    const char* what;
    nbx::NBXModel::MODEL_STATE state;
};

opf::object* firstTemplateTaken(const opf::model& model, std::uint32_t from, const opf::object* o) {
    for (std::uint32_t i = from; i < model.history_size(); ++i) {
        const opf::message* msg = model.history_message(i);
        if (msg == nullptr || msg->object() != o || msg->kind() != opf::message_kind::inherits_add) continue;
        return msg->as_inherits_add()->inherits_from();
    }
    return nullptr;
}

TEST_F(DiagramThemes, NewFiguresFirstTakeTheTemplatesOfTheirDiagramsTheme) {
    constexpr std::uint32_t default_column_graphics = 351;
    ASSERT_TRUE(m.set(diagram, NBXModelView::graphics_theme, opf::reference_property(printer)));
    m.commit();
    const opf::object* printer_table = tableTemplate(printer);
    const opf::object* printer_column = opf::value_of<opf::object*>(*printer, default_column_graphics, nullptr);
    ASSERT_NE(printer_table, nullptr);
    ASSERT_NE(printer_column, nullptr);
    ASSERT_NE(printer_table, tableTemplate(theme));
    for (const first_take_case& c : {first_take_case{"while the model is edited", nbx::NBXModel::Normal},
                                     first_take_case{"while the model pastes", nbx::NBXModel::DragDropOrPaste}}) {
        SCOPED_TRACE(c.what);
        m.begin();
        const std::uint32_t from = m.model().history_size();
        ASSERT_EQ(nbx::NBXModel::setModelState(&m.model(), c.state), nbx::NBXModel::Normal);
        opf::object* table = m.create(type::table, nullptr, std::string("T") + c.what);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(NBXModelSubset::addObject(subset, table));
        opf::object* column = m.create(type::column, table, "C");
        ASSERT_NE(column, nullptr);
        const opf::object* box = NBXDrawable::findObjectDrawable(diagram, table);
        const opf::object* row = box != nullptr ? NBXDrawable::findObjectDrawable(box, column, false) : nullptr;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(firstTemplateTaken(m.model(), from, box), printer_table);
        EXPECT_EQ(firstTemplateTaken(m.model(), from, row), printer_column);
        const bool pasted = c.state == nbx::NBXModel::DragDropOrPaste;
        EXPECT_EQ(firstTemplateTaken(m.model(), from, table) == nullptr, pasted);
        EXPECT_EQ(firstTemplateTaken(m.model(), from, column) == nullptr, pasted);
        ASSERT_EQ(nbx::NBXModel::setModelState(&m.model(), nbx::NBXModel::Normal), c.state);
        m.commit();
    }
}

struct ReplaceCase {
    const char* what;
    bool has_old;
    bool has_new;
    bool new_already_direct;
    bool keeps_old;
    bool has_new_after;
};

TEST(ReplaceTemplate, NewInPlaceOfOldAddedOrOldRemoved) {
    const ReplaceCase cases[] = {
        {"old replaced", true, true, false, false, true},
        {"no new: old removed", true, false, false, false, false},
        {"new already there: old removed", true, true, true, false, true},
        {"no old: new added", false, true, false, false, true},
    };
    for (const ReplaceCase& c : cases) {
        nbx_test::object_test_model m;
        opf::object* figure = m.create(type::rectangle, m.create(type::diagram, m.create(type::model_subset)));
        opf::object* old_template = m.create(type::table_graphics_template, nullptr, "Old");
        opf::object* new_template = m.create(type::table_graphics_template, nullptr, "New");
        if (figure->inherits_from_at(0) != nullptr) {
            ASSERT_TRUE(figure->cancel_inherits_from());
        }
        if (c.has_old) {
            ASSERT_TRUE(figure->add_inherits_from(old_template));
        }
        if (c.new_already_direct) {
            ASSERT_TRUE(figure->add_inherits_from(new_template));
        }
        ASSERT_TRUE(NBXModelView::replaceTemplate(figure, c.has_new ? new_template : nullptr,
                                                  c.has_old ? old_template : nullptr))
            << c.what;
        EXPECT_EQ(figure->inherits_from_index(old_template) >= 0, c.keeps_old) << c.what;
        EXPECT_EQ(figure->inherits_from_index(new_template) >= 0, c.has_new_after) << c.what;
    }
}

}  // namespace
