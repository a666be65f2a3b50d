#pragma once
// The frame's layout files. The frame layout file lies beside the program
// (its path with the extension ".nbs"; for logical models an "L" before the
// dot): the task panel, the bars and panes, the style and skin commands, the
// window's size, the explorer's splitter and the expanded property-page
// groups. The
// workspace file of a model lies beside the model file (same name, ".nbs"):
// which diagrams were open, where, at which zoom and scroll position, and
// the display states of the diagrams. Both are XML with the root "Settings".
//
// A missing or damaged file is ignored and the defaults stay (a damaged task
// panel section alone gives the default panel). The frame layout file is
// read once per run (when the window is made) and written when the window
// closes; its task panel, bars and panes are read again when the current
// model's kind (logical or physical) differs from the one the window shows; a model's workspace is written when the
// model is saved and when it closes, and restored when it is opened.

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>

#include "layout/layout_blobs.h"
#include "layout/template_sort_state.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

class CMainFrame;
class CMultDocManager;
class CnubixDoc;
class LayoutSection;

// The style and skin commands a layout file names when it names none.
inline constexpr int kDefaultThemeCommand = 33132;
inline constexpr int kDefaultSkinCommand = 33160;
// The height of the explorer's upper tree when it has no window.
inline constexpr int kDefaultExplorerSplitterHeight = 80;

// The saved window rectangle made usable on any screen: a negative left or
// top becomes 0, a right edge left of the left edge becomes left + 800, a
// bottom edge above the top becomes top + 600. A null rectangle (nothing
// saved) stays null.
QRect correctedWindowRectangle(const QRect& saved);

// The frame layout file of a program at `programPath`.
QString frameLayoutPathOf(const QString& programPath, bool logical);
// The layout files are named after this path instead of the running
// program's (empty: the program's own again); for tests.
void setFrameLayoutProgramPath(const QString& programPath);
QString frameLayoutProgramPath();

class FrameLayout : public QObject {
    Q_OBJECT
public:
    FrameLayout(CMainFrame& frame, CMultDocManager& documents);

    // Reads the frame layout file, once per run; answers whether it was read.
    bool loadLayout();
    // Writes the frame layout file; false when it could not be written.
    bool saveLayout();
    // When the current model's kind is not the one whose layout the window
    // shows: keeps the window's layout in the file of the kind it showed,
    // then reads "TaskPanel" and "NormalLayout" from the current kind's.
    void loadTaskPanelLayout();

    // Whether the frame layout file gave the window its size.
    bool restoredFrameSize() const { return restoredSize_; }
    // The style and skin commands the window shows (the file's, or the defaults).
    int themeCommand() const;
    int skinCommand() const;

    PropertyGroupMemory& propertyGroups() { return propertyGroups_; }
    // The model subset pages' expanded rows, as the pages write them; kept
    // in the layout file as the "ModelSubsetTreeExpands" stream.
    const QByteArray& modelSubsetTreeExpands() const { return modelSubsetTreeExpands_; }
    void setModelSubsetTreeExpands(const QByteArray& stream) { modelSubsetTreeExpands_ = stream; }
    DiagramDisplayStates& displayStates() { return displayStates_; }
    DiagramDisplayStates& columnDisplayStates() { return columnDisplayStates_; }
    // The templates tree's sort modes, kept with each model's workspace.
    TemplateSortState& templateSortState() { return templateSortState_; }
    // A diagram window closes: the display state its document holds is kept
    // for the next opening of the diagram.
    void saveDiagramDisplayState(const CnubixDoc& document);

    // The workspace file of a model: written (false when it could not be),
    // and restored (false when there was none to read).
    bool writeWorkspace(opf::model* model, const QString& modelPath);
    bool restoreWorkspace(opf::model* model, const QString& modelPath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readFrameLayout(const LayoutSection& root);
    void readTaskPanel(const LayoutSection& root);
    // `placeWindow`: the window takes the size and state the file names.
    void readNormalLayout(const LayoutSection& root, bool placeWindow);
    void writeFrameLayout(LayoutSection& root) const;
    bool writeFrameLayoutFile(bool logical) const;
    void readWorkspaceOptions(const LayoutSection& options, opf::model* model);
    void writeWorkspaceOptions(LayoutSection& options, opf::model* model, const QString& modelPath);
    bool restoreChildFrame(const LayoutSection& entry, opf::model* model, CnubixDoc*& active, int& activeShow);
    void writeChildFrames(LayoutSection& root) const;

    CMainFrame& frame_;
    CMultDocManager& documents_;
    bool loaded_ = false;
    // Whether the window shows the layout of the logical models' file.
    bool showsLogicalLayout_ = false;
    bool restoredSize_ = false;
    int pendingTreeHeight_ = 0;
    // The pages read and write this stream; the window only keeps it.
    QByteArray modelSubsetTreeExpands_;
    PropertyGroupMemory propertyGroups_;
    DiagramDisplayStates displayStates_;
    DiagramDisplayStates columnDisplayStates_;
    TemplateSortState templateSortState_;
};

}  // namespace qm::shell
