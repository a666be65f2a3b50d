// Align and Nudge as the user reaches them: the Align bar lines the selected
// boxes up on an edge or a centre line of the rectangle around them, one
// "Move Graphics" each that undo takes back, and is disabled for fewer than
// two boxes or a row; Tools > Nudge and the Nudge bar move the selection by
// one grid step of their direction, scroll the diagram when nothing is
// selected, and leave Shift with the arrows to the tree that has the focus.
// The Layout bar's Space Across and Space Down put the boxes between the
// outermost two at equal gaps in one "Move Graphics"; Same Width, Same Height
// and Same Size give the boxes the largest one's measure in one "Resize
// Graphics"; each is disabled for too few boxes. The zoom tool zooms in about
// the point clicked (out with Shift), the pan tool drags the diagram, and both
// stay chosen until Escape.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "interaction_fixture.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction::testing {
namespace {

namespace command = qm::shell::command;

class AlignAndNudge : public InteractionTest {
protected:
    QRectF rectOf(const char* table) const { return boxNamed(table)->boxRect(); }
    // The button of the bar of that title that carries the command.
    QWidget* barButton(const QString& bar, int id) const {
        frame().commands().updateStates();
        for (QToolBar* found : frame().findChildren<QToolBar*>()) {
            if (found->windowTitle() != bar) continue;
            found->show();
            return found->widgetForAction(frame().commands().action(id));
        }
        return nullptr;
    }
    void clickBarButton(const QString& bar, int id) {
        QWidget* button = barButton(bar, id);
        ASSERT_NE(button, nullptr) << bar.toStdString() << " " << id;
        ASSERT_TRUE(button->isEnabled()) << bar.toStdString() << " " << id;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    void selectTables(const std::vector<const char*>& tables) {
        // From nothing selected: a click beside every box lets go of the selection.
        QRectF all;
        for (CnubixObjectComp* box : boxes()) all |= box->boxRect();
        click(at(all.bottomRight() + QPointF(20, 20)));
        settle();
        click(namePoint(tables.front()));
        for (std::size_t i = 1; i < tables.size(); ++i) click(namePoint(tables[i]), Qt::ShiftModifier);
        settle();
    }
    bool enabled(int id) const {
        frame().commands().updateStates();
        return frame().commands().action(id)->isEnabled();
    }
};

TEST_F(AlignAndNudge, TheAlignBarLinesTheSelectedBoxesUpInOneChangeEach) {
    open();
    selectTables({"CUSTOMER", "ORDERS", "PRODUCT"});
    ASSERT_TRUE(boxNamed("CUSTOMER")->isSelected() && boxNamed("ORDERS")->isSelected() &&
                boxNamed("PRODUCT")->isSelected());
    const std::vector<const char*> tables{"CUSTOMER", "ORDERS", "PRODUCT"};
    QRectF around;
    for (const char* t : tables) around |= rectOf(t);
    struct Case {
        int id;
        const char* name;
        // What is the same for every box afterwards.
        qreal (*line)(const QRectF&);
        qreal expected;
    };
    const Case cases[] = {
        {command::align::left, "left", [](const QRectF& r) { return r.left(); }, around.left()},
        {command::align::right, "right", [](const QRectF& r) { return r.right(); }, around.right()},
        {command::align::top, "top", [](const QRectF& r) { return r.top(); }, around.top()},
        {command::align::bottom, "bottom", [](const QRectF& r) { return r.bottom(); }, around.bottom()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QRectF> before;
        for (const char* t : tables) before.push_back(rectOf(t));
        const std::string bytes = fileBytes();
        clickBarButton("Align", c.id);
        for (const char* t : tables) EXPECT_NEAR(c.line(rectOf(t)), c.expected, 1.0) << t;
        expectUndoAndRedo("Move Graphics", bytes, fileBytes());
        currentModel()->undo();
        settle();
        for (std::size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(rectOf(tables[i]), before[i]) << "undo puts it back";
    }
    // The centres: every box's centre on the centre line of them all.
    clickBarButton("Align", command::align::center);
    for (const char* t : tables) EXPECT_NEAR(rectOf(t).center().x(), around.center().x(), 1.0) << t;
    diagramScreenshot("align-center");
    clickBarButton("Align", command::align::middle);
    for (const char* t : tables) EXPECT_NEAR(rectOf(t).center().y(), around.center().y(), 1.0) << t;

    // One box alone, or a row, cannot be aligned.
    click(at({5, 5}));
    ASSERT_TRUE(activeView()->canvas().selectedItems().isEmpty()) << "a click on the empty canvas";
    click(namePoint("CUSTOMER"));
    EXPECT_FALSE(barButton("Align", command::align::left)->isEnabled()) << "one box";
    click(rowPoint("CUSTOMER", columnNamed("CUSTOMER", "NAME")));
    EXPECT_FALSE(barButton("Align", command::align::top)->isEnabled()) << "a row";
}

TEST_F(AlignAndNudge, ToolsNudgeAndTheNudgeBarMoveTheSelectionByAGridStep) {
    open();
    ASSERT_TRUE(setGridSpacing(24, 12));
    click(namePoint("CUSTOMER"));
    const QPointF start = rectOf("CUSTOMER").topLeft();

    // Tools > Nudge > Right, then the bar's Down, Left and Up.
    QMenu* nudgeMenu = frame().findChild<QMenu*>("nudgeMenu");
    ASSERT_NE(nudgeMenu, nullptr) << "Tools > Nudge";
    EXPECT_EQ(nudgeMenu->menuAction()->text(), QStringLiteral("&Nudge"));
    std::string bytes = fileBytes();
    chooseMenuEntry(nudgeMenu, "&Right");
    settle();
    EXPECT_EQ(rectOf("CUSTOMER").topLeft(), start + QPointF(24, 0));
    expectUndoAndRedo("Move Graphics", bytes, fileBytes());
    const struct {
        int id;
        QPointF at;
    } steps[] = {{command::nudge::down, {24, 12}}, {command::nudge::left, {0, 12}}, {command::nudge::up, {0, 0}}};
    for (const auto& s : steps) {
        bytes = fileBytes();
        clickBarButton("Nudge", s.id);
        EXPECT_EQ(rectOf("CUSTOMER").topLeft(), start + s.at) << s.id;
        expectUndoAndRedo("Move Graphics", bytes, fileBytes());
    }

    // The explorer's tree keeps Shift with the arrows while a box is selected.
    QTreeView* tree = objectsTree();
    ASSERT_NE(tree, nullptr);
    tree->setFocus();
    QApplication::processEvents();
    QTest::keyClick(tree, Qt::Key_Down, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(rectOf("CUSTOMER").topLeft(), start) << "the tree's Shift+Down is not a nudge";

    // Nothing selected: the bar scrolls the diagram by a sixteenth of the window.
    activeView()->setMagnification(200);
    settle();
    activeView()->canvas().clearSelection();
    settle();
    QScrollBar* bar = activeView()->horizontalScrollBar();
    bar->setValue(0);
    clickBarButton("Nudge", command::nudge::right);
    EXPECT_EQ(bar->value(), activeView()->viewport()->width() / 16);
    EXPECT_EQ(rectOf("CUSTOMER").topLeft(), start);
}

// --- the Layout bar's spacing, the Zoom bar's zoom and pan tools ---------------------------------------

TEST_F(AlignAndNudge, SpaceAcrossAndDownLeaveEqualGapsBetweenTheOutermostBoxes) {
    open();
    const std::vector<const char*> tables{"CUSTOMER", "ORDERS", "PRODUCT"};
    selectTables({"CUSTOMER", "ORDERS"});
    EXPECT_FALSE(enabled(command::spacing::spaceAcross)) << "two boxes have nothing to space";
    selectTables(tables);
    struct Case {
        int id;
        qreal (*start)(const QRectF&);
        qreal (*end)(const QRectF&);
    };
    const Case cases[] = {
        {command::spacing::spaceAcross, [](const QRectF& r) { return r.left(); }, [](const QRectF& r) { return r.right(); }},
        {command::spacing::spaceDown, [](const QRectF& r) { return r.top(); }, [](const QRectF& r) { return r.bottom(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<QRectF> before;
        for (const char* t : tables) before.push_back(rectOf(t));
        const std::string bytes = fileBytes();
        clickBarButton("Layout", c.id);
        std::vector<QRectF> after;
        for (const char* t : tables) after.push_back(rectOf(t));
        std::sort(after.begin(), after.end(), [&](const QRectF& a, const QRectF& b) { return c.start(a) < c.start(b); });
        qreal first = 1e9, last = -1e9;
        for (const QRectF& r : before) first = std::min(first, c.start(r)), last = std::max(last, c.end(r));
        EXPECT_NEAR(c.start(after.front()), first, 0.5) << "the first box stays";
        EXPECT_NEAR(c.end(after.back()), last, 1.0) << "the last box stays";
        const qreal gap1 = c.start(after[1]) - c.end(after[0]);
        const qreal gap2 = c.start(after[2]) - c.end(after[1]);
        EXPECT_NEAR(gap1, gap2, 1.0) << "equal gaps";
        for (std::size_t i = 0; i < tables.size(); ++i)
            EXPECT_EQ(rectOf(tables[i]).size(), before[i].size()) << "spacing moves, never resizes";
        if (fileBytes() != bytes) expectUndoAndRedo("Move Graphics", bytes, fileBytes());
    }
    diagramScreenshot("interaction-spaced");
}

TEST_F(AlignAndNudge, SameWidthHeightAndSizeTakeTheLargestBoxsMeasure) {
    open();
    const std::vector<const char*> tables{"CUSTOMER", "ORDERS", "PRODUCT"};
    click(namePoint("CUSTOMER"));
    settle();
    EXPECT_FALSE(enabled(command::spacing::sameWidth)) << "one box alone";
    struct Case {
        int id;
        bool width;
        bool height;
    };
    const Case cases[] = {{command::spacing::sameWidth, true, false},
                          {command::spacing::sameHeight, false, true},
                          {command::spacing::sameSize, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        selectTables(tables);
        std::vector<QRectF> before;
        QSizeF largest;
        for (const char* t : tables) {
            before.push_back(rectOf(t));
            largest = largest.expandedTo(before.back().size());
        }
        const std::string bytes = fileBytes();
        clickBarButton("Layout", c.id);
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const QRectF now = rectOf(tables[i]);
            EXPECT_EQ(now.topLeft(), before[i].topLeft()) << tables[i] << " stays where it was";
            EXPECT_EQ(now.width(), c.width ? largest.width() : before[i].width()) << tables[i];
            EXPECT_EQ(now.height(), c.height ? largest.height() : before[i].height()) << tables[i];
        }
        expectUndoAndRedo("Resize Graphics", bytes, fileBytes());
        currentModel()->undo();
        settle();
    }
    diagramScreenshot("interaction-same-size");
}

TEST_F(AlignAndNudge, TheZoomToolZoomsAboutThePointAndThePanToolDragsTheDiagram) {
    open();
    CnubixView& view = *activeView();
    // Zoomed in far enough for the diagram to scroll every way.
    view.setMagnification(150);
    settle();
    const QPointF orders = rectOf("ORDERS").center();
    view.centerOn(orders);
    settle();
    const QPoint at = this->at(orders);
    clickBarButton("Zoom", command::zoomTool);
    EXPECT_TRUE(frame().commands().action(command::zoomTool)->isChecked());
    const std::string bytes = fileBytes();
    click(at);
    settle();
    EXPECT_GT(view.magnification(), 150) << "a click zooms in";
    EXPECT_LE((view.mapFromScene(orders) - at).manhattanLength(), 2) << "about the point clicked";
    const int zoomedIn = view.magnification();
    click(at, Qt::ShiftModifier);
    settle();
    EXPECT_LT(view.magnification(), zoomedIn) << "Shift zooms out";
    EXPECT_EQ(interaction().tools().tool(), Tool::zoom) << "the tool stays chosen";
    EXPECT_EQ(fileBytes(), bytes) << "zooming changes nothing of the model";

    view.setMagnification(200);
    settle();
    view.centerOn(view.sceneRect().center());
    settle();
    clickBarButton("Zoom", command::panTool);
    EXPECT_TRUE(frame().commands().action(command::panTool)->isChecked());
    EXPECT_FALSE(frame().commands().action(command::zoomTool)->isChecked());
    const int h = view.horizontalScrollBar()->value();
    const int v = view.verticalScrollBar()->value();
    const QPoint from = view.viewport()->rect().center();
    drag(from, from + QPoint(-60, -40));
    settle();
    EXPECT_EQ(view.horizontalScrollBar()->value(), h + 60) << "the diagram follows the pointer";
    EXPECT_EQ(view.verticalScrollBar()->value(), v + 40);
    EXPECT_TRUE(view.canvas().selectedItems().isEmpty()) << "the drag selects nothing";
    EXPECT_EQ(fileBytes(), bytes) << "nor moves anything";
    EXPECT_EQ(interaction().tools().tool(), Tool::pan);
    key(Qt::Key_Escape);
    EXPECT_EQ(interaction().tools().tool(), Tool::select);
    frame().commands().updateStates();
    EXPECT_FALSE(frame().commands().action(command::panTool)->isChecked());
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
