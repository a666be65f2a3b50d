#pragma once
// A paint device that writes an enhanced metafile: what a QPainter draws on
// it becomes EMF records (pens, brushes, fonts, polygons, polylines, text
// and bitmaps) in device units of 96 to the inch, written to the file when
// the painter ends. A gradient draws in the colour halfway along it; transparency and
// clipping are not kept (the diagram draws opaque, inside its boxes).

#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace qm::diagram::exporting {

class EmfPaintEngine;

class EmfPaintDevice : public QPaintDevice {
public:
    // The picture is `size` pixels; the file is written at the painter's end.
    EmfPaintDevice(const QString& path, QSize size);
    ~EmfPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    // Whether the file was written whole (false before the painter ended).
    bool written() const;
    // Why not, when it was not.
    QString error() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<EmfPaintEngine> engine_;
};

}  // namespace qm::diagram::exporting
