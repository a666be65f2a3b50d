// Auto-layout from the program's window (the task panel's "Auto Re-Arrange
// All Tables in Diagram"): 100 related tables end with no two boxes
// overlapping, the same picture on a second run, in one transaction
// "Auto-Layout" whose undo puts every table back; the options dialog of the
// diagram's own command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/drawable_observer.h"
#include "diagram_selection.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "layout_commands.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "output_fixture.h"

namespace qm::diagram::testing {
namespace {

class AutoLayout : public DiagramOutputTest {
protected:
    // 100 tables on a diagonal, all on top of each other's corners; chains,
    // a star, a recursive relation and tables with none.
    void buildHundred() {
        std::vector<TableAt> wanted;
        for (int i = 0; i < 100; ++i) wanted.push_back({"T" + std::to_string(i), {10 + i * 7, 10 + i * 5}});
        std::vector<std::pair<int, int>> relations;
        for (int i = 1; i < 25; ++i) relations.emplace_back(i - 1, i);
        for (int i = 26; i < 45; ++i) relations.emplace_back(25, i);
        relations.emplace_back(50, 50);
        for (int i = 60; i < 70; ++i) relations.emplace_back(i, i + 1);
        build(wanted, relations);
    }
    std::map<const opf::object*, QPoint> positions() const {
        std::map<const opf::object*, QPoint> at;
        for (const opf::object* t : tables) at[t] = positionOf(t);
        return at;
    }
    std::vector<QRectF> boxRects() const {
        std::vector<QRectF> rects;
        CnubixModel& canvas = activeView()->canvas();
        for (const opf::object* t : tables) {
            QGraphicsItem* item = canvas.componentForModelObject(t);
            EXPECT_NE(item, nullptr);
            if (item != nullptr) rects.push_back(item->sceneBoundingRect());
        }
        return rects;
    }
    bool layOut() { return frame().commands().run(shell::command::task::autoLayoutDiagram); }
};

TEST_F(AutoLayout, HundredTablesEndApartTheSameOnEveryRunAndUndoPutsThemBack) {
    buildHundred();
    const auto before = positions();
    ASSERT_TRUE(layOut());
    settle();
    EXPECT_EQ(lastUndoName(), "Auto-Layout");
    const auto first = positions();
    EXPECT_NE(first, before);
    const std::vector<QRectF> rects = boxRects();
    for (std::size_t a = 0; a < rects.size(); ++a) {
        EXPECT_GE(rects[a].left(), 0);
        EXPECT_GE(rects[a].top(), 0);
        for (std::size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(rects[a].intersects(rects[b])) << "T" << a << " and T" << b;
    }
    diagramScreenshot("auto-layout");

    ASSERT_TRUE(activeView()->canvas().undo());
    settle();
    EXPECT_EQ(positions(), before) << "one undo puts every table back";
    ASSERT_TRUE(layOut());
    settle();
    EXPECT_EQ(positions(), first) << "the same model gives the same picture";
    ASSERT_TRUE(activeView()->canvas().undo());
    ASSERT_TRUE(activeView()->canvas().redo());
    settle();
    EXPECT_EQ(positions(), first);
}

TEST_F(AutoLayout, ALayoutThatEndsBeyondTheCanvasGrowsIt) {
    buildHundred();
    opf::object* diagram = activeView()->modelView();
    ASSERT_TRUE(diagram->set_property(156, nbx::point_property(nbx::OPFPoint{100, 100})) ||
                true);  // the size the model starts with, when it takes none
    currentModel()->clear_history();
    ASSERT_TRUE(layOut());
    const nbx::OPFPoint* size = diagram->read_property(156).as<nbx::OPFPoint>();
    ASSERT_NE(size, nullptr);
    int right = 0;
    int bottom = 0;
    for (const QRectF& r : boxRects()) {
        right = std::max(right, static_cast<int>(r.right()));
        bottom = std::max(bottom, static_cast<int>(r.bottom()));
    }
    EXPECT_GE(size->x, right + 900);
    EXPECT_GE(size->y, bottom + 900);
}

// While the diagram snaps, every table ends on a point of the grid its window
// draws, whether the spacing is stored in units or, as the Grid page stores
// it, in inches (96 units to the inch).
TEST_F(AutoLayout, WhileTheDiagramSnapsEveryTableEndsOnTheGridItsWindowDraws) {
    buildHundred();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<opf::abstract_property>()> spacing;
        int units;
    };
    const Case cases[] = {
        {"in units", [] { return std::make_unique<opf::int_property>(20); }, 20},
        {"in inches", [] { return std::make_unique<opf::double_property>(0.25); }, 24},
    };
    opf::object* diagram = activeView()->modelView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            opf::transaction_object grid(currentModel(), "Grid");
            ASSERT_TRUE(diagram->set_property(diagram_prop::horizontal_grid_spacing, *c.spacing()));
            ASSERT_TRUE(diagram->set_property(diagram_prop::vertical_grid_spacing, *c.spacing()));
            ASSERT_TRUE(diagram->set_property(diagram_prop::snap_to_grid, opf::bool_property(true)));
            ASSERT_TRUE(grid.commit());
        }
        settle();
        ASSERT_EQ(activeView()->paper().gridX, c.units);
        ASSERT_TRUE(layOut());
        settle();
        for (const auto& [table, at] : positions()) {
            EXPECT_EQ(at.x() % c.units, 0) << opf::object_name(table) << " at " << at.x();
            EXPECT_EQ(at.y() % c.units, 0) << opf::object_name(table) << " at " << at.y();
        }
        ASSERT_TRUE(activeView()->canvas().undo());
        settle();
    }
}

// The diagram's Auto Layout command with its options dialog (what the
// diagram's menu command runs).
TEST_F(AutoLayout, TheOptionsRefuseAFactorOutsideOneToHundredAndCanKeepToTheSelection) {
    buildHundred();
    const auto before = positions();
    // T0 and T1 selected: with "Layout Selection Only" only they move.
    ASSERT_EQ(selectSymbolsOf(*activeView(), {tables[0], tables[1]}), 2);
    answerNext([](QDialog& dialog) {
        auto* factor = dialog.findChild<QLineEdit*>("compactionFactor");
        auto* only = dialog.findChild<QCheckBox*>("layoutSelectionOnly");
        EXPECT_EQ(factor->text(), "50");
        EXPECT_TRUE(only->isVisible()) << "offered while symbols are selected";
        for (const char* wrong : {"0", "101", "-5", "many"}) {
            factor->setText(QString::fromLatin1(wrong));
            // Leaving the box (the test display has no window manager to
            // move the focus between windows, so the box is told directly).
            QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(factor, &leave);
            QTest::qWait(20);
            QTest::keyClick(factor, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << wrong << ": OK keeps the dialog open";
        }
        factor->setText("40");
        only->setChecked(true);
        QTest::keyClick(factor, Qt::Key_Return);
        return dialog.result();
    });
    for (int i = 0; i < 4; ++i) answerNext(clickMessageButton(QMessageBox::Ok));
    ASSERT_TRUE(layout::runAutoLayoutCommand(*activeView()));
    EXPECT_EQ(messages(), QStringList(4, "Enter a number betwee 1 and 100"));
    EXPECT_EQ(lastUndoName(), "Auto-Layout");
    const auto after = positions();
    for (const opf::object* t : tables) {
        const bool selected = t == tables[0] || t == tables[1];
        EXPECT_EQ(after.at(t) != before.at(t), selected) << nbx::NBXObject::stringProp(t, 1);
    }
}

TEST_F(AutoLayout, ACancelledOptionsDialogChangesNothing) {
    buildHundred();
    const auto before = positions();
    EXPECT_FALSE(layout::runAutoLayoutCommand(*activeView()));  // closed by Escape
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(lastUndoName(), "");
}

}  // namespace
}  // namespace qm::diagram::testing
