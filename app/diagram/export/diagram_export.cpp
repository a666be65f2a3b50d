#include "diagram_export.h"

#include <QGraphicsItem>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "emf_paint_device.h"

namespace qm::diagram::exporting {
namespace {

// Pictures larger than this either way are refused, not attempted: the
// image would not fit in memory.
constexpr int kLargestSide = 32000;

void drawArea(const CnubixView& view, QPainter& painter, const ExportArea& area) {
    const QRectF target(QPointF(0, 0), QSizeF(area.pixels));
    painter.fillRect(target, view.paper().background);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    view.paintRegion(painter, target, area.source);
}

QString nothingToExport() { return QStringLiteral("The diagram shows nothing to export."); }

}  // namespace

ExportArea exportArea(const CnubixView& view, const std::vector<QGraphicsItem*>* components) {
    CnubixModel& canvas = view.canvas();
    canvas.layoutPendingBoxes();
    QRectF covered;
    const std::vector<QGraphicsItem*> all = components == nullptr ? canvas.components() : std::vector<QGraphicsItem*>{};
    for (const QGraphicsItem* item : components == nullptr ? all : *components)
        if (item != nullptr && item->isVisible()) covered |= item->sceneBoundingRect();
    ExportArea area;
    if (covered.isEmpty()) return area;
    // Whole units, one more at the right and the bottom so the far edges show.
    const QRectF box(QPointF(std::floor(covered.left()), std::floor(covered.top())),
                     QPointF(std::ceil(covered.right()) + 1, std::ceil(covered.bottom()) + 1));
    area.source = box;
    const qreal zoom = view.magnification() / 100.0;
    area.pixels = QSize(std::max(1, static_cast<int>(std::lround(box.width() * zoom))),
                        std::max(1, static_cast<int>(std::lround(box.height() * zoom))));
    return area;
}

bool renderToImage(const CnubixView& view, QImage& image, const std::vector<QGraphicsItem*>* components) {
    const ExportArea area = exportArea(view, components);
    if (area.pixels.isEmpty() || area.pixels.width() > kLargestSide || area.pixels.height() > kLargestSide)
        return false;
    QImage picture(area.pixels, QImage::Format_RGB32);
    if (picture.isNull()) return false;
    QPainter painter(&picture);
    drawArea(view, painter, area);
    painter.end();
    image = std::move(picture);
    return true;
}

bool saveAsJPEG(const CnubixView& view, const QString& path, QString* error, int* width, int* height,
                const std::vector<QGraphicsItem*>* components) {
    if (width != nullptr) *width = 0;
    if (height != nullptr) *height = 0;
    QImage image;
    if (!renderToImage(view, image, components)) {
        if (error != nullptr) *error = nothingToExport();
        return false;
    }
    if (width != nullptr) *width = image.width();
    if (height != nullptr) *height = image.height();
    if (image.save(path, "JPG")) return true;
    if (error != nullptr) *error = QStringLiteral("Unable to create or overwrite JPEG file ") + path;
    return false;
}

bool saveAsBitmap(const CnubixView& view, const QString& path, QString* error,
                  const std::vector<QGraphicsItem*>* components) {
    QImage image;
    if (!renderToImage(view, image, components)) {
        if (error != nullptr) *error = nothingToExport();
        return false;
    }
    if (image.save(path, "BMP")) return true;
    if (error != nullptr) *error = QStringLiteral("Unable to create or overwrite bitmap file ") + path;
    return false;
}

bool saveAsMetafile(const CnubixView& view, const QString& path, QString* error,
                    const std::vector<QGraphicsItem*>* components) {
    const ExportArea area = exportArea(view, components);
    if (area.pixels.isEmpty()) {
        if (error != nullptr) *error = nothingToExport();
        return false;
    }
    EmfPaintDevice device(path, area.pixels);
    {
        QPainter painter(&device);
        drawArea(view, painter, area);
    }
    if (device.written()) return true;
    if (error != nullptr) *error = QStringLiteral("Unable to create or overwrite metafile ") + path;
    return false;
}

}  // namespace qm::diagram::exporting
