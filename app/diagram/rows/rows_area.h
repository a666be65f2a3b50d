#pragma once
// The rows area of one box on a diagram: everything drawn inside a table or
// view box below its outline, from the box's name row down to its last
// column. The box gives it the diagram and its figure; from then on the area
// follows the model by itself: every change of the object, its columns and
// keys, their figures and datatypes, or of the diagram's display definition
// only sets flags (undo and redo included), and the work is done at the next
// layout, which the box runs before it draws.
//
//   RowsArea rows(diagram, figure);
//   rows.setLayoutRequestHandler([&] { box.update(); });
//   QSize size = rows.layout(look);             // before every paint
//   rows.paint({&painter, zoom, printing, &look}, topLeft);
//   COnDiagramObject* hit = rows.hitTest(pointInBox, zoom, printing);

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "opf/observer.h"
#include "rows_look.h"

namespace opf {
class object;
}

namespace qm::diagram::rows {

class CClientTopLevelDisplayCategory;
class COnDiagramDrawable;
class COnDiagramObject;
class COnDiagramObjectName;

class RowsArea final : public opf::observer {
public:
    RowsArea(opf::object* diagram, opf::object* drawable);
    ~RowsArea() override;
    RowsArea(const RowsArea&) = delete;
    RowsArea& operator=(const RowsArea&) = delete;

    opf::object* diagram() const { return diagram_; }
    opf::object* drawable() const { return drawable_; }
    // The box's model object; null once it is deleted.
    opf::object* modelObject() const;
    // The definition entry the box shows its object through; null when the
    // diagram's perspective shows nothing of its type.
    opf::object* definition() const { return definition_; }

    // Called whenever the area needs a new layout and paint (the box schedules an update).
    void setLayoutRequestHandler(std::function<void()> handler) { layoutRequest_ = std::move(handler); }
    // A diagram note added to one of the rows' figures (the box's own
    // figure hears of its notes itself); `userCreated` is the message's
    // first flag. The rows stay as they are: a note is no row.
    void setRowNoteHandler(std::function<void(opf::object* note, bool userCreated)> handler) {
        rowNoteAdded_ = std::move(handler);
    }
    void setLayoutInvalid();
    bool layoutInvalid() const { return layoutInvalid_; }

    // A mark of the rows as laid out now, for a picture drawn of them; the
    // marks of every area are apart, so that one area's is never another's.
    std::uint64_t drawnMark() const { return layoutMark_; }
    // The rectangles (as last drawn) of the rows that may draw otherwise
    // than in a picture drawn at `mark`, while every change since came to
    // what rows show (a name, a value, a key mark, a font of a row) and left
    // every row's size and place as it was; empty when nothing changed; none
    // when more may have changed, or the rows are to be laid out.
    std::optional<std::vector<QRect>> changedSince(std::uint64_t mark) const;
    // A digest of everything the rows drew as laid out at `mark`, known for
    // the last layout and the one before it when the last changed no more
    // than what rows show; 0 otherwise, and while the rows are to be laid out.
    std::uint64_t drawnDigest(std::uint64_t mark) const;

    // Brings the rows up to date with what changed and lays them out; answers
    // the size the rows need (the box is at least that large).
    QSize layout(const RowsLook& look);
    QSize size() const { return size_; }
    // The rows stretch across at least this width at the next layout.
    void setLeastWidth(int width) { leastWidth_ = width; }
    // Draws the rows with the box's top-left corner at `topLeft`; below a
    // drawn zoom of 30 % only the name row, unless printing.
    void paint(const RowsPaint& paint, QPoint topLeft);
    // The row under a point in box coordinates; only the name row at 30 % or less.
    COnDiagramObject* hitTest(QPoint point, double zoom, bool printing) const;
    // A click on a category header's expand icon toggles the category.
    bool toggleAt(QPoint point, double zoom, bool printing);

    // The box shows its name alone while its rows are hidden.
    bool rowsShown() const { return rowsShown_; }
    void setRowsShown(bool shown);
    // The displayed types of the categories that are collapsed; a category
    // given here is collapsed when the rows are (next) made.
    std::vector<std::uint32_t> collapsedCategories() const;
    void setCollapsedCategories(const std::vector<std::uint32_t>& types);

    // What the rows show, top to bottom (visible rows only): the name row
    // first, then each row as "<area>: <cells>" where area is "key",
    // "nonkey", "rows", "header" or "prop".
    std::vector<std::string> shownRows() const;
    CClientTopLevelDisplayCategory* root() const { return root_.get(); }
    COnDiagramObjectName* nameRow() const;
    const RowsLook& look() const;
    // How many times the rows were rebuilt from the model, and laid out.
    int rebuilds() const { return rebuilds_; }
    int layouts() const { return layouts_; }

    // A cell shows something of another object (the one a reference names):
    // its changes reach the rows from now on, until the rows are made again.
    void watch(opf::object* o) {
        observe(o);
        watchedByCells_.insert(o);
    }

    bool notify(opf::subject& sender, const opf::message& msg) override;

private:
    // Asks for a layout: for what rows show alone, or for more.
    void requestLayout(bool rowsOnly);
    // After a layout: the rows that draw otherwise than before, when none
    // moved; else every row may have changed.
    void noteChangedRows(const std::optional<std::vector<const COnDiagramObject*>>& changed);
    void buildTree();
    // A note coming or going under a figure of the box: told on, never a row;
    // a new figure below the box is observed at once.
    bool rowNoteChange(const opf::message& msg);
    void rebuildRows();
    // The rows of a column whose value changed read their cells again, with
    // the rows above the columns; false (nothing flagged) when a row of
    // another kind, or a cell naming the column, may show it too.
    bool flagRowsOfColumn(const opf::object* column);
    // The rows of the column (none for null), when every row below the
    // box's own rows is a column's; none too once the rows were walked for
    // that a few times since the last layout.
    std::optional<std::vector<COnDiagramDrawable*>> rowsOfColumn(const opf::object* column);
    // Whether a change of that value of the object (one of the table's
    // relations or their column pairs) reaches no column's row.
    bool noRowShows(const opf::object* o, std::uint32_t property);
    // Every row of every category, hidden ones included.
    std::vector<COnDiagramObject*> everyRow() const;
    void observe(opf::object* o);
    void observeTree(opf::object* o);
    void unobserveAll();
    void forget(const opf::object* o);
    void observeDefinition(opf::object* entry);

    opf::object* diagram_;
    opf::object* drawable_;
    opf::object* definition_ = nullptr;
    std::unique_ptr<CClientTopLevelDisplayCategory> root_;
    std::vector<opf::object*> observed_;
    std::unordered_set<const opf::object*> observedSet_;
    // The objects that cells show besides their rows' own (a reference's).
    std::unordered_set<const opf::object*> watchedByCells_;
    std::function<void()> layoutRequest_;
    std::function<void(opf::object*, bool)> rowNoteAdded_;
    RowsLook look_;
    QSize size_;
    bool rowsShown_ = true;
    std::vector<std::uint32_t> collapsed_;
    bool treeDirty_ = true;
    bool rowsDirty_ = true;
    bool cellsDirty_ = true;
    bool topRowsDirty_ = false;
    // Some column rows, flagged one by one, read their cells again.
    bool columnRowsDirty_ = false;
    // The walks over every row since the last layout (rowsAreColumnsAlone).
    int rowWalks_ = 0;
    // A change since the last layout may give rows other fonts (a figure's, a template's).
    bool fontsDirty_ = true;
    bool layoutInvalid_ = true;
    // Since the last layout, nothing asked for one but a change of what rows show.
    bool onlyRowsAsked_ = true;
    std::uint64_t layoutMark_;      // of the last layout
    // What the last layout and the one before it drew (drawnDigest).
    std::uint64_t drawnDigest_ = 0;
    std::uint64_t previousMark_ = 0;
    std::uint64_t previousDigest_ = 0;
    std::uint64_t wholeChangeMark_; // of the last layout that may have changed more than some rows
    // The layouts since that one, each with the rectangles of the rows it changed.
    std::vector<std::pair<std::uint64_t, std::vector<QRect>>> rowChanges_;
    int rebuilds_ = 0;
    int layouts_ = 0;
    int leastWidth_ = 0;
};

}  // namespace qm::diagram::rows
