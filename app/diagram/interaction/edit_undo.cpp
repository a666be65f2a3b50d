#include "edit_undo.h"

#include <QPointer>

#include "application/nubix_singleton.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "in_place_editor.h"
#include "opf/model.h"

namespace qm::diagram::interaction {
namespace {

InPlaceEditor* openEditor(shell::CMainFrame& frame) {
    CnubixView* view = CnubixView::activeIn(&frame);
    DiagramInteraction* interaction = view != nullptr ? DiagramInteraction::of(*view) : nullptr;
    return interaction != nullptr && interaction->editor().editing() ? &interaction->editor() : nullptr;
}

}  // namespace

void connectUndoWhileEditing(shell::CMainFrame& frame) {
    if (frame.property("undoWhileEditing").toBool()) return;
    frame.setProperty("undoWhileEditing", true);
    shell::CommandRegistry& commands = frame.commands();
    QPointer<shell::CMainFrame> to(&frame);
    commands.setHandler(shell::command::editUndo, [to] {
        if (to == nullptr) return;
        if (InPlaceEditor* editor = openEditor(*to)) {
            if (editor->undoTyping()) return;
            if (editor->lineEdit() == nullptr) editor->commit();
        }
        to->undoRedoNotify(1, true);
    });
    // Typing to undo is something to undo, with or without a change of the model.
    commands.setEnabledRule(shell::command::editUndo, [to] {
        const opf::model* m = shell::nubixSingleton::instance().currentModel();
        if (m != nullptr && m->can_undo()) return true;
        InPlaceEditor* editor = to != nullptr ? openEditor(*to) : nullptr;
        return editor != nullptr && editor->lineEdit() != nullptr && editor->lineEdit()->isUndoAvailable();
    });
}

}  // namespace qm::diagram::interaction
