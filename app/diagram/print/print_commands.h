#pragma once
// The main window's printing of the active diagram: "&Print..." shows the
// print dialog and prints the chosen pages; "Print Pre&view" shows the used
// pages as they would print. Installed by the program as an extension of
// every main window.

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::print {

void installDiagramPrinting();

// The Print command on the view: the dialog, then the pages chosen; false
// when the user cancelled or nothing could be printed.
bool printDiagram(CnubixView& view);

}  // namespace qm::diagram::print
