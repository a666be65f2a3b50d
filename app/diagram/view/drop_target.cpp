#include "drop_target.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QPalette>
#include <QPen>
#include <cmath>
#include <limits>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "diagram_view.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace qm::diagram {
namespace {

DiagramDropRules& registeredRules() {
    static DiagramDropRules rules;
    return rules;
}

bool haveRules() { return registeredRules().canDropOn && registeredRules().drop; }

}  // namespace

void registerDiagramDropRules(DiagramDropRules rules) { registeredRules() = std::move(rules); }

DiagramDropTarget::DiagramDropTarget(CnubixView& view) : QObject(&view), view_(&view), viewport_(view.viewport()) {
    view.viewport()->setAcceptDrops(true);
    view.viewport()->installEventFilter(this);
}

opf::object* DiagramDropTarget::targetAt(const QPoint& at, QGraphicsItem** box) const {
    if (box != nullptr) *box = nullptr;
    CnubixModel& canvas = view_->canvas();
    // The topmost symbol that shows a model object; a line, note or shape is the diagram's.
    for (QGraphicsItem* hit : view_->items(at)) {
        if (hit == highlight_) continue;
        for (QGraphicsItem* item = hit; item != nullptr; item = item->parentItem()) {
            const opf::object* drawable = canvas.drawableForComponent(item);
            if (drawable == nullptr) continue;
            using Figures = nbx::diagrams::NBXDiagramFigures;
            opf::object* shown = Figures::modelObject(drawable);
            if (shown != nullptr && Figures::isModelObjectDrawable(drawable->type()) &&
                !Figures::isRelationBase(drawable->type())) {
                if (box != nullptr) *box = item;
                return shown;
            }
            return view_->modelView();
        }
        break;
    }
    return view_->modelView();
}

bool DiagramDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == viewport_ && type == QEvent::DragLeave) clearHighlight();
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || watched != viewport_)
        return QObject::eventFilter(watched, event);
    auto* dropEvent = static_cast<QDropEvent*>(event);
    const QPoint at = dropEvent->position().toPoint();
    const bool copy = dropEvent->modifiers().testFlag(Qt::ControlModifier);
    QGraphicsItem* box = nullptr;
    opf::object* target = targetAt(at, &box);
    if (!haveRules() || target == nullptr || !registeredRules().canDropOn(dropEvent->mimeData(), target, copy)) {
        clearHighlight();
        dropEvent->ignore();
        return true;
    }
    dropEvent->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    if (type != QEvent::Drop) {
        showHighlight(box);
        dropEvent->accept();
        return true;
    }
    clearHighlight();
    // The figures land where the pointer let them go, in diagram units: on
    // the closest grid point while the diagram snaps to its grid.
    const std::vector<QPointF> points{snappedToGrid(view_->mapToScene(at))};
    if (registeredRules().drop(dropEvent->mimeData(), target, copy, points, view_->parentWidget()))
        dropEvent->accept();
    else
        dropEvent->ignore();  // refused or rolled back: nothing changed, nothing is selected
    return true;
}

QPointF DiagramDropTarget::snappedToGrid(const QPointF& at) const {
    if (!nbx::NBXObject::boolProp(view_->modelView(), diagram_prop::snap_to_grid, false)) return at;
    const CnubixView::Paper& paper = view_->paper();
    return {std::round(at.x() / paper.gridX) * paper.gridX, std::round(at.y() / paper.gridY) * paper.gridY};
}

void DiagramDropTarget::showHighlight(QGraphicsItem* box) {
    if (box == nullptr) {
        clearHighlight();
        return;
    }
    if (highlight_ == nullptr) {
        highlight_ = new QGraphicsRectItem;
        highlight_->setPen(QPen(view_->palette().color(QPalette::Highlight), 2, Qt::DashLine));
        highlight_->setBrush(Qt::NoBrush);
        highlight_->setZValue(std::numeric_limits<qreal>::max());
        // Not a symbol of the diagram: never hit, never selected.
        highlight_->setAcceptedMouseButtons(Qt::NoButton);
        view_->canvas().addItem(highlight_);
    }
    highlight_->setRect(box->sceneBoundingRect().adjusted(-3, -3, 3, 3));
}

void DiagramDropTarget::clearHighlight() {
    delete highlight_;
    highlight_ = nullptr;
}

}  // namespace qm::diagram
