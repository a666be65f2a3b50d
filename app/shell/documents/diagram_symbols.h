#pragma once
// Going from an object to its symbol in the active diagram window (Go To in
// Diagram, Ctrl+T, the explorer's auto go to). The shell knows no diagrams:
// the diagram windows register what finds, selects and centres a symbol,
// and the shell's commands and the explorer trees call it through here.

#include <functional>

namespace opf {
class object;
}

namespace qm::shell {

struct DiagramSymbolHooks {
    // Whether the active diagram window has a symbol of the object.
    std::function<bool(const opf::object* object)> hasSymbol;
    // Centres the active diagram window on the object's symbol, selecting
    // the symbols of `selected` there when it is given; false without a symbol.
    std::function<bool(const opf::object* object, const opf::object* selected)> centreOn;
};

// A later registration replaces the earlier one; empty hooks remove them.
void registerDiagramSymbolHooks(DiagramSymbolHooks hooks);

// The object whose symbol Go To in Diagram looks for: a table, view or
// materialized view and a relation are their own symbols, a column is found
// by its table's; null for any other object.
const opf::object* goToSymbolObject(const opf::object* object);
// Whether the active diagram shows the object's go-to symbol.
bool activeDiagramShows(const opf::object* object);
// Selects the object's symbol in the active diagram and centres the view on
// it (its table's for a column); false when the diagram shows none.
bool goToInActiveDiagram(const opf::object* object);
// Centres the view on the go-to symbol and leaves the selection as it is.
bool centreActiveDiagramOn(const opf::object* object);

}  // namespace qm::shell
