// The rows of a box in the program's window: with owners shown, a click held
// on the owner before a table's name opens the list of the model's schemas,
// and Tab goes on to the name; each commit is one named change that undo
// takes back. A box made too short for its rows scrolls them with its own bar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "core/box_scroll_bar.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "on_diagram_rows.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "row_proxies.h"
#include "rows_area.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixObjectComp;
using diagram::CnubixView;

constexpr std::uint32_t kShowOwners = 80;
constexpr std::uint32_t kOwnerSchema = 54;

class ProgramDiagramRows : public shell::testing::WindowTest {
protected:
    CnubixView* diagramView() const {
        QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
        if (window == nullptr) window = frame().mdiArea()->currentSubWindow();
        return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
    }
    CnubixObjectComp* boxOf(const opf::object* table) const {
        return dynamic_cast<CnubixObjectComp*>(diagramView()->canvas().componentForModelObject(table));
    }
    void paint() const {
        diagramView()->viewport()->repaint();
        QApplication::processEvents();
    }
    void clickHeld(QPoint at) {
        QTest::mouseClick(diagramView()->viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(800);  // a click held still on what is selected opens its editor
    }
};

TEST_F(ProgramDiagramRows, TheOwnerAndTheNameOfATableAreEditedOnItsBoxAndUndoTakesThemBack) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    opf::model& m = *currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    m.begin_transaction("Schemas");
    opf::object* sales = opf::framework::instance().create_object(nbx::meta_type::schema, m.as_object());
    opf::object* audit = opf::framework::instance().create_object(nbx::meta_type::schema, m.as_object());
    ASSERT_TRUE(sales->set_property(1, opf::string_property("SALES")));
    ASSERT_TRUE(audit->set_property(1, opf::string_property("AUDIT")));
    ASSERT_TRUE(customer->set_property(kOwnerSchema, opf::reference_property(sales)));
    ASSERT_TRUE(view->modelView()->set_property(kShowOwners, opf::bool_property(true)));
    m.end_transaction();
    paint();
    CnubixObjectComp* box = boxOf(customer);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->content()->shownRows().front(), "SALES.CUSTOMER");

    const diagram::rows::COnDiagramObject* nameRow = diagram::rowsAreaOf(*box)->nameRow();
    const int ownerWidth = QFontMetrics(nameRow->font()).horizontalAdvance(QStringLiteral("SALES"));
    const QPointF nameLeft = box->contentToScene(QPointF(nameRow->rect().left() + 4, nameRow->rect().center().y()));
    const QPoint onOwner = view->mapFromScene(nameLeft + QPointF(ownerWidth / 2.0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onOwner);
    QApplication::processEvents();
    ASSERT_TRUE(box->isSelected());
    clickHeld(onOwner);
    auto* owners = view->viewport()->findChild<QComboBox*>(QStringLiteral("inPlaceOwnerList"));
    ASSERT_NE(owners, nullptr) << "a click on the owner opens the list of schemas";
    ASSERT_TRUE(owners->isVisible());
    EXPECT_EQ(owners->currentText(), "SALES");
    EXPECT_GE(owners->findText("AUDIT"), 0);
    screenshot("program-diagram-owner-list");
    owners->setCurrentIndex(owners->findText("AUDIT"));
    QTest::keyClick(owners, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(customer, kOwnerSchema), audit);
    EXPECT_EQ(lastUndoName(), "Change Table Owner");

    auto* name = view->viewport()->findChild<QLineEdit*>(QStringLiteral("inPlaceEditor"));
    ASSERT_NE(name, nullptr) << "Tab goes on from the owner to the name";
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "CUSTOMER") << "the name alone, without its owner";
    name->selectAll();
    QTest::keyClicks(name, "CLIENT");
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    paint();
    EXPECT_EQ(opf::object_name(customer), "CLIENT");
    EXPECT_EQ(lastUndoName(), "Change Table Name");
    EXPECT_EQ(box->content()->shownRows().front(), "AUDIT.CLIENT");
    screenshot("program-diagram-owner-and-name-changed");

    m.undo();
    m.undo();
    paint();
    EXPECT_EQ(box->content()->shownRows().front(), "SALES.CUSTOMER") << "undo takes both back";

    // Made half as high, the box scrolls its rows with its own bar.
    const int fullHeight = static_cast<int>(box->boxRect().height());
    m.begin_transaction("Resize");
    ASSERT_TRUE(box->drawable()->set_property(diagram::drawable_prop::height, opf::int_property(fullHeight / 2)));
    m.end_transaction();
    paint();
    diagram::COnDiagramScrollBarComp* bar = box->scrollBar();
    ASSERT_NE(bar, nullptr);
    const QRectF barRect = bar->sceneBoundingRect();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->mapFromScene(QPointF(barRect.center().x(), barRect.bottom() - 3)));
    paint();
    EXPECT_EQ(box->scrollOffset(), 1) << "the bar's down arrow scrolls one line";
    screenshot("program-diagram-box-scrolled");
}

}  // namespace
}  // namespace qm::program
