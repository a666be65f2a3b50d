// A diagram of many tables opens without laying out every box: its first
// paint lays out and draws the boxes in view, the others are laid out from
// the event loop after it, and the window then scrolls over all of them.
// What takes the diagram whole (Select All, printing and pictures, which
// draw through the view's paintRegion) has every box even before that.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTest>
#include <string>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_navigator.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::diagram::testing {
namespace {

constexpr int kTables = 150;
constexpr int kPerRow = 15;
constexpr int kPitch = 300;

class LargeDiagram : public DiagramWindowTest {
protected:
    // 150 tables of four columns, 15 to a row 300 units apart, each related
    // to the one before, on the diagram the new model comes with.
    QString writeModel() {
        constexpr std::uint32_t kTopLeft = 97;
        constexpr std::uint32_t kParentTable = 57;
        opf::framework& fw = opf::framework::instance();
        opf::object* root = fw.create_object(1, nullptr);
        opf::model* m = root->model();
        m->begin_transaction("Build");
        std::vector<opf::object*> subsets;
        EXPECT_TRUE(nbx::NBXModel::modelSubsets(root, subsets));
        opf::object* diagram = nullptr;
        for (opf::object* subset : subsets)
            for (opf::object* child : subset->children())
                if (diagram == nullptr && child->type() == nbx::meta_type::diagram) diagram = child;
        EXPECT_NE(diagram, nullptr);
        opf::object* parent = nullptr;
        for (int t = 0; t < kTables; ++t) {
            opf::object* table = fw.create_object(nbx::meta_type::table, root);
            EXPECT_TRUE(table->set_property(1, opf::string_property("T" + std::to_string(t))));
            for (int c = 0; c < 4; ++c)
                EXPECT_TRUE(fw.create_object(nbx::meta_type::column, table)
                                ->set_property(1, opf::string_property("C" + std::to_string(c))));
            opf::object* figure = nbx::diagrams::NBXDiagramFigures::findObjectDrawable(diagram, table);
            if (figure == nullptr) figure = nbx::diagrams::NBXDisplayDefinition::addObjectDrawable(diagram, table);
            EXPECT_NE(figure, nullptr);
            if (figure != nullptr) {
                EXPECT_TRUE(figure->set_property(
                    kTopLeft,
                    nbx::point_property(nbx::OPFPoint{(t % kPerRow) * kPitch + 20, (t / kPerRow) * kPitch + 20})));
            }
            if (parent != nullptr) {
                opf::object* relation = fw.create_object(nbx::meta_type::relation, table);
                EXPECT_TRUE(relation->set_property(kParentTable, opf::reference_property(parent)));
            }
            parent = table;
        }
        m->end_transaction();
        const QString path = tempPath("large-diagram.nbx");
        EXPECT_TRUE(nbx::NBXModel::saveFile(m, path.toStdString(), false, true));
        (void)fw.delete_object(root);
        return path;
    }

    // File > Open of the model; nothing of the event loop runs after it.
    CnubixView* openLarge() {
        start();
        const QString path = writeModel();
        frame().resize(1000, 700);
        if (frame().openModel(path) == nullptr) return nullptr;
        CnubixView* view = activeView();
        if (view != nullptr) view->parentWidget()->showMaximized();
        return view;
    }

    static bool laidOut(const CnubixObjectComp* box) { return box != nullptr && !box->layoutInvalid(); }
};

TEST_F(LargeDiagram, OpensWithoutLayingOutItsBoxesAndItsFirstPaintLaysOutThoseInView) {
    CnubixView* view = openLarge();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(boxes().size(), static_cast<std::size_t>(kTables));
    EXPECT_EQ(view->canvas().pendingLayouts(), boxes().size()) << "the opening laid no box out";

    const QImage painted = view->viewport()->grab().toImage();
    CnubixObjectComp* first = boxNamed("T0");
    CnubixObjectComp* last = boxNamed("T149");
    ASSERT_TRUE(laidOut(first)) << "in view";
    EXPECT_FALSE(laidOut(last)) << "far out of view: it waits for the event loop";
    // The box in view is drawn: its name row is not the paper's colour.
    const QPoint name = view->mapFromScene(first->boxRect().topLeft() + QPointF(first->boxRect().width() / 2, 8));
    EXPECT_NE(painted.pixelColor(name), painted.pixelColor(view->mapFromScene(QPointF(5, 5))))
        << "the name row where the box stands";
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    EXPECT_TRUE(painted.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/large-diagram-first-paint.png"));

    // The rest follows from the event loop, and the window scrolls over it all.
    QTRY_COMPARE_WITH_TIMEOUT(view->canvas().pendingLayouts(), std::size_t{0}, 30000);
    EXPECT_TRUE(laidOut(last));
    for (CnubixObjectComp* box : boxes()) {
        EXPECT_FALSE(box->boxRect().isEmpty()) << nbx::NBXObject::stringProp(box->shownObject(), 1);
        EXPECT_TRUE(view->sceneRect().contains(box->sceneBoundingRect()))
            << nbx::NBXObject::stringProp(box->shownObject(), 1) << " lies in what the window scrolls over";
    }
    diagramScreenshot("large-diagram-laid-out");
}

TEST_F(LargeDiagram, AClickOnABoxInViewSelectsItRightAfterTheOpening) {
    CnubixView* view = openLarge();
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    CnubixObjectComp* first = boxNamed("T0");
    ASSERT_NE(first, nullptr);
    QTRY_VERIFY(laidOut(first));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(first->boxRect().center()));
    QTRY_VERIFY(first->isSelected());
    EXPECT_EQ(selectedName(), "T0");
}

TEST_F(LargeDiagram, SelectAllAndTheWholePictureTakeEveryBoxBeforeTheyAreLaidOut) {
    CnubixView* view = openLarge();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->canvas().pendingLayouts(), 0u);
    view->setFocus();
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(view, &selectAll);
    for (CnubixObjectComp* box : boxes()) EXPECT_TRUE(box->isSelected());

    // The far box's place drawn as printing and the pictures draw it.
    CnubixObjectComp* last = boxNamed("T149");
    ASSERT_NE(last, nullptr);
    const QRectF source(last->pos() - QPointF(10, 10), QSizeF(100, 60));
    QImage picture(source.size().toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        view->paintRegion(painter, QRectF(QPointF(0, 0), source.size()), source);
    }
    EXPECT_EQ(view->canvas().pendingLayouts(), 0u) << "the whole diagram is laid out for it";
    EXPECT_FALSE(last->boxRect().isEmpty());
    // The frame line of its top edge, 10 units below the picture's top.
    int drawn = 0;
    for (int x = 15; x < 90; ++x)
        if (picture.pixelColor(x, 10) != QColor(Qt::white) || picture.pixelColor(x, 11) != QColor(Qt::white)) ++drawn;
    EXPECT_GT(drawn, 40) << "the box is drawn across the picture";
}

TEST_F(LargeDiagram, TheNavigatorShowsEachBoxOnceLaidOutAndWaitsForNoneOfThem) {
    CnubixView* view = openLarge();
    ASSERT_NE(view, nullptr);
    auto* pane = frame().findChild<QDockWidget*>("diagramNavigatorPane");
    ASSERT_NE(pane, nullptr);
    auto* navigator = qobject_cast<DiagramNavigator*>(pane->widget());
    ASSERT_NE(navigator, nullptr);
    pane->show();
    ASSERT_EQ(navigator->view(), view);
    navigator->setMagnification(5);
    (void)navigator->miniature()->viewport()->grab();
    EXPECT_GT(view->canvas().pendingLayouts(), 0u) << "its paint laid out none of the window's boxes";

    QTRY_COMPARE_WITH_TIMEOUT(view->canvas().pendingLayouts(), std::size_t{0}, 30000);
    // The outline of the last box of the first row, far out of the window's
    // view: its left edge in the miniature.
    CnubixObjectComp* last = boxNamed("T14");
    ASSERT_NE(last, nullptr);
    const QImage miniature = navigator->miniature()->viewport()->grab().toImage();
    const QRectF outline = navigator->miniature()->mapFromScene(last->sceneBoundingRect()).boundingRect();
    int dark = 0;
    for (int y = static_cast<int>(outline.top()) + 1; y < static_cast<int>(outline.bottom()); ++y)
        for (int x = static_cast<int>(outline.left()) - 1; x <= static_cast<int>(outline.left()) + 1; ++x)
            if (miniature.rect().contains(x, y) && qGray(miniature.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 2) << "drawn once laid out";
    diagramScreenshot("large-diagram-navigator");
}

}  // namespace
}  // namespace qm::diagram::testing
