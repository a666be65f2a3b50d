#include "task_commands.h"

#include <QAction>
#include <cstdint>
#include <utility>
#include <vector>

#include "application/nubix_singleton.h"
#include "diagram_view.h"
#include "display_commands.h"
#include "documents/document_manager.h"
#include "explorer/explorer_context_menu.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "frame/objects_bar.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"

namespace qm::program {
namespace {

namespace task = shell::command::task;
using qm::diagram::CnubixView;

// The pages the items bring to the front, by their dialog ids.
constexpr int kNamingPage = 551;
constexpr int kNotationPage = 552;
constexpr int kRelationDisplayPage = 1755;
// The model's default create table script is the table's create script.
constexpr std::uint32_t kCreateScriptProperty = 242;

opf::model* currentModel() { return shell::nubixSingleton::instance().currentModel(); }

bool isLogicalModel(const opf::model* model) {
    return nbx::NBXDatabaseLogical::isLogicalDatabase(nbx::NBXModel::databaseType(model));
}

// The diagram of the active diagram window, or null.
opf::object* activeDiagram(shell::CMainFrame& frame) {
    const CnubixView* view = CnubixView::activeIn(&frame);
    return view != nullptr ? view->modelView() : nullptr;
}

// The diagram the diagram items edit: the active one, else the model's default.
opf::object* editedDiagram(shell::CMainFrame& frame, opf::model* model) {
    if (opf::object* diagram = activeDiagram(frame)) return diagram;
    return nbx::NBXModel::defaultDomain(model, nbx::meta_type::diagram);
}

void browse(shell::CMainFrame& frame, opf::object* object, int page = 0) {
    if (object == nullptr) return;
    qm::diagram::selectInPropertyBrowser(frame, object);
    if (page != 0 && !qm::diagram::activatePropertyPage(frame, page)) {
        // The sheet makes no such page for this model's database: the first one shows.
    }
}

// One new object of the type under the owner as one "Create New <type>"
// change; null when refused (rolled back).
opf::object* createObject(opf::object* owner, std::uint32_t type) {
    opf::model* model = owner->model();
    opf::transaction_object transaction(model, "Create New " + nbx::NBXModel::metaNameObj(model, type, 0));
    opf::object* made = opf::framework::instance().create_object(type, owner);
    if (made == nullptr || !transaction.commit()) return nullptr;
    return made;
}

// With a diagram active the item takes up the Objects bar's tool, whose
// next click on the canvas places the new symbol; without one the object
// is made in the model and shown in the property browser.
void createModelObject(shell::CMainFrame& frame, shell::ObjectToolFamily family, std::uint32_t type) {
    opf::model* model = currentModel();
    if (model == nullptr) return;
    if (activeDiagram(frame) != nullptr && frame.objectsBar() != nullptr) {
        QAction* tool = frame.objectsBar()->tool(family);
        if (tool != nullptr && tool->isVisible() && tool->isEnabled()) {
            // As a click on the button: the bar arms the tool of the active diagram.
            tool->trigger();
            return;
        }
    }
    if (opf::object* made = createObject(model->as_object(), type)) browse(frame, made);
}

// The subset a new diagram goes into: the active diagram's, else the
// model's first one.
opf::object* subsetForNewDiagram(shell::CMainFrame& frame, opf::model* model) {
    if (const opf::object* diagram = activeDiagram(frame); diagram != nullptr && diagram->owner() != nullptr)
        return diagram->owner();
    std::vector<opf::object*> subsets;
    if (!nbx::NBXModel::modelSubsets(model->as_object(), subsets) || subsets.empty()) return nullptr;
    return subsets.front();
}

void createDiagram(shell::CMainFrame& frame) {
    opf::model* model = currentModel();
    opf::object* subset = model != nullptr ? subsetForNewDiagram(frame, model) : nullptr;
    if (subset == nullptr) return;
    if (opf::object* diagram = createObject(subset, nbx::meta_type::diagram)) {
        if (frame.documents().showModelViewDiagram(diagram) == nullptr) {
            // Its window could not be made: the diagram stays in the Diagrams tree.
        }
    }
}

void openDiagramOptions(shell::CMainFrame& frame, std::vector<std::uint32_t> ownerTypes) {
    if (const opf::object* diagram = activeDiagram(frame))
        qm::diagram::openPerspectiveAt(frame, diagram, std::move(ownerTypes));
}

void editCreateTableScript(shell::CMainFrame& frame) {
    opf::model* model = currentModel();
    opf::object* script = nullptr;
    if (model != nullptr &&
        nbx::NBXDatabaseScriptInfo::databaseScript(model, nbx::meta_type::table, kCreateScriptProperty, script))
        browse(frame, script);
}

void installTaskCommandsIn(shell::CMainFrame& frame) {
    shell::CommandRegistry& commands = frame.commands();
    auto hasModel = [] { return currentModel() != nullptr; };
    auto hasDiagram = [&frame] { return activeDiagram(frame) != nullptr; };
    auto onModel = [&commands, hasModel](int id, auto handler) {
        commands.setHandler(id, std::move(handler));
        commands.setEnabledRule(id, hasModel);
    };
    auto defaultGraphics = [&frame](std::uint32_t type) {
        return [&frame, type] { browse(frame, nbx::NBXModel::defaultDomain(currentModel(), type)); };
    };
    auto modelPage = [&frame](int page) {
        return [&frame, page] {
            if (opf::model* model = currentModel()) browse(frame, model->as_object(), page);
        };
    };

    onModel(task::createTable,
            [&frame] { createModelObject(frame, shell::ObjectToolFamily::table, nbx::meta_type::table); });
    onModel(task::createEntity,
            [&frame] { createModelObject(frame, shell::ObjectToolFamily::table, nbx::meta_type::table); });
    commands.setHandler(task::createView,
                        [&frame] { createModelObject(frame, shell::ObjectToolFamily::view, nbx::meta_type::view); });
    // A logical model has no views.
    commands.setEnabledRule(task::createView, [] {
        const opf::model* model = currentModel();
        return model != nullptr && !isLogicalModel(model);
    });
    onModel(task::createDiagram, [&frame] { createDiagram(frame); });
    commands.setHandler(task::createModelSubset, [] {
        if (opf::model* model = currentModel(); model != nullptr && !shell::runModelSubsetWizard(model, nullptr)) {
            // No wizard registered: the command is disabled then.
        }
    });
    commands.setEnabledRule(task::createModelSubset,
                            [hasModel] { return hasModel() && shell::modelSubsetWizardRegistered(); });
    commands.setHandler(task::runReports, [&commands] { (void)commands.run(shell::command::reports); });
    commands.setEnabledRule(task::runReports,
                            [&commands, hasModel] { return hasModel() && commands.hasHandler(shell::command::reports); });
    onModel(task::editNamingOptions, modelPage(kNamingPage));
    onModel(task::notation, modelPage(kNotationPage));
    onModel(task::diagramProperties, [&frame] { browse(frame, editedDiagram(frame, currentModel())); });
    onModel(task::diagramRelationOptions,
            [&frame] { browse(frame, editedDiagram(frame, currentModel()), kRelationDisplayPage); });
    commands.setHandler(task::diagramTableOptions, [&frame] { openDiagramOptions(frame, {nbx::meta_type::table}); });
    commands.setEnabledRule(task::diagramTableOptions, hasDiagram);
    commands.setHandler(task::diagramColumnOptions, [&frame] {
        openDiagramOptions(frame, {nbx::meta_type::table, nbx::meta_type::column});
    });
    commands.setEnabledRule(task::diagramColumnOptions, hasDiagram);
    onModel(task::defaultTableGraphics, defaultGraphics(nbx::meta_type::table_graphics_template));
    onModel(task::defaultColumnGraphics, defaultGraphics(nbx::meta_type::column_graphics_template));
    onModel(task::defaultRelationGraphics, defaultGraphics(nbx::meta_type::relation_graphics_template));
    onModel(task::editCreateTableScript, [&frame] { editCreateTableScript(frame); });
}

}  // namespace

void installTaskCommands() {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    shell::registerFrameExtension(&installTaskCommandsIn);
}

}  // namespace qm::program
