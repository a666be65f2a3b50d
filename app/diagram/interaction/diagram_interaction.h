#pragma once
// The pointer and the keys on one diagram window. A click selects a symbol
// (Shift or Ctrl adds it, or takes a selected one away), a row inside a box
// (Shift extends the rows from the anchor, Ctrl picks rows one by one), or
// on empty canvas starts a rubber band; a press on a selected box and a drag
// move the selected boxes, written as one "Move Graphics" when the button is
// let go. A click on what is already selected, held still for half a second,
// opens the name editor of the box or row; Enter on a selection does at once.
// The creation tools place a table or draw a relation between two tables.
// Keys add rows (Insert, Ctrl+Enter), delete what is selected, walk and
// reorder rows (Up, Down, Left, Right, Tab; Ctrl+Up, Ctrl+Down), nudge by one grid step
// (Shift+arrows) and cancel tools and moves (Escape).
//
// The model's history is the only undo: every edit is a named transaction,
// and the canvas follows the model's messages of it, undo and redo included.

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "align_commands.h"
#include "stacking_commands.h"
#include "resize_handles.h"
#include "shape_drawing.h"
#include "spacing_commands.h"
#include "tool_arming.h"

class QGraphicsItem;
class QGraphicsLineItem;
class QKeyEvent;
class QMouseEvent;
class QRubberBand;

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixComponentRectBase;
class CnubixController;
class CnubixObjectComp;
class CnubixView;
}  // namespace qm::diagram

namespace qm::diagram::rows {
class COnDiagramObject;
}

namespace qm::diagram::links {
class LinkComponent;
}

namespace qm::diagram::interaction {

class InPlaceEditor;
class NoteEditor;

class DiagramInteraction : public QObject {
    Q_OBJECT
public:
    explicit DiagramInteraction(CnubixView& view);
    ~DiagramInteraction() override;

    // The interaction of the view; null for a view made without it.
    static DiagramInteraction* of(const CnubixView& view);

    void chooseTool(Tool tool);
    const ToolArming& tools() const { return tools_; }
    InPlaceEditor& editor() const { return *editor_; }

    // The rows selected inside one box (their objects), and that box.
    std::vector<opf::object*> selectedRows() const;
    CnubixObjectComp* rowsBox() const;
    // Selects the row of the object in the box alone and tells the frame.
    void selectRow(CnubixObjectComp& box, opf::object* o);
    // Opens the name editor on the one selected box or row.
    bool startEditOnSelection();

    // Where refusals are told; the window's message box unless replaced.
    using RefusalHandler = std::function<void(const QString&)>;
    void setRefusalHandler(RefusalHandler handler);

    // Tools, Structure: the selected symbols become one group (lines stay
    // out), a selected group is taken apart.
    bool canGroup() const;
    bool canUngroup() const;
    bool groupSelection();
    bool ungroupSelection();
    // Tools, Structure: the selected symbols (each directly on the diagram)
    // to the front or back of their layer of the paint order, or one step.
    bool canRestack() const;
    bool restackSelection(Restack how);
    // Align: two or more boxes, each directly on the diagram, lined up.
    bool canAlign() const;
    bool alignSelection(Alignment how);
    // Spacing: the boxes spaced evenly, or given the same size.
    bool canSpace(Spacing how) const;
    bool spaceSelection(Spacing how);
    CnubixView& view() const { return view_; }
    // Nudge: the selection one grid step that way (dx, dy of -1, 0, 1); the
    // diagram scrolls when nothing is selected, and a selected row stays.
    void nudge(int dx, int dy);
    // "Diagram &Note": a note attached to the one selected box, or to the
    // one selected row's figure, its text edited at once.
    bool canAttachNote() const;
    bool attachNoteToSelection();
    NoteEditor& noteEditor() const { return *notes_; }

    // The menu of what is under the viewport point (selected first when it
    // is not): a line's "&Hide" and "&Auto-Position"; a box's "&Hide" and
    // "Auto-Resize &Width" / "Auto-Resize He&ight" where it keeps a size; a
    // column row's "&New Column" and "&Delete Column <name>"; the canvas's
    // "&Display All Hidden Graphics" while some are hidden. Null when
    // nothing there has a menu. It lives until the next one is made.
    QMenu* contextMenuAt(QPoint viewPoint);

    // The tool chosen changed (the tool bar shows it checked).
    using ToolListener = std::function<void(Tool)>;
    void setToolListener(ToolListener listener) { toolListener_ = std::move(listener); }
    // The milliseconds a tool's choice is timed by (a second choice within
    // the sticky window makes the tool sticky): the wall clock unless
    // replaced, as a test replaces it to choose twice quickly on any machine.
    using Clock = std::function<std::int64_t()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Gesture { none, pressed, moving, rubberBand, drawingLink, draggingLineEnd, draggingLabel, panning, sketching };

    bool mousePress(QMouseEvent* event);
    // The zoom tool's click: one zoom step in (or out), the point held in place.
    void zoomAbout(QPoint viewPoint, bool in);
    // A press with a drawing tool: a shape begun, a point added, or a picture placed.
    void pressWithShapeTool();
    // The shape drawn so far is made (when it has points enough) and selected.
    void finishShape();
    // A double click on a row or a box's name edits the cell under it at once.
    bool mouseDoubleClick(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    bool keyPress(QKeyEvent* event);

    // The topmost component under the viewport point (the temporary line aside).
    QGraphicsItem* componentAt(QPoint viewPoint) const;
    CnubixObjectComp* boxAt(QPoint viewPoint) const;
    void clickComponent(QGraphicsItem* component, Qt::KeyboardModifiers keys, QPointF scenePoint);
    void clickRow(CnubixObjectComp& box, rows::COnDiagramObject& row, Qt::KeyboardModifiers keys);
    void beginMove();
    void dragMove(QPointF scenePoint);
    void endMove(bool keep);
    // The scene point of the pressed box that the pointer holds.
    QPointF heldPoint(const std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& starts) const;
    QPointF heldPoint() const { return heldPoint(moveStart_); }
    static std::vector<CnubixComponentRectBase*> movedBoxes(
        const std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& starts);
    // Ctrl held on a box, or a press on a selected row, when the drag began:
    // the selection goes out as data (drag_out.cpp).
    void dragOut();
    void beginRubberBand(QPoint viewPoint, bool adding);
    void dragRubberBand(QPoint viewPoint);
    void beginLink(CnubixObjectComp& from, QPointF scenePoint);
    void endLink(QPoint viewPoint);
    // A press near an end of the selected line starts dragging that end.
    bool beginLineEnd(QGraphicsItem* line, QPoint viewPoint);
    void endLineEnd(QPoint viewPoint);
    // The relation label under the viewport point (its line null when none).
    struct LabelHit {
        links::LinkComponent* line = nullptr;
        int kind = 0;
    };
    LabelHit labelAt(QPoint viewPoint) const;
    // A press on a relation's label drags that label along (its line
    // selected); let go, its new offset is one "Move Label".
    bool beginLabelDrag(QGraphicsItem* hit, QPoint viewPoint);
    void dragLabel(QPointF scenePoint);
    void endLabelDrag(bool keep);
    // The line whose label is dragged, null when it went meanwhile.
    links::LinkComponent* draggedLabelLine() const;
    // Whether the line can run straight between its boxes, and whether a
    // straight position fits there.
    struct StraightLine {
        bool possible = false;
        bool positionFound = false;
    };
    StraightLine straightLineOf(const links::LinkComponent& line) const;
    void cancelGesture();
    std::vector<CnubixComponentRectBase*> alignableBoxes() const;
    // Whether moves land on the grid, and the grid's spacing in diagram units.
    bool snapsToGrid() const;
    QSizeF gridSize() const;
    void scrollBy(int keyDx, int keyDy);
    void deleteSelection();
    void addRow(bool before, bool afterHeader);
    void walkRows(bool up);
    // A click held still on what is selected opens the editor over the cell clicked.
    void armPendingEdit(CnubixObjectComp& box, opf::object* o, QPointF scenePoint);
    bool startEdit(CnubixObjectComp& box, opf::object* o, std::optional<QPointF> scenePoint = std::nullopt);
    void editFinished(bool moveOn, bool backwards);
    // The Text tool's click: a free note there, edited at once.
    void placeText(QPointF scenePoint);
    // Selects the new note and opens its editor.
    bool editNewNote(opf::object* note);
    void toolUsed();

    // Row selection: kept by object id, so that rebuilt rows keep it.
    void setRows(CnubixObjectComp* box, std::vector<std::uint32_t> ids, std::uint32_t anchor);
    void clearRows();
    void markRows(bool selected);
    void reportRows();
    // A selected row out of the window is scrolled into it.
    void scrollRowsIntoView();
    void normalizeSelection();
    CnubixObjectComp* boxOfDrawable(std::uint32_t drawableId) const;
    // The figure a new note of the selection belongs to; null when none.
    opf::object* noteHolderOfSelection() const;
    std::vector<CnubixComponentRectBase*> selectedBoxes() const;
    void refuse(const QString& message);

    CnubixView& view_;
    QPointer<QWidget> viewport_;
    std::unique_ptr<InPlaceEditor> editor_;
    std::unique_ptr<NoteEditor> notes_;
    ToolArming tools_;
    ShapeSketch sketch_;
    ToolListener toolListener_;
    Clock clock_;
    RefusalHandler refused_;

    Gesture gesture_ = Gesture::none;
    QPoint pressView_;
    QPointF pressScene_;
    Qt::KeyboardModifiers pressKeys_;
    bool pressOnSelectedBox_ = false;
    bool pressDragsAsData_ = false;
    bool scrollBarGesture_ = false;
    std::vector<std::pair<CnubixComponentRectBase*, QPointF>> moveStart_;
    std::size_t moveLead_ = 0;  // the box pressed, which lands on the grid
    QPointer<QRubberBand> rubberBand_;
    std::vector<QGraphicsItem*> rubberBandBase_;
    QGraphicsLineItem* linkLine_ = nullptr;
    std::uint32_t linkFromDrawable_ = 0;
    std::uint32_t lineEndFigure_ = 0;
    bool lineEndChild_ = false;
    int lineEndSide_ = 0;
    std::uint32_t labelFigure_ = 0;  // the line figure whose label is dragged
    int labelKind_ = 0;
    QPoint labelStart_;  // the label's offset when the press took it
    QPoint labelNow_;    // and where the drag has it
    QPointer<QMenu> menu_;
    ResizeDrag resize_;

    QTimer pendingEdit_;
    std::uint32_t pendingBoxDrawable_ = 0;
    std::uint32_t pendingObject_ = 0;
    QPointF pendingPoint_;
    int componentKeeper_ = 0;
    QPointer<CnubixController> keeperOwner_;

    std::uint32_t rowsBoxDrawable_ = 0;
    std::vector<std::uint32_t> rowIds_;
    std::uint32_t rowAnchor_ = 0;
    bool selectingRows_ = false;
};

// Every diagram window made after this gets its pointer and key handling,
// and the frame's Objects tool bar arms the tools of the active diagram.
void installDiagramInteraction();

}  // namespace qm::diagram::interaction
