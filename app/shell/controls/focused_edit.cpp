#include "controls/focused_edit.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace qm::shell {

namespace {

// Within the window or one of its panes, a floating pane too (a window of
// its own whose parent is the frame).
bool belongsTo(const QWidget* widget, const QWidget& window) {
    for (; widget != nullptr; widget = widget->parentWidget())
        if (widget == &window) return true;
    return false;
}

}  // namespace

void leaveFocusedEdit(QWidget& window) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !belongsTo(focused, window)) return;
    const QPointer<QWidget> held(focused);
    // The control sees its focus go, as a click elsewhere would take it.
    focused->clearFocus();
    // A grid's cell editor closes on it and goes; a field stays and gets the
    // caret back, so the user goes on typing where they were.
    if (!held.isNull() && held->isVisible() && held->isEnabled()) held->setFocus(Qt::OtherFocusReason);
}

}  // namespace qm::shell
