#include "diagram_interaction.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGraphicsLineItem>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPen>
#include <QRubberBand>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/box_scroll_bar.h"
#include "core/canvas_model.h"
#include "core/property_values.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "core/symbol.h"
#include "diagram_commands.h"
#include "diagram_controller.h"
#include "diagram_view.h"
#include "display_commands.h"
#include "display_tree.h"
#include "edit_undo.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_state.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
#include "frame/objects_bar.h"
#include "go_to_menu.h"
#include "grid_snap.h"
#include "group_commands.h"
#include "host/modal_runner.h"
#include "in_place_editor.h"
#include "item_menus.h"
#include "layout_commands.h"
#include "link_commands.h"
#include "link_components.h"
#include "link_geometry.h"
#include "note_commands.h"
#include "note_editor.h"
#include "nbx/diagram_edits.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "note_links.h"
#include "on_diagram_rows.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "row_hits.h"
#include "selection/selection_request.h"
#include "selection_rules.h"
#include "structure_commands.h"
#include "subtype_moves.h"
#include "table_symbols.h"

namespace qm::diagram::interaction {
namespace {

constexpr int kPendingEditMs = 500;
constexpr qreal kRowsZoomLimit = 30;
constexpr std::int32_t kLiveObject = 0;

std::int64_t nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

qreal zoomOf(const CnubixView& view) { return view.magnification() / 100.0; }

Qt::CursorShape toolCursor(Tool tool) {
    if (tool == Tool::text) return Qt::IBeamCursor;
    if (tool == Tool::pan) return Qt::OpenHandCursor;
    return tool == Tool::select ? Qt::ArrowCursor : Qt::CrossCursor;
}

// The least offset that keeps every box inside the canvas's top and left edges.
QPointF leastOffset(const std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& starts) {
    QPointF least(-std::numeric_limits<qreal>::max(), -std::numeric_limits<qreal>::max());
    for (const auto& [box, start] : starts)
        least = QPointF(std::max(least.x(), -start.x()), std::max(least.y(), -start.y()));
    return least;
}

bool isTopLevelBox(QGraphicsItem* item) {
    return dynamic_cast<CnubixComponentRectBase*>(item) != nullptr && item->parentItem() == nullptr;
}

std::uint32_t idOf(const opf::object* o) { return o != nullptr ? o->id() : 0; }

// Rows learn where they stand when they are drawn: after a change, the
// window is painted before its rows are looked up.
void paintNow(CnubixView& view) {
    view.canvas().layoutPendingBoxes();
    view.viewport()->repaint();
}

}  // namespace

DiagramInteraction::DiagramInteraction(CnubixView& view)
    : QObject(&view),
      view_(view),
      editor_(std::make_unique<InPlaceEditor>(view, [this](const QString& message) { refuse(message); })),
      notes_(std::make_unique<NoteEditor>(view, [this](const QString& message) { refuse(message); })) {
    setObjectName(QStringLiteral("diagramInteraction"));
    viewport_ = view_.viewport();
    viewport_->installEventFilter(this);
    view_.installEventFilter(this);
    view_.setFocusPolicy(Qt::StrongFocus);
    pendingEdit_.setSingleShot(true);
    pendingEdit_.setInterval(kPendingEditMs);
    connect(&pendingEdit_, &QTimer::timeout, this, [this] {
        if (gesture_ == Gesture::moving) return;
        if (CnubixObjectComp* box = boxOfDrawable(pendingBoxDrawable_))
            if (opf::model* m = view_.canvas().diagram() != nullptr ? view_.canvas().diagram()->model() : nullptr)
                if (opf::object* o = m->find_object(pendingObject_); o != nullptr && o->state() == kLiveObject)
                    startEdit(*box, o, pendingPoint_);
    });
    connect(editor_.get(), &InPlaceEditor::finished, this, &DiagramInteraction::editFinished);
    view_.setForegroundPainter([this](QPainter& painter, const QRectF& exposed) { paintHandles(view_, painter, exposed); });
    connect(&view_.canvas(), &QGraphicsScene::selectionChanged, this, [this] {
        if (selectingRows_) return;
        normalizeSelection();
        // Symbols selected (here or from the frame): the rows are not.
        if (!view_.canvas().selectedItems().isEmpty()) clearRows();
    });
    // Rows are rebuilt after changes; their marks follow the ids.
    connect(&view_.controller(), &CnubixController::changeEnded, this, [this] { markRows(true); });
    // A component that goes while a gesture holds it (an undo during a
    // move, a change from a script) leaves the gesture first.
    keeperOwner_ = &view_.controller();
    componentKeeper_ = view_.controller().addComponentKeeper([this](QGraphicsItem* component) {
        std::erase_if(moveStart_, [component](const auto& start) { return start.first == component; });
        std::erase(rubberBandBase_, component);
        if (moveStart_.empty() && gesture_ == Gesture::moving) gesture_ = Gesture::none;
    });
}

// Deleted with its view, when the view is a plain widget already: nothing
// of the view is touched here, and the scene took any line being drawn.
DiagramInteraction::~DiagramInteraction() {
    // The view may be half gone by now (the interaction is its child): the
    // controller is reached through the pointer kept.
    if (keeperOwner_ != nullptr) keeperOwner_->removeComponentKeeper(componentKeeper_);
}

DiagramInteraction* DiagramInteraction::of(const CnubixView& view) {
    return view.findChild<DiagramInteraction*>(QStringLiteral("diagramInteraction"), Qt::FindDirectChildrenOnly);
}

void DiagramInteraction::setRefusalHandler(RefusalHandler handler) { refused_ = std::move(handler); }

void DiagramInteraction::refuse(const QString& message) {
    if (message.isEmpty()) return;
    if (refused_) {
        refused_(message);
        return;
    }
    qm::shell::showMessage(QMessageBox::Warning, message);
}

void DiagramInteraction::chooseTool(Tool tool) {
    cancelGesture();
    if (tool == Tool::select)
        tools_.cancel();
    else
        tools_.arm(tool, clock_ ? clock_() : nowMs());
    view_.viewport()->setCursor(toolCursor(tools_.tool()));
    if (toolListener_) toolListener_(tools_.tool());
}

void DiagramInteraction::zoomAbout(QPoint viewPoint, bool in) {
    const QPointF held = view_.mapToScene(viewPoint);
    if (in)
        view_.zoomIn();
    else
        view_.zoomOut();
    // The point clicked stays under the pointer.
    const QPoint moved = view_.mapFromScene(held) - viewPoint;
    view_.horizontalScrollBar()->setValue(view_.horizontalScrollBar()->value() + moved.x());
    view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->value() + moved.y());
}

void DiagramInteraction::toolUsed() {
    tools_.used();
    view_.viewport()->setCursor(toolCursor(tools_.tool()));
    if (toolListener_) toolListener_(tools_.tool());
}

// --- what is under the pointer -----------------------------------------------------------------

QGraphicsItem* DiagramInteraction::componentAt(QPoint viewPoint) const {
    for (QGraphicsItem* item : view_.items(viewPoint)) {
        if (item == linkLine_ || !item->isVisible()) continue;
        // A symbol inside a group is picked as its group.
        QGraphicsItem* component = nullptr;
        for (QGraphicsItem* at = item; at != nullptr; at = at->parentItem())
            if (view_.canvas().drawableForComponent(at) != nullptr) component = at;
        if (component != nullptr) return component;
    }
    return nullptr;
}

CnubixObjectComp* DiagramInteraction::boxAt(QPoint viewPoint) const {
    return dynamic_cast<CnubixObjectComp*>(componentAt(viewPoint));
}

CnubixObjectComp* DiagramInteraction::boxOfDrawable(std::uint32_t drawableId) const {
    if (drawableId == 0 || view_.canvas().diagram() == nullptr || view_.canvas().diagram()->model() == nullptr)
        return nullptr;
    const opf::object* drawable = view_.canvas().diagram()->model()->find_object(drawableId);
    return dynamic_cast<CnubixObjectComp*>(view_.canvas().componentForDrawable(drawable));
}

namespace {

// The boxes of a group, its groups' included; a group stands at the origin,
// so that its members' places are the canvas's.
void collectMemberBoxes(QGraphicsItem* group, std::vector<CnubixComponentRectBase*>& out) {
    for (QGraphicsItem* child : group->childItems()) {
        if (auto* box = dynamic_cast<CnubixComponentRectBase*>(child))
            out.push_back(box);
        else if (dynamic_cast<CnubixComponentSymbol*>(child) != nullptr)
            collectMemberBoxes(child, out);
    }
}

}  // namespace

std::vector<CnubixComponentRectBase*> DiagramInteraction::selectedBoxes() const {
    std::vector<CnubixComponentRectBase*> boxes;
    for (QGraphicsItem* item : view_.canvas().selectedItems()) {
        if (isTopLevelBox(item))
            boxes.push_back(static_cast<CnubixComponentRectBase*>(item));
        else if (item->parentItem() == nullptr && dynamic_cast<CnubixComponentSymbol*>(item) != nullptr)
            collectMemberBoxes(item, boxes);
    }
    return boxes;
}

namespace {

opf::object* selectedGroup(const CnubixView& view) {
    const std::vector<opf::object*> figures = selectedFigures(view);
    return figures.size() == 1 && figures.front()->type() == nbx::meta_type::group ? figures.front() : nullptr;
}

}  // namespace

bool DiagramInteraction::canGroup() const {
    return rowIds_.empty() && !groupableFigures(view_.canvas().diagram(), selectedFigures(view_)).empty();
}

bool DiagramInteraction::canUngroup() const { return rowIds_.empty() && selectedGroup(view_) != nullptr; }

bool DiagramInteraction::groupSelection() {
    if (!canGroup()) return false;
    Refusal refusal;
    opf::object* group = groupFigures(view_.canvas().diagram(), selectedFigures(view_), &refusal);
    if (group == nullptr) {
        refuse(refusal.message);
        return false;
    }
    view_.canvas().clearSelection();
    if (QGraphicsItem* component = view_.canvas().componentForDrawable(group)) component->setSelected(true);
    return true;
}

bool DiagramInteraction::ungroupSelection() {
    opf::object* group = selectedGroup(view_);
    if (group == nullptr) return false;
    Refusal refusal;
    if (ungroupFigure(group, &refusal)) return true;
    refuse(refusal.message);
    return false;
}

// --- events ------------------------------------------------------------------------------------

bool DiagramInteraction::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Destroy || viewport_ == nullptr) return false;
    if (watched == viewport_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: return mousePress(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick: return mouseDoubleClick(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove: return mouseMove(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: return mouseRelease(static_cast<QMouseEvent*>(event));
        case QEvent::ContextMenu: {
            auto* request = static_cast<QContextMenuEvent*>(event);
            if (QMenu* menu = contextMenuAt(request->pos())) menu->popup(request->globalPos());
            return true;
        }
        default: break;
        }
    } else if (watched == &view_ && event->type() == QEvent::KeyPress) {
        return keyPress(static_cast<QKeyEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

bool DiagramInteraction::mousePress(QMouseEvent* event) {
    // The right button's press only brings the menu (its context-menu event
    // follows): the scene would take it as a click on nothing and clear
    // the selection the menu is about.
    if (event->button() == Qt::RightButton) return true;
    if (event->button() != Qt::LeftButton) return false;
    if (editor_->editing()) editor_->commit();
    if (notes_->editing()) notes_->commit();
    view_.setFocus(Qt::MouseFocusReason);
    pendingEdit_.stop();
    pressView_ = event->position().toPoint();
    pressScene_ = view_.mapToScene(pressView_);
    pressKeys_ = event->modifiers();
    pressOnSelectedBox_ = false;
    pressDragsAsData_ = false;
    scrollBarGesture_ = false;
    // A shape of many points goes on from press to press.
    if (gesture_ != Gesture::sketching) gesture_ = Gesture::none;
    // The canvas refuses every gesture while its diagram cannot be edited.
    if (view_.canvas().diagram() == nullptr || view_.canvas().diagram()->model() == nullptr) return true;
    // A box's scroll bar takes its own presses, and the moves and release after them.
    for (QGraphicsItem* item : view_.items(pressView_))
        if (item->type() == COnDiagramScrollBarComp::Type) {
            scrollBarGesture_ = true;
            return false;
        }

    if (tools_.symbolTool()) {
        if (componentAt(pressView_) == nullptr) {
            Refusal refusal;
            opf::object* placed = tools_.tool() == Tool::view
                                      ? placeView(view_.canvas().diagram(), pressScene_, &refusal)
                                      : placeTable(view_.canvas().diagram(), pressScene_, &refusal);
            refuse(refusal.message);
            toolUsed();
            if (placed != nullptr) {
                view_.canvas().layoutPendingBoxes();
                clearRows();
                view_.canvas().clearSelection();
                if (QGraphicsItem* box = view_.canvas().componentForModelObject(placed)) box->setSelected(true);
            }
        }
        return true;
    }
    if (tools_.relationTool()) {
        if (CnubixObjectComp* from = boxAt(pressView_)) beginLink(*from, pressScene_);
        return true;
    }
    if (tools_.tool() == Tool::text) {
        placeText(pressScene_);
        return true;
    }
    if (tools_.tool() == Tool::zoom) {
        zoomAbout(pressView_, !pressKeys_.testFlag(Qt::ShiftModifier));
        return true;
    }
    if (shapeTypeOf(tools_.tool())) {
        pressWithShapeTool();
        return true;
    }
    if (tools_.tool() == Tool::pan) {
        gesture_ = Gesture::panning;
        view_.viewport()->setCursor(Qt::ClosedHandCursor);
        return true;
    }

    // A selected box's handle resizes it.
    if (pressKeys_ == Qt::NoModifier && resize_.begin(view_, pressScene_)) return true;
    QGraphicsItem* hit = componentAt(pressView_);
    // A plain click on a note or picture with a link follows the link.
    if (pressKeys_ == Qt::NoModifier && followLink(linkHolderOf(view_.canvas(), hit))) return true;
    if (hit != nullptr && hit->isSelected() && pressKeys_ == Qt::NoModifier && beginLineEnd(hit, pressView_))
        return true;
    if (pressKeys_ == Qt::NoModifier && beginLabelDrag(hit, pressView_)) return true;
    if (hit == nullptr) {
        const bool adding = (pressKeys_ & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
        if (!adding) {
            clearRows();
            view_.canvas().clearSelection();
        }
        beginRubberBand(pressView_, adding);
        return true;
    }
    clickComponent(hit, pressKeys_, pressScene_);
    gesture_ = Gesture::pressed;
    return true;
}

bool DiagramInteraction::mouseDoubleClick(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    // A double click ends a shape of many points at the point clicked.
    if (gesture_ == Gesture::sketching) {
        finishShape();
        return true;
    }
    // Only a plain double click with no tool armed; the first click chose the row.
    if (event->modifiers() != Qt::NoModifier || tools_.tool() != Tool::select) return true;
    const QPoint point = event->position().toPoint();
    if (auto* note = dynamic_cast<links::NoteComponent*>(componentAt(point))) {
        notes_->start(*note);
        return true;
    }
    if (view_.magnification() <= kRowsZoomLimit) return true;
    auto* box = dynamic_cast<CnubixObjectComp*>(componentAt(point));
    const QPointF scenePoint = view_.mapToScene(point);
    rows::COnDiagramObject* row = box != nullptr ? rowAt(*box, scenePoint, zoomOf(view_)) : nullptr;
    if (row == nullptr) return true;
    opf::object* o = isNameRow(row) ? box->shownObject() : row->modelObject();
    if (o != nullptr) startEdit(*box, o, scenePoint);
    return true;
}

void DiagramInteraction::clickComponent(QGraphicsItem* component, Qt::KeyboardModifiers keys, QPointF scenePoint) {
    const bool extend = (keys & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
    auto* box = dynamic_cast<CnubixObjectComp*>(component);
    if (box != nullptr && view_.magnification() > kRowsZoomLimit) {
        rows::COnDiagramObject* row = rowAt(*box, scenePoint, zoomOf(view_));
        if (row != nullptr && !isNameRow(row) && row->modelObject() != nullptr) {
            const std::uint32_t clicked = row->modelObject()->id();
            clickRow(*box, *row, keys);
            // A row that stays selected goes out as data when the press drags on.
            pressDragsAsData_ = std::find(rowIds_.begin(), rowIds_.end(), clicked) != rowIds_.end();
            return;
        }
    }
    const bool onName = box != nullptr && isNameRow(rowAt(*box, scenePoint, zoomOf(view_)));
    if (!component->isSelected()) {
        clearRows();
        if (!extend) view_.canvas().clearSelection();
        component->setSelected(true);
    } else if (extend) {
        component->setSelected(false);
        return;
    } else if (onName) {
        // A click on the name of the selected box, held still, opens its editor.
        armPendingEdit(*box, box->shownObject(), scenePoint);
    }
    // Boxes and groups of them move; lines follow their boxes.
    const bool movable = isTopLevelBox(component) ||
                         (component->parentItem() == nullptr && dynamic_cast<CnubixGroupComp*>(component) != nullptr);
    pressOnSelectedBox_ = movable && component->isSelected() && (keys & Qt::ControlModifier) == 0;
    pressDragsAsData_ = movable && component->isSelected() && (keys & Qt::ControlModifier) != 0;
}

void DiagramInteraction::clickRow(CnubixObjectComp& box, rows::COnDiagramObject& row, Qt::KeyboardModifiers keys) {
    opf::object* o = row.modelObject();
    opf::object* drawable = view_.canvas().drawableForComponent(&box);
    const bool sameBox = drawable != nullptr && drawable->id() == rowsBoxDrawable_;
    const bool selected = sameBox && std::find(rowIds_.begin(), rowIds_.end(), o->id()) != rowIds_.end();
    if ((keys & Qt::ShiftModifier) && sameBox && rowAnchor_ != 0 && rowAnchor_ != o->id()) {
        // The rows from the anchor to the clicked one, in the order shown.
        const std::vector<rows::COnDiagramObject*> shown = editableRows(box);
        auto index = [&shown](std::uint32_t id) {
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (!isNameRow(shown[i]) && idOf(shown[i]->modelObject()) == id) return static_cast<int>(i);
            return -1;
        };
        const int from = index(rowAnchor_);
        const int to = index(o->id());
        if (from >= 0 && to >= 0) {
            std::vector<std::uint32_t> ids;
            for (int i = std::min(from, to); i <= std::max(from, to); ++i) ids.push_back(idOf(shown[i]->modelObject()));
            setRows(&box, std::move(ids), rowAnchor_);
            return;
        }
    }
    if (keys & (Qt::ShiftModifier | Qt::ControlModifier)) {
        std::vector<std::uint32_t> ids = sameBox ? rowIds_ : std::vector<std::uint32_t>{};
        if (selected)
            std::erase(ids, o->id());
        else
            ids.push_back(o->id());
        // Asked before the list is handed on: an argument moved from may be
        // evaluated before the others.
        CnubixObjectComp* holder = ids.empty() ? nullptr : &box;
        setRows(holder, std::move(ids), selected ? rowAnchor_ : o->id());
        return;
    }
    if (selected && rowIds_.size() == 1) {
        armPendingEdit(box, o, pressScene_);
        return;
    }
    setRows(&box, {o->id()}, o->id());
}

bool DiagramInteraction::mouseMove(QMouseEvent* event) {
    if (scrollBarGesture_) return false;
    const QPoint at = event->position().toPoint();
    if (resize_.active()) {
        resize_.moveTo(view_.mapToScene(at));
        return true;
    }
    switch (gesture_) {
    case Gesture::pressed:
        if (pressDragsAsData_ && (event->buttons() & Qt::LeftButton) &&
            (at - pressView_).manhattanLength() >= QApplication::startDragDistance()) {
            dragOut();
            return true;
        }
        if (!pressOnSelectedBox_ || (at - pressView_).manhattanLength() < QApplication::startDragDistance())
            return true;
        beginMove();
        [[fallthrough]];
    case Gesture::moving: dragMove(view_.mapToScene(at)); return true;
    case Gesture::rubberBand: dragRubberBand(at); return true;
    case Gesture::draggingLabel: dragLabel(view_.mapToScene(at)); return true;
    case Gesture::sketching: sketch_.moveTo(view_.mapToScene(at)); return true;
    case Gesture::panning: {
        // The diagram follows the pointer.
        const QPoint moved = at - std::exchange(pressView_, at);
        view_.horizontalScrollBar()->setValue(view_.horizontalScrollBar()->value() - moved.x());
        view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->value() - moved.y());
        return true;
    }
    case Gesture::draggingLineEnd:
    case Gesture::drawingLink:
        if (linkLine_ != nullptr) {
            QLineF line = linkLine_->line();
            line.setP2(view_.mapToScene(at));
            linkLine_->setLine(line);
        }
        return true;
    case Gesture::none:
        // Hovering: a handle's cursor, the hand over a link; the view's own
        // handling (which puts its cursor back) only elsewhere.
        if (tools_.tool() == Tool::select && event->buttons() == Qt::NoButton) {
            bool onHandle = false;
            Qt::CursorShape shape = ResizeDrag::cursorAt(view_, view_.mapToScene(at), &onHandle);
            if (!onHandle && linkHolderOf(view_.canvas(), componentAt(at)) != nullptr) shape = Qt::PointingHandCursor;
            view_.viewport()->setCursor(shape);
            return shape != Qt::ArrowCursor;
        }
        return false;
    }
    return false;
}

bool DiagramInteraction::mouseRelease(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    if (std::exchange(scrollBarGesture_, false)) return false;
    if (resize_.active()) {
        Refusal refusal;
        if (!resize_.finish(true, &refusal)) refuse(refusal.message);
        return true;
    }
    switch (gesture_) {
    case Gesture::moving: endMove(true); break;
    case Gesture::rubberBand:
        if (rubberBand_ != nullptr) rubberBand_->hide();
        normalizeSelection();
        break;
    case Gesture::drawingLink: endLink(event->position().toPoint()); break;
    case Gesture::draggingLineEnd: endLineEnd(event->position().toPoint()); break;
    case Gesture::draggingLabel: endLabelDrag(true); break;
    case Gesture::panning: view_.viewport()->setCursor(toolCursor(tools_.tool())); break;
    case Gesture::sketching:
        // A shape of many points goes on to its next point.
        if (drawnPointByPoint(tools_.tool())) return true;
        finishShape();
        break;
    default: break;
    }
    gesture_ = Gesture::none;
    return true;
}

// --- moving ---------------------------------------------------------------------------------------

void DiagramInteraction::beginMove() {
    pendingEdit_.stop();
    moveStart_.clear();
    moveLead_ = 0;
    for (CnubixComponentRectBase* box : selectedBoxes()) {
        if (box->sceneBoundingRect().contains(pressScene_)) moveLead_ = moveStart_.size();
        moveStart_.emplace_back(box, box->pos());
    }
    gesture_ = moveStart_.empty() ? Gesture::none : Gesture::moving;
    view_.viewport()->setCursor(Qt::SizeAllCursor);
}

void DiagramInteraction::dragMove(QPointF scenePoint) {
    if (gesture_ != Gesture::moving) return;
    QPointF delta = scenePoint - pressScene_;
    // No box goes past the canvas's top or left edge.
    const QPointF least = leastOffset(moveStart_);
    delta = QPointF(std::max(delta.x(), least.x()), std::max(delta.y(), least.y()));
    if (snapsToGrid()) delta = snappedOffset(moveStart_[moveLead_].second, delta, gridSize(), least);
    for (const auto& [box, start] : moveStart_) box->setPos((start + delta).toPoint());
    view_.viewport()->setCursor(movingCursor(view_.canvas(), movedBoxes(moveStart_), heldPoint()));
}

void DiagramInteraction::endMove(bool keep) {
    std::vector<std::pair<CnubixComponentRectBase*, QPointF>> places;
    for (const auto& [box, start] : moveStart_) places.emplace_back(box, box->pos());
    const auto starts = std::exchange(moveStart_, {});
    gesture_ = Gesture::none;
    view_.viewport()->setCursor(tools_.tool() == Tool::select ? Qt::ArrowCursor : Qt::CrossCursor);
    Refusal refusal;
    bool moved = false;
    if (keep) {
        // Subtypes are placed by where the box is let go (Barker notation).
        SubtypePlacement subtypes(view_.canvas(), movedBoxes(starts), heldPoint(starts));
        addNestedPlaces(places);
        moved = subtypes.beforeMove(&refusal) && moveBoxes(view_.canvas(), places, &refusal);
        subtypes.afterMove(moved, &refusal);
    }
    // Not kept, refused or not moved: every box stands where its figure says.
    if (!moved)
        for (const auto& [box, start] : starts) box->setPos(start);
    if (keep) refuse(refusal.message);
}

QPointF DiagramInteraction::heldPoint(const std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& starts) const {
    // The point of the pressed box under the pointer, where it went.
    if (moveLead_ >= starts.size()) return pressScene_;
    const auto& [box, start] = starts[moveLead_];
    return pressScene_ + (box->pos() - start);
}

std::vector<CnubixComponentRectBase*> DiagramInteraction::movedBoxes(
    const std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& starts) {
    std::vector<CnubixComponentRectBase*> boxes;
    for (const auto& start : starts) boxes.push_back(start.first);
    return boxes;
}

void DiagramInteraction::nudge(int dx, int dy) {
    if (!rowIds_.empty()) return;
    const std::vector<CnubixComponentRectBase*> boxes = selectedBoxes();
    if (boxes.empty()) {
        if (view_.canvas().selectedItems().isEmpty()) scrollBy(dx, dy);
        return;
    }
    const CnubixView::Paper& paper = view_.paper();
    Refusal inside;
    if (nudgeContainedSubtypes(view_.canvas(), boxes, dx * paper.gridX, dy * paper.gridY, &inside)) {
        refuse(inside.message);
        return;
    }
    QPointF step(dx * paper.gridX, dy * paper.gridY);
    std::vector<std::pair<CnubixComponentRectBase*, QPointF>> places;
    for (CnubixComponentRectBase* box : boxes) places.emplace_back(box, box->pos());
    if (snapsToGrid()) step = snappedOffset(places.front().second, step, gridSize(), leastOffset(places));
    for (auto& [box, to] : places) {
        to += step;
        to = QPointF(std::max<qreal>(0, to.x()), std::max<qreal>(0, to.y()));
    }
    Refusal refusal;
    if (!moveBoxes(view_.canvas(), places, &refusal)) refuse(refusal.message);
}

bool DiagramInteraction::snapsToGrid() const {
    return nbx::NBXObject::boolProp(view_.modelView(), diagram_prop::snap_to_grid, false);
}

QSizeF DiagramInteraction::gridSize() const { return {qreal(view_.paper().gridX), qreal(view_.paper().gridY)}; }

void DiagramInteraction::scrollBy(int keyDx, int keyDy) {
    // One sixteenth of the window a key.
    if (keyDx != 0) {
        QScrollBar* bar = view_.horizontalScrollBar();
        bar->setValue(bar->value() + keyDx * view_.viewport()->width() / 16);
    }
    if (keyDy != 0) {
        QScrollBar* bar = view_.verticalScrollBar();
        bar->setValue(bar->value() + keyDy * view_.viewport()->height() / 16);
    }
}

// --- rubber band -----------------------------------------------------------------------------------

void DiagramInteraction::beginRubberBand(QPoint viewPoint, bool adding) {
    gesture_ = Gesture::rubberBand;
    rubberBandBase_.clear();
    if (adding)
        for (QGraphicsItem* item : view_.canvas().selectedItems()) rubberBandBase_.push_back(item);
    if (rubberBand_ == nullptr) rubberBand_ = new QRubberBand(QRubberBand::Rectangle, view_.viewport());
    rubberBand_->setGeometry(QRect(viewPoint, QSize()));
    rubberBand_->show();
}

void DiagramInteraction::dragRubberBand(QPoint viewPoint) {
    const QRect band = QRect(pressView_, viewPoint).normalized();
    if (rubberBand_ != nullptr) rubberBand_->setGeometry(band);
    const QRectF area = view_.mapToScene(band).boundingRect();
    selectingRows_ = true;
    view_.canvas().clearSelection();
    for (QGraphicsItem* item : rubberBandBase_) item->setSelected(true);
    for (QGraphicsItem* item : view_.canvas().items(area, Qt::IntersectsItemShape)) {
        if (view_.canvas().drawableForComponent(item) == nullptr || item->parentItem() != nullptr) continue;
        if (item->flags() & QGraphicsItem::ItemIsSelectable) item->setSelected(true);
    }
    selectingRows_ = false;
    normalizeSelection();
    // One report of the band's selection.
    emit view_.canvas().selectionChanged();
}

void DiagramInteraction::normalizeSelection() {
    const QList<QGraphicsItem*> selected = view_.canvas().selectedItems();
    const std::vector<QGraphicsItem*> drop = itemsToUnselect({selected.begin(), selected.end()});
    for (QGraphicsItem* item : drop) item->setSelected(false);
}

// --- drawing a relation ------------------------------------------------------------------------------

void DiagramInteraction::beginLink(CnubixObjectComp& from, QPointF scenePoint) {
    opf::object* drawable = view_.canvas().drawableForComponent(&from);
    if (drawable == nullptr) return;
    linkFromDrawable_ = drawable->id();
    linkLine_ = new QGraphicsLineItem(QLineF(from.sceneBoundingRect().center(), scenePoint));
    QPen pen(Qt::darkGray, 0, Qt::DashLine);
    linkLine_->setPen(pen);
    linkLine_->setZValue(1e9);
    view_.canvas().addItem(linkLine_);
    gesture_ = Gesture::drawingLink;
}

void DiagramInteraction::endLink(QPoint viewPoint) {
    CnubixObjectComp* from = boxOfDrawable(linkFromDrawable_);
    CnubixObjectComp* to = boxAt(viewPoint);
    delete std::exchange(linkLine_, nullptr);
    linkFromDrawable_ = 0;
    gesture_ = Gesture::none;
    // Let go over nothing: no line, and the tool stays for another try.
    if (from == nullptr || to == nullptr) return;
    Refusal refusal;
    opf::object* parent = from->shownObject();
    opf::object* child = to->shownObject();
    opf::object* made = nullptr;
    switch (tools_.tool()) {
    case Tool::selectFromRelation: made = drawSelectFrom(parent, child, &refusal); break;
    case Tool::supertypeSubtypeRelation:
        made = drawSubtypeRelation(view_.canvas().diagram(), parent, child, &refusal);
        break;
    case Tool::manyToManyRelation:
        made = drawRelation(parent, child, nbx::diagrams::NBXDiagramEdits::many_to_many, &refusal);
        break;
    case Tool::identifyingRelation:
        made = drawRelation(parent, child, nbx::diagrams::NBXDiagramEdits::identifying, &refusal);
        break;
    default: made = drawRelation(parent, child, nbx::diagrams::NBXDiagramEdits::non_identifying, &refusal); break;
    }
    if (made == nullptr) refuse(refusal.message);
    toolUsed();
}

bool DiagramInteraction::beginLineEnd(QGraphicsItem* line, QPoint viewPoint) {
    auto* link = dynamic_cast<links::LinkComponent*>(line);
    opf::object* figure = link != nullptr ? view_.canvas().drawableForComponent(link) : nullptr;
    if (figure == nullptr || link->relation() == nullptr || link->route().size() < 2) return false;
    constexpr int kGrip = 8;  // pixels around an end that grip it
    const auto& route = link->route();
    const QPoint source = view_.mapFromScene(QPointF(route.front().x, route.front().y));
    const QPoint target = view_.mapFromScene(QPointF(route.back().x, route.back().y));
    const bool onSource = (viewPoint - source).manhattanLength() <= kGrip;
    const bool onTarget = (viewPoint - target).manhattanLength() <= kGrip;
    if (!onSource && !onTarget) return false;
    lineEndChild_ = !onSource;
    lineEndSide_ = static_cast<int>(lineEndChild_ ? link->targetSide() : link->sourceSide());
    lineEndFigure_ = figure->id();
    const auto& fixed = lineEndChild_ ? route.front() : route.back();
    linkLine_ = new QGraphicsLineItem(QLineF(QPointF(fixed.x, fixed.y), view_.mapToScene(viewPoint)));
    linkLine_->setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
    linkLine_->setZValue(1e9);
    view_.canvas().addItem(linkLine_);
    gesture_ = Gesture::draggingLineEnd;
    return true;
}

void DiagramInteraction::endLineEnd(QPoint viewPoint) {
    delete std::exchange(linkLine_, nullptr);
    gesture_ = Gesture::none;
    opf::model* m = view_.canvas().diagram() != nullptr ? view_.canvas().diagram()->model() : nullptr;
    opf::object* figure = m != nullptr ? m->find_object(std::exchange(lineEndFigure_, 0)) : nullptr;
    // Let go over nothing: the line keeps its end and nothing changes.
    CnubixObjectComp* box = boxAt(viewPoint);
    if (figure == nullptr || box == nullptr) return;
    Refusal refusal;
    if (dropLineEnd(figure, lineEndChild_, lineEndSide_, box->shownObject(), box->boxRect(),
                    view_.mapToScene(viewPoint), &refusal) == EndDrop::nothing)
        refuse(refusal.message);
}

QMenu* DiagramInteraction::contextMenuAt(QPoint viewPoint) {
    cancelGesture();
    delete menu_.data();
    opf::object* diagram = view_.canvas().diagram();
    opf::model* m = diagram != nullptr ? diagram->model() : nullptr;
    if (m == nullptr) return nullptr;
    QGraphicsItem* hit = componentAt(viewPoint);
    opf::object* figure = hit != nullptr ? view_.canvas().drawableForComponent(hit) : nullptr;
    const bool line = dynamic_cast<links::LinkComponent*>(hit) != nullptr;
    auto* box = dynamic_cast<CnubixComponentRectBase*>(hit);
    menu_ = new QMenu(&view_);
    menu_->setObjectName(QStringLiteral("diagramMenu"));
    // The commands look their objects up when chosen: they may be gone by then.
    auto lookUp = [m](std::uint32_t id) -> opf::object* {
        opf::object* o = m->find_object(id);
        return o != nullptr && o->state() == kLiveObject ? o : nullptr;
    };

    // A label dragged off its place can be put back; one in its place has no
    // menu. A box drawn over a label keeps its own menu.
    if (const LabelHit label = line || hit == nullptr ? labelAt(viewPoint) : LabelHit{}; label.line != nullptr) {
        opf::object* lineFigure = view_.canvas().drawableForComponent(label.line);
        const std::uint32_t offset = labelOffsetProperty(label.kind);
        if (lineFigure == nullptr || !lineFigure->has_local_property(offset)) return nullptr;
        if (!label.line->isSelected()) {
            clearRows();
            view_.canvas().clearSelection();
            label.line->setSelected(true);
        }
        const std::uint32_t lineId = lineFigure->id();
        menu_->addAction(QStringLiteral("&Reset Offset"), this, [this, lookUp, lineId, offset] {
            Refusal refusal;
            if (!resetLabelOffset(lookUp(lineId), offset, &refusal)) refuse(refusal.message);
        });
        addGoToMenu(*menu_, label.line->relation());
        return menu_.data();
    }
    if (figure == nullptr) {
        // The canvas: the diagram laid out anew (or only the symbols that stay
        // selected); the hidden symbols shown again.
        addGoToSymbolEntry(*menu_, diagram);
        menu_->addAction(QStringLiteral("&Auto Layout"), this, [this] { layout::runAutoLayoutCommand(view_); });
        menu_->addSeparator();
        addTooltipOptionsEntry(*menu_);
        std::vector<std::uint32_t> hidden;
        for (opf::object* watched : view_.controller().watched())
            if (!nbx::NBXObject::displayed(watched)) hidden.push_back(watched->id());
        if (!hidden.empty()) {
            menu_->addSeparator();
            menu_->addAction(QStringLiteral("&Display All Hidden Graphics"), this, [this, lookUp, hidden] {
                std::vector<opf::object*> figures;
                for (std::uint32_t id : hidden)
                    if (opf::object* f = lookUp(id)) figures.push_back(f);
                Refusal refusal;
                if (!displayHidden(figures, &refusal)) refuse(refusal.message);
            });
        }
        // What the boxes and lines show, and the diagram in the property browser.
        if (auto* frame = qobject_cast<shell::CMainFrame*>(view_.window())) {
            addDisplayMenus(*menu_, *frame, view_);
            addDiagramPropertiesEntry(*menu_, *frame, view_);
        }
        return menu_.data();
    }

    auto* objectBox = dynamic_cast<CnubixObjectComp*>(hit);
    rows::COnDiagramObject* row = objectBox != nullptr && view_.magnification() > kRowsZoomLimit
                                      ? rowAt(*objectBox, view_.mapToScene(viewPoint), zoomOf(view_))
                                      : nullptr;
    if (row != nullptr && dynamic_cast<rows::COnDiagramCatHeader*>(row) != nullptr) {
        // A category's header: where its look and its contents are set.
        if (!objectBox->isSelected()) {
            clearRows();
            view_.canvas().clearSelection();
            objectBox->setSelected(true);
        }
        const std::uint32_t type = row->category() != nullptr ? row->category()->displayedTypeId : 0;
        if (type == nbx::meta_type::column) {
            menu_->addAction(QString::fromStdString("&New " + nbx::NBXModel::metaNameObj(m, type, 0)), this,
                             [this] { addRow(false, true); });
            menu_->addSeparator();
        }
        addDisplayEntries(*menu_, view_, headerDisplayTarget(objectBox->shownObject(), type), true);
        return menu_.data();
    }
    if (row != nullptr && !isNameRow(row) && row->modelObject() != nullptr &&
        row->modelObject()->type() == nbx::meta_type::column) {
        // A column's row: a new column after it, or the column deleted.
        opf::object* column = row->modelObject();
        const bool selected = std::find(rowIds_.begin(), rowIds_.end(), column->id()) != rowIds_.end();
        if (!selected) setRows(objectBox, {column->id()}, column->id());
        const std::string typeName = nbx::NBXModel::metaNameObj(m, column->type(), 0);
        menu_->addAction(QString::fromStdString("&New " + typeName), this, [this] { addRow(false, false); });
        menu_->addAction(QString::fromStdString("&Delete " + typeName + " " + opf::object_name(column)), this,
                         [this] { deleteSelection(); });
        addGoToMenu(*menu_, column);
        // Where rows of its type take their look from, when the model has such a template.
        if (const DisplayTarget target = rowDisplayTarget(column); target.graphicsTemplateId != 0) {
            menu_->addSeparator();
            addDisplayEntries(*menu_, view_, target, false);
        }
        // A note of the row: it belongs to the row's own figure, stands
        // beside the box level with the row and shows the column's note.
        if (opf::object* rowFigure = row->drawable()) {
            menu_->addSeparator();
            menu_->addAction(QStringLiteral("New Diagram &Note"), this, [this, lookUp, noted = rowFigure->id()] {
                Refusal refusal;
                opf::object* note = attachNote(lookUp(noted), &refusal);
                if (note == nullptr)
                    refuse(refusal.message);
                else
                    editNewNote(note);
            });
        }
        return menu_.data();
    }
    if (!line && box == nullptr) return nullptr;
    if (!hit->isSelected()) {
        clearRows();
        view_.canvas().clearSelection();
        hit->setSelected(true);
    }
    const std::uint32_t figureId = figure->id();
    if (addGoToMenu(*menu_, nbx::diagrams::NBXDiagramFigures::modelObject(figure)) != nullptr) menu_->addSeparator();
    menu_->addAction(QStringLiteral("&Hide"), this, [this, lookUp, figureId] {
        Refusal refusal;
        if (!hideSymbol(lookUp(figureId), &refusal)) refuse(refusal.message);
    });
    if (box != nullptr && (!box->isAutoWidth() || !box->isAutoHeight())) {
        menu_->addSeparator();
        for (bool width : {true, false}) {
            if (width ? box->isAutoWidth() : box->isAutoHeight()) continue;
            menu_->addAction(width ? QStringLiteral("Auto-Resize &Width") : QStringLiteral("Auto-Resize He&ight"), this,
                             [this, lookUp, figureId, width] {
                                 Refusal refusal;
                                 if (!autoResize(lookUp(figureId), width, &refusal)) refuse(refusal.message);
                             });
        }
    }
    if (objectBox != nullptr && objectBox->shownObject() != nullptr) {
        menu_->addSeparator();
        addDisplayEntries(*menu_, view_, boxDisplayTarget(figure, objectBox->shownObject()), false);
    }
    // What the box's object (or the line's relation) may hold, made new.
    if (opf::object* shown = line ? static_cast<links::LinkComponent*>(hit)->relation()
                                  : nbx::diagrams::NBXDiagramFigures::modelObject(figure)) {
        const std::uint32_t shownId = shown->id();
        addNewSubmenu(*menu_, shown, newChildTypes(shown), [this, lookUp, shownId, figureId](std::uint32_t type) {
            Refusal refusal;
            opf::object* child = createChild(lookUp(shownId), type, &refusal);
            if (child == nullptr) {
                refuse(refusal.message);
                return;
            }
            // A new row of the box is named at once.
            paintNow(view_);
            if (CnubixObjectComp* at = boxOfDrawable(figureId); at != nullptr && rowShowing(*at, child) != nullptr) {
                selectRow(*at, child);
                startEdit(*at, child);
            }
        });
    }
    // A note attached to the symbol comes from the same popup, after its child types.
    if (canAttachNote()) {
        QMenu* popup = newSubmenuOf(*menu_);
        if (!popup->isEmpty()) popup->addSeparator();
        popup->addAction(QStringLiteral("Diagram &Note"), this, [this] { attachNoteToSelection(); });
    }
    if (line && canAutoPosition(figure)) {
        menu_->addSeparator();
        menu_->addAction(QStringLiteral("&Auto-Position"), this, [this, lookUp, figureId] {
            Refusal refusal;
            if (!autoPositionRelation(lookUp(figureId), &refusal)) refuse(refusal.message);
        });
    }
    if (line) {
        const StraightLine straight = straightLineOf(*static_cast<links::LinkComponent*>(hit));
        const bool endsPlacedByDiagram = view_.canvas().options().autoPositionEndpoints != 0;
        if (offersStraighten(figure, straight.possible, endsPlacedByDiagram)) {
            menu_->addSeparator();
            menu_->addAction(QStringLiteral("&Straighten Relation"), this,
                             [this, lookUp, figureId, endsPlacedByDiagram, found = straight.positionFound] {
                                 Refusal refusal;
                                 if (!straightenRelation(lookUp(figureId), endsPlacedByDiagram, found, &refusal))
                                     refuse(refusal.message);
                             });
        }
    }
    return menu_.data();
}

DiagramInteraction::LabelHit DiagramInteraction::labelAt(QPoint viewPoint) const {
    const QPointF scenePoint = view_.mapToScene(viewPoint);
    for (QGraphicsItem* item : view_.canvas().items(scenePoint, Qt::IntersectsItemBoundingRect)) {
        auto* line = dynamic_cast<links::LinkComponent*>(item);
        if (line == nullptr || line->relation() == nullptr) continue;
        const QPoint inLine = line->mapFromScene(scenePoint).toPoint();
        for (int kind = 0; kind < 5; ++kind)
            if (auto rect = line->labelRect(static_cast<links::LabelKind>(kind)); rect && rect->contains(inLine))
                return {line, kind};
    }
    return {};
}

bool DiagramInteraction::beginLabelDrag(QGraphicsItem* hit, QPoint viewPoint) {
    // A box drawn over a label takes the press itself.
    if (hit != nullptr && dynamic_cast<links::LinkComponent*>(hit) == nullptr) return false;
    const LabelHit label = labelAt(viewPoint);
    opf::object* figure = label.line != nullptr ? view_.canvas().drawableForComponent(label.line) : nullptr;
    if (figure == nullptr) return false;
    if (!label.line->isSelected()) {
        clearRows();
        view_.canvas().clearSelection();
        label.line->setSelected(true);
    }
    const auto kind = static_cast<links::LabelKind>(label.kind);
    const std::optional<QRect> rect = label.line->labelRect(kind);
    labelFigure_ = figure->id();
    labelKind_ = label.kind;
    const std::optional<nbx::OPFPoint> stored = pointProperty(figure, labelOffsetProperty(label.kind));
    labelStart_ = stored ? QPoint(stored->x, stored->y) : QPoint();
    labelNow_ = labelStart_;
    gesture_ = rect ? Gesture::draggingLabel : Gesture::none;
    return rect.has_value();
}

links::LinkComponent* DiagramInteraction::draggedLabelLine() const {
    opf::model* m = view_.canvas().diagram() != nullptr ? view_.canvas().diagram()->model() : nullptr;
    opf::object* figure = m != nullptr && labelFigure_ != 0 ? m->find_object(labelFigure_) : nullptr;
    return figure != nullptr ? dynamic_cast<links::LinkComponent*>(view_.canvas().componentForDrawable(figure))
                             : nullptr;
}

void DiagramInteraction::dragLabel(QPointF scenePoint) {
    links::LinkComponent* line = draggedLabelLine();
    if (line == nullptr) {
        gesture_ = Gesture::none;
        return;
    }
    // Until the pointer has gone the drag distance, the label stays put.
    const QPoint moved = (scenePoint - pressScene_).toPoint();
    const bool far = (view_.mapFromScene(scenePoint) - pressView_).manhattanLength() >= QApplication::startDragDistance();
    const QPoint offset = labelStart_ + (far ? moved : QPoint());
    labelNow_ = offset;
    const auto kind = static_cast<links::LabelKind>(labelKind_);
    line->setLabel(kind, line->labelText(kind), {offset.x(), offset.y()});
    view_.viewport()->setCursor(far ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void DiagramInteraction::endLabelDrag(bool keep) {
    gesture_ = Gesture::none;
    view_.viewport()->setCursor(tools_.tool() == Tool::select ? Qt::ArrowCursor : Qt::CrossCursor);
    links::LinkComponent* line = draggedLabelLine();
    labelFigure_ = 0;
    if (line == nullptr) return;
    // The label stands where its figure says until the model takes the new place.
    const auto kind = static_cast<links::LabelKind>(labelKind_);
    line->setLabel(kind, line->labelText(kind), {labelStart_.x(), labelStart_.y()});
    Refusal refusal;
    if (keep && labelNow_ != labelStart_ &&
        !moveLabel(view_.canvas().drawableForComponent(line), labelOffsetProperty(labelKind_), labelNow_, &refusal))
        refuse(refusal.message);
}

DiagramInteraction::StraightLine DiagramInteraction::straightLineOf(const links::LinkComponent& line) const {
    auto* source = dynamic_cast<CnubixComponentRectBase*>(view_.canvas().componentForDrawable(line.sourceDrawable()));
    auto* target = dynamic_cast<CnubixComponentRectBase*>(view_.canvas().componentForDrawable(line.targetDrawable()));
    if (source == nullptr || target == nullptr || source == target) return {};
    auto bounds = [](const QRectF& r) {
        return links::Box{int(std::lround(r.left())), int(std::lround(r.top())), int(std::lround(r.right())),
                          int(std::lround(r.bottom()))};
    };
    const links::Box from = bounds(source->boxRect());
    const links::Box to = bounds(target->boxRect());
    if (!links::canStraighten(from, line.sourceSide(), to, line.targetSide())) return {};
    const bool subcategory = dynamic_cast<links::CategorySymbolComponent*>(target) != nullptr;
    return {true, links::straightenLinkPosition(from, to, line.targetSide(), subcategory) != -1};
}

void DiagramInteraction::cancelGesture() {
    pendingEdit_.stop();
    (void)resize_.finish(false, nullptr);
    if (gesture_ == Gesture::moving) endMove(false);
    if (gesture_ == Gesture::draggingLabel) endLabelDrag(false);
    if (linkLine_ != nullptr) delete std::exchange(linkLine_, nullptr);
    sketch_.clear();
    lineEndFigure_ = 0;
    if (rubberBand_ != nullptr) rubberBand_->hide();
    gesture_ = Gesture::none;
}

// --- rows ------------------------------------------------------------------------------------------

std::vector<opf::object*> DiagramInteraction::selectedRows() const {
    std::vector<opf::object*> out;
    CnubixObjectComp* box = rowsBox();
    opf::model* m = box != nullptr && box->drawable() != nullptr ? box->drawable()->model() : nullptr;
    if (m == nullptr) return out;
    for (std::uint32_t id : rowIds_)
        if (opf::object* o = m->find_object(id); o != nullptr && o->state() == kLiveObject) out.push_back(o);
    return out;
}

CnubixObjectComp* DiagramInteraction::rowsBox() const { return boxOfDrawable(rowsBoxDrawable_); }

void DiagramInteraction::markRows(bool selected) {
    CnubixObjectComp* box = rowsBox();
    if (box == nullptr) return;
    view_.canvas().layoutPendingBoxes();
    for (opf::object* o : selectedRows())
        if (rows::COnDiagramObject* row = rowShowing(*box, o); row != nullptr && !isNameRow(row))
            row->setSelected(selected);
    box->update();
}

void DiagramInteraction::setRows(CnubixObjectComp* box, std::vector<std::uint32_t> ids, std::uint32_t anchor) {
    markRows(false);
    opf::object* drawable = box != nullptr ? view_.canvas().drawableForComponent(box) : nullptr;
    rowsBoxDrawable_ = drawable != nullptr ? drawable->id() : 0;
    rowIds_ = drawable != nullptr ? std::move(ids) : std::vector<std::uint32_t>{};
    rowAnchor_ = rowIds_.empty() ? 0 : anchor;
    selectingRows_ = true;
    view_.canvas().clearSelection();
    selectingRows_ = false;
    markRows(true);
    scrollRowsIntoView();
    reportRows();
}

void DiagramInteraction::scrollRowsIntoView() {
    CnubixObjectComp* box = rowsBox();
    if (box == nullptr) return;
    QRectF rows;
    for (opf::object* o : selectedRows())
        if (rows::COnDiagramObject* row = rowShowing(*box, o); row != nullptr && !row->rect().isEmpty())
            rows |= rowSceneRect(*box, *row);
    if (rows.isNull()) return;
    // Below the window: scrolled up by the overshoot and 60 more; above it:
    // down by the distance and 45 more (diagram units).
    const QRectF visible = view_.mapToScene(view_.viewport()->rect()).boundingRect();
    const qreal zoom = zoomOf(view_);
    QScrollBar* bar = view_.verticalScrollBar();
    if (rows.bottom() + 15 > visible.bottom())
        bar->setValue(bar->value() + qRound((rows.bottom() - visible.bottom() + 60) * zoom));
    else if (rows.top() < visible.top())
        bar->setValue(bar->value() - qRound((visible.top() - rows.top() + 45) * zoom));
}

void DiagramInteraction::clearRows() {
    if (rowIds_.empty()) return;
    markRows(false);
    rowIds_.clear();
    rowsBoxDrawable_ = 0;
    rowAnchor_ = 0;
}

void DiagramInteraction::reportRows() {
    qm::shell::CMainFrame* frame = qm::shell::mainFrame();
    if (frame == nullptr) return;
    const std::vector<opf::object*> objects = selectedRows();
    qm::shell::SelectionRequest request;
    request.view = &view_;
    request.objects = &objects;
    request.source = qm::shell::SelectionSource::diagram;
    request.subItemFlag = !objects.empty();
    frame->SelectObjects(request);
}

void DiagramInteraction::selectRow(CnubixObjectComp& box, opf::object* o) {
    if (o == nullptr) return;
    if (o == box.shownObject()) {
        clearRows();
        view_.canvas().clearSelection();
        box.setSelected(true);
        return;
    }
    setRows(&box, {o->id()}, o->id());
}

void DiagramInteraction::walkRows(bool up) {
    CnubixObjectComp* box = rowsBox();
    opf::object* current = nullptr;
    if (box != nullptr && rowIds_.size() == 1) {
        const std::vector<opf::object*> rows = selectedRows();
        current = rows.empty() ? nullptr : rows.front();
    } else if (const auto boxes = selectedBoxes();
               boxes.size() == 1 && view_.canvas().selectedItems().size() == 1) {
        box = dynamic_cast<CnubixObjectComp*>(boxes.front());
        current = box != nullptr ? box->shownObject() : nullptr;
    }
    if (box == nullptr || current == nullptr) return;
    paintNow(view_);
    const std::vector<rows::COnDiagramObject*> shown = editableRows(*box);
    rows::COnDiagramObject* row = rowShowing(*box, current);
    const auto at = std::find(shown.begin(), shown.end(), row);
    if (at == shown.end()) return;
    if (up && at != shown.begin()) selectRow(*box, isNameRow(*(at - 1)) ? box->shownObject() : (*(at - 1))->modelObject());
    if (!up && at + 1 != shown.end()) selectRow(*box, (*(at + 1))->modelObject());
}

void DiagramInteraction::addRow(bool before, bool afterHeader) {
    CnubixObjectComp* box = nullptr;
    const rows::COnDiagramObject* row = nullptr;
    view_.canvas().layoutPendingBoxes();
    if (afterHeader) {
        const auto boxes = selectedBoxes();
        box = boxes.size() == 1 ? dynamic_cast<CnubixObjectComp*>(boxes.front()) : nullptr;
        if (box != nullptr) row = rowShowing(*box, box->shownObject());
    } else if (rowIds_.size() == 1) {
        box = rowsBox();
        const std::vector<opf::object*> rows = selectedRows();
        if (box != nullptr && !rows.empty()) row = rowShowing(*box, rows.front());
    }
    if (box == nullptr || row == nullptr) return;
    Refusal refusal;
    opf::object* created = addRowNextTo(*box, row, before, &refusal);
    if (created == nullptr) {
        refuse(refusal.message);
        return;
    }
    paintNow(view_);
    selectRow(*box, created);
    startEdit(*box, created);
}

void DiagramInteraction::deleteSelection() {
    qm::shell::CMainFrame* frame = qm::shell::mainFrame();
    if (frame == nullptr) return;
    // After a row goes, the row below it (or above, for the last) is selected.
    CnubixObjectComp* box = rowsBox();
    opf::object* next = nullptr;
    if (box != nullptr && rowIds_.size() == 1) {
        const std::vector<rows::COnDiagramObject*> shown = editableRows(*box);
        const std::vector<opf::object*> rows = selectedRows();
        const auto at = std::find(shown.begin(), shown.end(), rows.empty() ? nullptr : rowShowing(*box, rows.front()));
        if (at != shown.end() && at + 1 != shown.end()) next = (*(at + 1))->modelObject();
        else if (at != shown.end() && at != shown.begin() && !isNameRow(*(at - 1))) next = (*(at - 1))->modelObject();
    }
    const std::uint32_t boxDrawable = rowsBoxDrawable_;
    const std::uint32_t nextId = idOf(next);
    frame->commands().updateStates();
    if (!frame->commands().run(qm::shell::command::deleteItem)) return;
    CnubixObjectComp* after = boxOfDrawable(boxDrawable);
    opf::model* m = after != nullptr && after->drawable() != nullptr ? after->drawable()->model() : nullptr;
    if (m == nullptr || nextId == 0) return;
    paintNow(view_);
    if (opf::object* o = m->find_object(nextId); o != nullptr && o->state() == kLiveObject) selectRow(*after, o);
}

// --- editing -------------------------------------------------------------------------------------

void DiagramInteraction::armPendingEdit(CnubixObjectComp& box, opf::object* o, QPointF scenePoint) {
    opf::object* drawable = view_.canvas().drawableForComponent(&box);
    if (drawable == nullptr || o == nullptr) return;
    pendingBoxDrawable_ = drawable->id();
    pendingObject_ = o->id();
    pendingPoint_ = scenePoint;
    pendingEdit_.start();
}

bool DiagramInteraction::startEdit(CnubixObjectComp& box, opf::object* o, std::optional<QPointF> scenePoint) {
    pendingEdit_.stop();
    return editor_->start(box, o, scenePoint);
}

bool DiagramInteraction::startEditOnSelection() {
    if (rowIds_.size() == 1) {
        const std::vector<opf::object*> rows = selectedRows();
        CnubixObjectComp* box = rowsBox();
        return box != nullptr && !rows.empty() && startEdit(*box, rows.front());
    }
    const QList<QGraphicsItem*> selected = view_.canvas().selectedItems();
    if (auto* note = selected.size() == 1 ? dynamic_cast<links::NoteComponent*>(selected.front()) : nullptr)
        return notes_->start(*note);
    auto* box = selected.size() == 1 ? dynamic_cast<CnubixObjectComp*>(selected.front()) : nullptr;
    return box != nullptr && box->shownObject() != nullptr && startEdit(*box, box->shownObject());
}

void DiagramInteraction::editFinished(bool moveOn, bool backwards) {
    if (!moveOn) return;
    // Tab: the next row of the same box, selected and edited; none after the last.
    CnubixObjectComp* box = rowIds_.empty() ? nullptr : rowsBox();
    opf::object* current = nullptr;
    if (box != nullptr && rowIds_.size() == 1) {
        const std::vector<opf::object*> rows = selectedRows();
        current = rows.empty() ? nullptr : rows.front();
    } else if (const auto boxes = selectedBoxes(); boxes.size() == 1) {
        box = dynamic_cast<CnubixObjectComp*>(boxes.front());
        current = box != nullptr ? box->shownObject() : nullptr;
    }
    if (box == nullptr || current == nullptr) return;
    paintNow(view_);
    const std::vector<rows::COnDiagramObject*> shown = editableRows(*box);
    const auto at = std::find(shown.begin(), shown.end(), rowShowing(*box, current));
    if (at == shown.end()) return;
    rows::COnDiagramObject* target = nullptr;
    if (backwards && at != shown.begin()) target = *(at - 1);
    if (!backwards && at + 1 != shown.end()) target = *(at + 1);
    if (target == nullptr) return;
    opf::object* o = isNameRow(target) ? box->shownObject() : target->modelObject();
    selectRow(*box, o);
    // Backwards, the row before is entered at its last cell.
    pendingEdit_.stop();
    editor_->start(*box, o, std::nullopt, 0, backwards);
}

// --- keys ----------------------------------------------------------------------------------------

bool DiagramInteraction::keyPress(QKeyEvent* event) {
    const Qt::KeyboardModifiers keys = event->modifiers();
    const bool ctrl = (keys & Qt::ControlModifier) != 0;
    const bool shift = (keys & Qt::ShiftModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Back to selecting, with no sticky tool and no double click pending.
        chooseTool(Tool::select);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (gesture_ == Gesture::sketching) {
            finishShape();
            return true;
        }
        if (ctrl) {
            if (rowIds_.size() == 1)
                addRow(shift, false);
            else
                addRow(false, true);
            return true;
        }
        startEditOnSelection();
        return true;
    case Qt::Key_Insert:
        if (rowIds_.size() == 1) addRow(!ctrl, false);
        return true;
    case Qt::Key_Delete: deleteSelection(); return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = event->key() == Qt::Key_Up;
        if (shift) {
            nudge(0, up ? -1 : 1);
            return true;
        }
        if (ctrl && rowIds_.size() == 1) {
            CnubixObjectComp* box = rowsBox();
            const std::vector<opf::object*> rows = selectedRows();
            if (box != nullptr && !rows.empty())
                if (rows::COnDiagramObject* row = rowShowing(*box, rows.front()); row != nullptr && !moveRow(*box, *row, up))
                    QApplication::beep();
            return true;
        }
        if (view_.canvas().selectedItems().isEmpty() && rowIds_.empty()) {
            scrollBy(0, up ? -1 : 1);
            return true;
        }
        walkRows(up);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int dx = event->key() == Qt::Key_Left ? -1 : 1;
        if (shift)
            nudge(dx, 0);
        else if (view_.canvas().selectedItems().isEmpty() && rowIds_.empty())
            scrollBy(dx, 0);
        else
            walkRows(dx < 0);
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // With one box or row selected, Tab walks its rows (Shift+Tab back).
        if (view_.canvas().selectedItems().size() + rowIds_.size() != 1) return false;
        walkRows(shift || event->key() == Qt::Key_Backtab);
        return true;
    default: return false;
    }
}

// --- the program's windows -----------------------------------------------------------------------

namespace {

CnubixView* activeDiagramView(qm::shell::CMainFrame& frame) { return CnubixView::activeIn(&frame); }

struct ToolButton {
    qm::shell::ObjectToolFamily family;
    Tool tool;
};

constexpr ToolButton kToolButtons[] = {
    {qm::shell::ObjectToolFamily::table, Tool::table},
    {qm::shell::ObjectToolFamily::view, Tool::view},
    {qm::shell::ObjectToolFamily::nonIdentifyingRelation, Tool::nonIdentifyingRelation},
    {qm::shell::ObjectToolFamily::identifyingRelation, Tool::identifyingRelation},
    {qm::shell::ObjectToolFamily::selectFromRelation, Tool::selectFromRelation},
    {qm::shell::ObjectToolFamily::manyToManyRelation, Tool::manyToManyRelation},
    {qm::shell::ObjectToolFamily::supertypeSubtypeRelation, Tool::supertypeSubtypeRelation},
};

void showTool(qm::shell::CMainFrame& frame, Tool tool) {
    for (const ToolButton& button : kToolButtons)
        if (QAction* action = frame.objectsBar()->tool(button.family)) action->setChecked(tool == button.tool);
}

// The tools work on the active diagram window, and show its tool.
void refreshTools(qm::shell::CMainFrame& frame) {
    CnubixView* view = activeDiagramView(frame);
    DiagramInteraction* interaction = view != nullptr ? DiagramInteraction::of(*view) : nullptr;
    qm::shell::ObjectsBar* bar = frame.objectsBar();
    bar->selectTool()->setEnabled(interaction != nullptr);
    for (const ToolButton& button : kToolButtons)
        if (QAction* action = bar->tool(button.family)) action->setEnabled(interaction != nullptr);
    showTool(frame, interaction != nullptr ? interaction->tools().tool() : Tool::select);
}

void chooseOnActiveView(qm::shell::CMainFrame& frame, Tool tool) {
    CnubixView* view = activeDiagramView(frame);
    DiagramInteraction* interaction = view != nullptr ? DiagramInteraction::of(*view) : nullptr;
    if (interaction != nullptr) {
        interaction->chooseTool(tool);
        view->setFocus(Qt::OtherFocusReason);
    }
    // A checkable button turns itself on when clicked: it shows the tool
    // the diagram holds now, never a tool that nothing armed.
    refreshTools(frame);
}

// Tools, Structure: Group and Ungroup act on the active diagram's selection.
void connectStructureCommands(qm::shell::CMainFrame& frame) {
    qm::shell::CommandRegistry& commands = frame.commands();
    if (commands.hasHandler(qm::shell::command::structure::group)) return;
    QPointer<qm::shell::CMainFrame> to(&frame);
    auto interactionNow = [to]() -> DiagramInteraction* {
        CnubixView* view = to != nullptr ? activeDiagramView(*to) : nullptr;
        return view != nullptr ? DiagramInteraction::of(*view) : nullptr;
    };
    commands.setHandler(qm::shell::command::structure::group, [interactionNow] {
        if (DiagramInteraction* interaction = interactionNow()) interaction->groupSelection();
    });
    commands.setEnabledRule(qm::shell::command::structure::group, [interactionNow] {
        DiagramInteraction* interaction = interactionNow();
        return interaction != nullptr && interaction->canGroup();
    });
    commands.setHandler(qm::shell::command::structure::ungroup, [interactionNow] {
        if (DiagramInteraction* interaction = interactionNow()) interaction->ungroupSelection();
    });
    commands.setEnabledRule(qm::shell::command::structure::ungroup, [interactionNow] {
        DiagramInteraction* interaction = interactionNow();
        return interaction != nullptr && interaction->canUngroup();
    });
    connectStackingCommands(commands, interactionNow);
    connectAlignAndNudgeCommands(commands, interactionNow);
    connectSpacingAndViewTools(commands, interactionNow);
    connectDrawingTools(commands, interactionNow);
}

// The Objects tool bar arms the tools of the active diagram.
void connectObjectsBar(qm::shell::CMainFrame& frame) {
    qm::shell::ObjectsBar* bar = frame.objectsBar();
    if (bar == nullptr || bar->property("diagramTools").toBool()) return;
    bar->setProperty("diagramTools", true);
    QPointer<qm::shell::CMainFrame> to(&frame);
    QObject::connect(frame.mdiArea(), &QMdiArea::subWindowActivated, bar, [to] {
        if (to != nullptr) refreshTools(*to);
    });
    // The window opened first is the active one before the area says so.
    if (qm::shell::CMultDocManager* documents = frame.documentsIfMade())
        QObject::connect(documents, &qm::shell::CMultDocManager::activeDocumentChanged, bar, [to] {
            if (to != nullptr) refreshTools(*to);
        });
    QObject::connect(bar->selectTool(), &QAction::triggered, bar, [to] {
        if (to != nullptr) chooseOnActiveView(*to, Tool::select);
    });
    for (const ToolButton& button : kToolButtons)
        if (QAction* action = bar->tool(button.family))
            QObject::connect(action, &QAction::triggered, bar, [to, tool = button.tool] {
                if (to != nullptr) chooseOnActiveView(*to, tool);
            });
}

}  // namespace

void installDiagramInteraction() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    CnubixView::addViewPart([](CnubixView& view) {
        auto* interaction = new DiagramInteraction(view);
        qm::shell::CMainFrame* frame = qm::shell::mainFrame();
        if (frame == nullptr || frame->objectsBar() == nullptr) return;
        connectObjectsBar(*frame);
        connectStructureCommands(*frame);
        connectUndoWhileEditing(*frame);
        QPointer<qm::shell::CMainFrame> to(frame);
        interaction->setToolListener([to](Tool tool) {
            if (to != nullptr) showTool(*to, tool);
        });
        // The view is made before its window shows: the tools follow once it does.
        QMetaObject::invokeMethod(
            frame, [to] {
                if (to != nullptr) refreshTools(*to);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace qm::diagram::interaction
