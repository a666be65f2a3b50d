// The main window's commands on the current model: new, open, close, save,
// save as, and deleting the selected objects.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "application/recent_files.h"
#include "autosave/recovery_handler.h"
#include "controls/file_prompt.h"
#include "controls/focused_edit.h"
#include "controls/wait_cursor.h"
#include "dialogs/ask_delete_table_dialog.h"
#include "dialogs/database_select_target.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/main_frame.h"
#include "host/ask_ok_cancel_dialog.h"
#include "host/modal_runner.h"
#include "layout/frame_layout.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/relation_options.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "settings/settings_store.h"

namespace qm::shell {
QString CMainFrame::chooseModelFile(bool forSaving, const QString& suggested) {
    QString chosen = suggested;
    return documents_->doPromptFileName(chosen, forSaving ? "Save As" : "Open", !forSaving) ? chosen : QString();
}

opf::model* CMainFrame::openModel(const QString& path) {
    opf::model* loaded = openModelFile(path);
    if (loaded == nullptr) return nullptr;
    if (!confirmDiscardChanges()) {
        // The user kept the current model: the one just read goes again.
        if (!opf::framework::instance().delete_object(loaded->as_object())) {}
        return nullptr;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    nubixSingleton::instance().setCurrentModel(loaded, absolute);
    RecentFiles::add(absolute);
    return loaded;
}

CMainFrame::ModelFileOpening CMainFrame::openModelFileForUser(const QString& path) {
    if (path.isEmpty()) return ModelFileOpening::notOpened;
    // One model per process: only a model that holds nothing of the user's
    // gives way; any other stays untouched and the file opens beside it.
    nubixSingleton& state = nubixSingleton::instance();
    const opf::model* current = state.currentModel();
    if (current == nullptr || (current == state.blankModel() && !current->is_modified()))
        return openModel(path) != nullptr ? ModelFileOpening::openedHere : ModelFileOpening::notOpened;
    if (!startProgramInstance(path, {})) {
        showMessage(QMessageBox::Warning, "Unable to start a new " + applicationCaption() + " for " + path);
        return ModelFileOpening::notOpened;
    }
    return ModelFileOpening::startedInNewProcess;
}

CMainFrame::ModelFileOpening CMainFrame::openRecentFile(int index) {
    const QStringList paths = RecentFiles::entries();
    if (index < 0 || index >= paths.size()) return ModelFileOpening::notOpened;
    if (!QFileInfo(paths[index]).isFile()) {
        showMessage(QMessageBox::Warning, "Unable to open file '" + paths[index] + "'");
        RecentFiles::remove(index);
        return ModelFileOpening::notOpened;
    }
    return openModelFileForUser(paths[index]);
}

void CMainFrame::fillRecentFilesMenu(QMenu* menu) {
    menu->clear();
    const QStringList paths = RecentFiles::entries();
    for (int i = 0; i < paths.size(); ++i) {
        QAction* entry = menu->addAction(QString("&%1 %2").arg(i + 1).arg(paths[i]));
        entry->setData(command::recentFileFirst + i);
        entry->setObjectName(QString("command%1").arg(command::recentFileFirst + i));
        connect(entry, &QAction::triggered, this, [this, i] {
            if (openRecentFile(i) == ModelFileOpening::notOpened) {
                // Told to the user; the program goes on with what it had.
            }
        });
    }
    if (paths.isEmpty()) menu->addAction("(empty)")->setEnabled(false);
}

void CMainFrame::clearRecentFilesCommand() {
    if (RecentFiles::entries().isEmpty()) return;
    if (showMessage(QMessageBox::Question, "Are you sure you want to remove all most recently used menu items?",
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    RecentFiles::clear();
}

bool CMainFrame::canSaveModel(const QString& path, opf::model* model) {
    if (path.isEmpty() || model == nullptr) return false;
    if (model->in_transaction()) {
        const opf::tran_begin_message* open = model->current_transaction();
        const QString name = open != nullptr ? QString::fromStdString(open->name()) : QString();
        showMessage(QMessageBox::Warning, "Attempting to save Model to file:\n\nA change (" + name +
                                              ") is still in progress.\nPlease finish or cancel it, then save "
                                              "your Model again.\n\nYour Model has NOT yet been saved!");
        return false;
    }
    return true;
}

bool CMainFrame::saveModel() {
    nubixSingleton& state = nubixSingleton::instance();
    if (state.currentModel() == nullptr) return false;
    // What the user is still typing belongs in the file.
    leaveFocusedEdit(*this);
    if (state.currentPath().isEmpty()) return saveModelAs();
    if (!canSaveModel(state.currentPath(), state.currentModel())) return false;
    // The library tells the user why a save failed; the file stays as it was.
    if (!nbx::NBXModel::saveFile(state.currentModel(), QFile::encodeName(state.currentPath()).toStdString(), false,
                                 true))
        return false;
    state.setUnsavedMark(false);
    recovery_->modelSaved();
    if (!layout_->writeWorkspace(state.currentModel(), state.currentPath())) {
        // The model is saved; only its window layout could not be written.
    }
    updateTitle();
    return true;
}

bool CMainFrame::saveModelAs(const QString& given) {
    nubixSingleton& state = nubixSingleton::instance();
    if (state.currentModel() == nullptr) return false;
    leaveFocusedEdit(*this);
    QString path = given.isEmpty() ? chooseModelFile(true, state.currentPath()) : given;
    if (path.isEmpty()) return false;
    if (!hasModelFileExtension(path)) path += ".nbx";
    if (!canSaveModel(path, state.currentModel())) return false;
    if (!nbx::NBXModel::saveFile(state.currentModel(), QFile::encodeName(path).toStdString(), false, true))
        return false;
    state.setCurrentPath(QFileInfo(path).absoluteFilePath());
    recovery_->modelSaved();
    if (!layout_->writeWorkspace(state.currentModel(), state.currentPath())) {
        // The model is saved; only its window layout could not be written.
    }
    return true;
}

bool CMainFrame::exportModelXml() {
    nubixSingleton& state = nubixSingleton::instance();
    opf::model* model = state.currentModel();
    if (model == nullptr) return false;
    const QString chosen = promptForFile(this, {"exportXmlDialog",
                                                "Export",
                                                {"XML Files (*.xml)", "All Files (*.*)"},
                                                "xml",
                                                true,
                                                fileTitleOf(state.currentPath())});
    if (chosen.isEmpty()) return false;
    WaitCursor wait;
    // Whatever extension was typed, the export is an XML file.
    const QString path = changeFileExtension(chosen, ".xml");
    std::string reason;
    // Exporting neither names the model's file nor counts as saving it.
    return nbx::NBXModel::saveFile(model, QFile::encodeName(path).toStdString(), false, false, &reason);
}

bool CMainFrame::confirmDiscardChanges() {
    // A value still being typed is a change the question must know of.
    leaveFocusedEdit(*this);
    nubixSingleton& state = nubixSingleton::instance();
    if (!state.hasUnsavedChanges()) return true;
    const QString name = fileTitleOf(state.currentPath());
    const QMessageBox::StandardButton chosen = showMessage(
        QMessageBox::Question, "Save changes to " + (name.isEmpty() ? QString("the new model") : name) + "?",
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (chosen == QMessageBox::Save) return saveModel();
    return chosen == QMessageBox::Discard;
}

bool CMainFrame::startProgramInstance(const QString& path, const QStringList& arguments) {
    if (!layout_->saveLayout()) {
        // A program folder the user cannot write: the new process has the defaults.
    }
    return startNewInstance(path, arguments);
}

void CMainFrame::newModelCommand() {
    CnubixDatabaseSelectTarget question(this);
    if (runModal(question) != QDialog::Accepted) return;
    WaitCursor wait;
    const QString templatePath = question.templatePath();
    nubixSingleton& state = nubixSingleton::instance();
    if (state.currentModel() != nullptr) {
        // One model per process: the new one opens in a program of its own,
        // which makes it from the template as its start-up does.
        const QStringList arguments = templatePath.isEmpty() ? QStringList() : QStringList{"/template=" + templatePath};
        if (!startProgramInstance({}, arguments))
            showMessage(QMessageBox::Warning, "Unable to start a new " + applicationCaption());
        return;
    }
    if (state.newModel(templatePath) == nullptr) {
        // The template could not be read or derived; the user was told.
    }
}

void CMainFrame::openCommand() {
    const QString path = chooseModelFile(false, QFileInfo(nubixSingleton::instance().currentPath()).path());
    if (openModelFileForUser(path) == ModelFileOpening::notOpened) {
        // Cancelled, or told to the user; the program goes on with what it had.
    }
}

void CMainFrame::closeCommand() {
    if (!confirmDiscardChanges()) return;
    nubixSingleton::instance().setCurrentModel(nullptr, {});
}

namespace {

// The diagram window the user works in: the active one, holding the focus.
CnubixDoc* diagramWorkedIn(const CMultDocManager& documents) {
    CnubixDoc* active = documents.activeDocument();
    if (active == nullptr || active->frame() == nullptr || active->modelView() == nullptr) return nullptr;
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* window = active->frame();
    return focus != nullptr && (focus == window || window->isAncestorOf(focus)) ? active : nullptr;
}

}  // namespace

void CMainFrame::deleteItemCommand() {
    if (selection_.empty()) return;
    const std::vector<opf::object*> doomed = selection_;
    // Deleting on a diagram the tables and views it shows may mean that they
    // leave the diagram's model subset and stay in the model.
    if (CnubixDoc* diagram = diagramWorkedIn(*documents_)) {
        bool cancelled = false;
        if (askRemoveTablesFromSubset(diagram->modelView()->owner(), doomed, cancelled) || cancelled) return;
    }
    // A relation's migrated columns go with it or stay, as the user answers once.
    const bool relationSelected = std::any_of(
        doomed.begin(), doomed.end(), [](const opf::object* o) { return o->type() == nbx::meta_type::relation; });
    if (relationSelected) {
        if (settings().readInt("Dialogs", "DontAskAboutDeleteFKs") == 0) {
            AskOkCancelDialog question("DontAskAboutDeleteFKs", "DontAutoDeleteFKs", {},
                                       AskOkCancelDialog::Buttons::YesNo, nubixSingleton::instance().currentModel(),
                                       this);
            runModal(question);
        }
        nbx::NBXRelationOptions::setAutoDeleteFKs(settings().readInt("Dialogs", "DontAutoDeleteFKs") == 0);
    }
    if (!nbx::NBXObjects::deleteObjs(doomed)) return;  // refused: the library has said why, nothing changed
}

}  // namespace qm::shell
