#include "window_parts.h"

#include "canvas_commands.h"
#include "core/canvas_model.h"
#include "diagram_controller.h"
#include "page_bounds_drag.h"
#include "constraints/constraint_pages.h"
#include "contents/contents_pages.h"
#include "contents/display_path.h"
#include "diagram_interaction.h"
#include "diagram_item_commands.h"
#include "diagram_text/text_page.h"
#include "diagram_view.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
#include "diagram_windows.h"
#include "display_commands.h"
#include "drop_target.h"
#include "explorer/explorer_context_menu.h"
#include "explorer_list_wizard.h"
#include "explorer_trees.h"
#include "export_commands.h"
#include "framework/prop_edit_bar.h"
#include "generate_database_sheet.h"
#include "grids/grid_pages.h"
#include "grids/model_source_page.h"
#include "grids/object_links_page.h"
#include "indexes/index_pages.h"
#include "layout_commands.h"
#include "model_compare_sheet.h"
#include "database_connection_dialog.h"
#include "reverse_engineer_sheet.h"
#include "model_subset_wizard.h"
#include "opf/object.h"
#include "option_set_page.h"
#include "object_drops.h"
#include "object_types/object_type_pages.h"
#include "physical/partitioning/partitioning_pages.h"
#include "print_commands.h"
#include "prop_vis_model_source.h"
#include "relational/relational_pages.h"
#include "relations/relation_pages.h"
#include "report_pictures.h"
#include "report_tools.h"
#include "routines/routine_pages.h"
#include "security/security_pages.h"
#include "selects/select_pages.h"
#include "settings/diagram/diagram_settings_pages.h"
#include "settings/model/model_settings_pages.h"
#include "sql_page_execution.h"
#include "sql_text/sql_text_pages.h"
#include "storage/storage_pages.h"
#include "table_objects/table_object_pages.h"
#include "task_commands.h"
#include "triggers/trigger_pages.h"
#include "views/view_pages.h"

namespace qm::program {
namespace {

// The room the model subset wizard leaves between the symbols it lays out.
constexpr int kSubsetLayoutSpacing = 40;

// The Text page's text item, as the active diagram draws it after its text
// changed, written back into the item inside the page's change.
bool storeDrawnTextGeometry(opf::object* item) {
    qm::shell::CMainFrame* frame = qm::shell::mainFrame();
    const qm::shell::CnubixDoc* document = frame != nullptr ? frame->documents().activeDocument() : nullptr;
    const opf::object* diagram = document != nullptr ? document->modelView() : nullptr;
    qm::diagram::CnubixView* view = diagram != nullptr ? qm::diagram::CnubixView::findDiagramView(diagram->id()) : nullptr;
    QGraphicsItem* component = view != nullptr ? view->canvas().componentForDrawable(item) : nullptr;
    return component == nullptr || qm::diagram::storeComponentGeometry(component, item);
}

}  // namespace

void installWindowParts() {
    qm::explorer::installExplorerTrees();
    // The property pages: the "Property Browser" pane, then the page classes
    // its sheet makes where its plan names them.
    qm::pages::installPropertyBrowser();
    qm::pages::grids::registerGridPages();
    qm::pages::grids::registerObjectLinksPage();
    qm::pages::grids::registerModelSourcePage();
    qm::pages::registerRelationalPages();
    qm::pages::registerConstraintPages();
    qm::pages::registerRelationPages();
    qm::pages::registerTableObjectPages();
    qm::pages::registerIndexPages();
    qm::pages::registerTriggerPages();
    qm::pages::registerSqlTextPages();
    qm::pages::registerDiagramTextPages();
    qm::pages::setDrawnGeometryWriter(&storeDrawnTextGeometry);
    qm::pages::settings::registerDiagramSettingsPages();
    qm::pages::settings::registerContentsSettingsPages();
    qm::pages::registerModelSettingsPages();
    qm::pages::registerSecurityPages();
    qm::pages::partitioning::registerPartitioningPages();
    qm::pages::storage::registerStoragePages();
    qm::pages::registerViewPages();
    // The SQL editor page runs its statements and finds its text with the generation tools' parts.
    installSqlPageExecution();
    qm::pages::registerSelectPages();
    qm::pages::registerRoutinePages();
    qm::pages::registerObjectTypePages();
    // An option set's page shows its options in the generation sheet's option tree.
    qm::tools::registerOptionSetPage();
    // Every diagram window shows its diagram.
    qm::diagram::installDiagramWindows();
    // Grid, Snap to Grid, Page Bounds, Grid Properties, Page Setup, Refresh and Go To of the active diagram.
    qm::diagram::installCanvasCommands();
    // The diagram's display toggles and Properties; its Contents entries open the
    // Perspective page at the type they name.
    qm::diagram::installDisplayCommands();
    qm::diagram::setOwnerTypePathSink(&qm::pages::settings::assignOwnerMetaTypes);
    // Objects dragged onto a diagram are judged and dropped by the explorer's drop rules.
    // A column let go in a box's key area joins the key, in its non-key area it leaves it.
    auto orderAt = [](const qm::diagram::DiagramDropPlace& place) {
        return qm::explorer::diagramColumnDropOrder(place.diagram, place.keyArea, place.nonKeyArea);
    };
    qm::diagram::registerDiagramDropRules(
        {[orderAt](const QMimeData* data, opf::object* target, bool copy, const qm::diagram::DiagramDropPlace& place) {
             return qm::explorer::canDropOnDiagram(data, target, copy, orderAt(place));
         },
         [orderAt](const QMimeData* data, opf::object* target, bool copy, const std::vector<QPointF>& points,
                   const qm::diagram::DiagramDropPlace& place, QWidget* window) {
             return qm::explorer::dropOnDiagram(data, target, copy, points, orderAt(place), window);
         },
         // Symbols dragged out of a diagram carry the data of an explorer drag, their figures with them.
         [](const std::vector<opf::object*>& objects) -> QMimeData* {
             return objects.empty() ? nullptr : qm::explorer::makeDragData(objects.front()->model(), objects);
         },
         [](const QMimeData* data, opf::object* target, bool copy) {
             return QString::fromStdString(qm::explorer::diagramDropRefusal(data, target, copy));
         }});
    qm::diagram::interaction::installDiagramInteraction();
    // After the pointer handling, so that a press on a page line is a page-bounds drag.
    qm::diagram::installPageBoundsDragging();
    // The active diagram printed, exported as a picture and laid out.
    qm::diagram::print::installDiagramPrinting();
    qm::diagram::exporting::installDiagramExports();
    qm::diagram::layout::installAutoLayout();
    qm::wizards::installWizards();
    qm::wizards::installDatabaseConnection();
    // A database read into a new model opens with its diagrams laid out.
    qm::wizards::installReverseEngineering([](opf::model* read) {
        qm::shell::CMainFrame* frame = qm::shell::mainFrame();
        if (frame == nullptr) return;
        for (const qm::shell::CnubixDoc* document : frame->documents().openDocuments()) {
            const opf::object* diagram = document->modelView();
            if (diagram == nullptr || diagram->model() != read) continue;
            qm::diagram::CnubixView* view = qm::diagram::CnubixView::findDiagramView(diagram->id());
            if (view != nullptr && !qm::diagram::layout::autoLayoutView(*view, kSubsetLayoutSpacing)) {
                // Refused by the model: the diagram keeps its places.
            }
        }
    });
    // The Model Source page's "&Sync..." compares the model with the source's file.
    qm::pages::setModelSourceComparer(&qm::wizards::compareWithModelSource);
    // The model subset wizard of the Diagrams tree and its pane menu: at Finish the subset's diagram
    // opens in its window and, when asked, is laid out there.
    qm::shell::registerModelSubsetWizard([](opf::model* model, opf::object* subset) {
        (void)qm::wizards::runModelSubsetWizard(model, subset, [](opf::object* diagram, bool layOut) {
            using qm::diagram::CnubixView;
            CnubixView* view = CnubixView::findDiagramView(diagram->id());
            qm::shell::CMainFrame* frame = qm::shell::mainFrame();
            if (view == nullptr && frame != nullptr) {
                (void)frame->documents().showModelViewDiagram(diagram);
                view = CnubixView::findDiagramView(diagram->id());
            }
            if (view != nullptr && layOut && !qm::diagram::layout::autoLayoutView(*view, kSubsetLayoutSpacing)) {
                // Refused by the model: the diagram keeps its places.
            }
        });
    });
    // "New Explorer &List" of the explorer runs the explorer list wizard.
    qm::shell::registerExplorerListWizard([](opf::model* model, opf::object* owner, opf::object* list) {
        (void)qm::wizards::runExplorerListWizard(model, owner, list);
    });
    qm::tools::installGenerationTools();
    // A report's diagram pictures are drawn by the diagram windows.
    qm::tools::installReportTools();
    qm::tools::registerDiagramPictureWriter(&qm::diagram::exporting::writeDiagramPicture);
    qm::tools::registerSymbolBoundsReader(&qm::diagram::exporting::diagramSymbolBounds);
    // The task panel's items that make objects and open the settings pages.
    installTaskCommands();
}

}  // namespace qm::program
