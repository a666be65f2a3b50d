// The diagram settings pages as the program reaches them: the task panel's
// "Diagram Properties" shows the active diagram's pages in the Property
// Browser; the Grid page's spacing reaches the diagram window's grid, a
// spacing out of range is refused with a message, and the relation options
// change the lines the window draws, each undone and redone.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeView>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "link_item.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/object.h"
#include "opf/value_read.h"
#include "settings_window_test.h"

namespace qm::program {
namespace {

using diagram::CnubixView;
using pages::CnubixPropPage;

class ProgramDiagramSettingsTest : public pages::settings::testing::SettingsWindowTest {
protected:
    // The sample's diagram's page of that caption, reached by "Diagram Properties".
    CnubixPropPage* diagramPage(const QString& caption) {
        start({examplePath("orders-postgresql.nbx")});
        EXPECT_NE(view(), nullptr);
        EXPECT_TRUE(frame().commands().run(shell::command::task::diagramProperties));
        QApplication::processEvents();
        return page(caption);
    }
};

TEST_F(ProgramDiagramSettingsTest, TheGridSpacingReachesTheDiagramWindowAndAnOutOfRangeOneIsRefused) {
    CnubixPropPage* grid = diagramPage("Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->firstObject(), view()->modelView()) << "the active diagram's pages";
    auto* horizontal = qobject_cast<QLineEdit*>(grid->control(1477));
    ASSERT_NE(horizontal, nullptr);
    const int gridBefore = view()->paper().gridX;
    typeInto(horizontal, "25");
    ASSERT_FALSE(messages().isEmpty()) << "out of range: a message says so";
    EXPECT_EQ(messages().back(), "Please enter a number between 0.01 and 10.");
    EXPECT_FALSE(view()->modelView()->read_property(579)) << "nothing stored";
    EXPECT_EQ(horizontal->text(), "0.125");
    typeInto(horizontal, "0.5");
    EXPECT_EQ(view()->paper().gridX, 48) << "half an inch of the window's 96 units";
    undo();
    EXPECT_EQ(view()->paper().gridX, gridBefore);
    EXPECT_EQ(horizontal->text(), "0.125");
    redo();
    EXPECT_EQ(view()->paper().gridX, 48);
    EXPECT_EQ(horizontal->text(), "0.5");
}

TEST_F(ProgramDiagramSettingsTest, ShowingVerbPhrasesChangesTheRelationLabelsOfTheWindow) {
    CnubixPropPage* relation = diagramPage("Relation");
    ASSERT_NE(relation, nullptr);
    const auto phrases = [this] {
        QStringList shown;
        for (QGraphicsItem* item : view()->canvas().components())
            if (auto* line = dynamic_cast<diagram::links::LinkItem*>(item))
                shown << line->labelText(diagram::links::LabelKind::ParentToChild);
        return shown.join('|');
    };
    {
        // The sample's relations get a phrase to show.
        opf::transaction_object change(currentModel(), "Phrases");
        for (QGraphicsItem* item : view()->canvas().components())
            if (dynamic_cast<diagram::links::LinkItem*>(item) != nullptr)
                if (opf::object* relation =
                        nbx::diagrams::NBXDiagramFigures::modelObject(view()->canvas().drawableForComponent(item)))
                    ASSERT_TRUE(relation->set_property(337, opf::string_property("places")));
        ASSERT_TRUE(change.commit());
        QApplication::processEvents();
    }
    const QString before = phrases();
    int lines = 0;
    for (QGraphicsItem* item : view()->canvas().components())
        if (dynamic_cast<diagram::links::LinkItem*>(item) != nullptr) ++lines;
    ASSERT_GT(lines, 0) << "the sample's relation is drawn";
    auto* box = qobject_cast<QCheckBox*>(relation->control(1483));
    ASSERT_NE(box, nullptr);
    const bool shown = box->isChecked();
    EXPECT_EQ(before.contains("places"), shown) << "the lines show phrases as the page says";
    clickBox(box);
    EXPECT_EQ(opf::value_of<bool>(*view()->modelView(), 86), !shown);
    EXPECT_EQ(phrases().contains("places"), !shown) << "the lines follow the option";
    view()->viewport()->repaint();
    screenshot("program-diagram-settings-verb-phrases");
    undo();
    EXPECT_EQ(phrases(), before);
    EXPECT_EQ(box->isChecked(), shown);
    redo();
    EXPECT_EQ(phrases().contains("places"), !shown);
    EXPECT_EQ(box->isChecked(), !shown);
}

// The Diagrams tree lists the diagram's graphic objects when asked; the one
// the user clicks shows its Graphics page, whose edit the box follows.
TEST_F(ProgramDiagramSettingsTest, AGraphicObjectPickedInTheDiagramsTreeGetsItsLineColourFromTheGraphicsPage) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* diagramView = view();
    ASSERT_NE(diagramView, nullptr);
    opf::object* figure = nullptr;
    for (QGraphicsItem* item : diagramView->canvas().components())
        if (opf::object* shown = diagramView->canvas().drawableForComponent(item);
            shown != nullptr && nbx::diagrams::NBXDiagramFigures::modelObject(shown) == tableNamed("ORDERS"))
            figure = shown;
    ASSERT_NE(figure, nullptr);
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::graphicObjects);
    QApplication::processEvents();
    QTreeView* tree = frame().modelExplorer()->diagramsTree();
    QModelIndex at;
    for (const QString& name : {"Model", "Model Subset 1", "Diagram 1", "ORDERS"}) {
        tree->expand(at);
        QApplication::processEvents();
        QModelIndex next;
        for (int row = 0; row < tree->model()->rowCount(at) && !next.isValid(); ++row)
            if (tree->model()->index(row, 0, at).data().toString() == name) next = tree->model()->index(row, 0, at);
        ASSERT_TRUE(next.isValid()) << name.toStdString();
        at = next;
    }
    tree->scrollTo(at);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(at).center());
    QApplication::processEvents();
    CnubixPropPage* graphics = page("Graphics");
    ASSERT_NE(graphics, nullptr);
    EXPECT_TRUE(graphics->containsObject(figure)) << "the box's own figure";
    const std::int32_t before = nbx::NBXObject::longProp(figure, 212);
    pickColour(controlOf<QPushButton>(graphics, 1069), QColor(200, 0, 0));
    EXPECT_EQ(lastUndoName(), "Change Line Color");
    EXPECT_EQ(nbx::NBXObject::longProp(figure, 212), 200);
    diagramView->viewport()->repaint();
    screenshot("program-diagram-settings-graphics-line-colour");
    undo();
    EXPECT_EQ(nbx::NBXObject::longProp(figure, 212), before);
    redo();
    EXPECT_EQ(nbx::NBXObject::longProp(figure, 212), 200);
}

}  // namespace
}  // namespace qm::program
