// The Diagram Navigator pane: hidden until asked for; shown, it draws the
// active diagram in miniature with the window's visible part framed; a click
// in it scrolls the window there; its slider zooms the window; its own zoom
// stays between 1 and 10 percent.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDockWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_navigator.h"
#include "diagram_view.h"
#include "frame/main_frame.h"

namespace qm::diagram::testing {
namespace {

class Navigator : public DiagramWindowTest {
protected:
    DiagramNavigator* open() {
        start({examplePath("orders-postgresql.nbx")});
        settle();
        auto* pane = frame().findChild<QDockWidget*>("diagramNavigatorPane");
        EXPECT_NE(pane, nullptr) << "the pane comes with the first diagram window";
        if (pane == nullptr) return nullptr;
        EXPECT_FALSE(pane->isVisible()) << "hidden until the user asks for it";
        auto* navigator = qobject_cast<DiagramNavigator*>(pane->widget());
        EXPECT_EQ(navigator->view(), nullptr) << "hidden, it shows nothing";
        pane->show();
        settle();
        return navigator;
    }
};

TEST_F(Navigator, ShowsTheActiveDiagramWithTheWindowsPartFramed) {
    DiagramNavigator* navigator = open();
    ASSERT_NE(navigator, nullptr);
    ASSERT_EQ(navigator->view(), activeView());
    CnubixView* view = activeView();
    EXPECT_EQ(navigator->visibleRect(), view->mapToScene(view->viewport()->rect()).boundingRect());
    view->setMagnification(200);
    settle();
    EXPECT_EQ(navigator->visibleRect(), view->mapToScene(view->viewport()->rect()).boundingRect())
        << "the frame follows the window's zoom";
    EXPECT_EQ(navigator->zoomSlider()->value(), 200);
    diagramScreenshot("navigator");
}

TEST_F(Navigator, AClickInTheMiniatureScrollsTheWindowThere) {
    DiagramNavigator* navigator = open();
    ASSERT_NE(navigator, nullptr);
    CnubixView* view = activeView();
    view->setMagnification(500);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    settle();
    // Where ORDERS stands, in the miniature, and out of the window's sight.
    const QPointF orders = boxNamed("ORDERS")->boxRect().center();
    ASSERT_FALSE(view->mapToScene(view->viewport()->rect()).boundingRect().contains(orders));
    const QPoint at = navigator->miniature()->mapFromScene(orders);
    QTest::mouseClick(navigator->miniature()->viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_TRUE(view->mapToScene(view->viewport()->rect()).boundingRect().contains(orders))
        << "the window shows what was clicked";
}

TEST_F(Navigator, ItsOwnZoomStaysBetweenOneAndTenPercent) {
    DiagramNavigator* navigator = open();
    ASSERT_NE(navigator, nullptr);
    navigator->setMagnification(50);
    EXPECT_EQ(navigator->magnification(), 10);
    navigator->setMagnification(0);
    EXPECT_EQ(navigator->magnification(), 1);
}

}  // namespace
}  // namespace qm::diagram::testing
