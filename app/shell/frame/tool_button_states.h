#pragma once
// A tool button takes a change of its action's enabled or checked state
// without laying out its bar again. Qt's button answers every change of its
// action by taking the action's whole look anew, its picture included, and a
// new picture asks the bar, and through it the main window, for a new
// layout; the commands' states change at every edit and undo (Undo and Redo
// stand on several bars), and each such change laid the window out again.
// A change that leaves the button's text, picture, tips and font as they
// are is applied to the button's enabled and checked states only, and a bar
// lays itself out again only for an entry shown or hidden (or made a
// separator).

class QCoreApplication;

namespace qm::shell {

// Installs the filter on the application once.
void followActionStatesCheaply(QCoreApplication& application);

}  // namespace qm::shell
