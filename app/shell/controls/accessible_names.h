#pragma once
// What a screen reader finds of the program's windows. A button that shows
// only its picture still has a name: the text of the command it runs, else
// its tool tip (a tool bar's button of the buttons that do not fit, the bar's
// title). And the menus and drop-down lists that are open stand among the
// application's windows in its accessibility tree, beside the main window
// and the dialogs.

class QApplication;

namespace qm::shell {

// Installs both on the application, once.
void nameIconOnlyButtons(QApplication& application);

}  // namespace qm::shell
