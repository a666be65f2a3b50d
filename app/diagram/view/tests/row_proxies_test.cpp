// The rows of a box as the canvas treats them through their proxies: the
// row under the pointer is lit (a key column's row lights the relation line
// it takes part in, a plain column's lights nothing more), its tool tip
// gives the column's keyboard help, a click chooses the cell under it, the
// name row edits the owner left of the dot and the name right of it, and a
// box too short for its rows scrolls them with its own bar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <string>

#include "box_content.h"
#include "core/box_scroll_bar.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "display_tree.h"
#include "link_components.h"
#include "nbx/column_keys.h"
#include "nbx/display_definition.h"
#include "nbx/index_edits.h"
#include "nbx/key_constraint_members.h"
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
#include "table_symbols.h"

namespace qm::diagram::testing {
namespace {

constexpr std::uint32_t kDisplayTableOwner = 80;
constexpr std::uint32_t kSchema = 54;

class RowProxies : public DiagramWindowTest {
protected:
    void open() {
        start({examplePath("orders-postgresql.nbx")});
        settle();
        ASSERT_NE(activeView(), nullptr);
        activeView()->parentWidget()->resize(1000, 760);
        settle();
    }
    // The row of the box that shows the object.
    rows::COnDiagramObject* rowOf(CnubixObjectComp& box, const opf::object* o) const {
        rows::RowsArea* area = rowsAreaOf(box);
        if (area == nullptr || area->root() == nullptr) return nullptr;
        for (const auto& child : area->root()->children()) {
            if (!child->isCategory()) continue;
            std::vector<rows::COnDiagramObject*> all;
            static_cast<const rows::CClientDisplayCategory&>(*child).allRows(all);
            for (rows::COnDiagramObject* r : all)
                if (r->modelObject() == o) return r;
        }
        return nullptr;
    }
    // A column of the table that is (or is not) in the primary key and a
    // foreign key; a foreign-key column is taken in the key or out of it.
    opf::object* columnOf(const char* table, bool pk, bool fk) const {
        for (opf::object* c : tableNamed(table)->children())
            if (c->type() == nbx::meta_type::column && (fk || nbx::NBXColumnKeys::isPK(c) == pk) &&
                nbx::NBXColumnKeys::isFK(c) == fk)
                return c;
        return nullptr;
    }
    // The proxy of the row of CUSTOMER's column of no key, with that column.
    COnDiagramObjectProxy* plainColumnProxy(opf::object*& column) const {
        CnubixObjectComp* box = boxNamed("CUSTOMER");
        column = columnOf("CUSTOMER", false, false);
        rows::COnDiagramObject* row = box != nullptr ? rowOf(*box, column) : nullptr;
        return row != nullptr ? COnDiagramObjectProxy::of(*box, *row) : nullptr;
    }
    QPoint viewPointOf(CnubixObjectComp& box, QPointF contentPoint) const {
        return activeView()->mapFromScene(box.contentToScene(contentPoint));
    }
    // The pointer moved over the viewport point, no button held.
    void hover(QPoint at) {
        QWidget* viewport = activeView()->viewport();
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(viewport, &move);
        QApplication::processEvents();
    }
    links::LinkComponent* relationLine() const {
        auto& canvas = activeView()->canvas();
        const auto lines = links::LinkRouting::of(canvas).linksOn(boxNamed("ORDERS")->drawable());
        return lines.empty() ? nullptr : lines.front();
    }
};

TEST_F(RowProxies, TheRowUnderThePointerIsLitAndAKeyColumnLightsItsRelationLine) {
    open();
    ASSERT_NE(relationLine(), nullptr);
    struct Case {
        const char* name;
        const char* table;
        bool pk, fk;
        bool lineLit;
    };
    const Case cases[] = {
        {"a foreign-key column of the child", "ORDERS", true, true, true},
        {"the parent's key column it migrates", "CUSTOMER", true, false, true},
        {"a column of no key", "CUSTOMER", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover(QPoint(2, 2));
        opf::object* column = columnOf(c.table, c.pk, c.fk);
        ASSERT_NE(column, nullptr);
        auto* box = dynamic_cast<CnubixTableBaseComp*>(boxNamed(c.table));
        ASSERT_NE(box, nullptr);
        rows::COnDiagramObject* row = rowOf(*box, column);
        ASSERT_NE(row, nullptr);
        hover(viewPointOf(*box, row->rect().center()));
        COnDiagramObjectProxy* lit = box->litRow();
        ASSERT_NE(lit, nullptr) << "the pointer over a row lights its proxy";
        EXPECT_EQ(lit->shownObject(), column);
        EXPECT_EQ(lit->stands(), COnDiagramObjectProxy::Stands::columnRow);
        EXPECT_TRUE(lit->rollover());
        EXPECT_TRUE(lit->sceneBoundingRect().contains(box->contentToScene(row->rect().center())))
            << "the proxy covers its row";
        EXPECT_EQ(relationLine()->rollover(), c.lineLit);
        if (c.lineLit) diagramScreenshot(QStringLiteral("row-proxy-lit-") + QString::fromLatin1(c.table));
    }
    hover(QPoint(2, 2));
    EXPECT_FALSE(relationLine()->rollover()) << "leaving the box puts the line out";

    // At 30 % the rows are neither drawn nor hit: the box alone is under the pointer.
    activeView()->setMagnification(30);
    settle();
    auto* orders = dynamic_cast<CnubixTableBaseComp*>(boxNamed("ORDERS"));
    rows::COnDiagramObject* fkRow = rowOf(*orders, columnOf("ORDERS", true, true));
    ASSERT_NE(fkRow, nullptr);
    hover(viewPointOf(*orders, fkRow->rect().center()));
    EXPECT_EQ(orders->litRow(), nullptr);
    EXPECT_FALSE(relationLine()->rollover());
    activeView()->setMagnification(100);
}

TEST_F(RowProxies, AColumnsTipGivesItsKeyboardHelpLineByLine) {
    open();
    opf::object* column = nullptr;
    COnDiagramObjectProxy* proxy = plainColumnProxy(column);
    ASSERT_NE(proxy, nullptr);
    struct Case {
        const char* name;
        int format;
        bool keyboard;
        QString expected;
    };
    const Case cases[] = {
        {"html, nothing before: no break before the first key", 6, true,
         "<b>Enter: </b>toggle on-diagram editing mode<br /><b>Delete: </b>delete the selected object(s)<br />"
         "<b>Ctrl+Enter: </b>create a new Column<br /><b>Up/Down (or Shift+Tab/Tab): </b>navigate to the "
         "previous/next Column<br /><b>Ctrl+Up/Down: </b>move a Column's order up/down<br />You can also "
         "Drag/Drop Column(s)"},
        {"plain text", 0, true,
         "Enter: toggle on-diagram editing mode\nDelete: delete the selected object(s)\nCtrl+Enter: create a new "
         "Column\nUp/Down (or Shift+Tab/Tab): navigate to the previous/next Column\nCtrl+Up/Down: move a "
         "Column's order up/down\nYou can also Drag/Drop Column(s)"},
        {"nothing asked for", 6, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TooltipOptions options;
        options.showKeyboard = c.keyboard;
        options.format = c.format;
        QString text;
        proxy->appendTooltipText(options, text, nullptr);
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(RowProxies, ACategoryHeaderHelpsWithItsKeysNamesItsTypeAndIsNeverEdited) {
    open();
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    rows::RowsArea* area = rowsAreaOf(*box);
    const rows::CClientDisplayCategory* columns = nullptr;
    for (const auto& child : area->root()->children())
        if (child->isCategory()) columns = static_cast<const rows::CClientDisplayCategory*>(child.get());
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(columns->header(), nullptr) << "the sample's columns have their header band";
    COnDiagramObjectProxy* proxy =
        rowProxyAt(*box, box->contentToScene(columns->header()->rect().center()), activeView()->magnification() / 100.0);
    ASSERT_NE(proxy, nullptr) << "the header band has its proxy";
    EXPECT_EQ(proxy->stands(), COnDiagramObjectProxy::Stands::header);
    EXPECT_EQ(proxy->shownObject(), nullptr) << "a header shows no object of the model";
    TooltipOptions options;
    options.showKeyboard = true;
    options.format = 6;
    QString text;
    proxy->appendTooltipText(options, text, nullptr);
    EXPECT_EQ(text, "<b>Enter: </b>expand/collapse the category<br /><b>Ctrl+Enter: </b>create new Column")
        << "the displayed type as the model's database names it";
    EXPECT_FALSE(proxy->canEdit());
    QString refusal;
    EXPECT_FALSE(proxy->commitText("X", &refusal));
    EXPECT_FALSE(currentModel()->can_undo()) << "nothing written";
}

TEST_F(RowProxies, AClickChoosesTheCellUnderItAndTheGapBetweenCellsChoosesNone) {
    open();
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    opf::object* column = columnOf("CUSTOMER", false, false);
    auto* row = dynamic_cast<rows::COnDiagramDrawable*>(rowOf(*box, column));
    ASSERT_NE(row, nullptr);
    COnDiagramObjectProxy* proxy = COnDiagramObjectProxy::of(*box, *row);
    // The first cell of the row, the column's name, and where it ends.
    const rows::CClientDisplayedItem* first = nullptr;
    for (const auto& child : row->category()->children())
        if (!child->isCategory() && child->width > 0) {
            first = child.get();
            break;
        }
    ASSERT_NE(first, nullptr);
    const int left = row->rect().left() + 2;
    const int right = left + first->width;
    struct Case {
        const char* name;
        int x;
        std::uint32_t chosen;  // 0: none chosen
    };
    const Case cases[] = {
        {"the first cell's left edge", left, 1},
        {"exactly its right edge", right, 1},
        {"in the gap after it", right + 4, 0},
        {"left of every cell", left - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        proxy->setEditedProperty(0);
        proxy->prepareAt(c.x, row->rect().center().y());
        EXPECT_EQ(proxy->editedPropertyId(), c.chosen);
        if (c.chosen == 1) {
            EXPECT_EQ(proxy->text().toStdString(), opf::object_name(column));
        }
    }
    proxy->prepareFor(1);
    proxy->prepareAt(right + 4, 0);
    EXPECT_EQ(proxy->editedPropertyId(), 1u) << "no cell under the point leaves the choice as it was";
}

TEST_F(RowProxies, TheCellsOfAColumnRowAreTypedInTheirOrderAndEachWriteIsOneNamedChange) {
    open();
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    opf::object* column = nullptr;
    COnDiagramObjectProxy* proxy = plainColumnProxy(column);
    ASSERT_NE(proxy, nullptr);
    constexpr std::uint32_t kName = 1, kNotNull = 38, kComment = 39, kDatatype = 236;
    // Every cell is edited in place, in the order drawn: the name, the
    // datatype (from a list), NOT NULL (a box clicked), the comment.
    EXPECT_EQ(proxy->firstEditablePropertyId(), kName);
    EXPECT_EQ(proxy->nextEditablePropertyId(kName), kDatatype);
    EXPECT_EQ(proxy->nextEditablePropertyId(kDatatype), kNotNull);
    EXPECT_EQ(proxy->nextEditablePropertyId(kNotNull), kComment);
    EXPECT_EQ(proxy->nextEditablePropertyId(kComment), 0u) << "after the last cell, the next row's turn";
    EXPECT_EQ(proxy->prevEditablePropertyId(0), kComment) << "entered from the row below, the last cell";
    EXPECT_EQ(proxy->prevEditablePropertyId(kComment), kNotNull);
    EXPECT_EQ(proxy->prevEditablePropertyId(kName), 0u);
    const std::pair<std::uint32_t, InPlaceEditorSpec::Kind> editors[] = {
        {kName, InPlaceEditorSpec::Kind::line},
        {kDatatype, InPlaceEditorSpec::Kind::editableList},
        {kNotNull, InPlaceEditorSpec::Kind::checkBox},
        {kComment, InPlaceEditorSpec::Kind::line},
    };
    for (const auto& [property, kind] : editors) {
        proxy->setEditedProperty(0);
        proxy->prepareFor(property);
        EXPECT_EQ(proxy->editedPropertyId(), property);
        EXPECT_EQ(proxy->editorSpec().kind, kind) << property;
    }

    opf::model& m = *currentModel();
    struct Case {
        const char* name;
        QString typed;
        const char* undoName;  // empty: nothing written
    };
    const Case cases[] = {
        {"a comment", "paid on delivery", "Change Comment"},
        {"the same comment again", "paid on delivery", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lastBefore = m.can_undo() ? m.undo_name() : std::string();
        proxy->prepareFor(kComment);
        ASSERT_EQ(proxy->editedPropertyId(), kComment);
        QString refusal;
        EXPECT_TRUE(proxy->commitText(c.typed, &refusal)) << refusal.toStdString();
        EXPECT_EQ(nbx::NBXObject::stringProp(column, kComment), "paid on delivery");
        EXPECT_EQ(m.can_undo() ? m.undo_name() : std::string(),
                  std::string(c.undoName).empty() ? lastBefore : std::string(c.undoName));
    }
    settle();
    bool shown = false;
    for (const std::string& r : shownRows(*box)) shown = shown || r.find("paid on delivery") != std::string::npos;
    EXPECT_TRUE(shown) << "the row shows its new comment";
    diagramScreenshot("row-proxy-comment-typed");
}

TEST_F(RowProxies, TheNameRowEditsTheOwnerLeftOfTheDotAndTheNameRightOfIt) {
    open();
    opf::model& m = *currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    // Two schemas of the model, CUSTOMER owned by the first.
    std::vector<opf::object*> schemas;
    m.begin_transaction("Schemas");
    for (const char* name : {"SALES", "AUDIT"}) {
        schemas.push_back(opf::framework::instance().create_object(nbx::meta_type::schema, m.as_object()));
        ASSERT_TRUE(schemas.back()->set_property(1, opf::string_property(name)));
    }
    opf::object* sales = schemas[0];
    opf::object* audit = schemas[1];
    ASSERT_TRUE(customer->set_property(kSchema, opf::reference_property(sales)));
    m.end_transaction();
    ASSERT_TRUE(setOnDiagram(kDisplayTableOwner, opf::bool_property(true)));
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(shownRows(*box).front(), "SALES.CUSTOMER");
    rows::COnDiagramObject* nameRow = rowsAreaOf(*box)->nameRow();
    COnDiagramObjectProxy* proxy = COnDiagramObjectProxy::of(*box, *nameRow);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->stands(), COnDiagramObjectProxy::Stands::name);
    EXPECT_EQ(proxy->firstEditablePropertyId(), kSchema) << "the owner comes first";
    EXPECT_EQ(proxy->nextEditablePropertyId(kSchema), 1u);
    EXPECT_EQ(proxy->nextEditablePropertyId(1), 0u);
    EXPECT_EQ(proxy->prevEditablePropertyId(1), kSchema);
    EXPECT_EQ(proxy->prevEditablePropertyId(kSchema), 0u);
    const int ownerWidth = QFontMetrics(nameRow->font()).horizontalAdvance(QStringLiteral("SALES"));
    const int textLeft = nameRow->rect().left() + 4;
    proxy->prepareAt(textLeft + ownerWidth / 2, 0);
    EXPECT_EQ(proxy->editedPropertyId(), kSchema) << "left of the dot: the owner";
    EXPECT_EQ(proxy->text(), "SALES");
    proxy->prepareAt(textLeft + ownerWidth + 20, 0);
    EXPECT_EQ(proxy->editedPropertyId(), 1u) << "right of it: the name";
    EXPECT_EQ(proxy->text(), "CUSTOMER") << "the name without its owner";

    struct Case {
        const char* name;
        std::uint32_t mode;
        QString typed;
        const char* undoName;  // empty: nothing written
        const opf::object* ownerAfter;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"another schema", kSchema, "AUDIT", "Change Table Owner", audit, "CUSTOMER"},
        {"the same schema", kSchema, "SALES", "", sales, "CUSTOMER"},
        {"a schema the model has not", kSchema, "NOWHERE", "", sales, "CUSTOMER"},
        {"a new name", 1, "CLIENT", "Change Table Name", sales, "CLIENT"},
        {"an empty name", 1, "", "", sales, "CUSTOMER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool couldUndo = m.can_undo();
        const std::string lastBefore = couldUndo ? m.undo_name() : std::string();
        proxy->prepareFor(c.mode);
        QString refusal;
        EXPECT_TRUE(proxy->commitText(c.typed, &refusal)) << refusal.toStdString();
        EXPECT_EQ(nbx::NBXObject::referenceProp(customer, kSchema), c.ownerAfter);
        EXPECT_EQ(opf::object_name(customer), c.nameAfter);
        if (std::string(c.undoName).empty()) {
            EXPECT_EQ(m.can_undo() ? m.undo_name() : std::string(), lastBefore) << "no transaction";
            continue;
        }
        EXPECT_EQ(m.undo_name(), c.undoName);
        settle();
        if (c.mode == kSchema) diagramScreenshot("row-proxy-owner-changed");
        m.undo();
        settle();
        EXPECT_EQ(nbx::NBXObject::referenceProp(customer, kSchema), sales);
        EXPECT_EQ(opf::object_name(customer), "CUSTOMER");
        EXPECT_EQ(shownRows(*box).front(), "SALES.CUSTOMER") << "the box follows the undo";
    }
}

TEST_F(RowProxies, ABoxTooShortForItsRowsScrollsThemWithItsOwnBar) {
    open();
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->scrollBar(), nullptr) << "a box that fits its rows has no bar";
    const int fullHeight = static_cast<int>(box->boxRect().height());
    opf::model& m = *currentModel();
    m.begin_transaction("Resize");
    ASSERT_TRUE(box->drawable()->set_property(drawable_prop::height, opf::int_property(fullHeight / 2)));
    m.end_transaction();
    settle();
    COnDiagramScrollBarComp* bar = box->scrollBar();
    ASSERT_NE(bar, nullptr) << "half the height: the rows need a bar";
    EXPECT_TRUE(bar->isVisible());
    // The bar's down arrow, clicked as the user clicks it.
    const QRectF barRect = bar->sceneBoundingRect();
    const QPoint downArrow = activeView()->mapFromScene(QPointF(barRect.center().x(), barRect.bottom() - 3));
    // The first row below the name, where it stands before the scroll.
    rows::COnDiagramObject* row = rowOf(*box, columnOf("CUSTOMER", true, false));
    ASSERT_NE(row, nullptr);
    const QPointF rowBefore = box->contentToScene(row->rect().topLeft());
    QTest::mouseClick(activeView()->viewport(), Qt::LeftButton, {}, downArrow);
    settle();
    EXPECT_EQ(box->scrollOffset(), 1) << "a line down";
    for (int i = 0; i < 5; ++i) bar->bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    settle();
    EXPECT_EQ(box->scrollOffset(), bar->bar()->maximum()) << "pages stop at the last position";
    EXPECT_LT(box->contentToScene(row->rect().topLeft()).y(), rowBefore.y()) << "the rows moved up";
    diagramScreenshot("box-scrolled-rows");
    m.undo();
    settle();
    EXPECT_EQ(box->scrollBar(), nullptr) << "undo gives the box its height back, and the bar goes";
    EXPECT_EQ(box->scrollOffset(), 0);
}

// Under "Track PK/FK" a relation line ends level with its key column's row;
// in a box that scrolls its rows the end follows the row as it is shown,
// and a row scrolled out of the box is met at the edge of the rows shown.
TEST_F(RowProxies, ALineThatTracksKeysEndsAtTheRowAsTheScrolledBoxShowsIt) {
    open();
    ASSERT_TRUE(setOnDiagram(diagram_prop::auto_position_endpoints, opf::short_property(2)));
    CnubixObjectComp* orders = boxNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* fk = columnOf("ORDERS", true, true);
    ASSERT_NE(fk, nullptr);
    opf::model& m = *currentModel();
    // Enough rows below the key to scroll it out at the top.
    m.begin_transaction("More Columns");
    for (int i = 0; i < 8; ++i) {
        opf::object* c = opf::framework::instance().create_object(nbx::meta_type::column, tableNamed("ORDERS"));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->set_property(1, opf::string_property("EXTRA_" + std::to_string(i))));
    }
    m.end_transaction();
    settle();
    rows::COnDiagramObject* row = rowOf(*orders, fk);
    ASSERT_NE(row, nullptr);
    const int rowHeight = row->rect().height();
    // A box whose rows shown below the name hold the key row and a little more.
    const auto setHeight = [&](int height) {
        m.begin_transaction("Resize");
        ASSERT_TRUE(orders->drawable()->set_property(drawable_prop::height, opf::int_property(height)));
        m.end_transaction();
        settle();
    };
    setHeight(static_cast<int>(orders->boxRect().height()) / 2);
    ASSERT_NE(orders->scrollBar(), nullptr) << "the shortened box scrolls its rows";
    setHeight(static_cast<int>(orders->boxRect().height() - orders->scrolledRowsRect().height()) + rowHeight + 10);
    ASSERT_NE(orders->scrollBar(), nullptr);
    // The line whose end on ORDERS is at the key column.
    links::LinkComponent* line = nullptr;
    for (links::LinkComponent* l : links::LinkRouting::of(activeView()->canvas()).linksOn(orders->drawable()))
        if (l->keyColumn(l->sourceDrawable() == orders->drawable()) == fk) line = l;
    ASSERT_NE(line, nullptr) << "a relation ends at the key column";
    const auto endOnOrders = [&]() -> int {
        links::LinkRouting::of(activeView()->canvas()).flush();
        const auto& route = line->route();
        if (route.empty()) return -1;
        return line->targetDrawable() == orders->drawable() ? route.back().y : route.front().y;
    };
    // Where the middle of the row stands in the scene, the scroll taken in.
    const auto rowMiddle = [&] {
        const QRectF r = row->rect();
        return static_cast<int>(orders->contentToScene(QPointF(r.left(), r.top() + r.height() / 2)).y());
    };
    const QRectF shown = orders->scrolledRowsRect();
    const int shownTop = static_cast<int>(std::lround(orders->mapToScene(shown.topLeft()).y()));
    const int shownBottom = static_cast<int>(std::lround(orders->mapToScene(shown.bottomLeft()).y()));
    // The content's y of the top of the rows shown: scrolled by this much the key row stands 4 below it.
    const int rowsTopInContent = static_cast<int>(std::lround(orders->sceneToContent(QPointF(0, shownTop)).y()));
    const int intoView = row->rect().top() - rowsTopInContent - 4;
    const int last = orders->scrollBar()->bar()->maximum();
    ASSERT_GT(intoView, 0) << "unscrolled the key row is below what the box shows";
    ASSERT_GT(last, row->rect().bottom() - rowsTopInContent) << "the box can scroll the key row out at the top";
    enum Where { below, shownRow, above };
    struct Case {
        const char* name;
        int offset;  // -1: the last position
        Where where;
    };
    const Case cases[] = {
        {"not scrolled: the row below what is shown", 0, below},
        {"scrolled to show the row", intoView, shownRow},
        {"scrolled to the end: the row above what is shown", -1, above},
        {"shown again", intoView, shownRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orders->scrollTo(c.offset < 0 ? last : c.offset);
        settle();
        ASSERT_EQ(orders->scrollOffset(), c.offset < 0 ? last : c.offset);
        const int expected = c.where == shownRow ? rowMiddle() : c.where == above ? shownTop : shownBottom;
        EXPECT_NEAR(endOnOrders(), expected, 2) << "line end " << endOnOrders() << ", rows shown " << shownTop
                                                << " to " << shownBottom;
        if (c.where == shownRow) diagramScreenshot("line-end-at-scrolled-key-row");
    }
    m.undo();
    m.undo();
    settle();
    EXPECT_EQ(orders->scrollBar(), nullptr);
    EXPECT_NEAR(endOnOrders(), rowMiddle(), 2) << "the box at its full height: the row where it stands";
}

// A box that shows its keys and indexes as rows of their own: the pointer
// over a key's or an index's row lights the rows of the columns it is made
// of (in their own table's box), and no other column's.
TEST_F(RowProxies, AKeyOrIndexRowLightsTheRowsOfItsMemberColumns) {
    open();
    using Def = nbx::diagrams::NBXDisplayDefinition;
    namespace type = nbx::meta_type;
    opf::model& m = *currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* keyColumn = columnOf("CUSTOMER", true, false);
    opf::object* plainColumn = columnOf("CUSTOMER", false, false);
    ASSERT_NE(keyColumn, nullptr);
    ASSERT_NE(plainColumn, nullptr);
    std::vector<opf::object*> keys;
    opf::children_by_type(customer, keys, type::key_constraint);
    ASSERT_FALSE(keys.empty()) << "the sample's CUSTOMER has its primary key";
    opf::object* primaryKey = keys.front();
    ASSERT_TRUE(nbx::NBXKeyConstraintMembers::usesColumn(primaryKey, keyColumn));
    auto& framework = opf::framework::instance();
    m.begin_transaction("Show Keys And Indexes");
    opf::object* boxEntry = Def::figureDisplayedType(boxNamed("CUSTOMER")->drawable());
    ASSERT_NE(boxEntry, nullptr);
    for (std::uint32_t shown : {type::key_constraint, type::index}) {
        opf::object* entry = framework.create_object(type::displayed_child_type, boxEntry);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->set_property(1114, opf::int_property(static_cast<std::int32_t>(shown))));
        // A new entry shows the name of what it lists; one without it is given it.
        if (entry->children().empty()) {
            opf::object* name = framework.create_object(type::displayed_property, entry);
            ASSERT_NE(name, nullptr);
            ASSERT_TRUE(name->set_property(1115, opf::int_property(1)));
        }
    }
    opf::object* index = framework.create_object(type::index, customer);
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(index->set_property(1, opf::string_property("IX_CUSTOMER_PLAIN")));
    ASSERT_NE(nbx::NBXIndexEdits::addMember(index, plainColumn), nullptr);
    // The box's rows are the figures inside its own: one for the key, one for the index.
    opf::object* figure = boxNamed("CUSTOMER")->drawable();
    for (opf::object* shown : {primaryKey, index}) {
        opf::object* rowFigure =
            framework.create_object(Def::drawableTypeFromObjectType(shown->type(), customer), figure);
        ASSERT_NE(rowFigure, nullptr);
        ASSERT_TRUE(rowFigure->set_property(drawable_prop::model_object, opf::reference_property(shown)));
    }
    m.end_transaction();
    settle();
    auto* box = dynamic_cast<CnubixTableBaseComp*>(boxNamed("CUSTOMER"));
    ASSERT_NE(box, nullptr);
    rows::COnDiagramObject* keyRow = rowOf(*box, primaryKey);
    rows::COnDiagramObject* indexRow = rowOf(*box, index);
    ASSERT_NE(keyRow, nullptr) << "the box shows its key as a row";
    ASSERT_NE(indexRow, nullptr) << "the box shows its index as a row";
    const auto columnLit = [&](const opf::object* column) {
        rows::COnDiagramObject* row = rowOf(*box, column);
        COnDiagramObjectProxy* proxy = row != nullptr ? COnDiagramObjectProxy::of(*box, *row) : nullptr;
        return proxy != nullptr && proxy->rollover();
    };
    struct Case {
        const char* name;
        const opf::object* hovered;
        bool keyColumnLit, plainColumnLit;
    };
    const Case cases[] = {
        {"the primary key lights its column", primaryKey, true, false},
        {"the index lights the column it indexes", index, false, true},
        {"a column lights no other column", plainColumn, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover(QPoint(2, 2));
        rows::COnDiagramObject* row = rowOf(*box, c.hovered);
        ASSERT_NE(row, nullptr);
        hover(viewPointOf(*box, row->rect().center()));
        ASSERT_NE(box->litRow(), nullptr);
        EXPECT_EQ(box->litRow()->shownObject(), c.hovered);
        EXPECT_EQ(columnLit(keyColumn), c.keyColumnLit);
        EXPECT_EQ(columnLit(plainColumn), c.plainColumnLit);
        diagramScreenshot(QStringLiteral("row-proxy-members-lit-") + QString::number(&c - cases));
    }
    hover(QPoint(2, 2));
    EXPECT_FALSE(columnLit(keyColumn)) << "leaving the box puts the member rows out";
    EXPECT_FALSE(columnLit(plainColumn));
    m.undo();
    settle();
    EXPECT_EQ(rowOf(*box, primaryKey), nullptr) << "undo takes the key rows away again";
}

}  // namespace
}  // namespace qm::diagram::testing
