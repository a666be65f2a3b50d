#pragma once
// The editor laid on a diagram over one cell of a box's row, the one the
// cell calls for: a line edit over a name or a value typed as text (a
// number accepts only its own characters), an editable list over a
// datatype, a list over a template, a reference, a value with a fixed set
// of texts or the owner before the box's name (the model's schemas), a
// check box over a check box cell, a rich-text editor over a rich text.
// The row's proxy chooses the cell (the one clicked, or the first the row
// edits) and writes what was left there. Enter commits (in a rich text it
// starts a new line; Ctrl+Enter commits), Escape cancels, Tab commits and
// moves on (from the owner to the name, from cell to cell, then to the
// next row of the box; Shift+Tab back), and an edit that ends by losing
// the focus commits, once. Picking an entry of a list commits it; a check
// box opened by the pointer flips at once, and each flip is written. A
// commit is one transaction on the model, named as the cell's kind names
// it; an empty or unchanged value writes nothing, and a refused one rolls
// back and says so. A change that takes the edited row away (its object
// deleted, its box hidden or deleted, an undo) ends the editor without
// writing.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

#include "inplace_cells.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::diagram {
class CnubixObjectComp;
class CnubixView;
class COnDiagramObjectProxy;
}  // namespace qm::diagram

class QKeyEvent;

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
    QCheckBox* checkBox() const { return qobject_cast<QCheckBox*>(editor_); }
    QTextEdit* richEdit() const { return qobject_cast<QTextEdit*>(editor_); }
    // Whichever editor is open; null when none.
    QWidget* widget() const { return editor_; }
    // The property the open editor writes (0 when none is open).
    std::uint32_t editedPropertyId() const { return editor_ != nullptr ? propertyId_ : 0; }
    // The object being edited, null when none (or when it went meanwhile).
    opf::object* editedObject() const;

    // Undoes the typing of an open line, when it has typing to undo; false
    // (nothing done) otherwise.
    bool undoTyping();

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
    QWidget* makeEditor(COnDiagramObjectProxy& proxy);
    // What the user left in the open editor.
    InPlaceValue editedValue() const;
    // Writes the check box's state at once (the editor stays open).
    void writeCheckState();
    // Typing that a line of a number does not accept is swallowed.
    bool refusesKey(const QKeyEvent& key) const;
    // Delete with nothing selected takes the character after the caret, or
    // the one before it at the end of the text.
    void deleteAtCaret(QLineEdit& line) const;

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
    // The editor the cell called for when it opened.
    InPlaceEditorSpec spec_;
    bool richEdited_ = false;
    // Set while the edit ends: the focus it loses meanwhile commits nothing more.
    bool ending_ = false;
};

}  // namespace qm::diagram::interaction
