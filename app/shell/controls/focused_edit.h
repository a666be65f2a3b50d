#pragma once
// A command that takes the model somewhere (Save, Save As, closing the
// window or the model) while the user is still typing in a field: the text
// typed is the user's work, so the field is left first, as a Tab would leave
// it, and its edit applies the way every other way of leaving applies it.

class QWidget;

namespace qm::shell {

// Takes the keyboard focus from the control inside `window` that holds it,
// so that it ends its edit (a line's text, a grid cell's open editor), and
// gives it back when the control is still there. Nothing when no control of
// the window holds the focus.
void leaveFocusedEdit(QWidget& window);

}  // namespace qm::shell
