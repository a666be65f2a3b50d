#include "frame/main_frame.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTreeView>
#include <algorithm>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "application/recent_files.h"
#include "clipboard/clipboard_commands.h"
#include "dialogs/dialog_commands.h"
#include "dialogs/help_topics.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/explorer_tree_maker.h"
#include "explorer/library_explorers.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/model_explorer.h"
#include "explorer/tree_suspension.h"
#include "frame/bar_customization.h"
#include "frame/command_bars.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/full_screen.h"
#include "frame/lock_indicators.h"
#include "frame/model_tool_commands.h"
#include "frame/pane_menu.h"
#include "frame/property_browser.h"
#include "frame/selection_edit_commands.h"
#include "frame/task_panel.h"
#include "frame/visual_styles.h"
#include "history/undo_redo_lists.h"
#include "host/modal_runner.h"
#include "inference/infer_command.h"
#include "layout/frame_layout.h"
#include "opf/model.h"
#include "results/result_panes.h"
#include "selection/observed_selection.h"
#include "settings/settings_store.h"
#include "frame/pane_dock.h"

namespace qm::shell {
namespace {

CMainFrame*& frameSlot() {
    static CMainFrame* frame = nullptr;
    return frame;
}

}  // namespace

CMainFrame* mainFrame() { return frameSlot(); }

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    frameSlot() = this;
    setObjectName("mainFrame");
    commands_ = new CommandRegistry(this);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("diagramWindows");
    mdiArea_->setViewMode(QMdiArea::TabbedView);
    mdiArea_->setTabsClosable(true);
    mdiArea_->setTabsMovable(true);
    setCentralWidget(mdiArea_);

    explorer_ = new ModelExplorer(this);
    explorerPane_ = new PaneDock("Model Explorer", this);
    explorerPane_->setObjectName("modelExplorerPane");
    explorerPane_->setWidget(explorer_);
    explorerPane_->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::LeftDockWidgetArea, explorerPane_);
    resizeDocks({explorerPane_}, {260}, Qt::Horizontal);
    if (QWidget* history = makeTransactionsPaneContent(this)) {
        transactionsPane_ = new PaneDock("Transactions", this);
        transactionsPane_->setObjectName("transactionsPane");
        transactionsPane_->setWidget(history);
        transactionsPane_->setAllowedAreas(Qt::AllDockWidgetAreas);
        addDockWidget(Qt::BottomDockWidgetArea, transactionsPane_);
    }

    std::map<QString, ToolBarPlacement> placements;
    const ListMenus lists = buildCommandBars(*this, *commands_, &placements);
    auto currentModel = [] { return nubixSingleton::instance().currentModel(); };
    // The steps tell the windows themselves.
    const std::function<void()> afterSteps;
    // The tool-bar buttons' lists end in a footer; the Edit menu's have none.
    auto buttonList = [currentModel, afterSteps](QMenu* menu, bool undo) {
        new UndoRedoListMenu(menu, undo, currentModel, afterSteps, true);
    };
    for (QMenu* menu : {lists.undoMenu, lists.redoMenu})
        if (menu != nullptr) new UndoRedoListMenu(menu, menu == lists.undoMenu, currentModel, afterSteps);
    if (lists.undoButtonMenu != nullptr) buttonList(lists.undoButtonMenu, true);
    if (lists.redoButtonMenu != nullptr) buttonList(lists.redoButtonMenu, false);
    bars_ = new BarCustomization(*this, *commands_, std::move(placements), buttonList);
    installCustomizeCommands(*commands_, *bars_);

    if (QMenu* recent = lists.recentMenu)
        connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentFilesMenu(recent); });
    statusBar()->showMessage("Ready");
    new LockIndicators(*statusBar());
    installCommandHandlers();
    installEnablingRules();
    installSelectionBroadcast();
    installFrameState();
    installClipboardCommands(*this);
    installDialogCommands(*this);
    installInferenceCommand(*this);
    results_ = new ResultPanes(*this);
    installModelKindState();
    installLibraryPanes();
    // The editor bar's own rules for these commands take their place.
    installSelectionEditCommands(*this);
    installPropertyBrowser();
    installModelToolCommands(*this);
    taskPanel_ = installTaskPanel(*this);
    fullScreen_ = new FullScreenSwitch(*this);
    installFullScreenCommand(*commands_, *fullScreen_);
    look_ = new FrameLook(*this);
    installLookCommands(*commands_, *look_);
    // Made when every pane is there.
    paneMenu_ = new PaneMenu(*this, *commands_);
    installHelpCommands(*this);
    runFrameExtensions(*this);

    nubixSingleton& state = nubixSingleton::instance();
    connect(&state, &nubixSingleton::currentModelChanged, this, &CMainFrame::onCurrentModelChanged);
    connect(&state, &nubixSingleton::currentPathChanged, this, &CMainFrame::updateTitle);
    connect(&state, &nubixSingleton::modelEdited, this, &CMainFrame::onModelEdited);
    connect(&state, &nubixSingleton::modelMadeCurrent, this, &CMainFrame::LoadTaskPanelLayout);
    connect(explorerPane_, &QDockWidget::visibilityChanged, commands_, &CommandRegistry::updateStates);
    explorer_->setModel(state.currentModel());
    documents_ = new CMultDocManager(*this);
    // The explorer's objects of the active diagram follow the active window.
    connect(documents_, &CMultDocManager::activeDocumentChanged, explorer_->contextMenu(),
            &ExplorerContextMenu::followActiveDiagram);
    // So do the zoom controls and the diagram commands, from the first
    // window the program opens on (before the main window was activated).
    connect(documents_, &CMultDocManager::activeDocumentChanged, this, [this] { OnActiveViewChanged(); });
    layout_ = new FrameLayout(*this, *documents_);
    if (!layout_->loadLayout()) {
        // No layout file yet (or a damaged one): the window keeps its defaults.
    }
    taskPanel_->expandGroup(0);
    updateTitle();
    commands_->updateStates();
}

CMainFrame::~CMainFrame() {
    if (frameSlot() == this) frameSlot() = nullptr;
    // QWidget's destructor hides and deletes the panes after this body, when this frame's
    // members and the command rules that read them are gone: their signals must not reach
    // the rules or this frame's slots any more.
    for (QDockWidget* pane : {explorerPane_, templatesPane_, scriptsPane_, propertyBrowserPane_})
        QObject::disconnect(pane, nullptr, commands_, nullptr);
    // The editor bar lets go of the objects it observes while they still exist.
    delete propertyBrowser_;
    propertyBrowser_ = nullptr;
    for (QTreeView* tree :
         {domainsBar_->graphicTemplatesTree(), domainsBar_->templatesTree(), scriptsBar_->scriptsTree()})
        QObject::disconnect(tree->selectionModel(), nullptr, this, nullptr);
    results_->detachFromFrame();
    QObject::disconnect(mdiArea_, nullptr, this, nullptr);
    QObject::disconnect(explorer_, nullptr, this, nullptr);
    QObject::disconnect(explorer_->objectsTree()->selectionModel(), nullptr, this, nullptr);
    QObject::disconnect(explorer_->diagramsTree()->selectionModel(), nullptr, this, nullptr);
    QObject::disconnect(&nubixSingleton::instance(), nullptr, this, nullptr);
}

void CMainFrame::installEnablingRules() {
    auto hasModel = [] { return nubixSingleton::instance().currentModel() != nullptr; };
    commands_->setEnabledRule(command::fileClose, hasModel);
    commands_->setEnabledRule(command::fileSave, hasModel);
    commands_->setEnabledRule(command::fileSaveAs, hasModel);
    commands_->setEnabledRule(command::exportXml, hasModel);
    commands_->setEnabledRule(command::editUndo, [] {
        const opf::model* m = nubixSingleton::instance().currentModel();
        return m != nullptr && m->can_undo();
    });
    commands_->setEnabledRule(command::editRedo, [] {
        const opf::model* m = nubixSingleton::instance().currentModel();
        return m != nullptr && m->can_redo();
    });
    commands_->setEnabledRule(command::deleteItem, [this] { return !selection_.empty(); });
    commands_->setEnabledRule(command::editCut, [this] { return !selection_.empty(); });
    commands_->setEnabledRule(command::clearRecentFiles, [] { return !RecentFiles::entries().isEmpty(); });
    commands_->setCheckedRule(command::autoLoadLastModel,
                              [] { return settings().readInt("Settings", "Auto Load") > 0; });
    commands_->setCheckedRule(command::toggleModelExplorer, [this] { return !explorerPane_->isHidden(); });
}

void CMainFrame::installCommandHandlers() {
    commands_->setHandler(command::fileNew, [this] { newModelCommand(); });
    commands_->setHandler(command::fileOpen, [this] { openCommand(); });
    commands_->setHandler(command::fileClose, [this] { closeCommand(); });
    commands_->setHandler(command::fileSave, [this] { saveModel(); });
    commands_->setHandler(command::fileSaveAs, [this] { saveModelAs(); });
    commands_->setHandler(command::exportXml, [this] { exportModelXml(); });
    commands_->setHandler(command::appExit, [this] { close(); });
    commands_->setHandler(command::editUndo, [this] { undoRedoNotify(1, true); });
    commands_->setHandler(command::editRedo, [this] { undoRedoNotify(1, false); });
    commands_->setHandler(command::deleteItem, [this] { deleteItemCommand(); });
    // The objects go only once their copy is on the clipboard.
    commands_->setHandler(command::editCut, [this] {
        if (copyObjectsToClipboard(selection_)) deleteItemCommand();
    });
    commands_->setHandler(command::clearRecentFiles, [this] { clearRecentFilesCommand(); });
    commands_->setHandler(command::autoLoadLastModel, [] {
        SettingsStore& store = settings();
        store.writeInt("Settings", "Auto Load", store.readInt("Settings", "Auto Load") > 0 ? 0 : 1);
    });
    commands_->setHandler(command::toggleModelExplorer,
                          [this] { explorerPane_->setVisible(explorerPane_->isHidden()); });
}

void CMainFrame::LoadTaskPanelLayout() {
    if (layout_ != nullptr) layout_->loadTaskPanelLayout();
}

void CMainFrame::updateTitle() {
    const QString name = fileTitleOf(nubixSingleton::instance().currentPath());
    setWindowTitle(name.isEmpty() ? applicationCaption() : applicationCaption() + " - " + name);
}

void CMainFrame::installPropertyBrowser() {
    propertyBrowserPane_ = new PaneDock("Property Browser", this);
    propertyBrowserPane_->setObjectName("propertyBrowserPane");
    propertyBrowserPane_->setAllowedAreas(Qt::AllDockWidgetAreas);
    if (const PropertyBrowserMaker& maker = propertyBrowserMaker()) propertyBrowser_ = maker(*this);
    if (propertyBrowser_ != nullptr)
        propertyBrowserPane_->setWidget(propertyBrowser_);
    else
        propertyBrowserPane_->setWidget(new QWidget(propertyBrowserPane_));
    addDockWidget(Qt::RightDockWidgetArea, propertyBrowserPane_);
    resizeDocks({propertyBrowserPane_}, {openingPropertyBrowserWidth()}, Qt::Horizontal);
    connect(propertyBrowserPane_, &QDockWidget::visibilityChanged, commands_, &CommandRegistry::updateStates);
}

int CMainFrame::openingPropertyBrowserWidth() const {
    constexpr int fallback = 320;
    const int wanted = propertyBrowser_ != nullptr ? propertyBrowser_->sizeHint().width() : fallback;
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) return wanted;
    return std::min(wanted, shownOn->availableGeometry().width() / 4);
}

void CMainFrame::onCurrentModelChanged(opf::model* model) {
    resetSelection();
    results_->modelChanged();
    followModelKind(model);
    explorer_->setModel(model);
    followModelInLibraryPanes(model, false);
    updateTitle();
    commands_->updateStates();
}

void CMainFrame::onModelEdited() {
    // Busy trees show the model once the sheet that holds them is done.
    if (!treesBusy()) {
        explorer_->refresh();
        followModelInLibraryPanes(nubixSingleton::instance().currentModel(), true);
    }
    commands_->updateStatesAfterPaints();
}

QStringList CMainFrame::undoRedoQuery(bool undo) const {
    return undoRedoNames(nubixSingleton::instance().currentModel(), undo, command::undoListLength);
}

void CMainFrame::undoRedoNotify(int steps, bool undo) {
    opf::model* model = nubixSingleton::instance().currentModel();
    if (model == nullptr) return;
    undoRedoSteps(model, steps, undo);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!confirmDiscardChanges()) {
        event->ignore();
        return;
    }
    if (!layout_->saveLayout()) {
        // A program folder the user cannot write: the next start has the defaults.
    }
    QMainWindow::closeEvent(event);
}

}  // namespace qm::shell
