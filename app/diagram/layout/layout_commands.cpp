#include "layout_commands.h"

#include <QGraphicsItem>
#include <QList>
#include <algorithm>
#include <utility>

#include "auto_layout.h"
#include "auto_layout_dialog.h"
#include "controls/wait_cursor.h"
#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_selection.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"

namespace qm::diagram::layout {
namespace {

constexpr int kTaskPanelSpacing = 30;
constexpr int kAddedObjectsSpacing = 40;
constexpr int kDialogSpacing = 50;

void tellRefusal() { shell::showMessage(QMessageBox::Warning, QStringLiteral("Transaction Failed. Rollback done!")); }

}  // namespace

bool autoLayoutView(CnubixView& view, int spacing, const std::vector<opf::object*>* objects) {
    opf::object* diagram = view.modelView();
    opf::model* model = diagram != nullptr ? opf::framework::instance().model_of(diagram) : nullptr;
    if (model == nullptr) return false;
    shell::WaitCursor wait;
    opf::transaction_object change(model, "Auto-Layout");
    if (!autoLayoutDiagram(diagram, spacing, view.canvas(), objects)) return false;
    return change.commit();
}

bool autoLayoutAt(CnubixView& view, const std::vector<opf::object*>& objects, std::optional<QPoint> origin) {
    opf::object* diagram = view.modelView();
    if (diagram == nullptr || objects.empty()) return true;
    if (!origin) {
        const QPoint scrolled = view.mapToScene(QPoint(0, 0)).toPoint();
        origin = QPoint(std::max(scrolled.x(), 0), std::max(scrolled.y(), 0));
    }
    view.canvas().layoutPendingBoxes();
    return autoLayoutDiagram(diagram, kAddedObjectsSpacing, view.canvas(), &objects, origin);
}

bool runAutoLayoutCommand(CnubixView& view) {
    // Only a selection of boxes that show model objects is laid out alone: a
    // selected line or note leaves the whole diagram to lay out.
    const QList<QGraphicsItem*> items = view.canvas().selectedItems();
    const bool symbolsOnly = !items.isEmpty() && std::all_of(items.begin(), items.end(), [](QGraphicsItem* item) {
        auto* box = dynamic_cast<CnubixObjectComp*>(item);
        return box != nullptr && box->shownObject() != nullptr;
    });
    const std::vector<opf::object*> selected = symbolsOnly ? selectedObjects(view) : std::vector<opf::object*>{};
    CAutoLayoutDlg options(kDialogSpacing, !selected.empty(), shell::dialogParent());
    if (shell::runModal(options) != QDialog::Accepted) return false;
    if (autoLayoutView(view, options.compactionFactor(), options.selectionOnly() ? &selected : nullptr)) return true;
    tellRefusal();
    return false;
}

void installAutoLayout() {
    // Once per process, however often the program's parts are installed.
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    shell::registerFrameExtension([](shell::CMainFrame& frame) {
        shell::CommandRegistry& commands = frame.commands();
        commands.setEnabledRule(shell::command::task::autoLayoutDiagram,
                                [&frame] { return CnubixView::activeIn(&frame) != nullptr; });
        commands.setHandler(shell::command::task::autoLayoutDiagram, [&frame] {
            CnubixView* view = CnubixView::activeIn(&frame);
            if (view != nullptr && !autoLayoutView(*view, kTaskPanelSpacing)) tellRefusal();
        });
    });
}

}  // namespace qm::diagram::layout
