// The diagram window as the user works it: a click on a box selects its
// table in the frame and a selection in the explorer selects the box; Ctrl+A
// selects every symbol; the diagram's display options, grid and page bounds
// take effect at once and their undo too; the domain learns the drawn size
// of a figure from the window.

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::diagram::testing {
namespace {

class DiagramWindow : public DiagramWindowTest {
protected:
    void open() { openSample({900, 700}); }
    void clickBox(const char* name) {
        CnubixView* view = activeView();
        CnubixObjectComp* box = boxNamed(name);
        ASSERT_NE(box, nullptr);
        const QPoint at = view->mapFromScene(box->boxRect().center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

TEST_F(DiagramWindow, AClickOnABoxSelectsItsTableAndTheExplorersSelectionSelectsTheBox) {
    open();
    clickBox("CUSTOMER");
    EXPECT_EQ(selectedName(), "CUSTOMER") << "the frame holds the diagram's selection";
    EXPECT_TRUE(boxNamed("CUSTOMER")->isSelected());
    clickObjectRow("Tables", "ORDERS");
    settle();
    EXPECT_TRUE(boxNamed("ORDERS")->isSelected()) << "the explorer's selection shows in the diagram";
    EXPECT_FALSE(boxNamed("CUSTOMER")->isSelected());
    diagramScreenshot("diagram-selection");
}

TEST_F(DiagramWindow, CtrlASelectsEverySymbol) {
    open();
    activeView()->setFocus();
    QTest::keyClick(activeView(), Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    for (const char* table : {"CUSTOMER", "ORDERS", "PRODUCT"}) EXPECT_TRUE(boxNamed(table)->isSelected()) << table;
}

TEST_F(DiagramWindow, Display3DTakesEffectAtOnceAndItsUndoToo) {
    open();
    // The sample's diagram draws in 3D; a flat box with a line of one unit is narrower.
    ASSERT_TRUE(activeView()->canvas().options().display3D);
    ASSERT_EQ(boxNamed("CUSTOMER")->outline().lineWidth(), 1);
    const QRectF raised = boxNamed("CUSTOMER")->boxRect();
    ASSERT_TRUE(setOnDiagram(diagram_prop::display_3d, opf::bool_property(false)));
    EXPECT_FALSE(activeView()->canvas().options().display3D);
    EXPECT_LT(boxNamed("CUSTOMER")->boxRect().width(), raised.width()) << "the raised edge took room";
    diagramScreenshot("diagram-flat");
    currentModel()->undo();
    settle();
    EXPECT_TRUE(activeView()->canvas().options().display3D);
    EXPECT_EQ(boxNamed("CUSTOMER")->boxRect(), raised);
}

TEST_F(DiagramWindow, TheGridAndThePageBoundsFollowTheDiagram) {
    open();
    EXPECT_FALSE(activeView()->paper().grid) << "no grid without the property";
    EXPECT_TRUE(activeView()->paper().pageBounds) << "page bounds without the property";
    ASSERT_TRUE(setOnDiagram(diagram_prop::grid_is_visible, opf::bool_property(true)));
    ASSERT_TRUE(setOnDiagram(diagram_prop::horizontal_grid_spacing, opf::int_property(40)));
    EXPECT_TRUE(activeView()->paper().grid);
    EXPECT_EQ(activeView()->paper().gridX, 40);
    diagramScreenshot("diagram-grid");
    ASSERT_TRUE(setOnDiagram(diagram_prop::horizontal_grid_spacing, opf::int_property(-5)));
    EXPECT_EQ(activeView()->paper().gridX, 16) << "a spacing that is no positive number keeps the plain one";
    currentModel()->undo();
    currentModel()->undo();
    currentModel()->undo();
    settle();
    EXPECT_FALSE(activeView()->paper().grid);
}

TEST_F(DiagramWindow, CtrlHomeScrollsBackToTheTopLeftCorner) {
    open();
    CnubixView* view = activeView();
    view->setMagnification(200);
    settle();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    ASSERT_GT(view->verticalScrollBar()->value(), 0);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->minimum());
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->minimum());
}

TEST_F(DiagramWindow, TheDomainLearnsTheDrawnSizeOfAFigure) {
    open();
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    const nbx::OPFPoint size = nbx::diagrams::NBXDiagramFigures::drawnSize(box->drawable());
    EXPECT_EQ(size.x, static_cast<int>(box->boxRect().width()));
    EXPECT_EQ(size.y, static_cast<int>(box->boxRect().height()));
    // A figure whose diagram has no window has no drawn size.
    opf::object* figure = box->drawable();
    frame().mdiArea()->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(CnubixView::openViews().empty()) << "the window and its view are gone";
    const nbx::OPFPoint closed = nbx::diagrams::NBXDiagramFigures::drawnSize(figure);
    EXPECT_EQ(closed.x, 0);
    EXPECT_EQ(closed.y, 0);
}

}  // namespace
}  // namespace qm::diagram::testing
