#include "page_selector.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/canvas_model.h"
#include "diagram_view.h"

namespace qm::diagram::print {
namespace {

// How near a bound a press grabs it, in pixels of the miniature.
constexpr int kGrabDistance = 3;

}  // namespace

PrintPageSelector::PrintPageSelector(CnubixView& view, PrintPageGrid& grid, QWidget* parent)
    : QGraphicsView(&view.canvas(), parent), view_(view), grid_(grid) {
    setObjectName(QStringLiteral("pageSelector"));
    setInteractive(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setToolTip(QStringLiteral("Click on page to toggle printing. Drag page bounds to scale."));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
}

void PrintPageSelector::setMagnification(int percent) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom_) return;
    zoom_ = percent;
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
    viewport()->update();
}

void PrintPageSelector::zoomToFit() {
    const QSizeF covered(grid_.columns() * grid_.pageSize().width(), grid_.rows() * grid_.pageSize().height());
    const QSize room = viewport()->size();
    if (covered.width() <= 0 || covered.height() <= 0 || room.isEmpty()) return;
    const qreal fit = std::min(room.width() / covered.width(), room.height() / covered.height()) * 100.0;
    setMagnification(std::min(10, std::max(kMinZoom, static_cast<int>(std::floor(fit)))));
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void PrintPageSelector::drawForeground(QPainter* painter, const QRectF& rect) {
    painter->save();
    // Included pages show shaded, the diagram still readable through them.
    for (int n = 1; n <= grid_.pageCount(); ++n) {
        const QRectF page = grid_.pageRect(n);
        if (grid_.isSelected(n) && page.intersects(rect)) painter->fillRect(page, QColor(0, 0, 128, 70));
    }
    painter->setPen(QPen(QColor(0, 0, 160), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    for (int n = 1; n <= grid_.pageCount(); ++n) painter->drawRect(grid_.pageRect(n));
    if (dragged_.index > 0) {
        painter->setPen(QPen(Qt::red, 0));
        if (dragged_.vertical)
            painter->drawLine(QPointF(dragAt_, rect.top()), QPointF(dragAt_, rect.bottom()));
        else
            painter->drawLine(QPointF(rect.left(), dragAt_), QPointF(rect.right(), dragAt_));
    }
    painter->restore();
}

PrintPageSelector::Bound PrintPageSelector::boundAt(QPoint point) const {
    const QPointF at = mapToScene(point);
    const qreal grab = kGrabDistance * 100.0 / zoom_;
    const QSizeF page = grid_.pageSize();
    if (page.width() < 1 || page.height() < 1) return {};
    const qreal width = grid_.columns() * page.width();
    const qreal height = grid_.rows() * page.height();
    if (at.x() < 0 || at.y() < 0 || at.x() > width + grab || at.y() > height + grab) return {};
    const int column = static_cast<int>(std::lround(at.x() / page.width()));
    if (column > 0 && std::abs(at.x() - column * page.width()) <= grab) return {column, true};
    const int row = static_cast<int>(std::lround(at.y() / page.height()));
    if (row > 0 && std::abs(at.y() - row * page.height()) <= grab) return {row, false};
    return {};
}

void PrintPageSelector::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Bound bound = boundAt(event->position().toPoint());
    if (bound.index > 0) {
        dragged_ = bound;
        const QPointF at = mapToScene(event->position().toPoint());
        dragAt_ = bound.vertical ? at.x() : at.y();
        viewport()->update();
        return;
    }
    const int page = grid_.pageAt(mapToScene(event->position().toPoint()));
    if (page == 0) return;  // outside the grid: no page changes
    grid_.toggle(page);
    viewport()->update();
    emit pagesToggled();
}

void PrintPageSelector::mouseMoveEvent(QMouseEvent* event) {
    if (dragged_.index > 0) {
        const QPointF at = mapToScene(event->position().toPoint());
        dragAt_ = std::max<qreal>(1, dragged_.vertical ? at.x() : at.y());
        viewport()->update();
        return;
    }
    const Bound bound = boundAt(event->position().toPoint());
    viewport()->setCursor(bound.index == 0 ? Qt::ArrowCursor : bound.vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void PrintPageSelector::mouseReleaseEvent(QMouseEvent* event) {
    if (dragged_.index == 0 || event->button() != Qt::LeftButton) return;
    const Bound bound = std::exchange(dragged_, Bound{});
    viewport()->update();
    const qreal before = bound.index * (bound.vertical ? grid_.pageSize().width() : grid_.pageSize().height());
    if (before <= 0 || std::abs(dragAt_ - before) < 1e-6) return;
    emit pageBoundsScaled(dragAt_ / before);
}

void PrintPageSelector::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    // Shown the first time: the whole diagram in view, at 10 percent at most.
    if (std::exchange(fitted_, true)) return;
    zoomToFit();
}

// The second click of a double click toggles its page again, as two clicks would.
void PrintPageSelector::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace qm::diagram::print
