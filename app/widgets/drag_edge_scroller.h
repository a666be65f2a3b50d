#pragma once
// Scrolling a view while a drag waits near one of its edges, so that the
// user reaches items and symbols out of sight without letting go: while the
// pointer of a drag stands in the border of the viewport (its margin wide),
// the view scrolls a step towards that edge every interval; moving out of
// the border, leaving or dropping stops it.
//
//   DragEdgeScroller scroller(view);      // once, beside the view's drop handling
//   scroller.dragMovedTo(event->position().toPoint());   // on every drag enter and move
//   scroller.stop();                      // on leave and drop

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QTimer;

namespace qm::widgets {

class DragEdgeScroller : public QObject {
    Q_OBJECT
public:
    explicit DragEdgeScroller(QAbstractScrollArea* view, int margin = 16, int intervalMs = 50);

    // Where the drag's pointer now stands, in viewport coordinates.
    void dragMovedTo(const QPoint& at);
    void stop();
    bool scrolling() const;
    int margin() const { return margin_; }

private:
    // The step direction for a point: -1, 0 or 1 on each axis.
    QPoint directionAt(const QPoint& at) const;
    void step();

    QPointer<QAbstractScrollArea> view_;
    QTimer* timer_;
    QPoint direction_;
    int margin_;
};

}  // namespace qm::widgets
