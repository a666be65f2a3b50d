#include "canvas_commands.h"

#include <QGraphicsItem>
#include <QMessageBox>
#include <cstdint>
#include <utility>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "diagram_go_to.h"
#include "diagram_view.h"
#include "go_to_dialog.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "nbx/drawables.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::diagram {
namespace {

using Figures = nbx::diagrams::NBXDiagramFigures;

struct CanvasFlag {
    int command;
    std::uint32_t property;
    bool absent;  // what a diagram without the value shows
};

constexpr CanvasFlag canvas_flags[] = {
    {shell::command::canvasGrid, diagram_prop::grid_is_visible, false},
    {shell::command::canvasSnapToGrid, diagram_prop::snap_to_grid, false},
    {shell::command::canvasPageBounds, diagram_prop::page_bounds, true},
};

// The diagram window the commands work on: the active one, else the one
// the user worked in last (the area has no active window while the main
// window itself has just been activated, or the user is in the explorer).
CnubixView* workedOn(shell::CMainFrame& frame) {
    CnubixView* view = CnubixView::activeIn(&frame);
    return view != nullptr ? view : diagramViewWorkedInLast();
}

void runGoTo(CnubixView& view) {
    GoToInDiagram dialog(view.modelView(), shell::dialogParent());
    if (shell::runModal(dialog) != QDialog::Accepted || dialog.result() == nullptr) return;
    (void)goToSymbol(view, dialog.result());
}

}  // namespace

bool toggleDiagramFlag(opf::object* diagram, unsigned property, bool absent) {
    if (diagram == nullptr) return false;
    const bool now = nbx::NBXObject::boolProp(diagram, property, absent);
    return nbx::NBXObject::changeProp(diagram, property, opf::bool_property(!now));
}

bool goToSymbol(CnubixView& view, const opf::object* object) {
    if (!centreOnSymbolOf(view, object, nullptr)) return false;
    const opf::object* figure = Figures::findObjectDrawable(view.modelView(), object);
    QGraphicsItem* symbol = figure != nullptr ? view.canvas().componentForDrawable(figure) : nullptr;
    if (symbol == nullptr) return false;
    // As a click on it: it alone is selected, and the main window hears of it.
    view.canvas().clearSelection();
    symbol->setSelected(true);
    return true;
}

void installCanvasCommands() {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    shell::registerFrameExtension([](shell::CMainFrame& frame) {
        shell::CommandRegistry& commands = frame.commands();
        auto hasView = [&frame] { return workedOn(frame) != nullptr; };
        for (const CanvasFlag& flag : canvas_flags) {
            commands.setEnabledRule(flag.command, hasView);
            commands.setCheckedRule(flag.command, [&frame, flag] {
                const CnubixView* view = workedOn(frame);
                return view != nullptr && nbx::NBXObject::boolProp(view->modelView(), flag.property, flag.absent);
            });
            commands.setHandler(flag.command, [&frame, &commands, flag] {
                CnubixView* view = workedOn(frame);
                if (view == nullptr) return;
                opf::object* diagram = view->modelView();
                if (!toggleDiagramFlag(diagram, flag.property, flag.absent)) {
                    const std::string name = diagram != nullptr && diagram->model() != nullptr
                                                 ? nbx::NBXModel::metaNameProp(diagram->model(), diagram->type(),
                                                                               flag.property, 0)
                                                 : std::string();
                    shell::showMessage(QMessageBox::Warning,
                                       QStringLiteral("The diagram's \"%1\" could not be changed.")
                                           .arg(QString::fromStdString(name)));
                }
                commands.updateStates();
            });
        }
        commands.setEnabledRule(shell::command::goToSymbol, hasView);
        commands.setHandler(shell::command::goToSymbol, [&frame] {
            if (CnubixView* view = workedOn(frame)) runGoTo(*view);
        });
    });
}

}  // namespace qm::diagram
