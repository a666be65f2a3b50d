// The program's whole window, with every part the program installs (the same
// function its main calls): a sample model opened as a user opens it shows
// its diagram, and what the user selects on the diagram or in the explorer
// reaches the Property Browser's pages of its family.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <map>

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
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixView;
using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using pages::CnubixPropSheet;
using shell::testing::WindowTest;

constexpr int kNameEdit = 1808;

class ProgramWindowTest : public WindowTest {
protected:
    CnubixView* diagramView() const {
        QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
        if (window == nullptr) window = frame().mdiArea()->currentSubWindow();
        return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
    }
    CnubixPropSheet* sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        return bar != nullptr ? bar->sheet() : nullptr;
    }
    // The name its page of that caption shows, or "<no page>".
    QString nameOnPage(const QString& caption) const {
        CnubixPropSheet* pages = sheet();
        if (pages == nullptr) return "<no sheet>";
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->tabText(i) != caption) continue;
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            auto* page = qobject_cast<CnubixPropPage*>(pages->widget(i));
            auto* name = page != nullptr ? qobject_cast<QLineEdit*>(page->control(kNameEdit)) : nullptr;
            return name != nullptr ? name->text() : "<no name edit>";
        }
        return "<no page>";
    }
    // The components of the diagram by the model object they show.
    std::multimap<const opf::object*, QGraphicsItem*> componentsByObject(const CnubixView& view) const {
        std::multimap<const opf::object*, QGraphicsItem*> shown;
        for (QGraphicsItem* item : view.canvas().components())
            if (const opf::object* o =
                    nbx::diagrams::NBXDiagramFigures::modelObject(view.canvas().drawableForComponent(item)))
                shown.emplace(o, item);
        return shown;
    }
};

TEST_F(ProgramWindowTest, TheSampleModelShowsEachTableAsABoxAndItsRelationAsALine) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr) << "the model's diagram window shows a diagram view";
    view->viewport()->repaint();
    const auto shown = componentsByObject(*view);
    for (const char* table : {"CUSTOMER", "ORDERS", "PRODUCT"}) {
        SCOPED_TRACE(table);
        opf::object* o = tableNamed(table);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(shown.count(o), 1u) << "one box";
    }
    int lines = 0;
    for (const auto& [o, item] : shown) lines += o->type() == nbx::meta_type::relation ? 1 : 0;
    EXPECT_EQ(lines, 1) << "the relation between ORDERS and CUSTOMER";
    screenshot("program-sample-diagram");
}

TEST_F(ProgramWindowTest, ATableClickedOnTheDiagramShowsItsTablePage) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::object* orders = tableNamed("ORDERS");
    const auto shown = componentsByObject(*view);
    const auto box = shown.find(orders);
    ASSERT_NE(box, shown.end());
    view->ensureVisible(box->second);
    QApplication::processEvents();
    // On the box's name band, as a user picks a table.
    const QRectF bounds = box->second->sceneBoundingRect();
    const QPoint at = view->mapFromScene(QPointF(bounds.center().x(), bounds.top() + 8));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_TRUE(box->second->isSelected());
    EXPECT_EQ(selectedName(), "ORDERS") << "the frame's selection is the diagram's";
    EXPECT_EQ(nameOnPage("Table"), "ORDERS");
    screenshot("program-table-picked-on-diagram");
}

TEST_F(ProgramWindowTest, AColumnClickedInTheExplorerShowsItsColumnPage) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectPath({"Table", ".ORDERS", "Columns", "ORDERED_ON"});
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "ORDERED_ON");
    EXPECT_EQ(nameOnPage("Column"), "ORDERED_ON");
    screenshot("program-column-picked-in-explorer");
}

// A model subset made from the Diagrams tree's menu, as the user makes one,
// opens its diagram's window showing the diagram; undo closes it again.
TEST_F(ProgramWindowTest, ANewModelSubsetOpensItsDiagramsWindow) {
    start({examplePath("orders-postgresql.nbx")});
    auto titles = [this] {
        QStringList shown;
        for (QMdiSubWindow* window : frame().mdiArea()->subWindowList())
            if (qobject_cast<CnubixView*>(window->widget()) != nullptr) shown << window->windowTitle();
        shown.sort();
        return shown.join(" | ").toStdString();
    };
    ASSERT_EQ(titles(), "Model Subset 1.Diagram 1");
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::createModelSubset);
    QApplication::processEvents();
    EXPECT_EQ(titles(), "Model Subset 1.Diagram 1 | Model Subset 2.Diagram 1") << "a diagram view of its own";
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(titles(), "Model Subset 1.Diagram 1");
    ASSERT_TRUE(frame().commands().run(shell::command::editRedo));
    QApplication::processEvents();
    EXPECT_EQ(titles(), "Model Subset 1.Diagram 1 | Model Subset 2.Diagram 1");
    screenshot("program-new-model-subset");
}

}  // namespace
}  // namespace qm::program
