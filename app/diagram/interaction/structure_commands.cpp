#include "structure_commands.h"

#include <QGraphicsItem>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_commands.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "link_components.h"
#include "note_commands.h"
#include "note_editor.h"
#include "on_diagram_rows.h"
#include "opf/object.h"
#include "row_hits.h"
#include "stacking_commands.h"
#include "table_symbols.h"

namespace qm::diagram::interaction {
std::vector<opf::object*> selectedFigures(const CnubixView& view) {
    std::vector<opf::object*> figures;
    for (QGraphicsItem* item : view.canvas().selectedItems())
        if (opf::object* figure = view.canvas().drawableForComponent(item)) figures.push_back(figure);
    return figures;
}

bool DiagramInteraction::canRestack() const {
    if (!rowIds_.empty() || view_.canvas().selectedItems().isEmpty()) return false;
    // Every selected component is a figure of its own standing on the diagram.
    const std::vector<opf::object*> figures = selectedFigures(view_);
    return figures.size() == static_cast<std::size_t>(view_.canvas().selectedItems().size()) &&
           interaction::canRestack(view_.canvas().diagram(), figures);
}

bool DiagramInteraction::restackSelection(Restack how) {
    if (!canRestack()) return false;
    Refusal refusal;
    if (restackFigures(view_.canvas().diagram(), selectedFigures(view_), how, &refusal)) return true;
    refuse(refusal.message);
    return false;
}

opf::object* DiagramInteraction::noteHolderOfSelection() const {
    // One row selected inside a box: the row's own figure (a column's, for
    // a column's row), which the box's figure holds.
    if (rowIds_.size() == 1) {
        CnubixObjectComp* box = rowsBox();
        const std::vector<opf::object*> rows = selectedRows();
        const rows::COnDiagramObject* row =
            box != nullptr && rows.size() == 1 ? rowShowing(*box, rows.front()) : nullptr;
        return row != nullptr && !isNameRow(row) ? row->drawable() : nullptr;
    }
    if (!rowIds_.empty()) return nullptr;
    const QList<QGraphicsItem*> selected = view_.canvas().selectedItems();
    auto* box = selected.size() == 1 ? dynamic_cast<CnubixObjectComp*>(selected.front()) : nullptr;
    return box != nullptr ? view_.canvas().drawableForComponent(box) : nullptr;
}

bool DiagramInteraction::canAttachNote() const { return noteHolderOfSelection() != nullptr; }

bool DiagramInteraction::attachNoteToSelection() {
    opf::object* holder = noteHolderOfSelection();
    if (holder == nullptr) return false;
    Refusal refusal;
    opf::object* note = attachNote(holder, &refusal);
    if (note == nullptr) {
        refuse(refusal.message);
        return false;
    }
    return editNewNote(note);
}

void DiagramInteraction::placeText(QPointF scenePoint) {
    Refusal refusal;
    opf::object* note = placeNote(view_.canvas().diagram(), scenePoint, &refusal);
    refuse(refusal.message);
    // A sticky tool stays for the next note; the note's edit ends with the next click.
    toolUsed();
    if (note != nullptr) editNewNote(note);
}

bool DiagramInteraction::editNewNote(opf::object* note) {
    auto* component = dynamic_cast<links::NoteComponent*>(view_.canvas().componentForDrawable(note));
    if (component == nullptr) return false;
    clearRows();
    view_.canvas().clearSelection();
    component->setSelected(true);
    view_.canvas().layoutPendingBoxes();
    return notes_->start(*component);
}

void connectStackingCommands(qm::shell::CommandRegistry& commands, std::function<DiagramInteraction*()> active) {
    namespace structure = qm::shell::command::structure;
    const std::pair<int, Restack> orders[] = {
        {structure::moveToFront, Restack::toFront},
        {structure::moveToBack, Restack::toBack},
        {structure::moveForward, Restack::forward},
        {structure::moveBackward, Restack::backward},
    };
    // The four ask the same of the selection, which reads the diagram's
    // whole order of figures: once per update pass.
    struct Answer {
        std::uint64_t pass = 0;
        bool canRestack = false;
    };
    auto answer = std::make_shared<Answer>();
    qm::shell::CommandRegistry* registry = &commands;
    for (const auto& [id, how] : orders) {
        commands.setHandler(id, [active, how = how] {
            if (DiagramInteraction* interaction = active()) interaction->restackSelection(how);
        });
        commands.setEnabledRule(id, [active, answer, registry] {
            if (answer->pass != registry->updatePass() || answer->pass == 0) {
                DiagramInteraction* interaction = active();
                answer->canRestack = interaction != nullptr && interaction->canRestack();
                answer->pass = registry->updatePass();
            }
            return answer->canRestack;
        });
    }
    commands.setHandler(qm::shell::command::draw::text, [active] {
        if (DiagramInteraction* interaction = active()) interaction->chooseTool(Tool::text);
    });
    commands.setEnabledRule(qm::shell::command::draw::text, [active] { return active() != nullptr; });
}

}  // namespace qm::diagram::interaction
