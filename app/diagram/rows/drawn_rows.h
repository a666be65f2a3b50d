#pragma once
// What the rows of a box draw, taken before a layout and after it: when
// every row kept its place and size, the rows whose drawing changed are the
// only part of the box to draw again.
//
//   DrawnRows before = drawnRowsOf(root, nameRow);
//   ... the rows measured again ...
//   if (auto changed = rowsDrawnOtherwise(before, drawnRowsOf(root, nameRow))) ...

#include <QSize>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qm::diagram::rows {

class CClientTopLevelDisplayCategory;
class COnDiagramObject;
struct RowsLook;

struct DrawnRows {
    // Everything that places the rows: which rows there are, in which
    // order, shown or hidden and how high, the categories' column widths,
    // headers, areas and heights.
    std::uint64_t places = 0;
    // Each row's drawing, in drawing order.
    std::vector<std::pair<const COnDiagramObject*, std::uint64_t>> rows;
};

DrawnRows drawnRowsOf(const CClientTopLevelDisplayCategory& root, const COnDiagramObject* nameRow);

// The rows that draw otherwise in `after` than in `before`; none when the
// rows stand elsewhere (or other rows stand there) than before.
std::optional<std::vector<const COnDiagramObject*>> rowsDrawnOtherwise(const DrawnRows& before,
                                                                        const DrawnRows& after);

// Everything the rows draw in an area of `size` in `look`: their places,
// each row's drawing (a row's own font and colours are in it), the size and
// the look. Never 0, which stands for "not known".
std::uint64_t digestOfDrawing(const DrawnRows& rows, QSize size, const RowsLook& look);

}  // namespace qm::diagram::rows
