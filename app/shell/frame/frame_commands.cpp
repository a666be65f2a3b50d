// Commands of the main window that no pane or diagram window handles:
// writing the master scripts of the model's database, closing or listing the
// diagram windows.

#include <QDir>

#include "application/nubix_singleton.h"
#include "dialogs/window_list_dialog.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/browser_launchers.h"
#include "frame/command_bars.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/wizard_launchers.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "tpx/script_evaluator.h"

namespace qm::shell {
namespace {

opf::object* currentDatabaseObject() {
    const opf::model* model = nubixSingleton::instance().currentModel();
    return model != nullptr ? nbx::NBXModel::database(model) : nullptr;
}

// The database's own scripts, then the global namespace's, each failure told
// with the writer's own text.
void writeCurrentMasterScripts() {
    const opf::object* database = currentDatabaseObject();
    if (database == nullptr) return;
    std::string error;
    if (!nbx::NBXDatabase::writeDatabaseMasterScripts(database, error) && !error.empty())
        showMessage(QMessageBox::Warning, QString::fromStdString(error));
    std::string message;
    if (!tpx::TPXScriptEvaluator::WriteGlobalNamespaceMasterScripts(message))
        showMessage(QMessageBox::Warning, QString::fromStdString(message));
}

}  // namespace

std::span<const int> waitingCommands() {
    static constexpr int ids[] = {command::reports,
                                  command::filePrint,
                                  command::filePageSetup,
                                  command::filePrintPreview,
                                  command::exportJpg,
                                  command::exportDib,
                                  command::exportEmf,
                                  command::zoomTool,
                                  command::zoomToFit,
                                  command::zoomToSelection,
                                  command::panTool,
                                  command::reverseEngineerScript,
                                  command::drawingProperties,
                                  command::draw::line,
                                  command::draw::polyline,
                                  command::draw::polygon,
                                  command::draw::rectangle,
                                  command::draw::ellipse,
                                  command::draw::curve,
                                  command::draw::closedCurve,
                                  command::draw::text,
                                  command::draw::image,
                                  command::align::left,
                                  command::align::center,
                                  command::align::right,
                                  command::align::top,
                                  command::align::middle,
                                  command::align::bottom,
                                  command::nudge::up,
                                  command::nudge::down,
                                  command::nudge::left,
                                  command::nudge::right,
                                  command::structure::group,
                                  command::structure::ungroup,
                                  command::structure::moveToFront,
                                  command::structure::moveToBack,
                                  command::structure::moveForward,
                                  command::structure::moveBackward,
                                  command::spacing::spaceAcross,
                                  command::spacing::spaceDown,
                                  command::spacing::sameWidth,
                                  command::spacing::sameHeight,
                                  command::spacing::sameSize,
                                  command::canvasGrid,
                                  command::canvasSnapToGrid,
                                  command::canvasPageBounds,
                                  command::canvasGridProperties,
                                  command::canvasRefresh,
                                  command::goToSymbol};
    return ids;
}

void CMainFrame::installFrameCommands() {
    // Disabled until a library above the shell installs their handlers as
    // extensions of the frame: printing, the pictures, the zoom, pan and
    // drawing tools, zooming to fit, the canvas, align, nudge, structure and
    // spacing commands come with the diagram libraries, the report dialog
    // with the tools library. Reading a model from a SQL script has no
    // action of its own anywhere: it stays disabled in the program too.
    for (int id : waitingCommands()) commands_->setEnabledRule(id, [] { return false; });
    auto hasWindows = [this] {
        for (const CnubixDoc* document : documents_->openDocuments())
            if (document->frame() != nullptr && document->frame()->mdiArea() != nullptr) return true;
        return false;
    };
    commands_->setHandler(command::closeAllDocuments, [this] { documents_->closeAllDocuments(); });
    commands_->setEnabledRule(command::closeAllDocuments, hasWindows);
    commands_->setHandler(command::moreWindows, [this] {
        WindowListDialog dialog(*documents_, dialogParent());
        runModal(dialog);
    });
    commands_->setEnabledRule(command::moreWindows, hasWindows);
    // The compare and derive sheets come from the wizard library the program installs.
    commands_->setEnabledRule(command::compareWithModel, [] {
        return compareWithModelLauncher() && nubixSingleton::instance().currentModel() != nullptr;
    });
    commands_->setHandler(command::compareWithModel, [this] {
        opf::model* model = nubixSingleton::instance().currentModel();
        if (model == nullptr || !compareWithModelLauncher()) return;
        const CompareSheetScope busy(this);
        compareWithModelLauncher()(*this, model);
    });
    commands_->setEnabledRule(command::deriveNewModel, [] {
        return deriveModelLauncher() && nubixSingleton::instance().currentModel() != nullptr;
    });
    commands_->setHandler(command::deriveNewModel, [this] {
        opf::model* model = nubixSingleton::instance().currentModel();
        if (model != nullptr && deriveModelLauncher()) deriveModelLauncher()(*this, model);
    });
    // The model and meta-model browsers come from the explorer library the program installs.
    auto browserCommand = [this](int id, const ModelBrowserLauncher& (*launcher)()) {
        commands_->setEnabledRule(id, [launcher] {
            return launcher() && nubixSingleton::instance().currentModel() != nullptr;
        });
        commands_->setHandler(id, [this, launcher] {
            opf::model* model = nubixSingleton::instance().currentModel();
            if (model != nullptr && launcher()) launcher()(*this, model);
        });
    };
    browserCommand(command::modelBrowser, &modelBrowserLauncher);
    browserCommand(command::metaModelBrowser, &metaModelBrowserLauncher);
    // Reading a database makes a model of its own: no model need be open.
    commands_->setEnabledRule(command::reverseEngineer, [] { return static_cast<bool>(reverseEngineerLauncher()); });
    commands_->setHandler(command::reverseEngineer, [this] {
        if (reverseEngineerLauncher()) reverseEngineerLauncher()(*this, nubixSingleton::instance().currentModel());
    });
    // A logical model has no database to connect to.
    commands_->setEnabledRule(command::databaseConnection, [] {
        opf::model* model = nubixSingleton::instance().currentModel();
        return databaseConnectionLauncher() && model != nullptr &&
               !nbx::NBXDatabaseLogical::isLogicalDatabase(nbx::NBXModel::databaseType(model));
    });
    commands_->setHandler(command::databaseConnection, [this] {
        opf::model* model = nubixSingleton::instance().currentModel();
        if (model != nullptr && databaseConnectionLauncher()) databaseConnectionLauncher()(*this, model);
    });
    commands_->setEnabledRule(command::compareWithDatabase, [] {
        return compareWithDatabaseLauncher() && nubixSingleton::instance().currentModel() != nullptr;
    });
    commands_->setHandler(command::compareWithDatabase, [this] {
        opf::model* model = nubixSingleton::instance().currentModel();
        if (model == nullptr || !compareWithDatabaseLauncher()) return;
        const CompareSheetScope busy(this);
        compareWithDatabaseLauncher()(*this, model);
    });
    // The database generation sheet comes from the tools library the program
    // installs; a logical model has no database to generate.
    commands_->setEnabledRule(command::generateDatabase, [] {
        opf::model* model = nubixSingleton::instance().currentModel();
        return generateDatabaseLauncher() && model != nullptr && !nbx::NBXDatabaseLogical::isLogicalDatabase(nbx::NBXModel::databaseType(model));
    });
    commands_->setHandler(command::generateDatabase, [this] {
        opf::model* model = nubixSingleton::instance().currentModel();
        if (model != nullptr && !nbx::NBXDatabaseLogical::isLogicalDatabase(nbx::NBXModel::databaseType(model)) && generateDatabaseLauncher())
            generateDatabaseLauncher()(*this, model);
    });
    // The change script needs a change to script: a transaction to undo.
    commands_->setEnabledRule(command::generateChangeScript, [] {
        opf::model* model = nubixSingleton::instance().currentModel();
        return changeScriptLauncher() && model != nullptr && model->can_undo();
    });
    commands_->setHandler(command::generateChangeScript, [this] {
        opf::model* model = nubixSingleton::instance().currentModel();
        if (model != nullptr && changeScriptLauncher()) changeScriptLauncher()(*this, model);
    });
    commands_->setEnabledRule(command::writeMasterScripts, [] { return currentDatabaseObject() != nullptr; });
    commands_->setHandler(command::writeMasterScripts, [] { writeCurrentMasterScripts(); });
}

}  // namespace qm::shell
