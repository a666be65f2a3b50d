#pragma once
// The rows area as what a box draws inside its outline: the entry the
// component factory hands a table or view box,
//
//   box->setContent(std::make_unique<qm::diagram::rows::RowsBoxContent>(*box, diagram, figure));
//
// It takes its fonts from the diagram font cache (the figure's font for the
// rows and the name, the canvas's category font for headers) and its
// colours and separator height from the canvas's display options.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/object_box.h"
#include "rows_area.h"

namespace qm::diagram::rows {

class RowsBoxContent final : public BoxContent {
public:
    RowsBoxContent(CnubixObjectComp& box, opf::object* diagram, opf::object* drawable);

    void setLayoutRequestHandler(std::function<void()> handler) override;
    QSizeF layout() override;
    void paint(QPainter& painter, QPointF topLeft, qreal zoom, bool printing) override;
    std::uint64_t drawnMark() const override { return area_.drawnMark(); }
    std::optional<std::vector<QRect>> changedSince(std::uint64_t mark) const override {
        return area_.changedSince(mark);
    }
    std::uint64_t drawnDigest(std::uint64_t mark) const override { return area_.drawnDigest(mark); }
    void paintPart(QPainter& painter, QPointF topLeft, qreal zoom, const QRegion& redraw) override;
    // Key rows by the id of their column, in content coordinates.
    std::map<std::int32_t, QRect> keyRowRects() const override;
    std::optional<QRect> rowRectOf(const opf::object* o) const override;
    BoxState state() const override;
    void applyState(const BoxState& state) override;
    std::vector<std::string> shownRows() const override { return area_.shownRows(); }
    std::uint64_t paintStamp() const override;
    // The rows are made again, their categories collapsed as they are now.
    void refresh() override { area_.setCollapsedCategories(area_.collapsedCategories()); }
    void setLeastWidth(int width) override { area_.setLeastWidth(width); }

    RowsArea& area() { return area_; }

    // Which column area a scene point lies strictly inside while the box
    // shows its columns in a key area above a non-key area; None on their
    // borders, elsewhere, and when the columns stand in one list.
    enum class ColumnArea { None, Key, NonKey };
    ColumnArea columnAreaAt(QPointF scenePoint) const;
    // That area's rectangle in the scene; empty for None.
    QRectF columnAreaRect(ColumnArea which) const;

private:
    RowsLook lookNow() const;

    CnubixObjectComp& box_;
    RowsArea area_;
    RowsLook look_;
};

}  // namespace qm::diagram::rows
