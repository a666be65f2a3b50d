#pragma once
// What the rows of a box draw with: the fonts and colours the box hands
// down, and the zoom and medium of one paint.

#include <QColor>
#include <QFont>
#include <functional>

class QPainter;
class QRect;
class QRegion;

namespace opf {
class object;
}

namespace qm::diagram::rows {

struct RowsLook {
    QFont nameFont;    // the box's name row
    QFont rowFont;     // column and drawable rows
    QFont headerFont;  // category headers and labels
    // The font a row's figure asks for (its Font Name, Size, Weight...);
    // without it every row takes rowFont.
    std::function<QFont(const opf::object* figure)> figureFont;
    QColor textColour{0, 0, 0};
    QColor categoryFill{236, 236, 236};
    QColor gridColour{160, 160, 160};
    QColor selectionFill{51, 153, 255};
    // The gap between the stacked parts of a box: 2 with Display 3D, else
    // the canvas's Category Separator Height.
    int areaGap = 2;
};

// Rows are neither drawn nor hit on screen at a drawn zoom of 30 % or less;
// a print draws them at any zoom.
inline constexpr double rows_hidden_zoom = 0.30;
// The zoom a painter reports carries rounding from its transform (a view at
// 30 % paints some boxes at 0.30000000000000004): it counts to a millionth.
inline bool rowsShownAt(double zoom, bool printing) { return printing || zoom > rows_hidden_zoom + 1e-6; }

struct RowsPaint {
    QPainter* painter = nullptr;
    double zoom = 1.0;
    bool printing = false;
    const RowsLook* look = nullptr;
    // For a picture taken only in these device pixels: the rows that stand
    // well away from them are placed, not drawn. Null draws every row.
    const QRegion* redraw = nullptr;
};

// Whether a row at `rect` (the painter's coordinates) may put a pixel in
// the paint's redraw region: what a row draws stays within a unit of its
// rectangle, and the smoothing within a pixel beyond; both are allowed
// twice over.
bool meetsRedraw(const RowsPaint& paint, const QRect& rect);

}  // namespace qm::diagram::rows
