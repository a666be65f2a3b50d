#pragma once
// The main window's commands that show the current model's type and target
// database, list the changes of its history, and turn the log of
// reverse-engineering runs on or off.

namespace qm::shell {

class CMainFrame;

void installModelToolCommands(CMainFrame& frame);

// Whether reverse-engineering runs write their log; off when the program
// starts, switched by Shift+Ctrl+L.
bool reverseEngineeringLogging();

}  // namespace qm::shell
