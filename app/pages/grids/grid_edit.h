#pragma once
// The in-place text edit of a property grid row: it takes only the
// characters of its row's editor kind (refused ones beep), lets a sign be
// typed only in front of everything, keeps the kind's rule on the whole text
// (one size letter, at the end; a 1 to 100 number), marks that the user
// typed something, and hides "<multiple>" while the user edits it.

#include <QLineEdit>
#include <string>

namespace qm::pages::grids {

class CGridEdit : public QLineEdit {
    Q_OBJECT
public:
    CGridEdit(int kind, QWidget* parent);

    // The characters the edit takes; empty: any.
    void setAllowedChars(const QString& characters) { allowed_ = characters; }
    // Whether the candidate inserted at the cursor (replacing the selection)
    // is taken; a single refused printable character beeps.
    bool acceptText(const QString& candidate);
    // Shows the item's text; "<multiple>" shows as an empty edit, and comes
    // back when the edit ends with nothing typed.
    void startEditing(const QString& itemText);
    bool wasMixed() const { return wasMixed_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool signAllowed() const;

    int kind_;
    QString allowed_;
    bool wasMixed_ = false;
    bool started_ = false;
};

}  // namespace qm::pages::grids
