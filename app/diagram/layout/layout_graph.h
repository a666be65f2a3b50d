#pragma once
// The arrangement behind a diagram's auto-layout, apart from any diagram:
// symbols (their sizes) joined by relations form a graph; every connected
// group is laid out by a spring embedder (Kamada-Kawai) started from a
// circle whose radius grows with the group and the spacing; the groups are
// spread until no two of its symbols overlap; the groups are packed into
// rows from the top-left corner, smallest first, each into the row that
// keeps it nearest the corner (a row with rows below it takes only groups
// no taller than it). The same graph always gives the same positions.

#include <QPoint>
#include <QSize>
#include <utility>
#include <vector>

namespace qm::diagram::layout {

struct LayoutGraph {
    std::vector<QSize> symbols;              // vertex i's symbol size
    std::vector<std::pair<int, int>> edges;  // parent and child vertex; loops are left out
};

// The top-left corner of each symbol; `spacing` 1 to 100 (50 the plain one).
std::vector<QPoint> arrangeSymbols(const LayoutGraph& graph, int spacing);

// The start radius of a group of `vertices` (2 or more).
int startRadius(int vertices, int spacing);

}  // namespace qm::diagram::layout
