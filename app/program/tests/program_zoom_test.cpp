// The diagram window's zoom as the user drives it: every diagram command
// acts as soon as a diagram window shows, however its model was opened (on
// the command line, by Auto Load, File > Open, a recent file, a new model);
// Zoom In and Zoom Out step by ten from the next ten when the zoom ends in
// 9; Zoom to Fit and Zoom to Selection show what they name; Ctrl with the
// wheel zooms about the mouse by a tenth of the zoom for every notch
// collected, and the wheel alone scrolls.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <string>

#include "core/canvas_model.h"
#include "core/font_cache.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "application/recent_files.h"
#include "frame/main_frame.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixObjectComp;
using diagram::CnubixView;
namespace command = qm::shell::command;

class DiagramZoom : public shell::testing::WindowTest {
public:
    // For the ways of opening a model.
    using WindowTest::frame;
    using WindowTest::start;

protected:
    // The diagram window's view as the frame's commands find it.
    CnubixView* activeView() const { return CnubixView::activeIn(&frame()); }
    std::vector<CnubixObjectComp*> boxes() const {
        std::vector<CnubixObjectComp*> out;
        if (CnubixView* view = activeView())
            for (QGraphicsItem* item : view->canvas().components())
                if (auto* box = dynamic_cast<CnubixObjectComp*>(item)) out.push_back(box);
        return out;
    }
    void settle() const {
        QApplication::processEvents();
        if (CnubixView* view = activeView()) view->viewport()->repaint();
        QApplication::processEvents();
    }
    // The sample's diagram in the window the area gives it, and the main
    // window active as the user's window manager leaves it (its keys reach
    // the frame).
    void openSample() {
        start({examplePath("orders-postgresql.nbx")});
        settle();
        ASSERT_NE(activeView(), nullptr);
        activateFrame();
    }
    void activateFrame() {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        settle();
    }
    QComboBox* combo() const { return frame().findChild<QComboBox*>("zoomCombo"); }
    QSlider* slider() const { return frame().findChild<QSlider*>("zoomSlider"); }
    // The button of the Zoom tool bar that carries the command (the bar
    // shown first when the user hid it).
    QWidget* zoomButton(int id) const {
        QAction* action = frame().commands().action(id);
        for (QToolBar* bar : frame().findChildren<QToolBar*>()) {
            if (bar->windowTitle() != QStringLiteral("Zoom")) continue;
            bar->show();
            return bar->widgetForAction(action);
        }
        return nullptr;
    }
    void clickZoomButton(int id) {
        QWidget* button = zoomButton(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Types the zoom into the combo's box and leaves it with Return.
    void typeZoom(const QString& text) {
        QLineEdit* edit = combo()->lineEdit();
        ASSERT_NE(edit, nullptr);
        QTest::mouseDClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Ctrl with the wheel (or the wheel alone) over the view at `at`.
    void wheel(const QPoint& at, int delta, Qt::KeyboardModifiers keys = Qt::ControlModifier) {
        QWidget* port = activeView()->viewport();
        QWheelEvent turn(QPointF(at), QPointF(port->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &turn);
        QApplication::processEvents();
    }
    // Every box of the diagram lies inside the window's visible part.
    bool everyBoxInView() const {
        CnubixView* view = activeView();
        const QRect visible = view->viewport()->rect();
        for (CnubixObjectComp* box : boxes())
            if (!visible.contains(view->mapFromScene(box->boxRect()).boundingRect())) return false;
        return true;
    }
};

// --- the diagram commands act however the model was opened -------------------------------------

struct OpeningCase {
    const char* name;
    // Starts the program on a model in its way.
    std::function<void(DiagramZoom&, const QString& sample)> open;
};

// The diagram commands and whether they act on a diagram with nothing
// selected; every one acts on a diagram window however it was opened.
struct CommandState {
    int id;
    const char* name;
    bool enabledWithoutSelection;
};

constexpr CommandState kDiagramCommands[] = {
    {command::zoomIn, "Zoom In", true},
    {command::zoomOut, "Zoom Out", true},
    {command::zoomToFit, "Zoom to Fit", true},
    {command::zoomToSelection, "Zoom to Selection", false},
    {command::filePrint, "Print", true},
    {command::filePrintPreview, "Print Preview", true},
    {command::filePageSetup, "Page Setup", true},
    {command::canvasGrid, "Grid", true},
    {command::canvasSnapToGrid, "Snap to Grid", true},
    {command::canvasPageBounds, "Page Bounds", true},
    {command::canvasGridProperties, "Grid Properties", true},
    {command::canvasRefresh, "Refresh", true},
    {command::goToSymbol, "Go To", true},
};

class DiagramCommandsAct : public DiagramZoom, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(DiagramCommandsAct, AsSoonAsTheDiagramShows) {
    const QString sample = examplePath("orders-postgresql.nbx");
    GetParam().open(*this, sample);
    settle();
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr) << "a diagram window is open";
    EXPECT_EQ(CnubixView::activeIn(&frame()), view) << "the diagram shown is the active one";
    // What the tool bars and menus show now, before anything is clicked.
    for (const CommandState& c : kDiagramCommands)
        EXPECT_EQ(frame().commands().action(c.id)->isEnabled(), c.enabledWithoutSelection) << c.name;
    ASSERT_NE(combo(), nullptr);
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_TRUE(slider()->isEnabled());
    EXPECT_EQ(combo()->currentText(), QStringLiteral("100%"));

    // The window manager activates the window; a click on the diagram's
    // empty corner, then the keys.
    activateFrame();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view->magnification(), 110) << "Ctrl++";
    EXPECT_EQ(combo()->currentText(), QStringLiteral("110%"));
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view->magnification(), 90) << "Ctrl+-";
    EXPECT_EQ(slider()->value(), 90);
    clickZoomButton(command::zoomToFit);
    EXPECT_TRUE(everyBoxInView());
    EXPECT_EQ(combo()->currentText(), QStringLiteral("%1%").arg(view->magnification()));
    screenshot(QStringLiteral("zoom-to-fit-%1").arg(GetParam().name));
}

const OpeningCase kOpenings[] = {
    {"CommandLine", [](DiagramZoom& t, const QString& sample) { t.start({sample}); }},
    {"AutoLoad",
     [](DiagramZoom& t, const QString& sample) {
         qm::shell::RecentFiles::add(sample);
         qm::shell::settings().writeInt("Settings", "Auto Load", 1);
         t.start();
     }},
    {"FileOpen",
     [](DiagramZoom& t, const QString& sample) {
         t.start();
         ASSERT_TRUE(t.frame().commands().run(command::fileClose));
         ASSERT_NE(t.frame().openModel(sample), nullptr);
     }},
    {"RecentFile",
     [](DiagramZoom& t, const QString& sample) {
         qm::shell::RecentFiles::add(sample);
         t.start();
         ASSERT_TRUE(t.frame().commands().run(command::fileClose));
         ASSERT_EQ(t.frame().openRecentFile(0), qm::shell::CMainFrame::ModelFileOpening::openedHere);
     }},
    {"NewModel", [](DiagramZoom& t, const QString&) { t.start(); }},
};

INSTANTIATE_TEST_SUITE_P(EveryWay, DiagramCommandsAct, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the zoom steps ------------------------------------------------------------------------------

struct StepCase {
    const char* typed;  // into the zoom combo
    int from;
    int in;   // after Zoom In
    int out;  // after Zoom Out from the same zoom
};

TEST_F(DiagramZoom, ZoomInAndOutStepByTenFromTheNextTenWhenTheZoomEndsIn9) {
    openSample();
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    const StepCase cases[] = {
        {"75", 75, 85, 65},    {"99%", 99, 110, 90},  {"195", 195, 200, 185}, {"200%", 200, 200, 190},
        {"19", 19, 30, 10},    {"15", 15, 25, 10},    {"109", 109, 120, 100}, {"10", 10, 20, 10},
        {"5%", 5, 15, 10},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.typed);
        typeZoom(QString::fromLatin1(c.typed));
        ASSERT_EQ(view->magnification(), c.from) << "typed into the zoom combo";
        clickZoomButton(command::zoomIn);
        EXPECT_EQ(view->magnification(), c.in) << "Zoom In";
        EXPECT_EQ(diagram::DiagramFontCache::instance().defaultFont()->key.height,
                  -diagram::DiagramFontCache::pointsToLogical(std::max(1, 9 * c.in / 100)))
            << "the default diagram font is 9 points at the zoom";
        EXPECT_EQ(combo()->currentText(), QStringLiteral("%1%").arg(c.in));
        typeZoom(QString::fromLatin1(c.typed));
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(view->magnification(), c.out) << "Zoom Out";
    }
    typeZoom("abc");
    EXPECT_EQ(view->magnification(), 10) << "a text without a number changes nothing";
}

// --- zoom to fit and to the selection -------------------------------------------------------------

TEST_F(DiagramZoom, ZoomToFitShowsEveryBoxAndZoomToSelectionTheChosenOne) {
    openSample();
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(boxes().size(), 2u);
    typeZoom("200");
    ASSERT_FALSE(everyBoxInView()) << "at 200 % the diagram is larger than the window";
    clickZoomButton(command::zoomToFit);
    EXPECT_TRUE(everyBoxInView());
    const int fit = view->magnification();
    EXPECT_LT(fit, 200);
    EXPECT_FALSE(zoomButton(command::zoomToSelection)->isEnabled()) << "nothing is selected";

    CnubixObjectComp* chosen = boxes().front();
    // A click on its name.
    const QPoint at = view->mapFromScene(chosen->boxRect().topLeft() + QPointF(chosen->boxRect().width() / 2, 6));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(chosen->isSelected());
    frame().commands().updateStates();
    ASSERT_TRUE(zoomButton(command::zoomToSelection)->isEnabled());
    clickZoomButton(command::zoomToSelection);
    EXPECT_GT(view->magnification(), fit) << "one box fills more of the window than all";
    // The box as drawn, its shadow and frame included.
    const QRect shown = view->mapFromScene(chosen->sceneBoundingRect()).boundingRect();
    EXPECT_TRUE(view->viewport()->rect().contains(shown));
    EXPECT_LE(std::abs(shown.center().x() - view->viewport()->rect().center().x()), 2) << "and it is centred";
    screenshot("zoom-to-selection");
}

// --- the wheel -------------------------------------------------------------------------------------

TEST_F(DiagramZoom, CtrlWheelZoomsAboutTheMouseOneStepPerNotchCollected) {
    openSample();
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    // At 150 % the diagram is larger than the window: scrolled half way.
    typeZoom("150");
    ASSERT_EQ(view->magnification(), 150);
    QScrollBar* across = view->horizontalScrollBar();
    QScrollBar* down = view->verticalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    ASSERT_GT(down->maximum(), 0);
    across->setValue(across->maximum() / 2);
    down->setValue(down->maximum() / 2);
    const QPoint mouse = view->viewport()->rect().center() + QPoint(40, 30);
    const QPointF held = view->mapToScene(mouse);
    auto stays = [&] { return (view->mapFromScene(held) - mouse).manhattanLength() <= 2; };

    wheel(mouse, 60);
    EXPECT_EQ(view->magnification(), 150) << "half a notch changes nothing";
    wheel(mouse, 60);
    EXPECT_EQ(view->magnification(), 165) << "the second half makes a notch: one step of a tenth";
    EXPECT_TRUE(stays()) << "the point under the mouse stays";
    EXPECT_EQ(combo()->currentText(), QStringLiteral("165%"));
    wheel(mouse, 60);
    EXPECT_EQ(view->magnification(), 165) << "the notch emptied what was collected";
    wheel(mouse, 60);
    EXPECT_EQ(view->magnification(), 181) << "a tenth of 165";
    wheel(mouse, -120);
    EXPECT_EQ(view->magnification(), 163) << "down a tenth of 181";
    EXPECT_TRUE(stays());
    wheel(mouse, 360);
    EXPECT_EQ(view->magnification(), 179) << "three notches at once are one step, the rest is dropped";
    EXPECT_TRUE(stays());
    wheel(mouse, 0);
    EXPECT_EQ(view->magnification(), 179);
    wheel(mouse, -120);
    wheel(mouse, -120);
    wheel(mouse, -120);
    EXPECT_EQ(view->magnification(), 132) << "down by 17, 16 and 14";

    typeZoom("5");
    wheel(mouse, 120);
    EXPECT_EQ(view->magnification(), 6) << "at 5 % the step is 1";

    // The wheel alone scrolls and leaves the zoom.
    typeZoom("200");
    ASSERT_GT(down->maximum(), 0);
    down->setValue(0);
    wheel(QPoint(100, 100), -120, Qt::NoModifier);
    EXPECT_GT(down->value(), 0);
    EXPECT_EQ(view->magnification(), 200);
}

}  // namespace
}  // namespace qm::program
