// The rows of the boxes in the program's window: nothing below the name
// band is drawn at 30 % zoom or less while the rows come back above it, and
// another perspective of the diagram (and its undo) changes what the boxes
// show. Screenshots of each step go beside the other window tests'.

#include <gtest/gtest.h>

#include <QGraphicsItem>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "box_content.h"
#include "core/object_box.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "display_tree.h"
#include "nbx/display_definition.h"
#include "nbx/drawables.h"
#include "on_diagram_rows.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::diagram::testing {
namespace {

// Dark pixels (text, key marks, check boxes) in the lower half of the box
// as the view shows it, inside its frame.
int darkPixelsInLowerHalf(CnubixView& view, const CnubixObjectComp& box) {
    const QImage image = view.viewport()->grab().toImage();
    const QRect onScreen = view.mapFromScene(box.sceneBoundingRect()).boundingRect();
    const QRect lower(onScreen.left() + 4, onScreen.center().y(), onScreen.width() - 10, onScreen.height() / 2 - 4);
    int dark = 0;
    for (int y = lower.top(); y <= lower.bottom(); ++y)
        for (int x = lower.left(); x <= lower.right(); ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 90) ++dark;
    return dark;
}

class RowsInTheWindow : public DiagramWindowTest {
protected:
    // The example model opened in the window: its ORDERS box, or null.
    CnubixObjectComp* openOrders() {
        start({examplePath("orders-postgresql.nbx")});
        settle();
        return activeView() != nullptr ? boxNamed("ORDERS") : nullptr;
    }
};

TEST_F(RowsInTheWindow, AreNotDrawnAtThirtyPercentAndComeBackAbove) {
    CnubixObjectComp* orders = openOrders();
    ASSERT_NE(orders, nullptr);
    CnubixView* view = activeView();
    const std::vector<CnubixObjectComp*> all = boxes();
    ASSERT_EQ(all.size(), 3u);

    struct Step {
        int percent;
        bool rowsDrawn;
    };
    for (const Step step : {Step{100, true}, Step{30, false}, Step{20, false}, Step{40, true}}) {
        view->setMagnification(step.percent);
        view->centerOn(orders);
        settle();
        for (CnubixObjectComp* box : all)
            EXPECT_EQ(darkPixelsInLowerHalf(*view, *box) > 0, step.rowsDrawn) << step.percent << " %";
        diagramScreenshot(QString("rows-zoom-%1").arg(step.percent));
    }
}

TEST_F(RowsInTheWindow, MarkTheKeysOfEachColumn) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    CnubixObjectComp* orders = boxNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const std::vector<std::string> rows = shownRows(*orders);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "ORDERS");
    EXPECT_EQ(rows[2], "key: ORDER_ID | <PK> | integer | [x]");
    EXPECT_EQ(rows[4], "nonkey: CUSTOMER_CUSTOMER_ID | <FK> | integer | [ ]");
}

TEST_F(RowsInTheWindow, FollowTheDiagramsPerspectiveAndItsUndo) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    ASSERT_NE(activeView(), nullptr);
    CnubixObjectComp* customer = boxNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const std::vector<std::string> full = shownRows(*customer);
    ASSERT_GT(full.size(), 2u) << "the columns show";

    opf::object* diagram = activeView()->modelView();
    std::vector<opf::object*> perspectives;
    opf::children_by_type(diagram, perspectives, nbx::meta_type::perspective);
    opf::object* nameOnly = nullptr;
    for (opf::object* p : perspectives)
        if (opf::value_of<std::string>(*p, 1) == "Name Only") nameOnly = p;
    ASSERT_NE(nameOnly, nullptr);
    ASSERT_TRUE(nbx::NBXObject::changeProp(diagram, 1180, opf::reference_property(nameOnly)));
    settle();
    EXPECT_EQ(shownRows(*customer), std::vector<std::string>{"CUSTOMER"});
    diagramScreenshot("rows-perspective-name-only");

    currentModel()->undo();
    settle();
    EXPECT_EQ(shownRows(*customer), full);
    diagramScreenshot("rows-perspective-undone");
}

// Pixels of a strong colour (a type picture) inside the rectangle of the view.
int colouredPixels(CnubixView& view, const QRect& onScreen) {
    const QImage image = view.viewport()->grab().toImage();
    int coloured = 0;
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
        for (int x = onScreen.left(); x <= onScreen.right(); ++x)
            if (image.rect().contains(x, y) && QColor(image.pixel(x, y)).hsvSaturation() > 90) ++coloured;
    return coloured;
}

TEST_F(RowsInTheWindow, DrawTheTypePictureOfATemplateBeforeItsName) {
    start({examplePath("orders-postgresql.nbx")});
    settle();
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    CnubixObjectComp* customer = boxNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    opf::object* table = nbx::diagrams::NBXDiagramFigures::modelObject(view->canvas().drawableForComponent(customer));
    ASSERT_NE(table, nullptr);
    std::vector<opf::object*> columns;
    nbx::diagrams::NBXDisplayDefinition::leafColumns(table, false, columns);
    ASSERT_GE(columns.size(), 2u);
    opf::object* column = columns.back();
    {
        opf::transaction_object change(currentModel(), "Show Templates");
        opf::object* audited = opf::framework::instance().create_object(nbx::meta_type::column_template,
                                                                          currentModel()->as_object());
        ASSERT_NE(audited, nullptr);
        ASSERT_TRUE(audited->set_property(1, opf::string_property("AUDITED")));
        ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(column, audited));
        using Def = nbx::diagrams::NBXDisplayDefinition;
        opf::object* entry = Def::displayedType(
            Def::figureDisplayedType(view->canvas().drawableForComponent(customer)), nbx::meta_type::column);
        ASSERT_NE(entry, nullptr);
        opf::object* shown = opf::framework::instance().create_object(nbx::meta_type::displayed_property, entry);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->set_property(1115, opf::int_property(671)));
        ASSERT_TRUE(shown->set_property(Def::display_icon, opf::bool_property(true)));
        ASSERT_TRUE(change.commit());
    }
    view->centerOn(customer);
    settle();
    bool found = false;
    for (const std::string& row : shownRows(*customer))
        if (row.find("AUDITED") != std::string::npos) found = true;
    EXPECT_TRUE(found) << "the column's row names its template";
    auto* content = dynamic_cast<rows::RowsBoxContent*>(customer->content());
    ASSERT_NE(content, nullptr);
    auto* row = dynamic_cast<rows::COnDiagramDrawable*>(content->area().root()->findRowForObject(column));
    ASSERT_NE(row, nullptr);
    QRect cell;
    for (const auto& item : row->cells())
        if (const auto* p = dynamic_cast<const rows::CClientDisplayProperty*>(item->definition());
            p != nullptr && p->propertyId == 671)
            cell = item->drawnRect();
    ASSERT_FALSE(cell.isEmpty()) << "the template cell was drawn";
    const QRect icon(cell.topLeft(), QSize(16, cell.height()));
    const QRect onScreen = view->mapFromScene(customer->mapToScene(QRectF(icon))).boundingRect();
    EXPECT_GT(colouredPixels(*view, onScreen), 10) << "the template type's picture stands before the name";
    diagramScreenshot("rows-template-with-its-picture");
}

// Pixels within a few steps of the colour inside the rectangle of the view.
int pixelsNear(CnubixView& view, const QRect& onScreen, QColor colour) {
    const QImage image = view.viewport()->grab().toImage();
    int near = 0;
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
        for (int x = onScreen.left(); x <= onScreen.right(); ++x) {
            if (!image.rect().contains(x, y)) continue;
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                24)
                ++near;
        }
    return near;
}

// The first 16 pixels of a drawn cell, where its picture stands, on the view.
QRect pictureOnScreen(CnubixView& view, const CnubixObjectComp& box, const QRect& cell) {
    return view.mapFromScene(box.mapToScene(QRectF(QRect(cell.topLeft(), QSize(16, cell.height()))))).boundingRect();
}

TEST_F(RowsInTheWindow, DrawTheKeyPictureOfEachKeyAndEachKeyColumn) {
    using Def = nbx::diagrams::NBXDisplayDefinition;
    namespace type = nbx::meta_type;
    CnubixObjectComp* orders = openOrders();
    ASSERT_NE(orders, nullptr);
    CnubixView* view = activeView();
    opf::object* figure = view->canvas().drawableForComponent(orders);
    opf::object* table = nbx::diagrams::NBXDiagramFigures::modelObject(figure);
    ASSERT_NE(table, nullptr);
    std::vector<opf::object*> keys;
    opf::children_by_type(table, keys, type::key_constraint);
    ASSERT_EQ(keys.size(), 1u) << "the example's ORDERS has its primary key only";
    opf::object* primary = keys.front();
    opf::object* alternate = nullptr;
    {
        opf::transaction_object change(currentModel(), "Show Keys");
        alternate = opf::framework::instance().create_object(type::key_constraint, table);
        ASSERT_NE(alternate, nullptr);
        ASSERT_TRUE(alternate->set_property(1, opf::string_property("ORDERS_AK")));
        ASSERT_TRUE(alternate->set_property(311, opf::short_property(0)));  // a unique key
        opf::object* keysShown =
            opf::framework::instance().create_object(type::displayed_child_type, Def::figureDisplayedType(figure));
        ASSERT_NE(keysShown, nullptr);
        ASSERT_TRUE(keysShown->set_property(1114, opf::int_property(type::key_constraint)));
        // A new entry shows the names of what it lists.
        std::vector<opf::object*> items;
        Def::displayedItems(keysShown, items);
        opf::object* name = nullptr;
        for (opf::object* item : items)
            if (Def::displayedPropertyId(item) == 1) name = item;
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(name->set_property(Def::display_icon, opf::bool_property(true)));
        ASSERT_TRUE(change.commit());
    }
    view->setMagnification(150);
    view->centerOn(orders);
    settle();
    const std::vector<std::string> rowsShown = shownRows(*orders);
    for (const char* key : {"PK_ORDERS", "ORDERS_AK"})
        EXPECT_EQ(std::count_if(rowsShown.begin(), rowsShown.end(),
                                [key](const std::string& r) { return r.find(key) != std::string::npos; }),
                  1)
            << key << " has one row of its own\n"
            << ::testing::PrintToString(rowsShown);
    auto* content = dynamic_cast<rows::RowsBoxContent*>(orders->content());
    ASSERT_NE(content, nullptr);
    std::vector<opf::object*> columns;
    Def::leafColumns(table, false, columns);
    const auto columnNamed = [&columns](const std::string& name) -> opf::object* {
        for (opf::object* c : columns)
            if (opf::value_of<std::string>(*c, 1) == name) return c;
        return nullptr;
    };

    // The outlines of the key pictures.
    const QColor gold(0xd9, 0x9a, 0x1e), grey(0x7b, 0x87, 0x94), green(0x2f, 0x8a, 0x4c);
    struct Case {
        const char* what;
        opf::object* row;
        bool keyMarks;  // the key marks of a column, else the name of a key
        QColor shows;
        QColor notShown;
    };
    const Case cases[] = {
        {"the primary key's row", primary, false, gold, grey},
        {"a unique key's row", alternate, false, grey, gold},
        {"a primary-key column", columnNamed("ORDER_ID"), true, gold, green},
        {"a foreign-key column", columnNamed("CUSTOMER_CUSTOMER_ID"), true, green, gold},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.row, nullptr) << c.what;
        auto* row = dynamic_cast<rows::COnDiagramDrawable*>(content->area().root()->findRowForObject(c.row));
        ASSERT_NE(row, nullptr) << c.what << " is shown";
        QRect cell;
        for (const auto& item : row->cells()) {
            const auto* option = dynamic_cast<const rows::CClientDisplayOption*>(item->definition());
            const auto* property = dynamic_cast<const rows::CClientDisplayProperty*>(item->definition());
            if (c.keyMarks ? option != nullptr && option->optionKind == 1 : property != nullptr && property->propertyId == 1)
                cell = item->drawnRect();
        }
        ASSERT_FALSE(cell.isEmpty()) << c.what << ": the cell was drawn";
        const QRect picture = pictureOnScreen(*view, *orders, cell);
        EXPECT_GT(pixelsNear(*view, picture, c.shows), 4) << c.what;
        EXPECT_EQ(pixelsNear(*view, picture, c.notShown), 0) << c.what;
    }
    diagramScreenshot("rows-key-pictures");
}

}  // namespace
}  // namespace qm::diagram::testing
