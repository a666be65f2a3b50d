#include "scene_grid_index.h"

#include <algorithm>
#include <cmath>

namespace qm::diagram {
namespace {

// Cells are numbered within a range far wider than any diagram; an extent
// beyond it (or not finite) goes on the long list.
constexpr double kCellLimit = 1 << 28;

std::uint64_t cellKey(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

bool finiteExtent(const QRectF& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}

}  // namespace

QRect SceneGridIndex::cellsOf(const QRectF& extent) {
    if (!finiteExtent(extent)) return {};
    const QRectF r = extent.normalized();
    if (r.left() < -kCellLimit * kCellSize || r.top() < -kCellLimit * kCellSize ||
        r.right() > kCellLimit * kCellSize || r.bottom() > kCellLimit * kCellSize)
        return {};
    const QRect cells = cellRange(r);
    if (static_cast<std::int64_t>(cells.width()) * cells.height() > kMaxCells) return {};
    return cells;
}

QRect SceneGridIndex::cellRange(const QRectF& extent) {
    if (!finiteExtent(extent)) return {};
    const QRectF r = extent.normalized();
    // Clamped to the grid's range: what lies beyond it is on the long list.
    const auto cell = [](double at) {
        return static_cast<int>(std::clamp(std::floor(at / kCellSize), -kCellLimit - 1, kCellLimit + 1));
    };
    return QRect(QPoint(cell(r.left()), cell(r.top())), QPoint(cell(r.right()), cell(r.bottom())));
}

void SceneGridIndex::list(Entry& entry) {
    entry.cells = cellsOf(entry.extent);
    if (entry.cells.isEmpty()) {
        large_.push_back(&entry);
        return;
    }
    for (int y = entry.cells.top(); y <= entry.cells.bottom(); ++y)
        for (int x = entry.cells.left(); x <= entry.cells.right(); ++x) cells_[cellKey(x, y)].push_back(&entry);
}

void SceneGridIndex::unlist(Entry& entry) {
    const auto drop = [&entry](std::vector<Entry*>& listed) {
        const auto at = std::find(listed.begin(), listed.end(), &entry);
        if (at == listed.end()) return;
        *at = listed.back();
        listed.pop_back();
    };
    if (entry.cells.isEmpty()) {
        drop(large_);
        return;
    }
    for (int y = entry.cells.top(); y <= entry.cells.bottom(); ++y)
        for (int x = entry.cells.left(); x <= entry.cells.right(); ++x) {
            const auto cell = cells_.find(cellKey(x, y));
            if (cell == cells_.end()) continue;
            drop(cell->second);
            if (cell->second.empty()) cells_.erase(cell);
        }
}

void SceneGridIndex::file(QGraphicsItem* item, const QRectF& extent) {
    auto [at, added] = entries_.try_emplace(item);
    Entry& entry = at->second;
    if (!added) {
        if (entry.extent == extent) return;
        // Still in the same cells: only the extent is noted.
        if (const QRect cells = cellsOf(extent); !cells.isEmpty() && cells == entry.cells) {
            entry.extent = extent;
            return;
        }
        unlist(entry);
    }
    entry.item = item;
    entry.extent = extent;
    list(entry);
}

bool SceneGridIndex::remove(const QGraphicsItem* item) {
    const auto at = entries_.find(item);
    if (at == entries_.end()) return false;
    unlist(at->second);
    entries_.erase(at);
    return true;
}

std::optional<QRectF> SceneGridIndex::extentOf(const QGraphicsItem* item) const {
    const auto at = entries_.find(item);
    if (at == entries_.end()) return std::nullopt;
    return at->second.extent;
}

void SceneGridIndex::clear() {
    entries_.clear();
    cells_.clear();
    large_.clear();
}

std::vector<QGraphicsItem*> SceneGridIndex::itemsIn(const QRectF& area) const {
    std::vector<QGraphicsItem*> found;
    const std::uint64_t question = ++question_;
    const auto take = [&](const Entry* entry) {
        if (entry->seen == question) return;
        entry->seen = question;
        found.push_back(entry->item);
    };
    for (const Entry* entry : large_) take(entry);
    // An area with no finite extent meets every item.
    if (!finiteExtent(area)) {
        for (const auto& [item, entry] : entries_) take(&entry);
        return found;
    }
    const QRect cells = cellRange(area);
    // An area of more cells than are in use (a zoom far out): looking at
    // each filed item is then the shorter way.
    if (static_cast<std::size_t>(cells.width()) * static_cast<std::size_t>(cells.height()) > cells_.size()) {
        for (const auto& [item, entry] : entries_)
            if (entry.cells.isEmpty() || cells.intersects(entry.cells)) take(&entry);
        return found;
    }
    for (int y = cells.top(); y <= cells.bottom(); ++y)
        for (int x = cells.left(); x <= cells.right(); ++x) {
            const auto cell = cells_.find(cellKey(x, y));
            if (cell == cells_.end()) continue;
            for (const Entry* entry : cell->second) take(entry);
        }
    return found;
}

}  // namespace qm::diagram
