#pragma once
// The editor laid on a diagram over one cell of a box's row: a line edit
// over a name or another editable value, or, over the owner before the
// box's name (while the diagram shows owners), a list of the model's
// schemas. The row's proxy chooses the cell (the one clicked, or the first
// the row edits) and writes what was typed. Enter commits, Escape cancels,
// Tab commits and moves on (from the owner to the name, then to the next
// row of the box; Shift+Tab back), and an edit that ends by losing the
// focus commits, once. A commit is one transaction on the model ("Change
// Table Name", "Change Table Owner", "Change " + the property's name); an
// empty or unchanged text writes nothing, and a refused one rolls back and
// says so. A change that takes the edited row away (its object deleted,
// its box hidden or deleted, an undo) ends the editor without writing.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include <QComboBox>
#include <QLineEdit>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::diagram {
class CnubixObjectComp;
class CnubixView;
class COnDiagramObjectProxy;
}  // namespace qm::diagram

namespace qm::diagram::interaction {

class InPlaceEditor : public QObject {
    Q_OBJECT
public:
    // Where a refusal is told (the window shows it).
    using RefusalHandler = std::function<void(const QString& message)>;
    InPlaceEditor(CnubixView& view, RefusalHandler refused);
    ~InPlaceEditor() override;

    // Opens the editor over the object's row in the box (the name row for
    // the box's own object): over the cell under `scenePoint` when given
    // (nothing when no editable cell is there), else over its first
    // editable cell, or the one of `propertyId`. False when the box shows
    // no such row or cell.
    // With `fromEnd`, the row's last editable cell instead of its first.
    bool start(CnubixObjectComp& box, opf::object* o, std::optional<QPointF> scenePoint = std::nullopt,
               std::uint32_t propertyId = 0, bool fromEnd = false);
    bool editing() const { return editor_ != nullptr; }
    // The editor open: a line edit, or the list of schemas.
    QLineEdit* lineEdit() const { return qobject_cast<QLineEdit*>(editor_); }
    QComboBox* comboBox() const { return qobject_cast<QComboBox*>(editor_); }
    // The property the open editor writes (0 when none is open).
    std::uint32_t editedPropertyId() const { return editor_ != nullptr ? propertyId_ : 0; }
    // The object being edited, null when none (or when it went meanwhile).
    opf::object* editedObject() const;

    // Commits what was typed and closes; nothing when not editing.
    void commit();
    void cancel();

signals:
    // The editor closed; `moveOn` after Tab (backwards with Shift+Tab) when
    // the row has no further cell to move to: the next row's turn.
    void finished(bool moveOn, bool backwards);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(bool write, bool moveOn, bool backwards);
    // After each change: closes the editor, writing nothing, once its row is gone.
    void endIfRowGone();
    // The proxy of the edited row, found again by the ids kept.
    COnDiagramObjectProxy* editedProxy() const;
    CnubixObjectComp* editedBox() const;
    QWidget* makeEditor(COnDiagramObjectProxy& proxy, opf::object* o);

    CnubixView& view_;
    RefusalHandler refused_;
    QPointer<QWidget> editor_;
    opf::model* model_ = nullptr;
    std::uint32_t objectId_ = 0;
    std::uint32_t boxDrawableId_ = 0;
    std::uint32_t propertyId_ = 0;
    // The proxy that stands for the edited row, by what it stands for.
    int proxyStands_ = 0;
    std::uint32_t proxyKey_ = 0;
    bool boxObject_ = false;
    // Set while the edit ends: the focus it loses meanwhile commits nothing more.
    bool ending_ = false;
};

}  // namespace qm::diagram::interaction
