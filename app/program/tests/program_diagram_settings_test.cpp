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
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QTreeWidget>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/library_explorers.h"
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
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object_utils.h"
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
    // The user opens the tree's branches down to the first row named so
    // (the diagram's own figures left closed) and clicks it.
    void clickRowNamed(QTreeView* tree, const QString& name) {
        ASSERT_NE(tree, nullptr);
        QModelIndex found;
        std::vector<QModelIndex> open{QModelIndex()};
        while (!open.empty() && !found.isValid()) {
            const QModelIndex at = open.front();
            open.erase(open.begin());
            tree->expand(at);
            QApplication::processEvents();
            for (int row = 0; row < tree->model()->rowCount(at) && !found.isValid(); ++row) {
                const QModelIndex child = tree->model()->index(row, 0, at);
                if (child.data().toString() == name)
                    found = child;
                else if (tree->model()->hasChildren(child))
                    open.push_back(child);
            }
        }
        ASSERT_TRUE(found.isValid()) << name.toStdString();
        tree->scrollTo(found);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(found).center());
        QApplication::processEvents();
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
                        nbx::diagrams::NBXDiagramFigures::modelObject(view()->canvas().drawableForComponent(item))) {
                    ASSERT_TRUE(relation->set_property(337, opf::string_property("places")));
                }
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
    for (const QString name : {"Model", "Model Subset 1", "Diagram 1", "ORDERS"}) {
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

TEST_F(ProgramDiagramSettingsTest, MakeSameInOtherDiagramsGivesTheTablesSecondBoxTheLookPickedForTheFirst) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* diagramView = view();
    ASSERT_NE(diagramView, nullptr);
    opf::object* orders = tableNamed("ORDERS");
    QGraphicsItem* box = nullptr;
    opf::object* figure = nullptr;
    for (QGraphicsItem* item : diagramView->canvas().components())
        if (opf::object* shown = diagramView->canvas().drawableForComponent(item);
            shown != nullptr && shown->type() == 127 && nbx::diagrams::NBXDiagramFigures::modelObject(shown) == orders) {
            box = item;
            figure = shown;
        }
    ASSERT_NE(box, nullptr);
    // A second diagram of the model that shows ORDERS too.
    opf::object* copy = nullptr;
    {
        opf::framework& fw = opf::framework::instance();
        opf::transaction_object change(currentModel(), "Second diagram");
        opf::object* subset = fw.create_object(4, currentModel()->as_object());
        ASSERT_NE(subset, nullptr);
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, 5);
        opf::object* other = diagrams.empty() ? fw.create_object(5, subset) : diagrams.front();
        ASSERT_NE(other, nullptr);
        copy = fw.create_object(127, other);
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->set_property(36, opf::reference_property(orders)));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    // The first diagram's ORDERS box, picked in the explorer's Graphic Objects tree.
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::graphicObjects);
    QApplication::processEvents();
    clickRowNamed(frame().modelExplorer()->diagramsTree(), "ORDERS");
    CnubixPropPage* graphics = page("Graphics");
    ASSERT_NE(graphics, nullptr);
    ASSERT_TRUE(graphics->containsObject(figure));
    pickColour(controlOf<QPushButton>(graphics, 1041), QColor(0, 0, 230));
    const std::int32_t blue = 230 << 16;
    ASSERT_EQ(nbx::NBXObject::longProp(figure, 216), blue);
    const std::int32_t copyBefore = nbx::NBXObject::longProp(copy, 216);
    auto* same = controlOf<QPushButton>(graphics, 1420);
    ASSERT_TRUE(same->isVisible() && same->isEnabled());
    QTest::mouseClick(same, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Make Same In Other Diagrams");
    EXPECT_EQ(nbx::NBXObject::longProp(copy, 216), blue);
    screenshot("program-graphics-make-same");
    undo();
    EXPECT_EQ(nbx::NBXObject::longProp(copy, 216), copyBefore);
    EXPECT_EQ(nbx::NBXObject::longProp(figure, 216), blue);
    redo();
    EXPECT_EQ(nbx::NBXObject::longProp(copy, 216), blue);
}

TEST_F(ProgramDiagramSettingsTest, TheDefaultObjectGraphicsTemplateIsMadeTheDefaultForSchemasOnItsGraphicsPage) {
    start({examplePath("orders-postgresql.nbx")});
    std::vector<opf::object*> templates;
    opf::children_by_type(currentModel()->as_object(), templates, 267);
    ASSERT_FALSE(templates.empty());
    opf::object* objectTemplate = templates.front();
    // The template as the template explorer's Graphic Templates tree lists it.
    QTreeView* tree = frame().templateExplorer()->graphicTemplatesTree();
    ASSERT_NE(tree, nullptr);
    for (QWidget* pane = tree; pane != nullptr; pane = pane->parentWidget()) pane->show();
    clickRowNamed(tree, QString::fromStdString(nbx::NBXObject::stringProp(objectTemplate, 1)));
    CnubixPropPage* graphics = page("Graphics");
    ASSERT_NE(graphics, nullptr);
    ASSERT_TRUE(graphics->containsObject(objectTemplate));
    auto* list = controlOf<QTreeWidget>(graphics, 1419);
    const QList<QTreeWidgetItem*> schema = list->findItems("Schema", Qt::MatchExactly);
    ASSERT_EQ(schema.size(), 1);
    const auto isDefault = [objectTemplate] {
        return nbx::diagrams::NBXDrawableDomainTypes::defaultForTypePosition(objectTemplate, 9) >= 0;
    };
    const bool before = isDefault();
    list->scrollToItem(schema.front());
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(schema.front());
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect mark = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, mark.center());
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), before ? "Remove Default Drawable For Type" : "Set Default Drawable For Type");
    EXPECT_EQ(isDefault(), !before);
    screenshot("program-graphics-default-for");
    undo();
    EXPECT_EQ(isDefault(), before);
    EXPECT_EQ(schema.front()->checkState(0), before ? Qt::Checked : Qt::Unchecked);
    redo();
    EXPECT_EQ(isDefault(), !before);
    EXPECT_EQ(schema.front()->checkState(0), !before ? Qt::Checked : Qt::Unchecked);
}

}  // namespace
}  // namespace qm::program
