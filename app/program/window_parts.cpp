#include "window_parts.h"

#include "diagram_windows.h"
#include "explorer_trees.h"
#include "framework/prop_edit_bar.h"
#include "generate_database_sheet.h"
#include "grids/grid_pages.h"
#include "model_compare_sheet.h"
#include "relational/relational_pages.h"

namespace qm::program {

void installWindowParts() {
    qm::explorer::installExplorerTrees();
    // The property pages: the "Property Browser" pane, then the page classes
    // its sheet makes where its plan names them.
    qm::pages::installPropertyBrowser();
    qm::pages::grids::registerGridPages();
    qm::pages::registerRelationalPages();
    // Every diagram window shows its diagram.
    qm::diagram::installDiagramWindows();
    qm::wizards::installWizards();
    qm::tools::installGenerationTools();
}

}  // namespace qm::program
