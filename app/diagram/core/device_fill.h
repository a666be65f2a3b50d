#pragma once
// Fills and copies sent to the device as whole pixels where they cover whole
// pixels: the same pixels as through the zoom, but not rasterized row by row
// or blended span by span, which the raster painter hands to its worker
// threads once they pass a few dozen rows (on one core a cost with no gain).
// And the lines of a one-pixel pen, which are whole pixels by what they are.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <optional>

class QBrush;
class QLine;
class QLineF;
class QPainter;
class QImage;
class QPixmap;

namespace qm::diagram {

// The device pixels `area` (the painter's coordinates) covers, when it
// covers whole pixels under a transform that neither rotates nor shears.
std::optional<QRect> wholeDevicePixels(const QPainter& painter, const QRectF& area);

// The device pixels a fill of `area` covers whole whatever the painter's
// smoothing: all it covers when it covers whole pixels, else those a pixel
// and more inside its edges; empty when it covers none, null under a
// transform that rotates or shears.
std::optional<QRect> innerDevicePixels(const QPainter& painter, const QRectF& area);

// Fills the device pixels `device` with `colour`, as they are, without the
// painter's transform or smoothing (its clip still holds).
void fillDevicePixels(QPainter& painter, const QRect& device, const QColor& colour);

// Fills `area` (the painter's coordinates) with `colour`: where the area
// covers whole device pixels, as those pixels without the zoom, those
// outside `within` (device pixels, when given) left as they are; otherwise
// through the zoom.
void fillInDevicePixels(QPainter& painter, const QRectF& area, const QColor& colour, const QRect& within = QRect());

// Draws `line` with the painter's pen: where the pen is solid with square
// ends and the line runs straight across or down, as the device pixels its
// stroke covers most of, filled in the pen's colour (where the stroke's
// edges fall on pixel edges, exactly the pixels the smoothed stroke
// covers; elsewhere as sharp as the grid of the rows beside it, at least
// one pixel across); otherwise through the zoom.
void drawLineInDevicePixels(QPainter& painter, const QLineF& line);

// Draws `lines` (the painter's coordinates) as a pen one unit wide in
// `colour` draws them, each straight one as the whole device pixels its
// stroke covers most of: at least one pixel across at any zoom, as sharp as
// the window's pixels allow, and a plain fill rather than a smoothed stroke
// (many times the cost, for the grid of every box). A slanted line, or a
// transform that rotates or shears, goes through the painter's stroke.
void drawUnitLinesInDevicePixels(QPainter& painter, const QLine* lines, int count, const QColor& colour);

// Fills the rectangle a pen one unit wide in `colour` strokes around `rect`
// (as painter.drawRect draws it) with `fill`, the stroke over it, both in
// whole device pixels as drawUnitLinesInDevicePixels draws lines.
void drawUnitRectInDevicePixels(QPainter& painter, const QRect& rect, const QColor& colour, const QColor& fill);

// Fills `area` with `brush`, an opaque gradient that runs from left to
// right (every row of it alike): where the area covers whole device
// pixels, its first row is filled through the zoom and copied to the
// others, the rows outside `within` (device pixels, when given) left as
// they are. Off whole pixels, on a premultiplied image the painter alone
// draws on, its first row, its last and one between are filled through the
// zoom and the one between put into the others as the zoomed fill puts it;
// otherwise the whole area through the zoom, within those rows.
void fillRowsAlikeInDevicePixels(QPainter& painter, const QRectF& area, const QBrush& brush,
                                 const QRect& within = QRect());

// Puts `source` (premultiplied) with its top left corner at the device
// pixel `at` into the painter's image as blending it there gives, where the
// image is clear under it but for pixels `source` covers in opaque ones:
// its rows copied. False, and nothing put, when the image is not the
// painter's alone to write into.
bool putOnClearPixels(QPainter& painter, QPoint at, const QImage& source);

// Draws `picture` with its top left corner at `at` (the painter's
// coordinates, with no transform of its own): where the area the paint
// exposes is several rectangles, once through each, so that every copy is a
// plain blend of rows rather than one span by span through the whole area.
void drawPixmapThroughExposedRects(QPainter& painter, QPoint at, const QPixmap& picture);

}  // namespace qm::diagram
