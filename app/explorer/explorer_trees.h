#pragma once
// The explorer trees of the program: registered with the shell at start-up,
// so that the shell's panes show them without the shell depending on them.

namespace qm::explorer {

// Makes the Model Explorer pane's trees the ones that follow each change
// message, puts the item commands on the explorer trees (the Script
// Explorer's own among them), and gives the frame its Transactions pane and
// its model and meta-model browsers. Called once, before the main window.
void installExplorerTrees();

}  // namespace qm::explorer
