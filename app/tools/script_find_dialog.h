#pragma once
// Find and Replace in a script or SQL editor: a modeless dialog over the editor
// that finds the text forward from the caret (wrapping at the end), and in
// its Replace form replaces the found text or every occurrence, all of a
// Replace All undone by one Undo. F3 in the editor finds the next
// occurrence of the last text.

#include <QDialog>

class QCheckBox;
class QsciScintilla;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm::tools {

class ScriptFindDialog : public QDialog {
    Q_OBJECT
public:
    ScriptFindDialog(QsciScintilla& editor, QWidget* parent);

    // Shows the dialog in its Find or its Replace form, the editor's
    // selected text (on one line) as the text to find.
    void showFor(bool replace);
    // Selects the next occurrence after the caret; false, with a note, when none.
    bool findNext();
    // Replaces the selection when it is the text found, then finds the next one.
    bool replaceOne();
    // Replaces every occurrence; answers how many.
    int replaceAll();

    QLineEdit* findText() const { return find_; }
    QLineEdit* replaceText() const { return replace_; }
    QCheckBox* matchCase() const { return matchCase_; }
    QCheckBox* wholeWord() const { return wholeWord_; }
    QLabel* note() const { return note_; }

private:
    bool selectionIsFound() const;

    QsciScintilla& editor_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QLabel* replaceLabel_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QPushButton* replaceButton_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace qm::tools
