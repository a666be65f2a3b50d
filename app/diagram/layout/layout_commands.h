#pragma once
// The main window's "Auto Re-Arrange All Tables in Diagram" of the task
// panel: the active diagram laid out with spacing 30, all its symbols, in one
// transaction "Auto-Layout". Installed by the program as an extension of
// every main window.

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::layout {

void installAutoLayout();

// One "Auto-Layout" transaction on the view's diagram; false when the
// model refused it (nothing changed).
bool autoLayoutView(CnubixView& view, int spacing);

}  // namespace qm::diagram::layout
