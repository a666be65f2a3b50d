#pragma once
// The diagram, or some of its symbols, as a picture: the area their symbols
// cover (widened by one unit at the right and the bottom) drawn at the
// window's zoom, as a bitmap or JPEG through QImage, or as an enhanced
// metafile through our own paint device. Each answers whether the file was
// written; a failure says why in `error`.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QGraphicsItem;

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::exporting {

struct ExportArea {
    QRectF source;  // on the canvas, in diagram units
    QSize pixels;   // at the window's zoom
};

// The area of the components (all of the canvas's without a list).
ExportArea exportArea(const CnubixView& view, const std::vector<QGraphicsItem*>* components = nullptr);

// Draws the area into a new image; false when there is nothing to draw or
// the image cannot be made.
bool renderToImage(const CnubixView& view, QImage& image, const std::vector<QGraphicsItem*>* components = nullptr);

// A JPEG file with the image's defaults; `width` and `height`, when given,
// get the picture's size (0 when it was not made).
bool saveAsJPEG(const CnubixView& view, const QString& path, QString* error = nullptr, int* width = nullptr,
                int* height = nullptr, const std::vector<QGraphicsItem*>* components = nullptr);
// A device-independent bitmap (a BMP file).
bool saveAsBitmap(const CnubixView& view, const QString& path, QString* error = nullptr,
                  const std::vector<QGraphicsItem*>* components = nullptr);
// An enhanced metafile; a file that cannot be made gives "Unable to create
// or overwrite metafile " and the path.
bool saveAsMetafile(const CnubixView& view, const QString& path, QString* error = nullptr,
                    const std::vector<QGraphicsItem*>* components = nullptr);

}  // namespace qm::diagram::exporting
