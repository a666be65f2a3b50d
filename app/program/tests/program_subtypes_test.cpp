// Subtypes placed with the mouse in the program's window: on a diagram of a
// logical model in Barker notation a table dragged onto another becomes its
// subtype drawn inside it, and dragged out again it stops being one; each
// is one named change that undo takes back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "nbx/database_families.h"
#include "nbx/diagram_edits.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixObjectComp;
using diagram::CnubixView;
using nbx::diagrams::NBXDiagramEdits;

class ProgramSubtypes : public shell::testing::WindowTest {
protected:
    CnubixView* diagramView() const {
        QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
        if (window == nullptr && frame().mdiArea()->subWindowList().size() == 1)
            window = frame().mdiArea()->subWindowList().front();
        return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
    }
    CnubixObjectComp* boxOf(const char* table) const {
        return dynamic_cast<CnubixObjectComp*>(diagramView()->canvas().componentForModelObject(tableNamed(table)));
    }
    void paint() const {
        diagramView()->viewport()->repaint();
        QApplication::processEvents();
    }
    QPoint nameOf(const char* table) const {
        return diagramView()->mapFromScene(boxOf(table)->boxRect().topLeft() + QPointF(24, 8));
    }
    // Pressed, moved in steps and let go, as a hand does.
    void drag(QPoint from, QPoint to) {
        QWidget* viewport = diagramView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, from);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 8; ++i) {
            const QPoint step = from + (to - from) * i / 8;
            QMouseEvent move(QEvent::MouseMove, step, viewport->mapToGlobal(step), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        paint();
    }
};

TEST_F(ProgramSubtypes, ATableDraggedOntoAnotherInBarkerNotationBecomesItsSubtypeAndDraggedOutStopsBeingOne) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(diagramView(), nullptr);
    diagramView()->parentWidget()->resize(1000, 760);
    opf::model& m = *currentModel();
    bool converted = false;
    for (std::uint32_t k = 1; k < 2000 && !converted; ++k) {
        if (!nbx::NBXDatabaseLogical::isLogicalDatabase(k)) continue;
        nbx::NBXModel::ConversionIdMap forward;
        nbx::NBXModel::ConversionIdMap reverse;
        converted = nbx::NBXModel::convertModelAndIdMaps(&m, forward, reverse, k, "Orders");
    }
    ASSERT_TRUE(converted);
    {
        opf::transaction_object notation(&m, "Notation");
        ASSERT_TRUE(nbx::NBXModel::setNotation(m.as_object(), nbx::NBXModel::Barker));
        ASSERT_TRUE(notation.commit());
    }
    paint();

    drag(nameOf("PRODUCT"), nameOf("CUSTOMER") + QPoint(0, 24));
    EXPECT_TRUE(NBXDiagramEdits::isSubtypeOf(tableNamed("PRODUCT"), tableNamed("CUSTOMER")));
    EXPECT_EQ(boxOf("PRODUCT")->containerBox(), boxOf("CUSTOMER"));
    EXPECT_TRUE(boxOf("CUSTOMER")->boxRect().contains(boxOf("PRODUCT")->boxRect()));
    EXPECT_EQ(lastUndoName(), "Add Subtype Table");
    screenshot("program-subtype-inside-its-supertype");

    drag(nameOf("PRODUCT"), diagramView()->mapFromScene(QPointF(760, 600)));
    EXPECT_FALSE(NBXDiagramEdits::isSubtypeOf(tableNamed("PRODUCT"), tableNamed("CUSTOMER")));
    EXPECT_EQ(boxOf("PRODUCT")->containerBox(), nullptr);
    EXPECT_EQ(lastUndoName(), "Remove Subtype Relations");
    screenshot("program-subtype-dragged-out");

    m.undo();
    paint();
    EXPECT_TRUE(NBXDiagramEdits::isSubtypeOf(tableNamed("PRODUCT"), tableNamed("CUSTOMER")))
        << "one undo brings the subtype back inside";
    EXPECT_EQ(boxOf("PRODUCT")->containerBox(), boxOf("CUSTOMER"));
}

}  // namespace
}  // namespace qm::program
