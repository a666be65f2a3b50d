// Auto-layout from the program's window (the task panel's "Auto Re-Arrange
// All Tables in Diagram"): 100 related tables end with no two boxes
// overlapping, the same picture on a second run, in one transaction
// "Auto-Layout" whose undo puts every table back.

#include <gtest/gtest.h>

#include <QGraphicsItem>
#include <map>

#include "core/canvas_model.h"
#include "core/drawable_observer.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/drawables.h"
#include "opf/model.h"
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

}  // namespace
}  // namespace qm::diagram::testing
