#include "grid_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "framework/page_ids.h"
#include "grid_apply_rules.h"

namespace qm::pages::grids {

CGridEdit::CGridEdit(int kind, QWidget* parent) : QLineEdit(parent), kind_(kind) {
    if (const char* chars = acceptedCharacters(kind)) allowed_ = QString::fromLatin1(chars);
    setFrame(false);
}

void CGridEdit::startEditing(const QString& itemText) {
    // The view hands an open edit its item's text again whenever the item
    // changes (as the edit's own commit does): the edit has started already.
    if (started_) return;
    started_ = true;
    setValueTyped(false);
    wasMixed_ = itemText == QLatin1String(multipleText);
    setText(wasMixed_ ? QString() : itemText);
    selectAll();
}

void CGridEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    setValueTyped(false);
}

// A sign goes only in front of everything: into an empty edit or over a
// selection that starts at the front and reaches the end.
bool CGridEdit::signAllowed() const {
    if (text().isEmpty()) return true;
    return hasSelectedText() && selectionStart() == 0 && selectedText().size() == text().size();
}

bool CGridEdit::acceptText(const QString& candidate) {
    if (candidate.size() == 1) {
        const QChar c = candidate.front();
        if (!allowed_.isEmpty() && !allowed_.contains(c)) {
            if (c.isPrint()) return false;
        } else if ((c == '-' || c == '+') && !signAllowed()) {
            QApplication::beep();
            return false;
        }
    }
    // The kind's rule holds for the whole text the candidate makes.
    QString whole = text();
    if (hasSelectedText())
        whole.replace(selectionStart(), selectedText().size(), candidate);
    else
        whole.insert(cursorPosition(), candidate);
    if (!acceptsWholeText(kind_, whole.toStdString())) return false;
    setValueTyped(true);
    return true;
}

void CGridEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QApplication::clipboard()->text();
        if (!acceptText(pasted)) {
            QApplication::beep();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.front().isPrint();
    if (!printable || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        // Editing keys change the text too: deleting is typing.
        const int before = text().size();
        QLineEdit::keyPressEvent(event);
        if (text().size() != before) setValueTyped(true);
        return;
    }
    if (!acceptText(typed)) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace qm::pages::grids
