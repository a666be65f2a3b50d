#pragma once
// Symbols dragged out of a diagram as data carry, beside their model
// objects, where they stood: the point the drag started from and the bounds
// of each dragged symbol, in diagram units, with the canvas they came from.
// A diagram the drag passes over draws their outlines where they would land;
// on their own diagram they land at their places moved by the drag.
//
// The block may come from another program: it is read with checked lengths
// and a bounded count, and a damaged one is no block.

#include <QByteArray>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QGraphicsItem;
class QGraphicsRectItem;
class QMimeData;

namespace qm::diagram {

class CnubixModel;

// The data format of the block.
QString draggedSymbolsFormat();

struct DraggedSymbols {
    QString canvas;              // the canvas the symbols came from (this process only)
    QPointF start;               // where the drag started
    std::vector<QRectF> bounds;  // of each dragged symbol, in the order of its objects
};

// The name of a canvas in blocks: unique to the canvas within the process.
QString canvasIdentity(const CnubixModel& canvas);

QByteArray writeDraggedSymbols(const DraggedSymbols& symbols);
std::optional<DraggedSymbols> readDraggedSymbols(const QByteArray& block);
std::optional<DraggedSymbols> readDraggedSymbols(const QMimeData* data);

// The outlines of dragged symbols on one canvas while the drag moves over it.
class DragOutlines {
public:
    explicit DragOutlines(CnubixModel& canvas);
    ~DragOutlines();
    DragOutlines(const DragOutlines&) = delete;
    DragOutlines& operator=(const DragOutlines&) = delete;

    // Takes the symbols of a drag that entered (none: nothing is drawn).
    void begin(std::optional<DraggedSymbols> symbols);
    bool active() const { return symbols_.has_value(); }
    // Whether the symbols came from this canvas.
    bool fromThisCanvas() const;

    // Draws the outlines for the pointer at the diagram point: from this
    // canvas moved by the drag (Shift: along its larger direction only),
    // from elsewhere with the first one's corner at the point; with a grid
    // the first corner lands on its closest point. Answers that corner.
    QPointF track(QPointF point, bool shift, std::optional<QPointF> grid);
    // Where each symbol's corner would land now (from this canvas only).
    std::vector<QPointF> landingPoints() const;

    // Whether the item is one of the outlines (never a target of the drop).
    bool owns(const QGraphicsItem* item) const;
    // The outlines drawn now, in diagram units.
    std::vector<QRectF> shown() const;
    // Takes the outlines away (the drag left, was dropped or refused).
    void hide();
    // Hides them and forgets the drag.
    void clear();

private:
    QPointer<CnubixModel> canvas_;  // deletes what is left of the outlines when it goes first
    std::optional<DraggedSymbols> symbols_;
    QPointF offset_;
    std::vector<QGraphicsRectItem*> items_;
};

}  // namespace qm::diagram
