#include "explorer_trees.h"

#include "diagram_item_commands.h"
#include "diagrams_tree.h"
#include "expansion_state.h"
#include "explorer/explorer_tree_maker.h"
#include "explorer_item_commands.h"
#include "explorer_list_commands.h"
#include "frame/browser_launchers.h"
#include "model_browser.h"
#include "model_objects_tree.h"
#include "object_double_click.h"
#include "object_drops.h"
#include "script_commands.h"
#include "scripts_tree.h"
#include "template_commands.h"
#include "templates_tree.h"
#include "transaction_history_pane.h"

namespace qm::explorer {

void installExplorerTrees() {
    shell::registerExplorerTreeMaker(
        [](shell::ExplorerTreeModel::Shape shape, QObject* parent) -> shell::ExplorerTreeModel* {
            if (shape == shell::ExplorerTreeModel::Shape::Objects) return new ModelObjectsTree(parent);
            if (shape == shell::ExplorerTreeModel::Shape::Diagrams) return new DiagramsTree(parent);
            if (shape == shell::ExplorerTreeModel::Shape::Templates ||
                shape == shell::ExplorerTreeModel::Shape::GraphicTemplates)
                return new TemplatesTree(shape, parent);
            if (shape == shell::ExplorerTreeModel::Shape::Scripts) return new ScriptsTree(parent);
            return nullptr;
        });
    shell::registerExplorerViewAttacher([](QTreeView* view, shell::ExplorerTreeModel* model) {
        // The Script Explorer's tree has its own commands before every tree's, and takes no drops.
        if (model->shape() == shell::ExplorerTreeModel::Shape::Scripts) {
            new ExplorerItemCommands(view, model, new ScriptCommands(view, model));
            return;
        }
        if (dynamic_cast<ModelObjectsTree*>(model) != nullptr) {
            new ExplorerItemCommands(view, model, new ExplorerListCommands(view, model));
            new ObjectDoubleClick(view, model);
        }
        if (dynamic_cast<DiagramsTree*>(model) != nullptr)
            new ExplorerItemCommands(view, model, new DiagramItemCommands(view, model));
        // The template trees take no drops.
        if (auto* templates = dynamic_cast<TemplatesTree*>(model)) {
            new ExplorerItemCommands(view, model, new TemplateCommands(view, templates));
            return;
        }
        // Objects are dragged from the objects tree and dropped on both trees.
        new ExplorerDropTarget(view, model);
    });
    shell::registerExplorerStateStreams({writeFrameExpandedItems, readFrameExpandedItems});
    shell::registerModelBrowserLaunchers(&runModelBrowser, &showMetaModelBrowser);
    shell::registerPrivilegeTargetPicker(&pickPrivilegeTargetsInBrowser);
    shell::registerModelObjectPicker(&pickModelObjectsInBrowser);
    shell::registerTransactionsPaneMaker([](QWidget* parent) { return new TransactionHistoryPane(parent); });
}

}  // namespace qm::explorer
