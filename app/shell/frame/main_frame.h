#pragma once
// The program's main window: the menu bar and tool bars built from the
// command tables, the diagram windows as tabs of an MDI area, the docking
// panes, and the commands that open, save and close the current model and
// undo and redo its changes. The title names the current model's file.

#include <QMainWindow>
#include <vector>

class QDockWidget;
class QMdiArea;
class QMenu;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

class CommandRegistry;
class CMultDocManager;
class FrameLayout;
class ModelExplorer;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CommandRegistry& commands() const { return *commands_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    ModelExplorer* modelExplorer() const { return explorer_; }
    QDockWidget* modelExplorerPane() const { return explorerPane_; }
    // The diagram windows and the layout files.
    CMultDocManager& documents() const { return *documents_; }
    FrameLayout& frameLayout() const { return *layout_; }

    // Opens the model file and makes it current (the current model is
    // closed first, after the user saved or dropped its unsaved changes).
    // The file's kind, a missing file and a file the library cannot read
    // are told to the user; the program goes on with what it had. Answers
    // the model now current from the file, or null.
    opf::model* openModel(const QString& path);

    // Save: into the model's file, or through Save As for a model without
    // one. True when the model was written.
    bool saveModel();
    // Save As: into the path, or one the user chooses when empty.
    bool saveModelAs(const QString& path = {});
    // Whether the model may be written now: not while one of its changes is
    // still open (the user is asked to finish or cancel it first).
    static bool canSaveModel(const QString& path, opf::model* model);

    // When the current model has unsaved changes, asks whether to save them;
    // false when the user cancels (or the save failed).
    bool confirmDiscardChanges();

    // The objects selected last (in the explorer), in selection order.
    const std::vector<opf::object*>& observedSelection() const { return selection_; }

    // The names the undo (redo) lists show, and running n steps of them.
    QStringList undoRedoQuery(bool undo) const;
    void undoRedoNotify(int steps, bool undo);

    void updateTitle();

    // Opens recent file `index` (from 0). A file that no longer exists is
    // told and leaves the list. Answers the model opened, or null.
    opf::model* openRecentFile(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void installCommandHandlers();
    void installEnablingRules();
    void onCurrentModelChanged(opf::model* model);
    void onModelEdited();
    void setObservedSelection(const std::vector<opf::object*>& objects);
    void newModelCommand();
    void openCommand();
    void closeCommand();
    void deleteItemCommand();
    void clearRecentFilesCommand();
    void fillRecentFilesMenu(QMenu* menu);
    QString chooseModelFile(bool forSaving, const QString& suggested);

    CommandRegistry* commands_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    ModelExplorer* explorer_ = nullptr;
    QDockWidget* explorerPane_ = nullptr;
    std::vector<opf::object*> selection_;
    CMultDocManager* documents_ = nullptr;
    FrameLayout* layout_ = nullptr;
};

// The program's main window while one exists.
CMainFrame* mainFrame();

}  // namespace qm::shell
