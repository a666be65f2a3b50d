#pragma once
// Where the items of a canvas lie, so that a paint visits only the items
// that reach into the area it shows instead of every item on a large
// diagram. The scene is cut into square cells; each cell lists the items
// whose extent reaches into it. Filing an item again after it moved or
// changed its extent costs the cells it leaves and enters, never a rebuild;
// an item that would fill more than kMaxCells cells (a long line across the
// diagram) is kept on a short list that every question answers.
// Answers are a superset at cell granularity: the paint culls exactly.

#include <QRect>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class QGraphicsItem;

namespace qm::diagram {

class SceneGridIndex {
public:
    // A few table boxes to a cell at 100 percent.
    static constexpr double kCellSize = 256;
    static constexpr std::int64_t kMaxCells = 64;

    // Files the item at its extent (in scene coordinates), or files it again
    // where it is already filed.
    void file(QGraphicsItem* item, const QRectF& extent);
    // Takes the item out; false when it was not filed.
    bool remove(const QGraphicsItem* item);
    bool contains(const QGraphicsItem* item) const { return entries_.count(item) != 0; }
    // The extent the item was last filed at.
    std::optional<QRectF> extentOf(const QGraphicsItem* item) const;
    std::size_t size() const { return entries_.size(); }
    void clear();

    // The filed items whose cells meet those of the area, each once, in no
    // particular order.
    std::vector<QGraphicsItem*> itemsIn(const QRectF& area) const;

private:
    struct Entry {
        QGraphicsItem* item = nullptr;
        QRectF extent;
        QRect cells;  // the cell range it is listed in; empty when on the long list
        mutable std::uint64_t seen = 0;
    };
    // The cells an extent reaches into, clamped to the grid's range; empty
    // when it is not finite.
    static QRect cellRange(const QRectF& extent);
    // The cells an item is listed in: none (the long list) for an extent
    // not finite, beyond the grid's range or too large for it.
    static QRect cellsOf(const QRectF& extent);
    void list(Entry& entry);
    void unlist(Entry& entry);

    // Node-based: an entry stays where it is while others come and go.
    std::unordered_map<const QGraphicsItem*, Entry> entries_;
    std::unordered_map<std::uint64_t, std::vector<Entry*>> cells_;
    std::vector<Entry*> large_;
    mutable std::uint64_t question_ = 0;
};

}  // namespace qm::diagram
