#include "drop_target.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGraphicsItem>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "nbx/drawables.h"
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

opf::object* DiagramDropTarget::targetAt(const QPoint& at) const {
    CnubixModel& canvas = view_->canvas();
    // The topmost symbol that shows a model object; a line, note or shape is the diagram's.
    for (QGraphicsItem* item = view_->itemAt(at); item != nullptr; item = item->parentItem()) {
        const opf::object* drawable = canvas.drawableForComponent(item);
        if (drawable == nullptr) continue;
        using Figures = nbx::diagrams::NBXDiagramFigures;
        opf::object* shown = Figures::modelObject(drawable);
        if (shown != nullptr && Figures::isModelObjectDrawable(drawable->type()) &&
            !Figures::isRelationBase(drawable->type()))
            return shown;
        break;
    }
    return view_->modelView();
}

bool DiagramDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || watched != viewport_)
        return QObject::eventFilter(watched, event);
    auto* dropEvent = static_cast<QDropEvent*>(event);
    const QPoint at = dropEvent->position().toPoint();
    const bool copy = dropEvent->modifiers().testFlag(Qt::ControlModifier);
    opf::object* target = targetAt(at);
    if (!haveRules() || target == nullptr || !registeredRules().canDropOn(dropEvent->mimeData(), target, copy)) {
        dropEvent->ignore();
        return true;
    }
    dropEvent->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    if (type != QEvent::Drop) {
        dropEvent->accept();
        return true;
    }
    // The figures land where the pointer let them go, in diagram units.
    const std::vector<QPointF> points{view_->mapToScene(at)};
    if (registeredRules().drop(dropEvent->mimeData(), target, copy, points, view_->parentWidget()))
        dropEvent->accept();
    else
        dropEvent->ignore();  // refused or rolled back: nothing changed, nothing is selected
    return true;
}

}  // namespace qm::diagram
