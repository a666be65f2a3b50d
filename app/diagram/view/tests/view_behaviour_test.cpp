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
#include <QBuffer>
#include <QImage>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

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

// How many pixels of the colour the window shows inside the scene rectangle.
int pixelsOf(CnubixView& view, const QRectF& scene, const QColor& colour) {
    view.viewport()->repaint();
    const QImage shown = view.viewport()->grab().toImage();
    const QRect area = view.mapFromScene(scene).boundingRect() & shown.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += shown.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// A table's comment is drawn in its figure's Comment Font Color, on the
// screen, as soon as the figure has it.
TEST_F(DiagramWindow, ATablesCommentIsDrawnInItsFiguresCommentColour) {
    open();
    CnubixView* view = activeView();
    opf::object* customer = nullptr;
    for (opf::object* o : currentModel()->as_object()->children())
        if (o->type() == nbx::meta_type::table && nbx::NBXObject::stringProp(o, 1) == "CUSTOMER") customer = o;
    ASSERT_NE(customer, nullptr);
    opf::object* figure = view->canvas().drawableForComponent(boxNamed("CUSTOMER"));
    ASSERT_NE(figure, nullptr);
    const QColor red(255, 0, 0);
    {
        opf::transaction_object change(currentModel(), "Comment");
        ASSERT_TRUE(customer->set_property(39, opf::string_property("Every buyer we know of")));
        ASSERT_TRUE(change.commit());
    }
    settle();
    EXPECT_EQ(pixelsOf(*view, boxNamed("CUSTOMER")->boxRect(), red), 0) << "black until the figure says";
    {
        opf::transaction_object change(currentModel(), "Comment Colour");
        ASSERT_TRUE(figure->set_property(521, opf::long_property(0x0000FF)));  // 0x00BBGGRR
        ASSERT_TRUE(change.commit());
    }
    settle();
    EXPECT_GT(pixelsOf(*view, boxNamed("CUSTOMER")->boxRect(), red), 10) << "the comment in red";
    diagramScreenshot("diagram-comment-colour");
    currentModel()->undo();
    settle();
    EXPECT_EQ(pixelsOf(*view, boxNamed("CUSTOMER")->boxRect(), red), 0) << "undone";
}

// A picture figure made without points (by a script, say) is drawn at the
// diagram's origin.
TEST_F(DiagramWindow, APictureMadeWithoutPointsIsDrawnAtTheOrigin) {
    open();
    CnubixView* view = activeView();
    QImage picture(30, 16, QImage::Format_RGB32);
    const QColor green(20, 160, 40);
    picture.fill(green);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    opf::object* made = nullptr;
    {
        opf::transaction_object change(currentModel(), "Picture");
        opf::object* image = opf::framework::instance().create_object(nbx::meta_type::image, view->modelView());
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->set_property(211, nbx::binary_property(nbx::NBXBinary(static_cast<std::int32_t>(png.size()),
                                                                               png.constData()))));
        ASSERT_TRUE(change.commit());
        made = image;
    }
    settle();
    QGraphicsItem* drawn = view->canvas().componentForDrawable(made);
    ASSERT_NE(drawn, nullptr) << "the picture gets its component";
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_TRUE(drawn->sceneBoundingRect().contains(QRectF(0, 0, 30, 16))) << drawn->sceneBoundingRect().x() << " "
                                                                           << drawn->sceneBoundingRect().width();
    view->centerOn(QPointF(0, 0));
    settle();
    EXPECT_GT(pixelsOf(*view, QRectF(0, 0, 30, 16), green), 100) << "the picture at the origin";
    diagramScreenshot("diagram-picture-without-points");
}

}  // namespace
}  // namespace qm::diagram::testing
