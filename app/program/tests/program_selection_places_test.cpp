// What the window tells the model library of the selection, and where the
// selection history takes the user back to: in the program's whole window
// with a diagram open, symbols clicked on the canvas as the user clicks them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QGraphicsItem>
#include <QScrollBar>
#include <QTest>
#include <set>
#include <vector>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/drawables.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "program_commands_driving.h"
#include "support/paint_counter.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixView;

using qm::testing::PaintCounter;

class ProgramSelectionPlacesTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
        ASSERT_NE(openSomeDiagram(frame()), nullptr);
        view_ = CnubixView::activeIn(&frame());
        ASSERT_NE(view_, nullptr);
    }

    // The symbol of the table on the diagram, or null.
    QGraphicsItem* symbolOf(const opf::object* table) const {
        for (QGraphicsItem* item : view_->canvas().components())
            if (nbx::diagrams::NBXDiagramFigures::modelObject(view_->canvas().drawableForComponent(item)) == table)
                return item;
        return nullptr;
    }
    // Where a click selects the table itself: its name, at the top of its symbol.
    QPoint namePoint(const opf::object* table) const {
        const QRectF bounds = symbolOf(table)->sceneBoundingRect();
        return view_->mapFromScene(QPointF(bounds.center().x(), bounds.top() + 6));
    }
    // Clicks the table's name on its symbol, brought into view first.
    void clickSymbol(const opf::object* table, Qt::KeyboardModifiers keys = {}) {
        ASSERT_NE(symbolOf(table), nullptr);
        if (!view_->viewport()->rect().contains(namePoint(table))) view_->centerOn(symbolOf(table));
        QApplication::processEvents();
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, keys, namePoint(table));
        QApplication::processEvents();
    }
    struct Place {
        int zoom;
        int x;
        int y;
        bool operator==(const Place&) const = default;
    };
    Place place() const {
        return {view_->magnification(), view_->horizontalScrollBar()->value(), view_->verticalScrollBar()->value()};
    }
    // Zooms the diagram and scrolls it to the middle of its scroll range.
    void zoomAndScroll(int percent) {
        view_->setMagnification(percent);
        QApplication::processEvents();
        view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->maximum() / 2);
        view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum() / 2);
        QApplication::processEvents();
    }

    CnubixView* view_ = nullptr;
};

TEST_F(ProgramSelectionPlacesTest, TheLibraryHearsTheSelectedObjectsAndTheirSymbolsDrawables) {
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    clickSymbol(customer);
    clickSymbol(orders, Qt::ControlModifier);
    const std::vector<opf::object*> selected = frame().observedSelection();
    ASSERT_EQ(std::set<opf::object*>(selected.begin(), selected.end()), (std::set<opf::object*>{customer, orders}));
    EXPECT_EQ(nbx::NBXModel::currentSelection(), selected) << "the model objects, without drawables";
    std::vector<opf::object*> expected;
    for (const opf::object* o : selected) expected.push_back(view_->canvas().drawableForComponent(symbolOf(o)));
    ASSERT_NE(expected[0], nullptr);
    EXPECT_EQ(nbx::NBXModel::currentDrawableSelection(), expected)
        << "the figures of the selected symbols, in the selection's order";

    // Selected in the objects tree, the table's symbol is selected too.
    const opf::object* product = tableNamed("PRODUCT");
    ASSERT_TRUE(clickObject(product));
    EXPECT_EQ(nbx::NBXModel::currentDrawableSelection(),
              std::vector<opf::object*>{view_->canvas().drawableForComponent(symbolOf(product))});
}

TEST_F(ProgramSelectionPlacesTest, TheActiveDiagramIsDrawnAgainAfterAQuestionOfTheLibrary) {
    namespace ex = nbx::NBXException;
    QTest::qWait(50);
    PaintCounter counter(view_->viewport());
    ex::NBXMessageBoxException question("Something to know.", ex::MsgBoxWarningOk);
    const ex::handler ask = ex::exceptionHandler(ex::MessageBox);
    ASSERT_TRUE(static_cast<bool>(ask));
    const int before = counter.paints;
    (void)ask(question);
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_GT(counter.paints, before) << "drawn at once, before the library goes on";
}

TEST_F(ProgramSelectionPlacesTest, PreviousAndNextSelectionShowTheDiagramZoomedAndScrolledAsItWas) {
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    zoomAndScroll(150);
    clickSymbol(customer);
    ASSERT_EQ(selectedName(), "CUSTOMER");
    const Place first = place();
    zoomAndScroll(60);
    clickSymbol(orders);
    ASSERT_EQ(selectedName(), "ORDERS");
    const Place second = place();
    ASSERT_NE(first, second);
    // Somewhere else again.
    zoomAndScroll(200);
    screenshot("selection-history-moved");

    ASSERT_TRUE(frame().commands().run(shell::command::previousSelection));
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "CUSTOMER");
    EXPECT_EQ(place(), first);
    EXPECT_TRUE(symbolOf(customer)->isSelected());
    screenshot("selection-history-back");

    ASSERT_TRUE(frame().commands().run(shell::command::nextSelection));
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), "ORDERS");
    EXPECT_EQ(place(), second);
    EXPECT_TRUE(symbolOf(orders)->isSelected());
}

}  // namespace
}  // namespace qm::program
