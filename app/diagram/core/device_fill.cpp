#include "device_fill.h"

#include <QBrush>
#include <QImage>
#include <QLine>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qm::diagram {

namespace {

// The device pixels `units` (the painter's coordinates, mapped by a scale
// and a move) covers most of, at least one across each way.
QRect strokeInDevicePixels(const QTransform& world, const QRectF& units) {
    const QRectF device = world.mapRect(units);
    const int left = qRound(device.left());
    const int top = qRound(device.top());
    const int right = std::max(left + 1, qRound(device.right()));
    const int bottom = std::max(top + 1, qRound(device.bottom()));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// What a square-ended stroke `width` wide along a straight line covers: the
// line's extent and half the width round it.
QRectF squareStrokeArea(const QLineF& line, qreal width) {
    const qreal half = width / 2;
    return QRectF(QPointF(std::min(line.x1(), line.x2()) - half, std::min(line.y1(), line.y2()) - half),
                  QPointF(std::max(line.x1(), line.x2()) + half, std::max(line.y1(), line.y2()) + half));
}

// Whether the painter's coordinates reach the device's pixels by a scale
// and a move alone, with no pixel ratio between them.
bool scalesToDevicePixels(const QPainter& painter) {
    const QTransform& world = painter.worldTransform();
    return world.type() <= QTransform::TxScale && world.m11() > 0 && world.m22() > 0 &&
           painter.deviceTransform() == world;
}

}  // namespace

std::optional<QRect> wholeDevicePixels(const QPainter& painter, const QRectF& area) {
    const QTransform& world = painter.worldTransform();
    if (world.type() > QTransform::TxScale) return std::nullopt;
    const QRectF device = world.mapRect(area);
    const int left = qRound(device.left());
    const int top = qRound(device.top());
    const int right = qRound(device.right());
    const int bottom = qRound(device.bottom());
    const auto whole = [](qreal a, int b) { return std::abs(a - b) < 1e-6; };
    if (!whole(device.left(), left) || !whole(device.top(), top) || !whole(device.right(), right) ||
        !whole(device.bottom(), bottom))
        return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void fillDevicePixels(QPainter& painter, const QRect& device, const QColor& colour) {
    if (device.isEmpty()) return;
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(device, colour);
    painter.restore();
}

void fillInDevicePixels(QPainter& painter, const QRectF& area, const QColor& colour, const QRect& within) {
    if (const std::optional<QRect> device = wholeDevicePixels(painter, area))
        fillDevicePixels(painter, within.isNull() ? *device : *device & within, colour);
    else
        painter.fillRect(area, colour);
}

void drawLineInDevicePixels(QPainter& painter, const QLineF& line) {
    const QPen& pen = painter.pen();
    const bool straight = (line.x1() == line.x2()) != (line.y1() == line.y2());
    if (straight && pen.style() == Qt::SolidLine && pen.capStyle() == Qt::SquareCap && !pen.isCosmetic() &&
        pen.brush().style() == Qt::SolidPattern && scalesToDevicePixels(painter)) {
        fillDevicePixels(painter, strokeInDevicePixels(painter.worldTransform(), squareStrokeArea(line, pen.widthF())),
                         pen.color());
        return;
    }
    painter.drawLine(line);
}

namespace {

// The device pixels a one-unit stroke along `line` covers the most of.
QRect unitStrokeInDevicePixels(const QTransform& world, const QLine& line) {
    return strokeInDevicePixels(world, squareStrokeArea(QLineF(line), 1));
}

// Fills each of `rects` (device pixels) with `colourOf(i)`, in one change
// of the painter's state.
template <typename ColourOf>
void fillWithoutTransform(QPainter& painter, const QRect* rects, int count, ColourOf colourOf) {
    if (count <= 0) return;
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < count; ++i) painter.fillRect(rects[i], colourOf(i));
    painter.restore();
}

}  // namespace

void drawUnitLinesInDevicePixels(QPainter& painter, const QLine* lines, int count, const QColor& colour) {
    if (count <= 0) return;
    std::vector<QRect> filled;
    std::vector<QLine> stroked;
    if (scalesToDevicePixels(painter)) {
        filled.reserve(static_cast<std::size_t>(count));
        const QTransform& world = painter.worldTransform();
        for (int i = 0; i < count; ++i) {
            const QLine& line = lines[i];
            if (line.x1() == line.x2() || line.y1() == line.y2())
                filled.push_back(unitStrokeInDevicePixels(world, line));
            else
                stroked.push_back(line);
        }
    } else {
        stroked.assign(lines, lines + count);
    }
    fillWithoutTransform(painter, filled.data(), static_cast<int>(filled.size()), [&](int) { return colour; });
    if (stroked.empty()) return;
    painter.save();
    painter.setPen(QPen(colour));
    painter.drawLines(stroked.data(), static_cast<int>(stroked.size()));
    painter.restore();
}

void drawUnitRectInDevicePixels(QPainter& painter, const QRect& rect, const QColor& colour, const QColor& fill) {
    if (!scalesToDevicePixels(painter)) {
        painter.save();
        painter.setPen(QPen(colour));
        painter.setBrush(fill);
        painter.drawRect(rect);
        painter.restore();
        return;
    }
    // painter.drawRect strokes the edges of the area the rectangle's size
    // spans: from its left to its left plus its width, its top to its top
    // plus its height; the fill reaches to the stroke's outer edges, under it.
    const int left = rect.x();
    const int top = rect.y();
    const int right = left + rect.width();
    const int bottom = top + rect.height();
    const QTransform& world = painter.worldTransform();
    const QRect filled[] = {
        strokeInDevicePixels(world, QRectF(QPointF(left - 0.5, top - 0.5), QPointF(right + 0.5, bottom + 0.5))),
        unitStrokeInDevicePixels(world, QLine(left, top, right, top)),
        unitStrokeInDevicePixels(world, QLine(left, bottom, right, bottom)),
        unitStrokeInDevicePixels(world, QLine(left, top, left, bottom)),
        unitStrokeInDevicePixels(world, QLine(right, top, right, bottom))};
    // The fill first, the frame over it.
    fillWithoutTransform(painter, filled, 5, [&](int i) { return i == 0 ? fill : colour; });
}

namespace {

// The image the painter draws on, when opaque premultiplied pixels written
// into it straight are what blending them gives: 32 bits to a pixel, one
// pixel to a device pixel, its pixels its own, no clip (the painter's or
// the paint's), a plain blend at full opacity.
QImage* imageTakingOpaqueRows(QPainter& painter) {
    QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    if (device == nullptr || device->devType() != QInternal::Image || engine == nullptr ||
        !engine->systemClip().isEmpty() || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return nullptr;
    return image->devicePixelRatio() == 1 && image->isDetached() ? image : nullptr;
}

}  // namespace

void fillRowsAlikeInDevicePixels(QPainter& painter, const QRectF& area, const QBrush& brush, const QRect& within) {
    const std::optional<QRect> device = wholeDevicePixels(painter, area);
    const QPaintDevice* target = painter.device();
    // The painter's coordinates must be the device's own for the rows
    // copied to stand where the zoomed fill puts them.
    if (!device || device->height() < 2 || !brush.isOpaque() || target == nullptr ||
        painter.deviceTransform() != painter.worldTransform()) {
        painter.fillRect(area, brush);
        return;
    }
    QRect shown = *device & QRect(0, 0, target->width(), target->height());
    // Every row is alike: the rows asked for alone, each whole.
    if (!within.isNull()) shown &= QRect(shown.left(), within.top(), shown.width(), within.height());
    // Rows the painter's clip leaves out are not copied either.
    if (painter.hasClipping())
        shown &= painter.worldTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    if (shown.isEmpty()) return;
    // The first row shown as the zoomed fill gives it: the painter moved
    // up by whole rows keeps every figure of the columns, which the
    // gradient is taken from, as it was.
    QImage row(shown.right() + 1, 1, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    {
        QPainter into(&row);
        into.setRenderHints(painter.renderHints());
        into.setWorldTransform(painter.worldTransform() * QTransform::fromTranslate(0, -shown.top()));
        into.fillRect(area, brush);
    }
    const auto* first = reinterpret_cast<const QRgb*>(row.constScanLine(0)) + shown.left();
    const std::size_t bytes = sizeof(QRgb) * static_cast<std::size_t>(shown.width());
    // On an image of its own (a box's picture) the opaque rows are written
    // straight in: what blending them gives, without a copy of them all
    // first and a blend, which the raster painter hands to its threads.
    if (QImage* image = imageTakingOpaqueRows(painter)) {
        uchar* into = image->bits() + shown.top() * image->bytesPerLine() + shown.left() * 4;
        for (int y = shown.top(); y <= shown.bottom(); ++y, into += image->bytesPerLine()) std::memcpy(into, first, bytes);
        return;
    }
    QImage rows(shown.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rows.height(); ++y) std::memcpy(rows.scanLine(y), first, bytes);
    painter.save();
    painter.resetTransform();
    painter.drawImage(shown.topLeft(), rows);
    painter.restore();
}

void drawPixmapThroughExposedRects(QPainter& painter, QPoint at, const QPixmap& picture) {
    const QPaintEngine* engine = painter.paintEngine();
    const QRegion exposed = engine != nullptr ? engine->systemClip() : QRegion();
    // The exposed area is in the device's pixels; the painter's own clip,
    // a transform or a picture of another pixel ratio go the plain way.
    const QTransform toDevice = painter.deviceTransform();
    if (exposed.rectCount() <= 1 || painter.hasClipping() || toDevice.type() > QTransform::TxTranslate ||
        picture.devicePixelRatio() != 1) {
        painter.drawPixmap(at, picture);
        return;
    }
    const QPoint shift(qRound(toDevice.dx()), qRound(toDevice.dy()));
    const QRect target = QRect(at + shift, picture.size());
    painter.save();
    for (const QRect& rect : exposed) {
        const QRect part = rect & target;
        if (part.isEmpty()) continue;
        painter.setClipRect(part.translated(-shift), Qt::ReplaceClip);
        painter.drawPixmap(at, picture);
    }
    painter.restore();
}

}  // namespace qm::diagram
