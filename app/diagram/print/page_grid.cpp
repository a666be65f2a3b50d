#include "page_grid.h"

#include <algorithm>
#include <cmath>

namespace qm::diagram::print {
namespace {

// How many pages of `page` cover `extent`; at least one.
int pagesOver(qreal extent, qreal page) {
    const int whole = static_cast<int>(std::floor(extent / page));
    const bool rest = extent - whole * page > 1e-6;
    return std::max(1, whole + (rest ? 1 : 0));
}

}  // namespace

void PrintPageGrid::setLayout(QSizeF page, QSizeF extent) {
    if (page.width() < 1 || page.height() < 1) return;
    const int columns = pagesOver(extent.width(), page.width());
    const int rows = pagesOver(extent.height(), page.height());
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(columns, columns_); ++c)
            flags[static_cast<std::size_t>(r * columns + c)] = flags_[static_cast<std::size_t>(r * columns_ + c)];
    page_ = page;
    columns_ = columns;
    rows_ = rows;
    flags_ = std::move(flags);
}

QRectF PrintPageGrid::pageRect(int number) const {
    if (number < 1 || number > pageCount()) return {};
    const int index = number - 1;
    return {QPointF((index % columns_) * page_.width(), (index / columns_) * page_.height()), page_};
}

int PrintPageGrid::pageAt(QPointF point) const {
    if (page_.width() < 1 || page_.height() < 1 || point.x() < 0 || point.y() < 0) return 0;
    const int column = static_cast<int>(point.x() / page_.width());
    const int row = static_cast<int>(point.y() / page_.height());
    if (column >= columns_ || row >= rows_) return 0;
    return row * columns_ + column + 1;
}

bool PrintPageGrid::isSelected(int number) const {
    return number >= 1 && number <= pageCount() && flags_[static_cast<std::size_t>(number - 1)] != 0;
}

void PrintPageGrid::toggle(int number) {
    if (number >= 1 && number <= pageCount()) flags_[static_cast<std::size_t>(number - 1)] ^= 1;
}

void PrintPageGrid::selectAll(bool selected) { std::fill(flags_.begin(), flags_.end(), selected ? 1 : 0); }

void PrintPageGrid::selectWhere(const std::function<bool(int number)>& used) {
    for (int n = 1; n <= pageCount(); ++n) flags_[static_cast<std::size_t>(n - 1)] = used(n) ? 1 : 0;
}

std::vector<int> PrintPageGrid::selectedPages() const {
    std::vector<int> pages;
    for (int n = 1; n <= pageCount(); ++n)
        if (flags_[static_cast<std::size_t>(n - 1)] != 0) pages.push_back(n);
    return pages;
}

}  // namespace qm::diagram::print
