#include "drag_edge_scroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace qm::widgets {

DragEdgeScroller::DragEdgeScroller(QAbstractScrollArea* view, int margin, int intervalMs)
    : QObject(view), view_(view), timer_(new QTimer(this)), margin_(margin) {
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, &DragEdgeScroller::step);
}

QPoint DragEdgeScroller::directionAt(const QPoint& at) const {
    if (view_ == nullptr) return {};
    const QRect inside = view_->viewport()->rect();
    if (!inside.contains(at)) return {};
    QPoint direction;
    if (at.x() < inside.left() + margin_) direction.setX(-1);
    else if (at.x() > inside.right() - margin_) direction.setX(1);
    if (at.y() < inside.top() + margin_) direction.setY(-1);
    else if (at.y() > inside.bottom() - margin_) direction.setY(1);
    return direction;
}

void DragEdgeScroller::dragMovedTo(const QPoint& at) {
    direction_ = directionAt(at);
    if (direction_.isNull()) {
        timer_->stop();
    } else if (!timer_->isActive()) {
        timer_->start();
    }
}

void DragEdgeScroller::stop() {
    direction_ = {};
    timer_->stop();
}

bool DragEdgeScroller::scrolling() const { return timer_->isActive(); }

void DragEdgeScroller::step() {
    if (view_ == nullptr || direction_.isNull()) {
        stop();
        return;
    }
    QScrollBar* horizontal = view_->horizontalScrollBar();
    QScrollBar* vertical = view_->verticalScrollBar();
    if (direction_.x() != 0) horizontal->setValue(horizontal->value() + direction_.x() * horizontal->singleStep());
    if (direction_.y() != 0) vertical->setValue(vertical->value() + direction_.y() * vertical->singleStep());
}

}  // namespace qm::widgets
