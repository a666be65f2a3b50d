#include "device_fill.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace qm::diagram {

void fillInDevicePixels(QPainter& painter, const QRectF& area, const QColor& colour) {
    const QTransform& world = painter.worldTransform();
    const QRectF device = world.mapRect(area);
    const int left = qRound(device.left());
    const int top = qRound(device.top());
    const int right = qRound(device.right());
    const int bottom = qRound(device.bottom());
    const auto whole = [](qreal a, int b) { return std::abs(a - b) < 1e-6; };
    if (world.type() > QTransform::TxScale || !whole(device.left(), left) || !whole(device.top(), top) ||
        !whole(device.right(), right) || !whole(device.bottom(), bottom)) {
        painter.fillRect(area, colour);
        return;
    }
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), colour);
    painter.restore();
}

}  // namespace qm::diagram
