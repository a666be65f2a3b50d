#pragma once
// The rows drawn inside a box: the name row, top-level property rows,
// category headers, drawable rows and column rows, and the containers that
// stack them. A row measures its cells at layout, draws them into its
// rectangle and answers hit tests; model changes only flag it.

#include <QColor>
#include <QFont>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "displayed_items.h"

namespace opf {
class object;
}

namespace qm::diagram::rows {

class CClientDisplayCategory;
class CClientDisplayColumnCategory;
class CClientDisplayTopLevelProperty;
class DrawnDigest;
class RowsArea;
struct RowsLook;
struct RowsPaint;

class COnDiagramObject {
public:
    COnDiagramObject(RowsArea* area, CClientDisplayCategory* category) : area_(area), category_(category) {}
    virtual ~COnDiagramObject();
    COnDiagramObject(const COnDiagramObject&) = delete;
    COnDiagramObject& operator=(const COnDiagramObject&) = delete;

    RowsArea* area() const { return area_; }
    CClientDisplayCategory* category() const { return category_; }
    virtual opf::object* modelObject() const { return nullptr; }
    virtual opf::object* drawable() const { return nullptr; }
    virtual const QFont& font() const;

    // Measures what is flagged; the row's height and natural width follow.
    virtual void layout() = 0;
    // Draws at (x, y) across the box width; the rectangle follows.
    void draw(const RowsPaint& paint, int x, int y, int width);
    // Takes its rectangle at (x, y) as draw does, drawing nothing.
    void place(int x, int y, int width) { rect_ = QRect(x, y, width, height_); }
    // Inside left and right, and within one unit above the top and below the bottom.
    bool hitTest(int x, int y) const;
    int height() const { return height_; }
    int width() const { return width_; }
    QRect rect() const { return rect_; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    void requestLayout();
    // The row as text, cells separated by " | ": for tool tips and tests.
    virtual std::string shownText() const = 0;
    // Folds in everything the row draws as it is laid out now (not where:
    // its place follows from the rows before it).
    virtual void addDrawnState(DrawnDigest& digest) const;
    // The digest of that alone; a row that knows when what it draws changes
    // keeps it until then.
    std::uint64_t drawnDigest() const;
    QColor textColour() const { return textColour_; }
    // Marked as one of the rows selected inside its box: drawn in the
    // selection's colours.
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    // The rows marked as selected in every box there is: while none is, a
    // box's paint stamp needs no walk over its rows.
    static int markedRows() { return markedRows_; }
    bool needsLayout = true;

protected:
    virtual void drawCells(const RowsPaint& paint, int x, int y) = 0;

    RowsArea* area_;
    CClientDisplayCategory* category_;
    // The drawable's Font Color (107), when it has one.
    void refreshColour();

    QRect rect_;
    int height_ = 0;
    int width_ = 0;
    bool visible_ = true;
    QColor textColour_{0, 0, 0};

    // Whether the row tells each change of what it draws (forgetDrawnDigest).
    virtual bool keepsDrawnDigest() const { return false; }
    void forgetDrawnDigest() { drawnKnown_ = false; }
    bool knowsDrawnDigest() const { return drawnKnown_; }

private:
    bool selected_ = false;
    static int markedRows_;
    mutable std::uint64_t drawn_ = 0;
    mutable bool drawnKnown_ = false;
};

class COnDiagramObjectContainer {
public:
    explicit COnDiagramObjectContainer(bool placeholder) : placeholder_(placeholder) {}

    // The height of the visible rows with `gap` around each; an empty
    // container with the placeholder is 18 high.
    int measureHeight(int gap);
    int height() const { return height_; }
    void paint(const RowsPaint& paint, int x, int y, int width);
    void drawRowLines(const RowsPaint& paint) const;
    COnDiagramObject* rowAt(int x, int y) const;
    COnDiagramObject* rowFor(const opf::object* o) const;
    void append(std::unique_ptr<COnDiagramObject> row) { rows_.push_back(std::move(row)); }
    void clear() { rows_.clear(); }
    bool empty() const { return rows_.empty(); }
    void layoutRows();
    void sortByName();
    // By the position of each row's model object in `order`; rows whose
    // objects are not listed go last, in their present order.
    void sortByOrder(const std::vector<opf::object*>& order);
    void sortByOwnerPosition();
    const std::vector<std::unique_ptr<COnDiagramObject>>& rows() const { return rows_; }
    QRect rect() const { return rect_; }

private:
    std::vector<std::unique_ptr<COnDiagramObject>> rows_;
    bool placeholder_;
    int height_ = 0;
    QRect rect_;
};

// A row of a child drawable (an index, a key, a column...) with one cell
// per displayed property and option of its category.
class COnDiagramDrawable : public COnDiagramObject {
public:
    COnDiagramDrawable(RowsArea* area, CClientDisplayCategory* category, opf::object* drawable,
                       opf::object* modelObject);

    opf::object* modelObject() const override { return modelObject_; }
    opf::object* drawable() const override { return drawable_; }
    // The font of the row's figure, read again when the row is flagged.
    const QFont& font() const override;
    void layout() override;
    std::string shownText() const override;
    void addDrawnState(DrawnDigest& digest) const override;
    const COnDiagramDisplayedItems& cells() const { return cells_; }
    // Every cell reads its value again at the next layout; with `fonts` the
    // row reads its figure's font again too.
    void markCellsDirty(bool fonts);
    // The one long-text cell takes `width` and wraps in it.
    void fitLongText(int width, const QFontMetrics& fm);
    virtual bool passesFilter() const { return true; }

protected:
    void drawCells(const RowsPaint& paint, int x, int y) override;
    void makeCells();
    // Its cells change in its layout, its fit to the box's width and its flags alone.
    bool keepsDrawnDigest() const override { return true; }

    opf::object* drawable_;
    opf::object* modelObject_;
    COnDiagramDisplayedItems cells_;
    QFont font_;
    bool hasFont_ = false;
    // Something the row shows may have changed since it was last laid out
    // (its cells flagged, its keys, its figure): it reads what it shows again.
    bool stale_ = true;
};

class COnDiagramColumn : public COnDiagramDrawable {
public:
    COnDiagramColumn(RowsArea* area, CClientDisplayColumnCategory* category, opf::object* drawable,
                     opf::object* column);
    bool passesFilter() const override;
    // The column's keys changed: the key cells read them again at the next layout.
    void refreshKeyMarks();
};

// A category's header: its name, and with Labels the labels of its columns.
class COnDiagramCatHeader : public COnDiagramObject {
public:
    COnDiagramCatHeader(RowsArea* area, CClientDisplayCategory* category);
    const QFont& font() const override;
    void layout() override;
    std::string shownText() const override;
    void addDrawnState(DrawnDigest& digest) const override;
    // The expand icon's place, for a click that toggles the category.
    bool hitExpandIcon(int x, int y) const;

protected:
    void drawCells(const RowsPaint& paint, int x, int y) override;

private:
    std::string title_;
    QRect expandIconRect_;
};

// A top-level property of the box: a label and the value beside it.
class COnDiagramTopLevelProp : public COnDiagramObject {
public:
    COnDiagramTopLevelProp(RowsArea* area, CClientDisplayTopLevelProperty* property);
    opf::object* modelObject() const override;
    opf::object* drawable() const override;
    // The figure's comment font for a comment, its property font for any
    // other property; the box's row font while the figure names none.
    const QFont& font() const override;
    // The label's font and colour (the figure's Label Font and Color).
    const QFont& labelFont() const { return labelFont_; }
    QColor labelColour() const { return labelColour_; }
    void layout() override;
    std::string shownText() const override;
    void addDrawnState(DrawnDigest& digest) const override;
    void setCellsDirty();
    void fitWidth(int width, const QFontMetrics& fm);
    // The one cell that shows the property.
    COnDiagramDisplayedItem* cell() const { return cell_.get(); }

protected:
    void drawCells(const RowsPaint& paint, int x, int y) override;
    CClientDisplayTopLevelProperty* property_;
    std::unique_ptr<COnDiagramDisplayedItem> cell_;
    bool showLabel_ = false;
    std::string label_;
    int labelWidth_ = 0;
    QFont font_;
    QFont labelFont_;
    QColor labelColour_{0, 0, 0};
    bool ownFont_ = false;  // the figure names this row's font
};

// The box's name row: the object's name, its owner before it where the
// database qualifies names.
class COnDiagramObjectName : public COnDiagramTopLevelProp {
public:
    using COnDiagramTopLevelProp::COnDiagramTopLevelProp;
    const QFont& font() const override;
    void layout() override;
    std::string shownText() const override { return text_; }
    void addDrawnState(DrawnDigest& digest) const override;
    // The band behind the name: the figure's Name Background Color, solid
    // or shading into white; none when the diagram draws no name background.
    QColor background() const { return background_; }
    bool solidBackground() const { return solid_; }
    bool drawsBackground() const { return drawBackground_; }

protected:
    void drawCells(const RowsPaint& paint, int x, int y) override;

private:
    std::string text_;
    QColor background_{255, 255, 255};
    bool solid_ = false;
    bool drawBackground_ = false;
    bool centred_ = false;
};

}  // namespace qm::diagram::rows
