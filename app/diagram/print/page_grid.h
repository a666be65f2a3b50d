#pragma once
// The pages a diagram is cut into for printing: columns and rows of pages
// of one size (in diagram units, the print scale applied) from the canvas's
// top-left corner over its used extent, and a flag per page, row by row,
// saying whether it prints. Page numbers count from 1 in the same order.

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <vector>

namespace qm::diagram::print {

class PrintPageGrid {
public:
    // Recomputes the grid for a page size and the extent to cover; a page
    // smaller than one unit either way keeps the grid as it was. Flags of
    // the pages both grids have keep their places, new pages start cleared.
    void setLayout(QSizeF page, QSizeF extent);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int pageCount() const { return columns_ * rows_; }
    QSizeF pageSize() const { return page_; }
    // The page's area on the canvas; `number` counts from 1.
    QRectF pageRect(int number) const;
    // The page number under the point, 0 outside the grid.
    int pageAt(QPointF point) const;

    bool isSelected(int number) const;
    void toggle(int number);
    void selectAll(bool selected);
    // Selects the pages the predicate finds used and clears the others.
    void selectWhere(const std::function<bool(int number)>& used);
    // The selected page numbers, row by row.
    std::vector<int> selectedPages() const;

private:
    QSizeF page_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> flags_;
};

}  // namespace qm::diagram::print
