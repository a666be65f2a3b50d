// The arrangement behind auto-layout: the packing of groups into rows from
// the corner, the start radius of a group, no two symbols overlapping, and
// the same picture from the same graph.

#include <gtest/gtest.h>

#include <QRect>

#include "layout_graph.h"

namespace qm::diagram::layout {
namespace {

TEST(Packing, UnrelatedSymbolsGoToTheRowNearestTheCorner) {
    // Three 100 x 50 symbols: the second and the third each open a new row
    // (184 from the corner beats 250; 241 beats 250 and 277).
    LayoutGraph graph;
    graph.symbols = {{100, 50}, {100, 50}, {100, 50}};
    EXPECT_EQ(arrangeSymbols(graph, 50), (std::vector<QPoint>{{20, 20}, {20, 90}, {20, 160}}));
}

TEST(Packing, ATieGoesToTheFirstRowAndTheLargestComesLast) {
    LayoutGraph graph;
    graph.symbols = {{300, 300}, {40, 40}, {40, 40}};
    const std::vector<QPoint> at = arrangeSymbols(graph, 50);
    // Smallest first: the second small one is 134 from the corner beside
    // the first and 134 below it, and stays beside it; the large one, last,
    // opens the second row (496 against 544 in the first).
    EXPECT_EQ(at[1], QPoint(20, 20));
    EXPECT_EQ(at[2], QPoint(80, 20));
    EXPECT_EQ(at[0], QPoint(20, 80));
}

struct RadiusCase {
    int vertices;
    int spacing;
    int radius;
};

TEST(StartRadius, GrowsWithTheGroupAndTheSpacing) {
    const RadiusCase cases[] = {
        {2, 1, 300},    {2, 100, 300},    // a pair always starts at 300
        {10, 50, 1592}, {10, 100, 3184},  // trunc(10 x 500 / 3.14) = 1592
        {3, 50, 477},   {10, 30, 955},
    };
    for (const RadiusCase& c : cases)
        EXPECT_EQ(startRadius(c.vertices, c.spacing), c.radius) << c.vertices << " at " << c.spacing;
}

// 100 tables in chains and stars of different sizes, with loops and a
// repeated relation among them: the spring embedder puts the symbols of a
// long chain nearer than their widths, and groups of many sizes make rows
// of many heights.
LayoutGraph hundredTables() {
    LayoutGraph graph;
    for (int i = 0; i < 100; ++i) graph.symbols.emplace_back(100 + (i % 4) * 30, 50 + (i % 3) * 40);
    for (int i = 1; i < 30; ++i) graph.edges.emplace_back(i - 1, i);  // a chain of 30
    for (int i = 31; i < 50; ++i) graph.edges.emplace_back(30, i);    // a star of 20
    graph.edges.emplace_back(60, 60);                                 // a recursive relation
    graph.edges.emplace_back(61, 62);
    graph.edges.emplace_back(61, 62);  // two relations, one pair
    for (int i = 70; i < 80; ++i) graph.edges.emplace_back(i, i + 1);
    return graph;
}

TEST(Arrangement, NoTwoSymbolsOverlapAndNoneLeavesTheCanvas) {
    const LayoutGraph graph = hundredTables();
    const std::vector<QPoint> at = arrangeSymbols(graph, 30);
    ASSERT_EQ(at.size(), graph.symbols.size());
    std::vector<QRect> boxes;
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i].x(), 20) << i;
        EXPECT_GE(at[i].y(), 20) << i;
        boxes.emplace_back(at[i], graph.symbols[i]);
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " and " << b;
}

TEST(Arrangement, TheSameGraphGivesTheSamePicture) {
    const LayoutGraph graph = hundredTables();
    EXPECT_EQ(arrangeSymbols(graph, 30), arrangeSymbols(graph, 30));
    EXPECT_EQ(arrangeSymbols(graph, 100), arrangeSymbols(graph, 100));
}

TEST(Arrangement, AnEmptyGraphPlacesNothing) { EXPECT_TRUE(arrangeSymbols({}, 50).empty()); }

}  // namespace
}  // namespace qm::diagram::layout
