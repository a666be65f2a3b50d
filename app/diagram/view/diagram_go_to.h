#pragma once
// The diagram windows' answer to Go To in Diagram: the symbol of a model
// object in the active diagram window, found through the figure that shows
// the object in the window's diagram, selected and centred in the view.

namespace opf {
class object;
}

namespace qm::diagram {

class CnubixView;

// Registers the finder with the shell (at start-up, with the diagram windows).
void installDiagramGoTo();

// The diagram window the user worked in last (the active one), or null.
CnubixView* diagramViewWorkedInLast();
// Centres the view on the symbol of the object (selecting the symbols of
// `selected` when given); false when the view shows no symbol of it.
bool centreOnSymbolOf(CnubixView& view, const opf::object* object, const opf::object* selected);

}  // namespace qm::diagram
