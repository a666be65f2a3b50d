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

#include "box_content.h"
#include "core/canvas_model.h"
#include "core/object_box.h"
#include "core/diagram_ids.h"
#include "diagram_view.h"
#include "drag_outlines.h"
#include "host/modal_runner.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "on_diagram_rows.h"
#include "opf/object.h"
#include "widgets/drag_edge_scroller.h"

namespace qm::diagram {
namespace {

DiagramDropRules& registeredRules() {
    static DiagramDropRules rules;
    return rules;
}

bool haveRules() { return registeredRules().canDropOn && registeredRules().drop; }

}  // namespace

void registerDiagramDropRules(DiagramDropRules rules) { registeredRules() = std::move(rules); }

QMimeData* diagramDragData(const std::vector<opf::object*>& objects) {
    return registeredRules().dragData ? registeredRules().dragData(objects) : nullptr;
}

DiagramDropTarget::DiagramDropTarget(CnubixView& view)
    : QObject(&view),
      view_(&view),
      viewport_(view.viewport()),
      outlines_(std::make_unique<DragOutlines>(view.canvas())) {
    view.viewport()->setAcceptDrops(true);
    view.viewport()->installEventFilter(this);
    scroller_ = new widgets::DragEdgeScroller(&view);
}

DiagramDropTarget::~DiagramDropTarget() = default;

void DiagramDropTarget::stopScrolling() { scroller_->stop(); }

namespace {

rows::RowsBoxContent* rowsContentOf(QGraphicsItem* box) {
    auto* symbol = dynamic_cast<CnubixObjectComp*>(box);
    return symbol != nullptr ? dynamic_cast<rows::RowsBoxContent*>(symbol->content()) : nullptr;
}

}  // namespace

opf::object* DiagramDropTarget::targetAt(const QPoint& at, QGraphicsItem** box, DiagramDropPlace* place) const {
    if (box != nullptr) *box = nullptr;
    if (place != nullptr) *place = {view_->modelView(), false, false};
    CnubixModel& canvas = view_->canvas();
    // The topmost symbol that shows a model object; a line, note or shape is the diagram's.
    for (QGraphicsItem* hit : view_->items(at)) {
        if (hit == highlight_ || outlines_->owns(hit)) continue;
        for (QGraphicsItem* item = hit; item != nullptr; item = item->parentItem()) {
            const opf::object* drawable = canvas.drawableForComponent(item);
            if (drawable == nullptr) continue;
            using Figures = nbx::diagrams::NBXDiagramFigures;
            opf::object* shown = Figures::modelObject(drawable);
            if (shown != nullptr && Figures::isModelObjectDrawable(drawable->type()) &&
                !Figures::isRelationBase(drawable->type())) {
                if (box != nullptr) *box = item;
                rows::RowsBoxContent* content = rowsContentOf(item);
                if (content == nullptr) return shown;
                const QPointF scenePoint = view_->mapToScene(at);
                if (place != nullptr) {
                    const auto area = content->columnAreaAt(scenePoint);
                    place->keyArea = area == rows::RowsBoxContent::ColumnArea::Key;
                    place->nonKeyArea = area == rows::RowsBoxContent::ColumnArea::NonKey;
                }
                // A row of a child (a column) is the drop's target in its box.
                const qreal t = static_cast<CnubixObjectComp*>(item)->outline().thickness();
                const QPointF local = scenePoint - item->scenePos() - QPointF(t, t);
                rows::COnDiagramObject* row =
                    content->area().hitTest(local.toPoint(), view_->magnification() / 100.0, false);
                if (dynamic_cast<rows::COnDiagramDrawable*>(row) != nullptr && row->modelObject() != nullptr)
                    return row->modelObject();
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
    if (watched == viewport_ && type == QEvent::DragLeave) {
        clearHighlight();
        outlines_->clear();
        scroller_->stop();
    }
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || watched != viewport_)
        return QObject::eventFilter(watched, event);
    auto* dropEvent = static_cast<QDropEvent*>(event);
    const QPoint at = dropEvent->position().toPoint();
    // Symbols dragged out of a diagram show their outlines while they may be let go.
    if (type == QEvent::DragEnter) {
        entryPoint_ = at;
        outlines_->begin(readDraggedSymbols(dropEvent->mimeData()));
    }
    // Let go where it came in (a drag out of this window that never left
    // the spot it started from): nothing is dropped.
    if (type == QEvent::Drop && at == entryPoint_) {
        clearHighlight();
        outlines_->clear();
        scroller_->stop();
        dropEvent->ignore();
        return true;
    }
    // In the border of the window the diagram scrolls towards that edge.
    if (type == QEvent::Drop)
        scroller_->stop();
    else
        scroller_->dragMovedTo(at);
    const bool copy = dropEvent->modifiers().testFlag(Qt::ControlModifier);
    QGraphicsItem* box = nullptr;
    DiagramDropPlace place;
    opf::object* target = targetAt(at, &box, &place);
    if (!haveRules() || target == nullptr ||
        !registeredRules().canDropOn(dropEvent->mimeData(), target, copy, place)) {
        clearHighlight();
        // A refusal with a reason takes the drag in, so that letting it go
        // tells the user why nothing was dropped.
        const QString why = haveRules() && target != nullptr && registeredRules().whyRefused
                                ? registeredRules().whyRefused(dropEvent->mimeData(), target, copy)
                                : QString();
        if (!why.isEmpty()) {
            if (type == QEvent::Drop) {
                outlines_->clear();
                dropEvent->ignore();
                shell::showMessage(QMessageBox::Information, why);
            } else {
                outlines_->hide();
                dropEvent->accept();
            }
            return true;
        }
        if (type == QEvent::Drop)
            outlines_->clear();
        else
            outlines_->hide();
        // A drag that enters over a spot refusing it is still taken in, so
        // that it moves on to the boxes that take it (and the diagram scrolls
        // for it): an ignored enter gets no moves.
        if (type == QEvent::DragEnter && haveRules())
            dropEvent->accept();
        else
            dropEvent->ignore();
        return true;
    }
    dropEvent->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    const bool shift = dropEvent->modifiers().testFlag(Qt::ShiftModifier);
    if (outlines_->active()) outlines_->track(view_->mapToScene(at), shift, gridSpacing());
    if (type != QEvent::Drop) {
        showHighlight(box, place, at);
        dropEvent->accept();
        return true;
    }
    clearHighlight();
    // Symbols of this diagram land where their outlines stand; anything else
    // where the pointer let it go, in diagram units: on the closest grid
    // point while the diagram snaps to its grid.
    std::vector<QPointF> points = outlines_->landingPoints();
    if (points.empty()) points = {snappedToGrid(view_->mapToScene(at))};
    outlines_->clear();
    if (registeredRules().drop(dropEvent->mimeData(), target, copy, points, place, view_->parentWidget()))
        dropEvent->accept();
    else
        dropEvent->ignore();  // refused or rolled back: nothing changed, nothing is selected
    return true;
}

std::optional<QPointF> DiagramDropTarget::gridSpacing() const {
    if (!nbx::NBXObject::boolProp(view_->modelView(), diagram_prop::snap_to_grid, false)) return std::nullopt;
    const CnubixView::Paper& paper = view_->paper();
    return QPointF(paper.gridX, paper.gridY);
}

QPointF DiagramDropTarget::snappedToGrid(const QPointF& at) const {
    const std::optional<QPointF> grid = gridSpacing();
    if (!grid) return at;
    return {std::round(at.x() / grid->x()) * grid->x(), std::round(at.y() / grid->y()) * grid->y()};
}

void DiagramDropTarget::showHighlight(QGraphicsItem* box, const DiagramDropPlace& place, const QPoint& at) {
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
    // A box that shows its columns in two areas frames the one under the
    // pointer, 3 units inside it; any other box is framed round about.
    rows::RowsBoxContent* content = rowsContentOf(box);
    const auto area = content == nullptr || (!place.keyArea && !place.nonKeyArea)
                          ? rows::RowsBoxContent::ColumnArea::None
                          : content->columnAreaAt(view_->mapToScene(at));
    if (area != rows::RowsBoxContent::ColumnArea::None)
        highlight_->setRect(content->columnAreaRect(area).adjusted(3, 3, -3, -3));
    else
        highlight_->setRect(box->sceneBoundingRect().adjusted(-3, -3, 3, 3));
}

void DiagramDropTarget::clearHighlight() {
    delete highlight_;
    highlight_ = nullptr;
}

}  // namespace qm::diagram
