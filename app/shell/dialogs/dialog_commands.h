#pragma once
// The commands that open the program's own dialogs: the options, the tip of
// the day, the update check and its start-up switch, feedback, and the about
// box.

namespace qm::shell {

class CMainFrame;

void installDialogCommands(CMainFrame& frame);

}  // namespace qm::shell
