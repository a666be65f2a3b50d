#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>
#include <QTest>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/zoomable_view.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

// A diagram window as far as zooming goes.
class FakeDiagramView : public QLabel, public ZoomableView {
public:
    int magnification() const override { return percent; }
    void setMagnification(int value) override { percent = value; }
    void zoomIn() override { percent = std::min(percent + 10, 200); }
    void zoomOut() override { percent = std::max(percent - 10, 10); }
    int percent = 100;
};

class ZoomControlsTest : public WindowTest {
protected:
    QComboBox* combo() const { return frame().findChild<QComboBox*>("zoomCombo"); }
    QSlider* slider() const { return frame().findChild<QSlider*>("zoomSlider"); }
    FakeDiagramView* openView(int percent) {
        auto* view = new FakeDiagramView;
        view->percent = percent;
        QMdiSubWindow* window = frame().mdiArea()->addSubWindow(view);
        window->show();
        frame().mdiArea()->setActiveSubWindow(window);
        QApplication::processEvents();
        return view;
    }
};

TEST_F(ZoomControlsTest, TheControlsFollowTheActiveDiagram) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(combo(), nullptr);
    ASSERT_NE(slider(), nullptr);
    EXPECT_EQ(combo()->count(), 8);
    EXPECT_FALSE(combo()->isEnabled()) << "no diagram is open";
    EXPECT_FALSE(slider()->isEnabled());
    EXPECT_FALSE(frame().commands().isEnabled(command::zoomIn));
    EXPECT_EQ(slider()->minimum(), 1);
    EXPECT_EQ(slider()->maximum(), 200);

    FakeDiagramView* view = openView(150);
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_EQ(combo()->currentText(), "150%");
    EXPECT_EQ(slider()->value(), 150);

    ASSERT_TRUE(frame().commands().run(command::zoomIn));
    EXPECT_EQ(view->percent, 160);
    EXPECT_EQ(combo()->currentText(), "160%");
    ASSERT_TRUE(frame().commands().run(command::zoomOut));
    ASSERT_TRUE(frame().commands().run(command::zoomOut));
    EXPECT_EQ(combo()->currentText(), "140%");

    // Choosing an entry of the combo zooms the diagram; so does the slider.
    combo()->setCurrentIndex(combo()->findText("75%"));
    emit combo()->textActivated("75%");
    EXPECT_EQ(view->percent, 75);
    EXPECT_EQ(slider()->value(), 75);
    slider()->setFocus();
    QTest::keyClick(slider(), Qt::Key_Right);
    EXPECT_EQ(view->percent, 76);
    EXPECT_EQ(combo()->currentText(), "76%");
    screenshot("zoom-controls");

    frame().mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_FALSE(combo()->isEnabled());
    EXPECT_FALSE(frame().commands().isEnabled(command::zoomOut));
}

}  // namespace
}  // namespace qm::shell::testing
