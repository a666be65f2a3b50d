#pragma once
// The program's main window: the menu bar and tool bars built from the
// command tables, the diagram windows as tabs of an MDI area, the docking
// panes, and the commands that open, save and close the current model and
// undo and redo its changes. The title names the current model's file.

#include <QMainWindow>
#include <memory>
#include <vector>

#include "selection/selection_request.h"

class QComboBox;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSlider;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

class BarCustomization;
class CommandRegistry;
class CMultDocManager;
class FrameLayout;
class FrameLook;
class FullScreenSwitch;
class PaneMenu;
class ModelExplorer;
class AutoSaveTimer;
class DataRecoveryHandler;
class ObservedSelection;
class PropertyBrowser;
class ObjectsBar;
class DomainsCommandBar;
class ScriptsCommandBar;
class ResultPanes;
class TaskPanel;
class TreeSuspension;
class ZoomableView;
struct SelectionHistoryEntry;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CommandRegistry& commands() const { return *commands_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    // The diagram window the diagram commands work on: the one worked in
    // last, from its first paint on, however it was opened (the area itself
    // reports none until the main window was activated, and none while a
    // pane or another program has the focus). Null when no window is open.
    QMdiSubWindow* activeDiagramWindow() const;
    ModelExplorer* modelExplorer() const { return explorer_; }
    QDockWidget* transactionsPane() const { return transactionsPane_; }
    QDockWidget* modelExplorerPane() const { return explorerPane_; }
    // The Template Explorer and Script Explorer panes and their contents.
    QDockWidget* templateExplorerPane() const { return templatesPane_; }
    QDockWidget* scriptExplorerPane() const { return scriptsPane_; }
    // The "Property Browser" pane and the editor bar in it (null when the
    // program registered none).
    QDockWidget* propertyBrowserPane() const { return propertyBrowserPane_; }
    PropertyBrowser* propertyBrowser() const { return propertyBrowser_; }
    DomainsCommandBar* templateExplorer() const { return domainsBar_; }
    ScriptsCommandBar* scriptExplorer() const { return scriptsBar_; }
    // The Find Results and Validation Results panes and their dialogs.
    ResultPanes& resultPanes() const { return *results_; }
    // The diagram windows and the layout files.
    CMultDocManager& documents() const { return *documents_; }
    // Null while the frame is being made (the explorer comes first).
    CMultDocManager* documentsIfMade() const { return documents_; }
    FrameLayout& frameLayout() const { return *layout_; }
    // Null while the frame is being made (its panes come first).
    FrameLayout* frameLayoutIfMade() const { return layout_; }
    // Another process of the program for the path and arguments, started
    // after the frame layout is written so that it opens with this layout.
    bool startProgramInstance(const QString& path, const QStringList& arguments);
    // The Shortcuts pane's panel.
    TaskPanel* taskPanel() const { return taskPanel_; }
    FullScreenSwitch& fullScreen() const { return *fullScreen_; }
    // The window's style and skin.
    FrameLook& look() const { return *look_; }
    // The menu of the panes' captions.
    PaneMenu& paneMenu() const { return *paneMenu_; }
    // What the user changed of the tool bars, keys and bar options.
    BarCustomization& bars() const { return *bars_; }
    // Shows the task panel, bars and panes of the frame layout file of the
    // current model's kind (logical or physical), when the window shows the
    // other kind's.
    void LoadTaskPanelLayout();

    // What became of a model file the user asked to open.
    enum class ModelFileOpening { openedHere, startedInNewProcess, notOpened };
    // Every model file the user opens comes here (Open, a recent file, the
    // start-up's file, a document template given a model file): it opens in
    // this window when no model is current or the current one is the blank
    // model with no changes; any other model is kept as it is and the file
    // opens in a new process of the program (a failed start is told).
    ModelFileOpening openModelFileForUser(const QString& path);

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
    // Writes the current model as an XML model file at the path the user
    // chose, its extension replaced by ".xml"; the model stays as it was
    // (its file, its unsaved changes). False when cancelled or not written.
    bool exportModelXml();
    // Whether the model may be written now: not while one of its changes is
    // still open (the user is asked to finish or cancel it first).
    static bool canSaveModel(const QString& path, opf::model* model);

    // When the current model has unsaved changes, asks whether to save them;
    // false when the user cancels (or the save failed).
    bool confirmDiscardChanges();

    // The objects selected last, in selection order; deleted ones drop out.
    const std::vector<opf::object*>& observedSelection() const { return selection_; }

    // Every selection change goes through here: the trees and listeners that
    // did not send it follow, the selection is observed and, when asked,
    // recorded in the selection history. A request made while another is
    // being told, or naming a deleted object, is dropped.
    void SelectObjects(const SelectionRequest& request);
    // The object alone, leaving the diagram as it is.
    void SelectObject(opf::object* object);
    // Selects what is left of a history entry without recording it; false
    // when none of its objects exists any more.
    bool reselect(const SelectionHistoryEntry& entry);
    // Shows the object: selects it (a model view's diagram is opened by the
    // diagram windows, not here).
    void GoToObject(opf::object* object, bool doNotCentre = false);
    // Follows a link holder: a reference selects its object; a file or an
    // address is opened after the user confirmed, http, https and file only.
    // False for an empty link.
    bool OpenObjectLink(opf::object* holder);

    // The names the undo (redo) lists show, and running n steps of them.
    QStringList undoRedoQuery(bool undo) const;
    void undoRedoNotify(int steps, bool undo);

    void updateTitle();

    // Opens recent file `index` (from 0) as openModelFileForUser does. A
    // file that no longer exists is told and leaves the list.
    ModelFileOpening openRecentFile(int index);

    // The autosave timer and the recovery file written when it is due.
    AutoSaveTimer& autoSaveTimer() const { return *autoSave_; }
    DataRecoveryHandler& dataRecovery() const { return *recovery_; }
    // Limits the minutes to 0..60 (else 5), stores them and restarts the
    // autosave timer while autosave is on.
    void SetAutoSaveTime(int minutes);

    // The Objects bar, whose tool ids follow the notation.
    ObjectsBar* objectsBar() const { return objectsBar_; }
    void SetObjectToolIds(int notation);
    // Shows the tools and commands of a physical model, or of a logical one.
    void ShowPhysicalTools(bool physical);

    // The zoom combo and slider show the percent.
    void SetZoomText(int percent);
    // The active diagram zoomed (0: to its current magnification).
    void OnViewZoomChanged(int percent);
    // Another diagram window became active (or none is).
    void OnActiveViewChanged();

    // While a compare sheet may merge its whole result into the current
    // model, the five explorer trees (the Model Explorer's two, the
    // Template Explorer's two, the Script Explorer's) follow none of its
    // changes; cleared, they show the model as the sheet left it.
    void SetTreesBusy(bool busy);
    bool treesBusy() const { return !heldTrees_.empty(); }
    // Draws the active diagram window again, whole and at once.
    void redrawActiveDiagram();

signals:
    // Told once for every selection request that was carried out.
    void selectionBroadcast(const std::vector<opf::object*>& objects, SelectionSource source);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void installCommandHandlers();
    void installEnablingRules();
    void onCurrentModelChanged(opf::model* model);
    void onModelEdited();
    void installSelectionBroadcast();
    void installFrameState();
    void installObjectLinkCommands();
    void installFrameCommands();
    void installModelKindState();
    void installLibraryPanes();
    void installPropertyBrowser();
    // What the browser asks for, at most a quarter of the screen: the
    // diagram keeps the middle of the window.
    int openingPropertyBrowserWidth() const;
    void followModelInLibraryPanes(opf::model* model, bool edited);
    void followModelKind(opf::model* model);
    ZoomableView* activeZoomableView() const;
    void resetSelection();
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
    // Made when the program gives its content (the transaction history).
    QDockWidget* transactionsPane_ = nullptr;
    QDockWidget* explorerPane_ = nullptr;
    ResultPanes* results_ = nullptr;
    ObjectsBar* objectsBar_ = nullptr;
    QDockWidget* templatesPane_ = nullptr;
    QDockWidget* scriptsPane_ = nullptr;
    QDockWidget* propertyBrowserPane_ = nullptr;
    PropertyBrowser* propertyBrowser_ = nullptr;
    DomainsCommandBar* domainsBar_ = nullptr;
    ScriptsCommandBar* scriptsBar_ = nullptr;
    std::vector<opf::object*> selection_;
    CMultDocManager* documents_ = nullptr;
    FrameLayout* layout_ = nullptr;
    std::unique_ptr<ObservedSelection> observed_;
    AutoSaveTimer* autoSave_ = nullptr;
    DataRecoveryHandler* recovery_ = nullptr;
    QComboBox* zoomCombo_ = nullptr;
    QSlider* zoomSlider_ = nullptr;
    TaskPanel* taskPanel_ = nullptr;
    FullScreenSwitch* fullScreen_ = nullptr;
    FrameLook* look_ = nullptr;
    PaneMenu* paneMenu_ = nullptr;
    BarCustomization* bars_ = nullptr;
    // The Template and Script Explorers' trees while the trees are busy.
    std::vector<std::unique_ptr<TreeSuspension>> heldTrees_;
};

// The explorer trees busy for the life of the scope (a compare sheet's run),
// then the active diagram redrawn whole; nothing without a main window.
class CompareSheetScope {
public:
    explicit CompareSheetScope(CMainFrame* frame);
    ~CompareSheetScope();
    CompareSheetScope(const CompareSheetScope&) = delete;
    CompareSheetScope& operator=(const CompareSheetScope&) = delete;

private:
    CMainFrame* frame_;
    bool held_ = false;
};

// The program's main window while one exists.
CMainFrame* mainFrame();

}  // namespace qm::shell
