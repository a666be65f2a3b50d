#pragma once
// The backgrounds of boxes (shadow and fill, graded or plain) as images,
// one per size, look and place inside a device pixel: many boxes of a
// diagram have the same size and look, and a box drawn at a zoom it was
// never drawn at before copies its background rather than filling it
// through its outline again.
//
// A background is found by everything it is drawn from, so a box that
// changed its size, colours or outline finds another. The images share one
// budget of memory; the ones used longest ago go first.

#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QSize>
#include <cstdint>
#include <tuple>

#include "kept_within_budget.h"

namespace qm::diagram {

struct BackgroundKey {
    QRectF rect;  // the outline's rectangle, in the box's units
    QSize size;   // of the image, in pixels
    int thickness = 0;
    int shadow = 0;
    bool rounded = false;
    bool clipped = false;  // filled through the outline's shape
    int fill = 0;          // 0 graded, 1 plain
    QRgb colour = 0;
    QRgb from = 0;
    QRgb to = 0;
    std::int64_t scaleX = 0;  // millionths of a device pixel per unit
    std::int64_t scaleY = 0;
    std::int64_t offsetX = 0;  // millionths: the box's origin inside its image
    std::int64_t offsetY = 0;
    int renderHints = 0;

    auto tied() const {
        return std::make_tuple(rect.x(), rect.y(), rect.width(), rect.height(), size.width(), size.height(),
                               thickness, shadow, rounded, clipped, fill, colour, from, to, scaleX, scaleY, offsetX,
                               offsetY, renderHints);
    }
    bool operator==(const BackgroundKey& other) const { return tied() == other.tied(); }
};

struct BackgroundKeyHash {
    std::size_t operator()(const BackgroundKey& key) const;
};

class BoxBackgrounds {
public:
    static BoxBackgrounds& instance();

    // The background drawn for the key; null when there is none.
    const QImage* find(const BackgroundKey& key) { return enabled_ ? kept_.find(key) : nullptr; }
    void insert(const BackgroundKey& key, const QImage& image);
    void clear() { kept_.clear(); }

    void setBudget(qint64 bytes) { kept_.setBudget(bytes); }
    qint64 used() const { return kept_.used(); }
    int count() const { return kept_.count(); }
    // Off: every box fills its background itself (to compare the two).
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

private:
    KeptWithinBudget<BackgroundKey, QImage, BackgroundKeyHash> kept_{qint64(32) * 1024 * 1024};
    bool enabled_ = true;
};

}  // namespace qm::diagram
