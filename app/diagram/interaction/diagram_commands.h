#pragma once
// The model edits the pointer and the keys make on a diagram, each one named
// transaction on the diagram's model that commits only what the model
// accepted and rolls back on every other path:
//   "Move Graphics"        boxes dragged or nudged to new places;
//   "Create Relation"      a relation drawn with a relation tool (the parent's
//                          key migrates into the child as the model does it);
//   "Create Table"         a table placed with the table tool;
//   "Create New " + type   a row added to a box from the keyboard.

#include <QPointF>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixComponentRectBase;
class CnubixModel;
class CnubixObjectComp;
}  // namespace qm::diagram

namespace qm::diagram::rows {
class COnDiagramObject;
}

namespace qm::diagram::interaction {

// Why the model refused an edit, for the window to tell.
struct Refusal {
    QString message;
};

// Writes the boxes' new top-left corners; false (nothing changed) when one
// was refused.
bool moveBoxes(CnubixModel& canvas, const std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& places,
               Refusal* refusal);

// The relation of the kind (1 non-identifying, 2 identifying, 4 many to
// many) from the parent's table to the child's; null when refused.
opf::object* drawRelation(opf::object* parent, opf::object* child, std::int16_t kind, Refusal* refusal);
// The view `child` reads from `parent` (a table or another view): a new
// Select From of its select; null when refused (a view never reads itself).
opf::object* drawSelectFrom(opf::object* parent, opf::object* child, Refusal* refusal);
// `subtype` becomes a subtype of `supertype` on the diagram; null when refused.
opf::object* drawSubtypeRelation(opf::object* diagram, opf::object* supertype, opf::object* subtype,
                                 Refusal* refusal);

// A new table (or view) whose figure stands on the diagram at the point;
// null when refused.
opf::object* placeTable(opf::object* diagram, QPointF topLeft, Refusal* refusal);
opf::object* placeView(opf::object* diagram, QPointF topLeft, Refusal* refusal);

// A new row object in the box next to the row's (before or after it; next
// to the header, at the top, for the name row). Its table's columns keep
// the box's order: key columns first where the box shows key and non-key
// areas, and a column added next to a key column joins the key there.
opf::object* addRowNextTo(CnubixObjectComp& box, const rows::COnDiagramObject* row, bool before, Refusal* refusal);

// Whether the box orders the row's columns key columns first (the order
// a row moves and a new row joins in).
bool inKeyOrder(const CnubixObjectComp& box, const rows::COnDiagramObject* row);

// Moves the row's object one place up or down, as the box orders it.
bool moveRow(CnubixObjectComp& box, const rows::COnDiagramObject& row, bool up);

}  // namespace qm::diagram::interaction
