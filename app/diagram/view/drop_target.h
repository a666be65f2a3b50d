#pragma once
// Model objects dragged onto a diagram window: a table dropped on the canvas
// is shown on the diagram (added to its model subset where it was let go), a
// column dropped on a table box goes into that table, and so on. The view
// only finds what lies under the pointer (the box's object, else the
// diagram) and hands the decision and the drop to the program's drop rules,
// registered at start-up: the diagram knows no explorer, and without rules
// it accepts no drop.

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsItem;
class QGraphicsRectItem;
class QMimeData;
class QWidget;

namespace opf {
class object;
}

namespace qm::widgets {
class DragEdgeScroller;
}

namespace qm::diagram {

class CnubixView;
class DragOutlines;

// Where on the diagram a drop lands besides its target: the diagram, and
// whether the pointer is inside the key area or the non-key area of a table
// box that shows its columns in the two.
struct DiagramDropPlace {
    opf::object* diagram = nullptr;
    bool keyArea = false;
    bool nonKeyArea = false;
};

struct DiagramDropRules {
    // Whether the dragged data may be dropped on the target (copy: Ctrl held).
    std::function<bool(const QMimeData* data, opf::object* target, bool copy, const DiagramDropPlace& place)>
        canDropOn;
    // Performs the drop in one transaction of the target's model, the dropped
    // figures at the given diagram points, in order, and selects what it
    // dropped in the diagram window `window`; false when nothing was done or
    // it rolled back (then nothing is selected).
    std::function<bool(const QMimeData* data, opf::object* target, bool copy, const std::vector<QPointF>& points,
                       const DiagramDropPlace& place, QWidget* window)>
        drop;
    // The data of a drag of model objects (their figures with them) out of
    // a diagram, as the drop rules read it; null when there is nothing to drag.
    std::function<QMimeData*(const std::vector<opf::object*>& objects)> dragData;
    // Why the rules refuse a drop there, when they say: the window tells it
    // when the drag is let go. Empty (or none) for a plain refusal.
    std::function<QString(const QMimeData* data, opf::object* target, bool copy)> whyRefused;
};

// Empty rules take every drop away again.
void registerDiagramDropRules(DiagramDropRules rules);
// The data of a drag of the objects out of a diagram; null without rules.
QMimeData* diagramDragData(const std::vector<opf::object*>& objects);

// The drop target of one view, on its viewport, owned by the view. While a
// drag that may be dropped moves over a box, a frame shows that box.
class DiagramDropTarget : public QObject {
    Q_OBJECT
public:
    explicit DiagramDropTarget(CnubixView& view);
    ~DiagramDropTarget() override;

    // The object a drop at the viewport point lands on: the object of the
    // row under it (a column of a table box), else a box's model object,
    // else the diagram; `box` receives the box's symbol (null for the
    // diagram), `place` the diagram and the column area under the point.
    opf::object* targetAt(const QPoint& at, QGraphicsItem** box = nullptr, DiagramDropPlace* place = nullptr) const;
    // The frame drawn around what would take the drop (the box, or its key or
    // non-key area); null while nothing would.
    const QGraphicsRectItem* highlight() const { return highlight_; }
    // Scrolls the diagram while a drag waits near the window's edges.
    const widgets::DragEdgeScroller* scroller() const { return scroller_; }
    void stopScrolling();
    // The outlines of symbols dragged out of a diagram, where they would land.
    const DragOutlines& outlines() const { return *outlines_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The drop point moved onto the closest grid point while the diagram snaps to its grid.
    QPointF snappedToGrid(const QPointF& at) const;
    std::optional<QPointF> gridSpacing() const;
    void showHighlight(QGraphicsItem* box, const DiagramDropPlace& place, const QPoint& at);
    void clearHighlight();

    CnubixView* view_;
    QObject* viewport_;
    QGraphicsRectItem* highlight_ = nullptr;  // in the canvas while shown
    QPoint entryPoint_;                       // where the drag came into the window
    widgets::DragEdgeScroller* scroller_ = nullptr;
    std::unique_ptr<DragOutlines> outlines_;
};

}  // namespace qm::diagram
