#pragma once
// The frame's commands for the active diagram's grid and page: Grid, Snap
// to Grid and Page Bounds (each a toggle of the diagram's own property in
// one undoable change), Grid Properties (the diagram's Grid page in the
// property browser), Page Setup (the paper and orientation the diagram is
// printed on and its page bounds drawn with, one "Change Page Settings"),
// Refresh (everything drawn again from the model), and Go To (Ctrl+G): pick
// an object of the diagram's subset, whose symbol is then selected and
// centred.

class QPageLayout;

namespace opf {
class object;
}

namespace qm::shell {
class CMainFrame;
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

// Shows the property browser with the diagram selected on its Grid page.
void showGridProperties(shell::CMainFrame& frame, CnubixView& view);

// What a page set-up did to the diagram.
enum class PageChange { unchanged, stored, refused };
// Stores the paper, its size and orientation the page set-up chose into the
// diagram ("Print Landscape", "Paper Size", "Print Units", "Paper
// Dimensions") in one "Change Page Settings", as far as they differ from
// what the diagram's window uses; refused as a whole when the model refuses
// one of them.
PageChange storePageSettings(CnubixView& view, const QPageLayout& chosen);
// The Page Setup command: the page set-up dialog on the diagram's paper,
// then storePageSettings (a refusal is told).
PageChange runPageSetup(CnubixView& view);

// A new "Print Scale" (dragged page bounds) as one change of that name
// ("Scale Page Size" in the window, "Change Print Scale" in the navigator);
// nothing recorded when it is the diagram's already or out of range.
bool storePrintScale(CnubixView& view, double scale, const char* changeName = "Scale Page Size");

}  // namespace qm::diagram
