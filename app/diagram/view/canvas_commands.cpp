#include "canvas_commands.h"

#include <QDockWidget>
#include <QGraphicsItem>
#include <QMessageBox>
#include <QPageLayout>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/diagram_settings.h"
#include "core/property_values.h"
#include "diagram_go_to.h"
#include "diagram_view.h"
#include "go_to_dialog.h"
#include "page_setup_dialog.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "frame/property_browser.h"
#include "host/modal_runner.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"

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

// The diagram window the commands work on: the active one (the one worked
// in last while the user is in the explorer).
CnubixView* workedOn(shell::CMainFrame& frame) { return CnubixView::activeIn(&frame); }

opf::model* modelOf(const opf::object* diagram) {
    return diagram != nullptr ? opf::framework::instance().model_of(diagram) : nullptr;
}

// A paper's width and length (portrait) in the page set-up's units: 4
// thousandths of an inch, 8 hundredths of a millimetre.
nbx::OPFPoint paperDimensions(const QPageSize& paper, int units) {
    // From millimetres, which the page sizes keep exactly (their inches are rounded).
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    const QSizeF size = units == 8 ? mm * 100.0 : mm * (1000.0 / 25.4);
    return {static_cast<std::int32_t>(std::lround(size.width())), static_cast<std::int32_t>(std::lround(size.height()))};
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

void showGridProperties(shell::CMainFrame& frame, CnubixView& view) {
    if (QDockWidget* pane = frame.propertyBrowserPane()) {
        pane->show();
        pane->raise();
    }
    opf::object* diagram = view.modelView();
    if (diagram == nullptr) return;
    const std::vector<opf::object*> objects{diagram};
    shell::SelectionRequest request;
    request.view = &view;
    request.objects = &objects;
    request.source = shell::SelectionSource::diagram;
    request.recordHistory = true;
    request.pageFlag = true;
    frame.SelectObjects(request);
    if (shell::PropertyBrowser* browser = frame.propertyBrowser()) (void)browser->showPageOfClass("CPPModelViewGrid");
}

PageChange storePageSettings(CnubixView& view, const QPageLayout& chosen) {
    opf::object* diagram = view.modelView();
    opf::model* model = modelOf(diagram);
    if (model == nullptr) return PageChange::unchanged;
    const CnubixModel& canvas = view.canvas();
    const int units = canvas.pageSetupUnits();
    const bool landscape = chosen.orientation() == QPageLayout::Landscape;
    const std::int16_t paper = paperCodeOf(chosen.pageSize());
    const nbx::OPFPoint dimensions = paperDimensions(chosen.pageSize(), units);
    const nbx::OPFPoint before = paperDimensions(canvas.pageLayout().pageSize(), units);
    const bool landscapeChanged = landscape != canvas.isPrintLandscape() ||
                                  landscape != nbx::NBXObject::boolProp(diagram, diagram_prop::print_landscape, false);
    // The paper the window uses now, whether or not the diagram names it.
    const bool paperChanged = paper != paperCodeOf(canvas.pageLayout().pageSize());
    const bool dimensionsChanged = dimensions.x != before.x || dimensions.y != before.y;
    if (!landscapeChanged && !paperChanged && !dimensionsChanged) return PageChange::unchanged;
    opf::transaction_object change(model, "Change Page Settings");
    // The first refusal rolls the whole change back as the guard goes.
    if (landscapeChanged && !diagram->set_property(diagram_prop::print_landscape, opf::bool_property(landscape)))
        return PageChange::refused;
    if (paperChanged && !diagram->set_property(diagram_prop::paper_size, opf::short_property(paper)))
        return PageChange::refused;
    if (units != 0 &&
        !diagram->set_property(diagram_prop::print_units, opf::short_property(static_cast<std::int16_t>(units))))
        return PageChange::refused;
    if (dimensionsChanged && !diagram->set_property(diagram_prop::paper_dimensions, nbx::point_property(dimensions)))
        return PageChange::refused;
    return change.commit() ? PageChange::stored : PageChange::refused;
}

PageChange runPageSetup(CnubixView& view) {
    CnubixPageSetupDialog dialog(view.canvas().pageLayout(), shell::dialogParent());
    if (shell::runModal(dialog) != QDialog::Accepted) return PageChange::unchanged;
    const PageChange result = storePageSettings(view, dialog.chosen());
    if (result == PageChange::refused)
        shell::showMessage(QMessageBox::Warning, QStringLiteral("The page settings of the diagram could not be changed."));
    return result;
}

bool storePrintScale(CnubixView& view, double scale, const char* changeName) {
    opf::object* diagram = view.modelView();
    opf::model* model = modelOf(diagram);
    if (model == nullptr || !(scale >= kMinPrintScale && scale <= kMaxPrintScale)) return false;
    // Compared as the Grid page shows it: a drag back to it is no change.
    if (static_cast<float>(scale) == printScale(diagram)) return false;
    opf::transaction_object change(model, changeName);
    if (!diagram->set_property(diagram_prop::print_scale, opf::double_property(scale))) return false;
    return change.commit();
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
        commands.setEnabledRule(shell::command::canvasGridProperties, hasView);
        commands.setHandler(shell::command::canvasGridProperties, [&frame] {
            if (CnubixView* view = workedOn(frame)) showGridProperties(frame, *view);
        });
        commands.setEnabledRule(shell::command::filePageSetup, hasView);
        commands.setHandler(shell::command::filePageSetup, [&frame] {
            if (CnubixView* view = workedOn(frame)) (void)runPageSetup(*view);
        });
        commands.setEnabledRule(shell::command::canvasRefresh, hasView);
        commands.setHandler(shell::command::canvasRefresh, [&frame] {
            if (CnubixView* view = workedOn(frame)) view->refreshAll();
        });
        commands.setEnabledRule(shell::command::zoomToFit, hasView);
        commands.setHandler(shell::command::zoomToFit, [&frame] {
            if (CnubixView* view = workedOn(frame)) view->zoomToFit();
        });
        commands.setEnabledRule(shell::command::zoomToSelection, [&frame] {
            const CnubixView* view = workedOn(frame);
            return view != nullptr && view->hasSelectedFigures();
        });
        commands.setHandler(shell::command::zoomToSelection, [&frame] {
            if (CnubixView* view = workedOn(frame)) (void)view->zoomToSelection();
        });
        commands.setEnabledRule(shell::command::goToSymbol, hasView);
        commands.setHandler(shell::command::goToSymbol, [&frame] {
            if (CnubixView* view = workedOn(frame)) runGoTo(*view);
        });
    });
}

}  // namespace qm::diagram
