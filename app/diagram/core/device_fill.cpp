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

// Fills `device` (its pixels) with the opaque `colour` straight into the
// image a painter draws on alone (imageTakingOpaqueRows), as the painter's
// fill without smoothing leaves them; false without such an image, or when
// the colour lets the pixels under it show.
bool fillOwnPixels(QImage* image, const QRect& device, const QColor& colour) {
    if (image == nullptr || colour.alpha() != 255) return false;
    const QRect rect = device & image->rect();
    if (rect.isEmpty()) return true;
    const QRgb pixel = colour.rgba();
    const qsizetype line = image->bytesPerLine();
    uchar* bits = image->bits() + rect.top() * line + 4 * rect.left();
    for (int y = rect.top(); y <= rect.bottom(); ++y, bits += line) {
        auto* row = reinterpret_cast<QRgb*>(bits);
        std::fill(row, row + rect.width(), pixel);
    }
    return true;
}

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

std::optional<QRect> innerDevicePixels(const QPainter& painter, const QRectF& area) {
    if (const std::optional<QRect> whole = wholeDevicePixels(painter, area)) return whole;
    const QTransform& world = painter.worldTransform();
    if (world.type() > QTransform::TxScale) return std::nullopt;
    // A pixel in from each edge: the painter's own rounding of them stays outside.
    const QRectF device = world.mapRect(area).normalized();
    const int left = static_cast<int>(std::ceil(device.left())) + 1;
    const int top = static_cast<int>(std::ceil(device.top())) + 1;
    const int right = static_cast<int>(std::floor(device.right())) - 1;
    const int bottom = static_cast<int>(std::floor(device.bottom())) - 1;
    if (right <= left || bottom <= top) return QRect();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void fillDevicePixels(QPainter& painter, const QRect& device, const QColor& colour) {
    if (device.isEmpty() || (colour.alpha() == 255 && fillOwnPixels(imageTakingOpaqueRows(painter), device, colour)))
        return;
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
    // Straight into the picture's pixels while it takes them; from the
    // first that it does not, through the painter.
    QImage* image = count > 0 ? imageTakingOpaqueRows(painter) : nullptr;
    int straight = 0;
    while (straight < count && fillOwnPixels(image, rects[straight], colourOf(straight))) ++straight;
    if (straight == count) return;
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = straight; i < count; ++i) painter.fillRect(rects[i], colourOf(i));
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

// What the raster painter makes of an opaque `colour` covering a part
// `cover` of 255 of a pixel `dest`, to its rounding: the two mixed in one
// step (it takes an opaque fill's blend for a copy, weighted by the cover).
inline QRgb mixedByCover(QRgb colour, uint cover, QRgb dest) {
    const uint rest = 255 - cover;
    uint redBlue = (colour & 0xff00ff) * cover + (dest & 0xff00ff) * rest;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint alphaGreen = ((colour >> 8) & 0xff00ff) * cover + ((dest >> 8) & 0xff00ff) * rest;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// A row of an opaque fill to put into other rows: `covered` is the fill on
// a clear row, whose alpha is how much of each pixel it covers, `colours`
// its colour at each pixel; [first, end) the run it covers whole.
struct FillRow {
    std::vector<QRgb> covered;
    std::vector<QRgb> colours;
    int first = 0;
    int end = 0;

    void findRun() {
        const int count = static_cast<int>(covered.size());
        first = 0;
        while (first < count && qAlpha(covered[static_cast<std::size_t>(first)]) != 255) ++first;
        end = count;
        while (end > first && qAlpha(covered[static_cast<std::size_t>(end - 1)]) != 255) --end;
        if (!std::all_of(covered.begin() + first, covered.begin() + end, [](QRgb p) { return qAlpha(p) == 255; }))
            first = end = count;
    }

    // Into `dest`: the run copied, the pixels on either side mixed.
    void putInto(QRgb* dest) const {
        const auto mix = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (const uint cover = qAlpha(covered[at]); cover == 255)
                    dest[i] = covered[at];
                else if (cover != 0)
                    dest[i] = mixedByCover(colours[at], cover, dest[i]);
            }
        };
        mix(0, first);
        if (end > first)
            std::memcpy(dest + first, covered.data() + first, sizeof(QRgb) * static_cast<std::size_t>(end - first));
        mix(end, static_cast<int>(covered.size()));
    }
};

// An opaque fill of an area off whole device pixels, on a premultiplied
// image of its own: through the zoom its rows are alike but for the first
// and the last, which its edges cross. The painter fills those two, and
// one row between on a clear row, each on its own (a clip to it alone
// changes nothing of how it covers the row); every other row between is
// that one put over what it covers. The painter hands the whole fill to its
// threads otherwise, a handful of rows each, most of the cost of a box's
// first picture at a new zoom. False when the image is not the painter's
// alone, or too few rows stand between.
bool fillEdgedRowsAlike(QPainter& painter, const QRectF& area, const QBrush& brush, const QRect& within) {
    QImage* image = imageTakingOpaqueRows(painter);
    const QTransform world = painter.worldTransform();
    if (image == nullptr || image->format() != QImage::Format_ARGB32_Premultiplied ||
        world.type() > QTransform::TxScale || world.m11() <= 0 || world.m22() <= 0)
        return false;
    const QRectF exact = world.mapRect(area);
    const int top = static_cast<int>(std::floor(exact.top()));
    const int bottom = static_cast<int>(std::ceil(exact.bottom())) - 1;
    // The row between that shows how the others are covered.
    const int between = top + 1;
    if (bottom - top < 3 || between < 0 || between >= image->height()) return false;
    QRect rows(0, top, image->width(), bottom - top + 1);
    rows &= image->rect();
    if (!within.isNull()) rows &= QRect(0, within.top(), image->width(), within.height());
    if (rows.isEmpty()) return true;
    const auto rowOf = [&](int y) { return reinterpret_cast<QRgb*>(image->scanLine(y)); };
    const std::size_t rowBytes = sizeof(QRgb) * static_cast<std::size_t>(image->width());
    const auto fillThrough = [&](int first, int last) {
        painter.save();
        painter.resetTransform();
        painter.setClipRect(QRect(0, first, image->width(), last - first + 1));
        painter.setWorldTransform(world);
        painter.fillRect(area, brush);
        painter.restore();
    };
    // The row between on a clear row, with the first row where it is filled.
    std::vector<QRgb> under(rowOf(between), rowOf(between) + image->width());
    std::memset(rowOf(between), 0, rowBytes);
    fillThrough(rows.contains(0, top) ? top : between, between);
    FillRow row;
    row.covered.assign(rowOf(between), rowOf(between) + image->width());
    row.findRun();
    // Its colour at each pixel: where it covers the pixel whole, as it
    // shows; where its ends cover a part, that pixel filled whole on its own
    // on the clear row, for the painter fills such a pixel as a run of its
    // own, with the gradient's colour there alone (along a run it is added
    // up from the run's start, a hair off at times).
    row.colours = row.covered;
    std::memset(rowOf(between), 0, rowBytes);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QTransform back = world.inverted();
    std::vector<int> inPart;
    for (int x = 0; x < image->width(); ++x)
        if (const int cover = qAlpha(row.covered[static_cast<std::size_t>(x)]); cover != 255 && cover != 0) {
            painter.fillRect(back.mapRect(QRectF(x, between, 1, 1)), brush);
            inPart.push_back(x);
        }
    painter.restore();
    for (const int x : inPart) row.colours[static_cast<std::size_t>(x)] = rowOf(between)[x];
    std::memcpy(rowOf(between), under.data(), rowBytes);
    if (rows.contains(0, bottom)) fillThrough(bottom, bottom);
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        if (y != top && y != bottom) row.putInto(rowOf(y));
    return true;
}

}  // namespace

void fillRowsAlikeInDevicePixels(QPainter& painter, const QRectF& area, const QBrush& brush, const QRect& within) {
    const std::optional<QRect> device = wholeDevicePixels(painter, area);
    const QPaintDevice* target = painter.device();
    // The painter's coordinates must be the device's own for the rows
    // copied to stand where the zoomed fill puts them.
    if (!brush.isOpaque() || target == nullptr || painter.deviceTransform() != painter.worldTransform()) {
        painter.fillRect(area, brush);
        return;
    }
    if (!device || device->height() < 2) {
        if (fillEdgedRowsAlike(painter, area, brush, within)) return;
        painter.save();
        if (!within.isNull()) {
            // The rows asked for in device pixels, whatever the zoom.
            const QTransform world = painter.worldTransform();
            painter.resetTransform();
            painter.setClipRect(QRect(0, within.top(), target->width(), within.height()), Qt::IntersectClip);
            painter.setWorldTransform(world);
        }
        painter.fillRect(area, brush);
        painter.restore();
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

bool putOnClearPixels(QPainter& painter, QPoint at, const QImage& source) {
    QImage* image = imageTakingOpaqueRows(painter);
    if (image == nullptr || image->format() != QImage::Format_ARGB32_Premultiplied ||
        source.format() != QImage::Format_ARGB32_Premultiplied || source.devicePixelRatio() != 1)
        return false;
    // Over a clear pixel the blend leaves the source's own, and over any
    // other the source is opaque.
    const QRect into = QRect(at, source.size()) & image->rect();
    const std::size_t bytes = sizeof(QRgb) * static_cast<std::size_t>(into.width());
    for (int y = into.top(); y <= into.bottom(); ++y)
        std::memcpy(image->scanLine(y) + 4 * into.left(), source.constScanLine(y - at.y()) + 4 * (into.left() - at.x()),
                    bytes);
    return true;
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
