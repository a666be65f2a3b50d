#include "diagram_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "diagram_windows.h"
#include "frame/main_frame.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::diagram::testing {

void DiagramWindowTest::SetUp() {
    installDiagramWindows();
    WindowTest::SetUp();
}

void DiagramWindowTest::openSample(QSize window) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    ASSERT_NE(activeView(), nullptr);
    activeView()->parentWidget()->resize(window);
    settle();
}

CnubixView* DiagramWindowTest::activeView() const {
    QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
    if (window == nullptr) window = frame().mdiArea()->currentSubWindow();
    if (window == nullptr && !frame().mdiArea()->subWindowList().isEmpty())
        window = frame().mdiArea()->subWindowList().first();
    return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
}

std::vector<CnubixObjectComp*> DiagramWindowTest::boxes() const {
    std::vector<CnubixObjectComp*> out;
    CnubixView* view = activeView();
    if (view == nullptr) return out;
    for (QGraphicsItem* item : view->canvas().components())
        if (auto* box = dynamic_cast<CnubixObjectComp*>(item)) out.push_back(box);
    return out;
}

CnubixObjectComp* DiagramWindowTest::boxNamed(const std::string& name) const {
    for (CnubixObjectComp* box : boxes())
        if (box->shownObject() != nullptr && nbx::NBXObject::stringProp(box->shownObject(), 1) == name) return box;
    return nullptr;
}

std::vector<std::string> DiagramWindowTest::shownRows(const CnubixObjectComp& box) const {
    return box.content() != nullptr ? box.content()->shownRows() : std::vector<std::string>{};
}

void DiagramWindowTest::settle() const {
    QApplication::processEvents();
    if (CnubixView* view = activeView()) {
        view->viewport()->repaint();
        view->canvas().layoutPendingBoxes();
    }
    QApplication::processEvents();
}

bool DiagramWindowTest::setOnDiagram(std::uint32_t property, const opf::abstract_property& value) {
    opf::model& m = *currentModel();
    m.begin_transaction("Change Diagram");
    if (!activeView()->modelView()->set_property(property, value)) {
        m.rollback_transaction();
        return false;
    }
    m.end_transaction();
    settle();
    return true;
}

QString DiagramWindowTest::diagramScreenshot(const QString& name) {
    settle();
    if (CnubixView* view = activeView()) {
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        const QString path = folder + '/' + name + "-diagram.png";
        EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
    }
    return screenshot(name);
}

QImage viewportOnScreen(QWidget& viewport) {
    // Read from the server's picture of the top-level window: where the
    // window stands on the screen no window manager has told the program.
    QWidget* window = viewport.window();
    const QPoint at = viewport.mapTo(window, QPoint(0, 0));
    return viewport.screen()
        ->grabWindow(window->winId(), at.x(), at.y(), viewport.width(), viewport.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage paintedByTheWalk(CnubixView& view) {
    const bool indexed = view.paintIndexed();
    view.setPaintIndexed(false);
    QImage walked = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    view.setPaintIndexed(indexed);
    return walked;
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    return differing;
}

}  // namespace qm::diagram::testing
