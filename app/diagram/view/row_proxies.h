#pragma once
// The stand-ins of the rows inside a table or view box. Rows are not items
// of the canvas: each row gets, when first needed, a proxy, a small item
// that is a child of the box and covers the row, and through which the
// canvas treats the row as a component: the tool tip and keyboard help of
// the row's object, the rollover highlight (a column's also lights the
// relation lines the column takes part in), and the cell that an in-place
// edit of the row writes (chosen by the point clicked or by property).
//
// Rows are rebuilt whenever the model changes what they show, so a proxy
// keeps what it stands for (the row's figure, its category or its
// property), never the row, and finds the row again when asked.
//
//   COnDiagramObjectProxy* proxy = rowProxyAt(box, scenePoint, zoom);
//   proxy->prepareAt(contentPoint.x(), contentPoint.y());   // the cell clicked
//   InPlaceEditorSpec spec = proxy->editorSpec();            // the editor it calls for
//   proxy->commitValue(value, &refusal);                     // one named transaction

#include <QFont>
#include <QGraphicsItem>
#include <QString>
#include <cstdint>

#include "core/drawable_observer.h"
#include "inplace_cells.h"

namespace opf {
class object;
}

namespace qm::diagram {

class CnubixControllerHooks;
class CnubixObjectComp;

namespace rows {
class COnDiagramDisplayedItem;
class COnDiagramObject;
class RowsArea;
}  // namespace rows

// The rows area a box draws; null for a box without rows.
rows::RowsArea* rowsAreaOf(const CnubixObjectComp& box);

class COnDiagramObjectProxy : public QGraphicsItem, public CnubixComponent {
public:
    enum { Type = UserType + 31 };
    int type() const override { return Type; }

    // What a proxy stands for.
    enum class Stands { header, drawableRow, columnRow, topLevelProperty, name };

    ~COnDiagramObjectProxy() override;

    Stands stands() const { return stands_; }
    // The row's figure id, the category's displayed type, or the property id.
    std::uint32_t key() const { return key_; }
    CnubixObjectComp& box() const { return box_; }
    // The row, found again; null once the box shows it no more.
    rows::COnDiagramObject* row() const;

    // The property an in-place edit writes (0 before a cell was chosen).
    std::uint32_t editedPropertyId() const { return editedPropertyId_; }
    void setEditedProperty(std::uint32_t id) { editedPropertyId_ = id; }
    // The text an editor starts with, and the row's font for it.
    const QString& text() const { return text_; }
    QFont font() const;

    virtual bool canEdit() const { return true; }
    // Chooses the cell under x (content coordinates); nothing new when none is there.
    virtual void prepareAt(int x, int y);
    // Chooses the cell of the property; nothing new when the row has none.
    virtual void prepareFor(std::uint32_t propertyId);
    // Writes what was typed into the chosen cell's property in one named
    // transaction. False, with the reason, when refused (or no cell is
    // chosen); true when written or when there was nothing to write.
    virtual bool commitText(const QString& typed, QString* refusal);
    // The editor the chosen cell calls for (a line with the text by default).
    virtual InPlaceEditorSpec editorSpec() const;
    // Writes what the user left in that editor; as commitText.
    virtual bool commitValue(const InPlaceValue& value, QString* refusal) { return commitText(value.text, refusal); }

    // The keyboard order of the row's editable cells: the first, the one
    // after `after` (from the start for 0), the one before `before` (from
    // the end for 0); 0 when there is none.
    virtual std::uint32_t firstEditablePropertyId() const { return 0; }
    virtual std::uint32_t nextEditablePropertyId(std::uint32_t after) const;
    virtual std::uint32_t prevEditablePropertyId(std::uint32_t before) const;

    // Covers the row (2 more on each side, 3 at the right and bottom, while selected).
    void positionOverRow();
    // Covers the row from `left` to `right` (content coordinates).
    void placeOverCell(int left, int right);

    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsItem* asComponent() override { return this; }
    opf::object* shownObject() const override;
    void appendTooltipText(const TooltipOptions& options, QString& text, const opf::object* o) const override;
    void collectHighlight(bool on, std::vector<QGraphicsItem*>& redraw, bool recursive) override;

    // The proxy of the row, made on first need; null for a row of no kind above.
    static COnDiagramObjectProxy* of(CnubixObjectComp& box, rows::COnDiagramObject& row);
    // The proxy of the box that stands for that, when it was made.
    static COnDiagramObjectProxy* find(const CnubixObjectComp& box, Stands stands, std::uint32_t key);

protected:
    COnDiagramObjectProxy(CnubixObjectComp& box, Stands stands, std::uint32_t key);
    // The chosen cell of the row, found again by the edited property.
    rows::COnDiagramDisplayedItem* editedCell() const;
    void bindCell(rows::COnDiagramDisplayedItem& cell);
    void setText(const QString& text) { text_ = text; }
    void setRect(const QRectF& rect);

private:
    CnubixObjectComp& box_;
    CnubixControllerHooks* controller_;
    Stands stands_;
    // The row's figure id, the category's displayed type, or the property id.
    std::uint32_t key_;
    std::uint32_t editedPropertyId_ = 0;
    QString text_;
    QRectF rect_;
};

// The proxy of the row under the scene point, made when first needed; null
// off the rows and at zooms of 30 % or less.
COnDiagramObjectProxy* rowProxyAt(CnubixObjectComp& box, QPointF scenePoint, qreal zoom);

// Places every proxy of the box over its row again (after a layout or a
// scroll); a proxy whose row went is hidden.
void placeRowProxies(CnubixObjectComp& box);

// The rollover of one box's rows: the proxy under the pointer is lit, with
// what it lights, and kept in `lit`; the one lit before is put out.
void rolloverRowAt(CnubixObjectComp& box, QPointF scenePoint, qreal zoom, COnDiagramObjectProxy*& lit);

// The transaction that renames the object: "Change Table Name" for the
// box's own object, "Change " and the property's name for a row's.
QString nameTransactionName(const opf::object* o, bool boxObject);
// Renames in one transaction (a foreign-key column of a row through the
// rules of migrated columns); false, with the reason, when refused (rolled
// back); true when written or when there was nothing to write (an empty or
// unchanged name, an object gone).
bool writeObjectName(opf::object* o, bool boxObject, const QString& text, QString* refusal);
// Writes a property typed as text (a text, a number, a yes or no) in one
// transaction "Change " and the property's name; the same rules as above.
bool writePropertyText(opf::object* o, std::uint32_t property, const QString& text, QString* refusal);

}  // namespace qm::diagram
