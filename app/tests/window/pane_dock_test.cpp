// A pane draws its caption when a paint reaches the caption: a widget inside
// the pane that repaints leaves it as it is, and the screen still shows what
// a fresh paint of the window shows, docked and floating.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "frame/pane_dock.h"

namespace qm::shell::testing {
namespace {

// The style of the pane under test, counting the captions it draws.
class CaptionCount : public QProxyStyle {
public:
    int captions = 0;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_DockWidgetTitle) ++const_cast<CaptionCount*>(this)->captions;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The window's pixels on the screen, read back from the server.
QImage onScreen(QWidget& window) {
    return window.screen()->grabWindow(window.winId(), 0, 0, window.width(), window.height()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

QImage freshPaint(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(PaneDock, DrawsItsCaptionOnlyWhenAPaintReachesIt) {
    QMainWindow window;
    window.resize(520, 360);
    auto* pane = new PaneDock("Property Browser", &window);
    auto* counted = new CaptionCount;
    counted->setParent(pane);
    pane->setStyle(counted);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* path = new QLabel("TABLE_ONE", content);
    // As the Property Browser's path button stands: a new name leaves its size.
    path->setFixedSize(260, 24);
    layout->addWidget(path);
    layout->addStretch();
    pane->setWidget(content);
    window.setCentralWidget(new QLabel("diagram"));
    window.addDockWidget(Qt::LeftDockWidgetArea, pane);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);

    struct Step {
        const char* what;
        std::function<void()> act;
        bool captionDrawn;
    };
    const std::vector<Step> steps = {
        {"the path shows a new name", [&] { path->setText("TABLE_ONE_RENAMED_WIDER"); }, false},
        {"the path repaints", [&] { path->update(); }, false},
        {"the pane repaints whole", [&] { pane->update(); }, true},
        {"the pane takes a new caption", [&] { pane->setWindowTitle("Properties"); }, true},
        {"the path shows the first name again", [&] { path->setText("TABLE_ONE"); }, false},
        {"the pane floats", [&] { pane->setFloating(true); }, true},
        {"the floating pane's path shows a name", [&] { path->setText("FLOATING_NAME"); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        QApplication::processEvents();
        counted->captions = 0;
        step.act();
        QWidget& shown = pane->isFloating() ? static_cast<QWidget&>(*pane) : static_cast<QWidget&>(window);
        if (pane->isFloating()) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(pane));
        }
        QTest::qWait(100);
        EXPECT_EQ(counted->captions > 0, step.captionDrawn) << counted->captions << " captions drawn";
        QImage screen;
        QImage fresh;
        const bool same = QTest::qWaitFor(
            [&] {
                screen = onScreen(shown);
                fresh = freshPaint(shown);
                return screen == fresh;
            },
            3000);
        EXPECT_TRUE(same) << "the screen shows what a fresh paint shows";
    }
    (void)onScreen(window).save(QStringLiteral(QM_SCREENSHOT_DIR) + "/pane-dock-caption.png");
}

}  // namespace
}  // namespace qm::shell::testing
