#pragma once
// A fill of the paper through the zoom, sent to the device as whole pixels
// where it covers whole pixels.

#include <QColor>
#include <QRectF>

class QPainter;

namespace qm::diagram {

// Fills `area` (the painter's coordinates) with `colour`: where the area
// covers whole device pixels, as those pixels without the zoom (the same
// pixels, but not rasterized row by row, which the painter would hand to
// its worker threads); otherwise through the zoom.
void fillInDevicePixels(QPainter& painter, const QRectF& area, const QColor& colour);

}  // namespace qm::diagram
