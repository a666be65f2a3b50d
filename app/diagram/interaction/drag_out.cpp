#include "drag_out.h"

#include <QDrag>
#include <QGraphicsItem>
#include <QMimeData>

#include "clipboard/clipboard_block.h"
#include "clipboard/clipboard_paste.h"
#include "core/canvas_model.h"
#include "core/symbol.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "drag_outlines.h"
#include "drop_target.h"
#include "nbx/drawables.h"
#include "opf/object.h"

namespace qm::diagram::interaction {

std::vector<opf::object*> collectDragObjects(const CnubixView& view, const std::vector<QGraphicsItem*>& components) {
    using Figures = nbx::diagrams::NBXDiagramFigures;
    std::vector<opf::object*> objects;
    for (QGraphicsItem* component : components) {
        opf::object* figure = view.canvas().drawableForComponent(component);
        if (figure == nullptr) continue;
        if (Figures::isModelObjectDrawable(figure->type()))
            if (opf::object* shown = Figures::modelObject(figure)) objects.push_back(shown);
        objects.push_back(figure);
    }
    return objects;
}

QMimeData* makeSymbolsDragData(const CnubixView& view, const std::vector<QGraphicsItem*>& components,
                               QPointF startScene) {
    const std::vector<opf::object*> objects = collectDragObjects(view, components);
    if (objects.empty()) return nullptr;
    QMimeData* data = diagramDragData(objects);
    if (data == nullptr) return nullptr;
    DraggedSymbols symbols;
    symbols.canvas = canvasIdentity(view.canvas());
    symbols.start = startScene;
    for (QGraphicsItem* component : components)
        if (view.canvas().drawableForComponent(component) != nullptr)
            symbols.bounds.emplace_back(component->pos(), component->sceneBoundingRect().size());
    if (!symbols.bounds.empty()) data->setData(draggedSymbolsFormat(), writeDraggedSymbols(symbols));
    return data;
}

namespace {

Qt::DropAction runDrag(CnubixView& view, QMimeData* data) {
    opf::object* diagram = view.canvas().diagram();
    if (data == nullptr || diagram == nullptr) {
        delete data;
        return Qt::IgnoreAction;
    }
    // Every target the drag passes over in this program asks the same rules.
    (void)shell::GetClipboardDropRules(data->data(shell::clipboardFormatName()), diagram->model());
    auto* drag = new QDrag(view.viewport());
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (auto* target = view.findChild<DiagramDropTarget*>()) target->stopScrolling();
    (void)shell::GetClipboardDropRules({}, nullptr);
    return action;
}

}  // namespace

Qt::DropAction dragSymbolsOut(CnubixView& view, const std::vector<QGraphicsItem*>& components, QPointF startScene) {
    return runDrag(view, makeSymbolsDragData(view, components, startScene));
}

Qt::DropAction dragRowsOut(CnubixView& view, const std::vector<opf::object*>& objects) {
    return runDrag(view, objects.empty() ? nullptr : diagramDragData(objects));
}

void DiagramInteraction::dragOut() {
    // For the drag's loop the diagram is in the middle of a move: no other gesture begins.
    gesture_ = Gesture::moving;
    pendingEdit_.stop();
    if (!rowIds_.empty()) {
        (void)dragRowsOut(view_, selectedRows());
    } else {
        const std::vector<CnubixComponentRectBase*> boxes = selectedBoxes();
        const std::vector<QGraphicsItem*> components(boxes.begin(), boxes.end());
        (void)dragSymbolsOut(view_, components, pressScene_);
    }
    // The loop took the button's release: the press is over, and nothing was
    // moved here whatever became of the drop (let go nowhere, all stays).
    gesture_ = Gesture::none;
}

}  // namespace qm::diagram::interaction
