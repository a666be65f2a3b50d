#include "diagram_settings_pages.h"

#include <utility>

#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "framework/prop_sheet.h"
#include "diagram_page.h"
#include "graphics_page.h"
#include "grid_page.h"
#include "header_page.h"
#include "relation_display_page.h"
#include "selection/selection_request.h"

namespace qm::pages::settings {
namespace {

// The diagram of the active window, as "Diagram Properties" shows it.
void showActiveDiagramProperties(shell::CMainFrame& frame) {
    diagram::CnubixView* view = diagram::CnubixView::activeIn(&frame);
    opf::object* shown = view != nullptr ? view->modelView() : nullptr;
    if (shown == nullptr) return;
    frame.SelectObjects(shell::singleObjectRequest({shown}));
}

}  // namespace

void registerDiagramSettingsPages() {
    registerPageClass("CnubixModelViewPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CnubixModelViewPP(sheet); });
    registerPageClass("CPPModelViewDisplayOptions", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CPPModelViewDisplayOptions(sheet, spec.caption);
    });
    registerPageClass("CPPModelViewCategory", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPModelViewCategory(sheet);
    });
    registerPageClass("CnubixDrawingPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return new CnubixDrawingPP(sheet, spec.dialogId);
    });
    registerPageClass("CPPModelViewGrid",
                      [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* { return new CPPModelViewGrid(sheet); });
    // Once per process, however often the program's parts are installed.
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    shell::registerFrameExtension([](shell::CMainFrame& frame) {
        shell::CommandRegistry& commands = frame.commands();
        commands.setEnabledRule(shell::command::task::diagramProperties,
                                [&frame] { return diagram::CnubixView::activeIn(&frame) != nullptr; });
        commands.setHandler(shell::command::task::diagramProperties, [&frame] { showActiveDiagramProperties(frame); });
    });
}

}  // namespace qm::pages::settings
