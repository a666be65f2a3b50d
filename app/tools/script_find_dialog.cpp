#include "script_find_dialog.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace qm::tools {

ScriptFindDialog::ScriptFindDialog(QsciScintilla& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName("scriptFindDialog");
    find_ = new QLineEdit(this);
    find_->setObjectName("findWhat");
    replace_ = new QLineEdit(this);
    replace_->setObjectName("replaceWith");
    matchCase_ = new QCheckBox("Match &case", this);
    matchCase_->setObjectName("matchCase");
    wholeWord_ = new QCheckBox("Match &whole word only", this);
    wholeWord_->setObjectName("wholeWord");
    note_ = new QLabel(this);
    note_->setObjectName("findNote");
    auto* fields = new QGridLayout;
    auto* findLabel = new QLabel("Fi&nd what:", this);
    findLabel->setBuddy(find_);
    replaceLabel_ = new QLabel("Re&place with:", this);
    replaceLabel_->setBuddy(replace_);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(find_, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replace_, 1, 1);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    findNext_ = buttons->addButton("&Find Next", QDialogButtonBox::ActionRole);
    findNext_->setObjectName("findNext");
    findNext_->setDefault(true);
    replaceButton_ = buttons->addButton("&Replace", QDialogButtonBox::ActionRole);
    replaceButton_->setObjectName("replaceOne");
    replaceAll_ = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
    replaceAll_->setObjectName("replaceAll");
    QPushButton* close = buttons->addButton(QDialogButtonBox::Cancel);
    close->setObjectName("closeFind");
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(matchCase_);
    left->addWidget(wholeWord_);
    left->addWidget(note_);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons);
    connect(findNext_, &QPushButton::clicked, this, [this] { (void)findNext(); });
    connect(replaceButton_, &QPushButton::clicked, this, [this] { (void)replaceOne(); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { (void)replaceAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto follow = [this] {
        const bool text = !find_->text().isEmpty();
        const bool writable = !editor_.isReadOnly();
        findNext_->setEnabled(text);
        replaceButton_->setEnabled(text && writable);
        replaceAll_->setEnabled(text && writable);
    };
    connect(find_, &QLineEdit::textChanged, this, follow);
    follow();
}

void ScriptFindDialog::showFor(bool replace) {
    setWindowTitle(replace ? "Replace" : "Find");
    for (QWidget* w : {static_cast<QWidget*>(replace_), static_cast<QWidget*>(replaceLabel_),
                       static_cast<QWidget*>(replaceButton_), static_cast<QWidget*>(replaceAll_)})
        w->setVisible(replace);
    const QString selected = editor_.selectedText();
    if (!selected.isEmpty() && !selected.contains('\n')) find_->setText(selected);
    note_->clear();
    emit find_->textChanged(find_->text());  // the buttons follow the editor's state now
    show();
    raise();
    activateWindow();
    find_->setFocus();
    find_->selectAll();
}

bool ScriptFindDialog::findNext() {
    note_->clear();
    if (find_->text().isEmpty()) return false;
    QsciScintilla& text = editor_;
    // Plain text, forward from the caret (past the selection), wrapping round.
    const bool found =
        text.findFirst(find_->text(), false, matchCase_->isChecked(), wholeWord_->isChecked(), true, true);
    if (!found) note_->setText(QString("Cannot find \"%1\".").arg(find_->text()));
    return found;
}

bool ScriptFindDialog::selectionIsFound() const {
    const QString selected = editor_.selectedText();
    return !selected.isEmpty() &&
           selected.compare(find_->text(), matchCase_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

bool ScriptFindDialog::replaceOne() {
    QsciScintilla& text = editor_;
    if (text.isReadOnly() || find_->text().isEmpty()) return false;
    if (selectionIsFound()) text.replaceSelectedText(replace_->text());
    return findNext();
}

int ScriptFindDialog::replaceAll() {
    note_->clear();
    QsciScintilla& text = editor_;
    if (text.isReadOnly() || find_->text().isEmpty()) return 0;
    int replaced = 0;
    text.beginUndoAction();
    // From the top, without wrapping: each find starts after the last replacement.
    bool found =
        text.findFirst(find_->text(), false, matchCase_->isChecked(), wholeWord_->isChecked(), false, true, 0, 0);
    while (found) {
        text.replace(replace_->text());
        ++replaced;
        found = text.findNext();
    }
    text.endUndoAction();
    note_->setText(replaced == 0
                       ? QString("Cannot find \"%1\".").arg(find_->text())
                       : QString("%1 replaced.")
                             .arg(replaced == 1 ? QString("1 occurrence") : QString("%1 occurrences").arg(replaced)));
    return replaced;
}

}  // namespace qm::tools
