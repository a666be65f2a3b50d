#include "controls/auto_edit.h"

#include <QApplication>
#include <QKeyEvent>

namespace qm::shell {

CAutoEdit::CAutoEdit(QWidget* parent) : QLineEdit(parent) {}

void CAutoEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool oneCharacter = typed.size() == 1;
    // Shortcuts (Ctrl+V and its kin) are the edit's own, never a typed character.
    const bool chord = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (oneCharacter && !chord && typed.front() == nextFieldChar_) {
        focusNextChild();
        event->accept();
        return;
    }
    if (oneCharacter && !chord && !validChars_.isEmpty() && typed.front().isPrint() &&
        !validChars_.contains(typed.front())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace qm::shell
