#pragma once
// The SQL editor page's run of its statements on a live database and its
// Find and Replace dialog: the generation tools' executor, "Connect to
// Database" login and find dialog, given to the page at start-up.

namespace qm::program {

void installSqlPageExecution();

}  // namespace qm::program
