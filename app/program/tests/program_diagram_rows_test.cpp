// The rows of a box in the program's window: with owners shown, a click held
// on the owner before a table's name opens the list of the model's schemas,
// and Tab goes on to the name; each commit is one named change that undo
// takes back. A box made too short for its rows scrolls them with its own bar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <string>

#include "core/box_scroll_bar.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "display_tree.h"
#include "link_components.h"
#include "frame/main_frame.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "on_diagram_rows.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "row_proxies.h"
#include "rows_area.h"
#include "support/window_fixture.h"
#include "support/combo_list.h"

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
        // The area names none once the test display activated the frame
        // after the diagram opened; the cases open one diagram.
        if (window == nullptr && frame().mdiArea()->subWindowList().size() == 1)
            window = frame().mdiArea()->subWindowList().front();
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

// An editor open on a column's row ends, writing nothing, when the column
// goes meanwhile; the change that took it is the last one, and undo gives
// the column back with its name.
TEST_F(ProgramDiagramRows, AnEditWhoseColumnGoesMeanwhileEndsWithoutWriting) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    paint();
    opf::model& m = *currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    CnubixObjectComp* box = boxOf(customer);
    ASSERT_NE(box, nullptr);
    opf::object* name = nullptr;
    for (opf::object* c : customer->children())
        if (c->type() == nbx::meta_type::column && opf::object_name(c) == "NAME") name = c;
    ASSERT_NE(name, nullptr);
    const diagram::rows::COnDiagramObject* row = diagram::rowsAreaOf(*box)->root()->findRowForObject(name);
    ASSERT_NE(row, nullptr);
    const QPoint onRow = view->mapFromScene(box->contentToScene(QPointF(row->rect().left() + 30, row->rect().center().y())));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onRow);
    clickHeld(onRow);
    auto* editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("inPlaceEditor"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "NAME");
    editor->selectAll();
    QTest::keyClicks(editor, "FULL_NAME");
    m.begin_transaction("Delete");
    ASSERT_TRUE(opf::framework::instance().delete_object(name));
    m.end_transaction();
    QApplication::processEvents();
    paint();
    EXPECT_FALSE(editor->isVisible()) << "the editor ended with its row";
    screenshot("program-diagram-edit-ended-with-its-row");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Delete") << "nothing written after the deletion";
    m.undo();
    paint();
    EXPECT_EQ(opf::object_name(name), "NAME") << "the column comes back as it was";
}

// Under "Track PK/FK" a relation line ends level with its key column's row;
// in a box that scrolls, the end moves with the row the bar scrolls.
// A column's datatype is chosen on the diagram as a user chooses it: a double
// click on the cell opens the list of Types, the one clicked there is taken
// with Enter as one "Change Datatype", and Undo gives the old datatype back.
TEST_F(ProgramDiagramRows, ADatatypePickedOnTheDiagramIsOneChangeThatUndoTakesBack) {
    constexpr std::uint32_t kDatatype = 236;
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    paint();
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* column = opf::child_by_name(customer, "NAME", nbx::meta_type::column);
    ASSERT_NE(column, nullptr);
    std::string before;
    ASSERT_TRUE(column->get_property_as_string(kDatatype, before));
    CnubixObjectComp* box = boxOf(customer);
    ASSERT_NE(box, nullptr);
    diagram::rows::COnDiagramObject* row = diagram::rowsAreaOf(*box)->root()->findRowForObject(column);
    ASSERT_NE(row, nullptr);
    diagram::COnDiagramObjectProxy* cell = diagram::COnDiagramObjectProxy::of(*box, *row);
    ASSERT_NE(cell, nullptr);
    cell->prepareFor(kDatatype);
    ASSERT_EQ(cell->editedPropertyId(), kDatatype);
    const QPoint onCell = view->mapFromScene(cell->mapToScene(cell->boundingRect()).boundingRect().center());
    // The user's double click lands in the active window, where opening the
    // list hands the focus to its popup.
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onCell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onCell);
    QApplication::processEvents();
    auto* types = view->viewport()->findChild<QComboBox*>(QStringLiteral("inPlaceList"));
    ASSERT_NE(types, nullptr) << "a double click on the datatype opens the list of Types";
    ASSERT_TRUE(types->isVisible());
    EXPECT_EQ(types->currentText().toStdString(), before);
    const int integer = types->findText(QStringLiteral("integer"));
    ASSERT_GE(integer, 0);
    ASSERT_TRUE(qm::shell::testing::clickComboRow(*types, integer));
    EXPECT_EQ(types->currentText(), "integer");
    screenshot("program-diagram-datatype-list");
    QTest::keyClick(types->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    paint();
    std::string after;
    ASSERT_TRUE(column->get_property_as_string(kDatatype, after));
    EXPECT_EQ(after, "integer");
    EXPECT_EQ(lastUndoName(), "Change Datatype");
    const std::vector<std::string> shown = box->content()->shownRows();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const std::string& r) { return r.find("NAME | integer") != std::string::npos; }))
        << "the box shows the new datatype";
    screenshot("program-diagram-datatype-picked");

    currentModel()->undo();
    paint();
    ASSERT_TRUE(column->get_property_as_string(kDatatype, after));
    EXPECT_EQ(after, before) << "undo gives the old datatype back";
}

TEST_F(ProgramDiagramRows, ALineEndFollowsItsKeyRowAsTheBoxScrolls) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    view->parentWidget()->resize(1000, 760);
    opf::model& m = *currentModel();
    opf::object* orders = tableNamed("ORDERS");
    m.begin_transaction("Track Keys");
    ASSERT_TRUE(view->modelView()->set_property(diagram::diagram_prop::auto_position_endpoints, opf::short_property(2)));
    for (int i = 0; i < 8; ++i) {
        opf::object* c = opf::framework::instance().create_object(nbx::meta_type::column, orders);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->set_property(1, opf::string_property("EXTRA_" + std::to_string(i))));
    }
    m.end_transaction();
    paint();
    CnubixObjectComp* box = boxOf(orders);
    ASSERT_NE(box, nullptr);
    const int fullHeight = static_cast<int>(box->boxRect().height());
    m.begin_transaction("Resize");
    ASSERT_TRUE(box->drawable()->set_property(diagram::drawable_prop::height, opf::int_property(fullHeight / 2)));
    m.end_transaction();
    paint();
    ASSERT_NE(box->scrollBar(), nullptr);
    auto& routing = diagram::links::LinkRouting::of(view->canvas());
    diagram::links::LinkComponent* line = nullptr;
    opf::object* keyColumn = nullptr;
    for (diagram::links::LinkComponent* l : routing.linksOn(box->drawable())) {
        opf::object* k = l->keyColumn(l->sourceDrawable() == box->drawable());
        if (k != nullptr && keyColumn == nullptr) {
            line = l;
            keyColumn = k;
        }
    }
    ASSERT_NE(line, nullptr) << "a relation ends at a key column of ORDERS";
    const diagram::rows::COnDiagramObject* row = diagram::rowsAreaOf(*box)->root()->findRowForObject(keyColumn);
    ASSERT_NE(row, nullptr);
    const auto endOnBox = [&] {
        routing.flush();
        return line->targetDrawable() == box->drawable() ? line->route().back().y : line->route().front().y;
    };
    const auto rowMiddle = [&] {
        return box->contentToScene(QPointF(row->rect().left(), row->rect().top() + row->rect().height() / 2)).y();
    };
    EXPECT_NEAR(endOnBox(), rowMiddle(), 2) << "not scrolled";
    const int before = endOnBox();
    const QRectF barRect = box->scrollBar()->sceneBoundingRect();
    const QPoint downArrow = view->mapFromScene(QPointF(barRect.center().x(), barRect.bottom() - 3));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, downArrow);
    paint();
    ASSERT_EQ(box->scrollOffset(), 3) << "three lines down";
    const QRectF shown = box->scrolledRowsRect();
    const qreal shownTop = box->mapToScene(shown.topLeft()).y();
    const qreal expected = std::max(rowMiddle(), shownTop);
    EXPECT_NEAR(endOnBox(), expected, 2) << "the end moved with its row, or stops at the top of the rows shown";
    EXPECT_LT(endOnBox(), before);
    screenshot("program-diagram-line-end-on-scrolled-row");
    m.undo();
    paint();
    EXPECT_EQ(box->scrollBar(), nullptr);
}

}  // namespace
}  // namespace qm::program
