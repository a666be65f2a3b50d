#include "column_sort.h"

#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/explorer_sorting.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "nbx/display_definition.h"

namespace qm::pages {

const opf::object* activeDiagram() {
    shell::CMainFrame* frame = shell::mainFrame();
    if (frame == nullptr) return nullptr;
    const shell::CnubixDoc* document = frame->documents().activeDocument();
    return document != nullptr ? document->modelView() : nullptr;
}

int explorerColumnSort() {
    shell::CMainFrame* frame = shell::mainFrame();
    if (frame == nullptr || frame->modelExplorer() == nullptr || frame->modelExplorer()->objectsModel() == nullptr)
        return -1;
    return frame->modelExplorer()->objectsModel()->sortOptions().columnSort;
}

bool isLogicalColumnOrder() {
    if (const opf::object* diagram = activeDiagram())
        return nbx::diagrams::NBXDisplayDefinition::logicalColumnSort(diagram);
    return explorerColumnSort() == shell::ExplorerSortOptions::ColumnsPrimaryKeyFirst;
}

}  // namespace qm::pages
