#include "page_bounds_drag.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <cmath>
#include <utility>

#include "canvas_commands.h"
#include "core/diagram_settings.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "frame/objects_bar.h"

namespace qm::diagram {
namespace {

// A creation tool chosen on the Objects bar takes the presses for itself.
bool creationToolChosen(const CnubixView& view) {
    const auto* frame = qobject_cast<const shell::CMainFrame*>(view.window());
    const shell::ObjectsBar* bar = frame != nullptr ? frame->objectsBar() : nullptr;
    if (bar == nullptr) return false;
    for (const QAction* action : bar->actions())
        if (action->isCheckable() && action->isChecked()) return true;
    return false;
}

}  // namespace

PageBoundsDrag::PageBoundsDrag(CnubixView& view) : QObject(&view), view_(view), viewport_(view.viewport()) {
    setObjectName(QStringLiteral("pageBoundsDrag"));
    viewport_->installEventFilter(this);
}

bool PageBoundsDrag::eventFilter(QObject* watched, QEvent* event) {
    // Asked of the viewport only, never of the view (which may be going).
    if (viewport_ == nullptr || watched != viewport_ || event->type() == QEvent::Destroy) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier &&
               press(mouse->position().toPoint());
    }
    case QEvent::MouseMove:
        if (!dragging()) return false;
        follow(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (!dragging() || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        release(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default: return false;
    }
}

bool PageBoundsDrag::press(QPoint at) {
    const CnubixView::Paper& paper = view_.paper();
    if (!paper.pageBounds || paper.page.width() < 1 || paper.page.height() < 1) return false;
    if (view_.itemAt(at) != nullptr || creationToolChosen(view_)) return false;
    const QPointF scene = view_.mapToScene(at);
    const double zoom = view_.magnification() / 100.0;
    const long column = std::lround(scene.x() / paper.page.width());
    const long row = std::lround(scene.y() / paper.page.height());
    const double offX = std::abs(scene.x() - column * paper.page.width()) * zoom;
    const double offY = std::abs(scene.y() - row * paper.page.height()) * zoom;
    const bool onColumn = column >= 1 && offX <= kGrip;
    const bool onRow = row >= 1 && offY <= kGrip;
    if (!onColumn && !onRow) return false;
    line_ = onColumn && (!onRow || offX <= offY) ? static_cast<int>(column) : -static_cast<int>(row);
    pressAt_ = at;
    if (band_ == nullptr) band_ = new QRubberBand(QRubberBand::Line, viewport_);
    follow(at);
    band_->show();
    return true;
}

void PageBoundsDrag::follow(QPoint at) {
    if (band_ == nullptr) return;
    const QRect area = viewport_->rect();
    band_->setGeometry(line_ > 0 ? QRect(at.x(), area.top(), 1, area.height())
                                 : QRect(area.left(), at.y(), area.width(), 1));
}

void PageBoundsDrag::release(QPoint at) {
    const int line = std::exchange(line_, 0);
    if (band_ != nullptr) band_->hide();
    const CnubixView::Paper& paper = view_.paper();
    const double page = line > 0 ? paper.page.width() : paper.page.height();
    const double zoom = view_.magnification() / 100.0;
    // The line moved by as much as the pointer did since the press: one let
    // go where it was taken leaves the scale exactly as it is.
    const double moved = (line > 0 ? at.x() - pressAt_.x() : at.y() - pressAt_.y()) / zoom;
    const double reached = page + moved / std::abs(line);
    if (page <= 0 || reached <= 0) return;
    const double scale = printScale(view_.modelView()) * reached / page;
    (void)storePrintScale(view_, scale);
}

void installPageBoundsDragging() {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    CnubixView::addViewPart([](CnubixView& view) { new PageBoundsDrag(view); });
}

}  // namespace qm::diagram
