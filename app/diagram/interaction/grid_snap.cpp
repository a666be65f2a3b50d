#include "grid_snap.h"

#include <cmath>

namespace qm::diagram::interaction {
namespace {

qreal snapAxis(qreal lead, qreal offset, qreal grid, qreal least) {
    qreal snapped = std::round((lead + offset) / grid) * grid - lead;
    if (snapped < least) snapped += std::ceil((least - snapped) / grid) * grid;
    return snapped;
}

}  // namespace

QPointF snappedOffset(QPointF lead, QPointF offset, QSizeF grid, QPointF least) {
    return {snapAxis(lead.x(), offset.x(), grid.width(), least.x()),
            snapAxis(lead.y(), offset.y(), grid.height(), least.y())};
}

}  // namespace qm::diagram::interaction
