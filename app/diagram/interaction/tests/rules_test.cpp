// The rules under the pointer that need no window: which items a mixed
// selection drops, and when a creation tool is sticky.

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <memory>
#include <string>
#include <vector>

#include "grid_snap.h"
#include "link_item.h"
#include "selection_rules.h"
#include "tool_arming.h"

namespace qm::diagram::interaction {
namespace {

TEST(SelectionRules, LinesMixedWithSymbolsAreDropped) {
    struct Case {
        const char* selection;  // 'b' a box or other symbol, 'l' a line
        const char* dropped;
    };
    const Case cases[] = {
        {"", ""}, {"l", ""}, {"b", ""}, {"ll", ""}, {"bb", ""}, {"bl", "l"}, {"lbl", "ll"}, {"bbl", "l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        std::vector<std::unique_ptr<QGraphicsItem>> items;
        std::vector<QGraphicsItem*> selected;
        for (const char* k = c.selection; *k != 0; ++k) {
            if (*k == 'l')
                items.push_back(std::make_unique<links::LinkItem>());
            else
                items.push_back(std::make_unique<QGraphicsRectItem>());
            selected.push_back(items.back().get());
        }
        std::string dropped;
        for (QGraphicsItem* item : itemsToUnselect(selected)) dropped += isLink(item) ? 'l' : 'b';
        EXPECT_EQ(dropped, c.dropped);
    }
}

TEST(GridSnap, TheLeadingBoxLandsOnTheClosestGridPointNeverPastTheEdge) {
    struct Case {
        const char* name;
        QPointF lead, offset, least;
        QPointF snapped;
    };
    const QSizeF grid(24, 12);
    const Case cases[] = {
        {"a drag rounds to the closest point", {80, 60}, {150, 95}, {-80, -60}, {160, 96}},
        {"already on the grid, a step stays a step", {96, 60}, {24, 0}, {-96, -60}, {24, 0}},
        {"off the grid, a step right lands on it", {80, 60}, {24, 0}, {-80, -60}, {16, 0}},
        {"off the grid, a step left lands on it", {80, 60}, {-24, 0}, {-80, -60}, {-32, 0}},
        {"half way rounds away from zero", {0, 0}, {12, 6}, {0, 0}, {24, 12}},
        {"onto the edge, which is a grid point", {10, 5}, {-10, -5}, {-10, -5}, {-10, -5}},
        {"another box at the edge: the next point on", {30, 20}, {-5, -3}, {-5, -3}, {18, 4}},
        {"a nudge far past the edge: the first point inside", {50, 30}, {-200, -200}, {-2, -3}, {-2, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(snappedOffset(c.lead, c.offset, grid, c.least), c.snapped);
    }
}

TEST(ToolArming, ASecondChoiceWithinASecondMakesTheToolSticky) {
    struct Step {
        std::int64_t at;  // milliseconds; -1: the tool is used
        Tool tool;
        Tool armed;
        bool sticky;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"once: one use", {{0, Tool::table, Tool::table, false}, {-1, Tool::table, Tool::select, false}}},
        {"twice quickly: sticky through uses",
         {{0, Tool::table, Tool::table, false},
          {400, Tool::table, Tool::table, true},
          {-1, Tool::table, Tool::table, true},
          {-1, Tool::table, Tool::table, true}}},
        {"a third choice a second later clears it",
         {{0, Tool::identifyingRelation, Tool::identifyingRelation, false},
          {300, Tool::identifyingRelation, Tool::identifyingRelation, true},
          {1500, Tool::identifyingRelation, Tool::identifyingRelation, false},
          {-1, Tool::identifyingRelation, Tool::select, false}}},
        {"exactly a second apart is not a double click",
         {{0, Tool::table, Tool::table, false}, {1000, Tool::table, Tool::table, false}}},
        {"another tool within the second is sticky too",
         {{0, Tool::table, Tool::table, false},
          {200, Tool::nonIdentifyingRelation, Tool::nonIdentifyingRelation, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolArming arming;
        for (const Step& s : c.steps) {
            if (s.at < 0)
                arming.used();
            else
                arming.arm(s.tool, s.at);
            EXPECT_EQ(arming.tool(), s.armed);
            EXPECT_EQ(arming.sticky(), s.sticky);
        }
        arming.cancel();
        EXPECT_EQ(arming.tool(), Tool::select);
        EXPECT_FALSE(arming.sticky());
    }
}

}  // namespace
}  // namespace qm::diagram::interaction
