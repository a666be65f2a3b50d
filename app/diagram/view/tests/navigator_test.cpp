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
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <string>

#include "core/canvas_model.h"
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

QToolButton* navigatorButton(DiagramNavigator& navigator, const char* name) {
    auto* button = navigator.findChild<QToolButton*>(QString::fromUtf8(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// The Window menu's toggle shows and hides the pane as the user asks.
TEST_F(Navigator, TheWindowMenusToggleShowsAndHidesThePane) {
    DiagramNavigator* navigator = open();
    ASSERT_NE(navigator, nullptr);
    auto* pane = frame().findChild<QDockWidget*>("diagramNavigatorPane");
    QMenu* window = nullptr;
    for (QAction* entry : frame().menuBar()->actions())
        if (entry->menu() != nullptr && entry->menu()->title() == "&Window") window = entry->menu();
    ASSERT_NE(window, nullptr);
    QAction* toggle = nullptr;
    for (QAction* entry : window->actions())
        if (entry->text() == "Diagram &Navigator") toggle = entry;
    ASSERT_NE(toggle, nullptr) << "the toggle stands on the Window menu";
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->isVisible(); }));
    EXPECT_EQ(navigator->view(), nullptr) << "closed, it lets the diagram go";
    toggle->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (navigator->view()) == (activeView()); }));
}

// The four move buttons move the frame, and the window with it, by 20
// units a click, by 100 with Shift; never past the diagram's top left.
TEST_F(Navigator, TheMoveButtonsScrollTheWindowByTwentyOrWithShiftAHundred) {
    DiagramNavigator* navigator = open();
    ASSERT_NE(navigator, nullptr);
    CnubixView* view = activeView();
    view->setMagnification(200);
    settle();
    view->centerOn(view->sceneRect().center());
    settle();
    struct Case {
        const char* button;
        Qt::KeyboardModifiers keys;
        QPointF moved;
    };
    const Case cases[] = {
        {"navigatorRight", {}, {20, 0}},   {"navigatorDown", {}, {0, 20}},
        {"navigatorLeft", {}, {-20, 0}},   {"navigatorUp", {}, {0, -20}},
        {"navigatorRight", Qt::ShiftModifier, {100, 0}}, {"navigatorDown", Qt::ShiftModifier, {0, 100}},
        {"navigatorLeft", Qt::ShiftModifier, {-100, 0}}, {"navigatorUp", Qt::ShiftModifier, {0, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.keys ? " with Shift" : ""));
        QToolButton* button = navigatorButton(*navigator, c.button);
        ASSERT_NE(button, nullptr);
        const QPointF before = view->mapToScene(view->viewport()->rect()).boundingRect().topLeft();
        QTest::mouseClick(button, Qt::LeftButton, c.keys);
        settle();
        const QPointF after = view->mapToScene(view->viewport()->rect()).boundingRect().topLeft();
        EXPECT_NEAR(after.x() - before.x(), c.moved.x(), 1.0);
        EXPECT_NEAR(after.y() - before.y(), c.moved.y(), 1.0);
        EXPECT_EQ(navigator->visibleRect().topLeft(), after) << "the frame follows";
    }
    view->centerOn(QPointF(0, 0));
    settle();
    QTest::mouseClick(navigatorButton(*navigator, "navigatorLeft"), Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseClick(navigatorButton(*navigator, "navigatorUp"), Qt::LeftButton, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(view->mapToScene(view->viewport()->rect()).boundingRect().topLeft(), view->sceneRect().topLeft())
        << "never before the diagram's top left corner";
    diagramScreenshot("navigator-moved");
}

// Zoom Diagram to Fit gives the miniature the magnification that shows
// every box, and keeps it; the miniature draws boxes as their outlines only.
TEST_F(Navigator, ZoomToFitShowsEveryBoxInAReducedMiniature) {
    DiagramNavigator* navigator = open();
    ASSERT_NE(navigator, nullptr);
    navigator->setMagnification(1);
    QToolButton* fit = navigatorButton(*navigator, "navigatorZoomToFit");
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(fit->isEnabled());
    QTest::mouseClick(fit, Qt::LeftButton);
    settle();
    const int fitted = navigator->magnification();
    EXPECT_GT(fitted, 1) << "a small diagram is shown larger";
    EXPECT_LE(fitted, 10);
    EXPECT_EQ(qm::diagram::CnubixModel::readIntSetting("DiagNavMag", 0), fitted) << "kept for the next time";
    QGraphicsView* miniature = navigator->miniature();
    for (CnubixObjectComp* box : boxes()) {
        const QRect shown = miniature->mapFromScene(box->sceneBoundingRect()).boundingRect();
        EXPECT_TRUE(miniature->viewport()->rect().contains(shown)) << "every box in sight";
    }
    // Large enough to look inside: an outline, nothing drawn within it.
    navigator->setMagnification(10);
    settle();
    CnubixObjectComp* orders = boxNamed("ORDERS");
    const QRect outline = miniature->mapFromScene(orders->sceneBoundingRect()).boundingRect();
    const QImage picture = miniature->viewport()->grab().toImage();
    ASSERT_GT(outline.width(), 6);
    EXPECT_EQ(picture.pixelColor(outline.center()), QColor(Qt::white)) << "no rows, no fill inside a box";
    bool outlined = false;  // within a pixel of where the box's top edge falls
    for (int y = outline.top() - 1; y <= outline.top() + 1; ++y)
        outlined = outlined || picture.pixelColor(QPoint(outline.center().x(), y)) != QColor(Qt::white);
    EXPECT_TRUE(outlined) << "its outline";
    diagramScreenshot("navigator-fitted");
}

// The frame's lower right corner dragged to twice the frame's size zooms
// the window to half its zoom, showing what the frame then framed.
TEST_F(Navigator, ResizingTheFrameZoomsTheWindowToWhatItFrames) {
    DiagramNavigator* navigator = open();
    ASSERT_NE(navigator, nullptr);
    navigator->setMagnification(5);
    CnubixView* view = activeView();
    view->setMagnification(200);
    settle();
    view->centerOn(QPointF(0, 0));
    settle();
    QGraphicsView* miniature = navigator->miniature();
    const QRectF frame = navigator->visibleRect();
    const QPoint corner = miniature->mapFromScene(frame.bottomRight());
    const QPoint twice = miniature->mapFromScene(frame.topLeft() + QPointF(frame.width() * 2, frame.height() * 2));
    QTest::mousePress(miniature->viewport(), Qt::LeftButton, {}, corner);
    QTest::mouseMove(miniature->viewport(), (corner + twice) / 2);
    QTest::mouseMove(miniature->viewport(), twice);
    QTest::mouseRelease(miniature->viewport(), Qt::LeftButton, {}, twice);
    settle();
    EXPECT_NEAR(view->magnification(), 100, 3) << "twice the frame, half the zoom";
    EXPECT_EQ(frame.topLeft(), view->mapToScene(view->viewport()->rect()).boundingRect().topLeft())
        << "the window shows the frame from its top left corner";
    EXPECT_NEAR(navigator->zoomSlider()->value(), view->magnification(), 0);
    diagramScreenshot("navigator-resized");
}

// A page line dragged in the miniature scales the printed page: one
// "Change Print Scale", which the window's page lines follow.
TEST_F(Navigator, DraggingAPageLineChangesThePrintScale) {
    DiagramNavigator* navigator = open();
    ASSERT_NE(navigator, nullptr);
    navigator->setMagnification(10);
    CnubixView* view = activeView();
    settle();
    ASSERT_TRUE(view->paper().pageBounds);
    const double page = view->paper().page.width();
    ASSERT_GT(page, 0);
    QGraphicsView* miniature = navigator->miniature();
    const QPoint line = miniature->mapFromScene(QPointF(page, view->paper().page.height() / 3));
    const QPoint further = line + QPoint(static_cast<int>(page * 0.5 * 0.1), 0);
    QTest::mousePress(miniature->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseMove(miniature->viewport(), further);
    QTest::mouseRelease(miniature->viewport(), Qt::LeftButton, {}, further);
    settle();
    EXPECT_EQ(lastUndoName(), "Change Print Scale");
    EXPECT_NEAR(view->paper().page.width() / page, 1.5, 0.05) << "the page is half as wide again";
    diagramScreenshot("navigator-page-scaled");
}

}  // namespace
}  // namespace qm::diagram::testing
