// A diagram window that is active and maximized among the tabs has no frame
// to draw: the keyboard moving between the widgets inside it leaves the
// view's frame and scroll bars as they are. The keyboard reaching another
// window still makes that one the active window, tabbed and in windows of
// their own, and a window of its own still draws its frame as the keyboard
// moves inside it.

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMdiArea>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <map>
#include <vector>

#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

// As the diagram's view stands in its window: a graphics view with its frame
// and both scroll bars, taking the keyboard by a click, and a line on its
// viewport where the in-place editor opens.
// As the diagram's view stands in its window: a graphics view with its frame
// and both scroll bars, taking the keyboard by a click, drawing nothing of
// its own when the keyboard comes or goes (the diagram's view draws its
// frame again only for a style that shows the keyboard on it), and a line on
// its viewport where the in-place editor opens.
class QuietFocusView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void focusInEvent(QFocusEvent* event) override { QCoreApplication::sendEvent(scene(), event); }
    void focusOutEvent(QFocusEvent* event) override { QCoreApplication::sendEvent(scene(), event); }
};

QWidget* diagramLikeView(CnubixDoc&, QWidget* window) {
    auto* view = new QuietFocusView(window);
    // A scene the window shows whole: a scroll would move the line with it.
    view->setScene(new QGraphicsScene(0, 0, 300, 200, view));
    view->setObjectName("diagramView");
    view->setFocusPolicy(Qt::ClickFocus);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* editor = new QLineEdit("ORDERS", view->viewport());
    editor->setObjectName("inPlaceEditor");
    editor->setGeometry(40, 40, 160, 24);
    return view;
}

// The paints each watched widget took.
class Paints : public QObject {
public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int of(const QObject* widget) const {
        const auto at = counts_.find(widget);
        return at != counts_.end() ? at->second : 0;
    }
    void clear() { counts_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts_[watched];
        return false;
    }

private:
    std::map<const QObject*, int> counts_;
};

// Equal pictures, else their sizes and how many pixels differ.
::testing::AssertionResult samePicture(const QImage& shown, const QImage& fresh) {
    if (shown.size() != fresh.size())
        return ::testing::AssertionFailure() << "the screen shows " << shown.width() << "x" << shown.height()
                                             << ", a fresh paint " << fresh.width() << "x" << fresh.height();
    int differing = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at " << first.x() << ","
                                         << first.y();
}

class DiagramWindowFocusTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        CChildFrame::setDiagramViewMaker(diagramLikeView);
        // A blinking text cursor would make the screen differ from a fresh paint by the moment.
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override {
        QApplication::setCursorFlashTime(flashTime_);
        CChildFrame::setDiagramViewMaker(nullptr);
        WindowTest::TearDown();
    }

    std::vector<CChildFrame*> windows() const {
        std::vector<CChildFrame*> out;
        for (QMdiSubWindow* window : frame().mdiArea()->subWindowList())
            if (auto* child = qobject_cast<CChildFrame*>(window)) out.push_back(child);
        return out;
    }
    static QGraphicsView* viewOf(CChildFrame& window) { return qobject_cast<QGraphicsView*>(window.diagramView()); }
    static QLineEdit* editorOf(CChildFrame& window) { return window.findChild<QLineEdit*>("inPlaceEditor"); }

    // The diagram window's pixels as the server shows them, and as a fresh paint draws them.
    QImage windowOnScreen(CChildFrame& window) const {
        const QPoint at = window.mapTo(&frame(), QPoint(0, 0));
        return frame()
            .screen()
            ->grabWindow(frame().winId(), at.x(), at.y(), window.width(), window.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Drawn by the area the window lies in, so that what shows beside its
    // rounded corners is drawn too.
    static QImage freshPaint(CChildFrame& window) {
        return window.parentWidget()->grab(window.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    int flashTime_ = 0;
};

TEST_F(DiagramWindowFocusTest, TheKeyboardMovingInsideTheActiveTabLeavesItsFrameAndScrollBarsUndrawn) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_EQ(windows().size(), 1U);
    ASSERT_NE(addDiagramBeside(windows().front()->document().modelView(), "Diagram 2"), nullptr);
    ASSERT_EQ(windows().size(), 2U);
    CChildFrame& one = *windows()[0];
    CChildFrame& two = *windows()[1];
    ASSERT_NE(viewOf(one), nullptr);
    ASSERT_NE(editorOf(one), nullptr);
    frame().mdiArea()->setActiveSubWindow(&one);
    viewOf(one)->setFocus();
    QTest::qWait(100);
    ASSERT_EQ(frame().mdiArea()->viewMode(), QMdiArea::TabbedView);
    ASSERT_TRUE(one.isMaximized());

    Paints paints;
    for (CChildFrame* window : {&one, &two}) {
        paints.watch(window);
        paints.watch(viewOf(*window));
        paints.watch(viewOf(*window)->horizontalScrollBar());
        paints.watch(viewOf(*window)->verticalScrollBar());
    }
    const auto scrollBarPaints = [&](CChildFrame& window) {
        return paints.of(viewOf(window)->horizontalScrollBar()) + paints.of(viewOf(window)->verticalScrollBar());
    };

    struct Step {
        const char* what;
        std::function<void()> act;
        CChildFrame* active;
        // Whether the step may draw the active window's scroll bars (another
        // window comes to the front).
        bool drawsScrollBars;
    };
    const std::vector<Step> tabbed = {
        {"the line inside the view takes the keyboard", [&] { editorOf(one)->setFocus(Qt::OtherFocusReason); }, &one,
         false},
        {"the view takes it back", [&] { viewOf(one)->setFocus(Qt::OtherFocusReason); }, &one, false},
        {"a pane outside the windows takes it", [&] { objectsTree()->setFocus(Qt::OtherFocusReason); }, &one, false},
        {"the view takes it from the pane", [&] { viewOf(one)->setFocus(Qt::OtherFocusReason); }, &one, false},
        {"the line takes it from the view again", [&] { editorOf(one)->setFocus(Qt::TabFocusReason); }, &one, false},
        {"the other tab's view takes it", [&] { viewOf(two)->setFocus(Qt::OtherFocusReason); }, &two, true},
        {"the first tab's line takes it", [&] { editorOf(one)->setFocus(Qt::OtherFocusReason); }, &one, true},
        {"the first tab's view takes it from its line", [&] { viewOf(one)->setFocus(Qt::OtherFocusReason); }, &one,
         false},
    };
    for (const Step& step : tabbed) {
        SCOPED_TRACE(step.what);
        paints.clear();
        step.act();
        QTest::qWait(60);
        EXPECT_EQ(frame().mdiArea()->activeSubWindow(), step.active);
        CChildFrame& shown = *step.active;
        if (!step.drawsScrollBars) {
            EXPECT_EQ(scrollBarPaints(shown), 0) << "the scroll bars were drawn again";
            EXPECT_EQ(paints.of(&shown), 0) << "the window's frame was drawn again";
        }
        EXPECT_TRUE(samePicture(windowOnScreen(shown), freshPaint(shown)));
    }
    screenshot("diagram-window-focus-tabbed");

    // In windows of their own each draws its frame and title bar, which show
    // whether the window is the active one.
    frame().mdiArea()->setViewMode(QMdiArea::SubWindowView);
    for (CChildFrame* window : {&one, &two}) window->showNormal();
    frame().mdiArea()->tileSubWindows();
    frame().mdiArea()->setActiveSubWindow(&one);
    viewOf(one)->setFocus();
    QTest::qWait(100);
    ASSERT_FALSE(one.isMaximized());
    const std::vector<Step> ofTheirOwn = {
        {"the line inside the view takes the keyboard", [&] { editorOf(one)->setFocus(Qt::OtherFocusReason); }, &one,
         true},
        {"the other window's view takes it", [&] { viewOf(two)->setFocus(Qt::OtherFocusReason); }, &two, true},
        {"the first window's line takes it", [&] { editorOf(one)->setFocus(Qt::OtherFocusReason); }, &one, true},
    };
    for (const Step& step : ofTheirOwn) {
        SCOPED_TRACE(step.what);
        paints.clear();
        step.act();
        QTest::qWait(60);
        EXPECT_EQ(frame().mdiArea()->activeSubWindow(), step.active);
        EXPECT_GT(paints.of(step.active), 0) << "the active window's frame was not drawn";
        EXPECT_TRUE(step.active->windowState().testFlag(Qt::WindowActive));
        for (CChildFrame* window : {&one, &two})
            EXPECT_TRUE(samePicture(windowOnScreen(*window), freshPaint(*window)))
                << window->windowTitle().toStdString();
    }
    screenshot("diagram-window-focus-windows");
}

}  // namespace
}  // namespace qm::shell::testing
