#pragma once
// The frame's commands for the active diagram's grid and page (Grid, Snap
// to Grid, Page Bounds: each a toggle of the diagram's own property in one
// undoable change) and Go To (Ctrl+G): pick an object of the diagram's
// subset, whose symbol is then selected and centred.

namespace opf {
class object;
}

namespace qm::diagram {

class CnubixView;

// Registers the commands with every main window (once per process).
void installCanvasCommands();

// Toggles the diagram's boolean property (absent counts as `absent`);
// false, with the diagram left as it was, when the model refused.
bool toggleDiagramFlag(opf::object* diagram, unsigned property, bool absent);
// Selects the object's symbol in the view as a click would (the main
// window's selection follows) and centres the view on it; false when the
// view shows no symbol of it.
bool goToSymbol(CnubixView& view, const opf::object* object);

}  // namespace qm::diagram
