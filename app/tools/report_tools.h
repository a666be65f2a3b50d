#pragma once
// The main window's "Reports" command (and the task panel's "Run Reports"),
// which opens the report dialog on the current model, and the recent
// reports below it in the Tools menu: each of the last six reports run again
// with the options its XSL file keeps, without the dialog. Registered once
// at start-up for every main window.

namespace qm::shell {
class CMainFrame;
}

namespace qm::tools {

// The recent reports' command ids: entry i (from 0) is firstRecentReport + i.
inline constexpr int firstRecentReport = 40001;

void installReportTools();

// Runs recent report `index` (from 0) on the current model as the menu entry
// does; an entry whose file is gone leaves the list without a message.
void runRecentReport(shell::CMainFrame& frame, int index);

}  // namespace qm::tools
