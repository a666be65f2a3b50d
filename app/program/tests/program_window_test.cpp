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
#include <QTableWidget>
#include <QTreeWidget>
#include <map>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "selection/selection_request.h"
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

TEST_F(ProgramWindowTest, AMySqlTablesPhysicalPageStoresANumberTypedIntoItsPropertyGrid) {
    start({examplePath("orders-mysql.nbx")});
    clickObjectPath({"Table", ".ORDERS"});
    QApplication::processEvents();
    CnubixPropSheet* pages = sheet();
    ASSERT_NE(pages, nullptr);
    int physical = -1;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == "Physical") physical = i;
    ASSERT_GE(physical, 0) << "a MySQL table's sheet has its Physical page";
    pages->setCurrentIndex(physical);
    QApplication::processEvents();
    auto* grid = pages->widget(physical)->findChild<QTreeWidget*>("physicalGrid");
    ASSERT_NE(grid, nullptr);
    const QList<QTreeWidgetItem*> rows = grid->findItems("Min Rows", Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_EQ(rows.size(), 1);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    grid->setCurrentItem(rows.front(), 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << "the row's edit has the focus";
    QTest::keyClicks(edit, "64");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    std::string stored;
    ASSERT_TRUE(tableNamed("ORDERS")->get_property_as_string(645, stored));
    EXPECT_EQ(stored, "64");
    EXPECT_EQ(lastUndoName(), "Change Min Rows");
    screenshot("program-mysql-physical-grid");
}

TEST_F(ProgramWindowTest, ATablesColumnsInChildrenModeFillTheColumnGridAndTheStarRowCreatesOne) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const std::vector<opf::object*> objects{orders};
    frame().SelectObjects(shell::singleObjectRequest(objects, nbx::meta_type::column));
    QApplication::processEvents();
    CnubixPropSheet* pages = sheet();
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->childrenPage(), nullptr) << "children mode shows the children page";
    auto* grid = pages->childrenPage()->findChild<QTableWidget*>("childrenGrid");
    ASSERT_NE(grid, nullptr);
    std::vector<opf::object*> columns;
    opf::children_by_type(orders, columns, nbx::meta_type::column);
    ASSERT_EQ(grid->rowCount(), static_cast<int>(columns.size()) + 1) << "a row per column and the star row";
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(grid->item(static_cast<int>(i), 0)->text().toStdString(), opf::object_name(columns[i]));
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    const int star = grid->rowCount() - 1;
    grid->setCurrentCell(star, 0);
    grid->editItem(grid->item(star, 0));
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << "the star row's name cell is being edited";
    QTest::keyClicks(edit, "SHIPPED_ON");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    columns.clear();
    opf::children_by_type(orders, columns, nbx::meta_type::column);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(opf::object_name(columns.back()), "SHIPPED_ON");
    EXPECT_EQ(grid->rowCount(), static_cast<int>(columns.size()) + 1);
    screenshot("program-children-grid");
}

}  // namespace
}  // namespace qm::program
