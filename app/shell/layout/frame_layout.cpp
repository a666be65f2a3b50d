#include "layout/frame_layout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtGlobal>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/model_explorer.h"
#include "explorer/used_by_options.h"
#include "frame/bar_customization.h"
#include "frame/command_registry.h"
#include "frame/full_screen.h"
#include "frame/main_frame.h"
#include "frame/task_panel.h"
#include "frame/visual_styles.h"
#include "layout/layout_xml.h"
#include "layout/task_panel_section.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"

namespace qm::shell {
namespace {

QString& layoutProgramPathOverride() {
    static QString path;
    return path;
}

bool currentModelIsLogical() {
    opf::model* model = nubixSingleton::instance().currentModel();
    return model != nullptr && nbx::NBXObject::isLogical(model->as_object());
}

QSplitter* explorerSplitterOf(const CMainFrame& frame) {
    return frame.modelExplorer() != nullptr ? frame.modelExplorer()->findChild<QSplitter*>() : nullptr;
}

void setExplorerTreeHeight(QSplitter& splitter, int height) {
    int total = 0;
    for (int size : splitter.sizes()) total += size;
    splitter.setSizes({height, std::max(total - height, 0)});
}

}  // namespace

QRect correctedWindowRectangle(const QRect& saved) {
    if (saved.isNull()) return saved;
    // The edges as the layout file holds them: right and bottom lie just outside.
    const int left = std::max(saved.left(), 0);
    const int top = std::max(saved.top(), 0);
    int right = saved.right() + 1;
    int bottom = saved.bottom() + 1;
    if (right < left) right = left + 800;
    if (bottom < top) bottom = top + 600;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QString frameLayoutPathOf(const QString& programPath, bool logical) {
    const QString path = changeFileExtension(programPath, ".nbs");
    if (!logical) return path;
    const int dot = path.lastIndexOf('.');
    return dot > path.lastIndexOf('/') ? path.left(dot) + 'L' + path.mid(dot) : path + 'L';
}

void setFrameLayoutProgramPath(const QString& programPath) { layoutProgramPathOverride() = programPath; }

QString frameLayoutProgramPath() {
    const QString& chosen = layoutProgramPathOverride();
    return chosen.isEmpty() ? QCoreApplication::applicationFilePath() : chosen;
}

FrameLayout::FrameLayout(CMainFrame& frame, CMultDocManager& documents)
    : QObject(&frame), frame_(frame), documents_(documents) {
    documents.setWorkspaceHandlers(
        [this](opf::model* model, const QString& path) {
            if (!path.isEmpty() && !writeWorkspace(model, path)) {
                // A folder the user cannot write: the model closes all the same.
            }
        },
        [this](opf::model* model, const QString& path) { return !path.isEmpty() && restoreWorkspace(model, path); });
    connect(&documents, &CMultDocManager::documentOpening, this,
            [this](CnubixDoc* document) {
                document->setDisplayState(displayStates_.state(document->modelViewId()));
                document->setKeyRowState(columnDisplayStates_.state(document->modelViewId()));
            });
    connect(&documents, &CMultDocManager::documentClosing, this,
            [this](CnubixDoc* document) { saveDiagramDisplayState(*document); });
}

int FrameLayout::themeCommand() const { return frame_.look().styleCommand(); }
int FrameLayout::skinCommand() const { return frame_.look().skinCommand(); }

bool FrameLayout::loadLayout() {
    if (loaded_) return true;
    loaded_ = true;
    const bool logical = nbx::NBXDatabaseLogical::isLogicalDatabase(nbx::NBXModel::m_defaultDatabaseType);
    showsLogicalLayout_ = logical;
    LayoutSection root;
    if (!readLayoutFile(frameLayoutPathOf(frameLayoutProgramPath(), logical), root)) return false;
    readFrameLayout(root);
    return true;
}

bool FrameLayout::saveLayout() {
    // The file keeps the normal mode's bars, panes and window rectangle.
    if (frame_.fullScreen().isOn()) frame_.fullScreen().toggle();
    return writeFrameLayoutFile(currentModelIsLogical());
}

bool FrameLayout::writeFrameLayoutFile(bool logical) const {
    LayoutSection root;
    writeFrameLayout(root);
    return writeLayoutFile(frameLayoutPathOf(frameLayoutProgramPath(), logical), root);
}

void FrameLayout::loadTaskPanelLayout() {
    const bool logical = currentModelIsLogical();
    // The window shows that file's layout already, with what the user changed
    // since: reading the file again would take those changes back.
    if (logical == showsLogicalLayout_) return;
    // Nor are the changes to the layout being left lost (a window not shown
    // yet has none, and its size is not final).
    if (frame_.isVisible() && !writeFrameLayoutFile(showsLogicalLayout_)) {
        // A program folder the user cannot write: that layout stays as last saved.
    }
    showsLogicalLayout_ = logical;
    LayoutSection root;
    if (!readLayoutFile(frameLayoutPathOf(frameLayoutProgramPath(), logical), root)) return;
    readTaskPanel(root);
    readNormalLayout(root, false);
}

void FrameLayout::readFrameLayout(const LayoutSection& root) {
    readTaskPanel(root);
    readNormalLayout(root, true);
    // The Used By options are read once per run, into the list every Used By tree shares.
    if (const QByteArray info = root.blob("UsedByInfo");
        !info.isEmpty() && !UsedByOptions::instance().loadUsedByInfo(info))
        qWarning("The saved Used By options are damaged; they were dropped.");
    modelSubsetTreeExpands_ = root.blob("ModelSubsetTreeExpands");
    if (root.has("PropPageExpands") && !propertyGroups_.fromBlob(root.blob("PropPageExpands"))) {
        // A damaged blob: the groups stay as they were.
    }
}

void FrameLayout::readTaskPanel(const LayoutSection& root) {
    TaskPanel* panel = frame_.taskPanel();
    if (panel == nullptr) return;
    const LayoutSection* section = root.section("TaskPanel");
    std::optional<TaskPanelContent> content;
    if (section != nullptr)
        content = readTaskPanelSection(*section, [this](int id) { return frame_.commands().action(id) != nullptr; });
    // No section, or a damaged one: the default groups.
    panel->setContent(content ? std::move(*content) : defaultTaskPanelContent(frame_.commands()));
}

void FrameLayout::readNormalLayout(const LayoutSection& root, bool placeWindow) {
    if (const LayoutSection* normal = root.section("NormalLayout")) {
        // The bars get their commands before the panes' state places them.
        frame_.bars().read(*normal);
        if (const LayoutSection* panes = normal->section("DockingPane"); panes != nullptr && panes->has("State")) {
            if (!frame_.restoreState(panes->blob("State"))) {
                // A state of another build of the window: the bars stay as made.
            }
        }
        if (const LayoutSection* options = normal->section("QMOptions")) {
            frame_.look().setLook(options->integer("Theme", kDefaultThemeCommand),
                                  options->integer("Skin", kDefaultSkinCommand));
            // The window is placed once, when it is made: a model opened later does not move it.
            const QRect size = correctedWindowRectangle(options->rectangle("Size"));
            if (placeWindow && !size.isNull()) {
                frame_.setGeometry(size);
                restoredSize_ = true;
            }
            if (placeWindow && options->boolean("Maximized", false))
                frame_.setWindowState(frame_.windowState() | Qt::WindowMaximized);
            const int treeHeight = options->integer("MESpliiterH", 0);
            if (QSplitter* splitter = explorerSplitterOf(frame_); splitter != nullptr && treeHeight > 0) {
                if (splitter->isVisible()) {
                    setExplorerTreeHeight(*splitter, treeHeight);
                } else {
                    // The splitter has no height before the window is laid out: the
                    // tree gets its height at the splitter's first resize.
                    pendingTreeHeight_ = treeHeight;
                    splitter->installEventFilter(this);
                }
            }
        }
    }
}

void FrameLayout::writeFrameLayout(LayoutSection& root) const {
    if (const TaskPanel* panel = frame_.taskPanel())
        writeTaskPanelSection(panel->content(), root.sectionToWrite("TaskPanel"));
    LayoutSection& normal = root.sectionToWrite("NormalLayout");
    frame_.bars().write(normal);
    normal.sectionToWrite("DockingPane").setBlob("State", frame_.saveState());
    LayoutSection& options = normal.sectionToWrite("QMOptions");
    options.setInteger("Theme", themeCommand());
    options.setInteger("Skin", skinCommand());
    options.setRectangle("Size", frame_.isMaximized() ? frame_.normalGeometry() : frame_.geometry());
    options.setBoolean("Maximized", frame_.isMaximized());
    const ModelExplorer* explorer = frame_.modelExplorer();
    options.setInteger("MESpliiterH",
                       explorer != nullptr ? explorer->diagramsTree()->height() : kDefaultExplorerSplitterHeight);
    if (!UsedByOptions::instance().empty()) root.setBlob("UsedByInfo", UsedByOptions::instance().saveUsedByInfo());
    root.setBlob("PropPageExpands", propertyGroups_.toBlob());
    if (!modelSubsetTreeExpands_.isEmpty()) root.setBlob("ModelSubsetTreeExpands", modelSubsetTreeExpands_);
}

bool FrameLayout::eventFilter(QObject* watched, QEvent* event) {
    auto* splitter = qobject_cast<QSplitter*>(watched);
    const bool shown = event->type() == QEvent::Show ||
                       (event->type() == QEvent::Resize && splitter != nullptr && splitter->isVisible());
    if (splitter != nullptr && shown && pendingTreeHeight_ > 0) {
        splitter->removeEventFilter(this);
        // Once the events of the first showing are through, the splitter has its final height.
        QTimer::singleShot(0, splitter,
                           [splitter, height = pendingTreeHeight_] { setExplorerTreeHeight(*splitter, height); });
        pendingTreeHeight_ = 0;
    }
    return QObject::eventFilter(watched, event);
}

void FrameLayout::saveDiagramDisplayState(const CnubixDoc& document) {
    if (document.modelViewId() == 0) return;
    displayStates_.record(document.modelViewId(), document.displayState());
    columnDisplayStates_.record(document.modelViewId(), document.keyRowState());
}

}  // namespace qm::shell
