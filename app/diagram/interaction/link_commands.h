#pragma once
// What the user does to a relation's line and to a symbol by its menu or by
// dragging a line's end, each one named transaction of the model:
//   "Auto-Position Relation"  every hand-made place of the line goes: both
//                              ends' stored sides and positions, the three
//                              vertex offsets, the points and the straightening;
//   "Hide Graphics"           the symbol leaves the diagram (its figure stays, hidden);
//   "Display Graphics"        every hidden figure of the diagram is shown again;
//   "Auto-Resize Width"/"Auto-Resize Height"  a box takes its size from its content again;
//   "Reset Offset"            a dragged label of a relation goes back to its place on the line;
//   "Move Label"              a relation's label dragged away from (or back to) its place;
//   "Straighten Relation"     the line runs straight between its boxes: where the diagram
//                              places the ends itself, the line's own straightening goes;
//                              elsewhere its ends' stored positions go and it keeps "Straighten";
//   a line's end dropped on another table reconnects the relation there
//   (parent end: "Change Parent Table"; child end: "Change Relation Child
//   Table"); dropped on its own table it docks on the side it was dropped
//   near ("Move Parent Endpoint Side", "Move Child Endpoint Side") or, away
//   from the sides, at that place along its side ("Move Parent Endpoint
//   Position", ...). Dropped on nothing it changes nothing.

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <vector>

namespace opf {
class object;
}

namespace qm::diagram::interaction {

struct Refusal;

// The properties of a line's figure that hold hand-made geometry, in the
// order the auto-position deletes them.
inline constexpr std::uint32_t kHandMadeLineGeometry[] = {552, 553, 666, 667, 668, 669, 670, 4, 782, 783};

bool canAutoPosition(const opf::object* lineFigure);
bool autoPositionRelation(opf::object* lineFigure, Refusal* refusal);
bool hideSymbol(opf::object* figure, Refusal* refusal);
// Shows the hidden ones of the figures, in order; false (nothing changed)
// when none was hidden or one was refused.
bool displayHidden(const std::vector<opf::object*>& figures, Refusal* refusal);
// Deletes the box figure's own width (height); false when it has none.
bool autoResize(opf::object* boxFigure, bool width, Refusal* refusal);

// The property of the line's figure that holds the label's offset: "Name
// Offset", "Parent To Child Offset", "Child To Parent Offset", "Cardinality
// Offset" and "Parent Cardinality Offset" by the label's kind (0..4).
std::uint32_t labelOffsetProperty(int labelKind);
// Deletes the label's offset; false when the figure holds none.
bool resetLabelOffset(opf::object* lineFigure, std::uint32_t offsetProperty, Refusal* refusal);
// A label dragged to `offset` from its place on the line, in one "Move
// Label": stored, or deleted when the label is back at its place (it then
// counts as not dragged). False (nothing changed) when the offset is the
// one the figure holds already or the model refused it.
bool moveLabel(opf::object* lineFigure, std::uint32_t offsetProperty, QPoint offset, Refusal* refusal);

// Whether "&Straighten Relation" is offered for a line that can be drawn
// straight: where the diagram places the ends itself (`endsPlacedByDiagram`,
// its "Auto Position Endpoints" not 0) only while an end keeps a stored position.
bool offersStraighten(const opf::object* lineFigure, bool canBeStraight, bool endsPlacedByDiagram);
// False (nothing changed) when there was nothing to do or it was refused;
// `straightPositionFound` tells whether a straight line fits between the boxes.
bool straightenRelation(opf::object* lineFigure, bool endsPlacedByDiagram, bool straightPositionFound,
                        Refusal* refusal);

// Where a dropped end docks on its own box: a new side when the point is
// within 20 units inside a side (away from the corners), else the place
// along the current side in thousandths. `side` is 1 left, 2 right, 3 top,
// 4 bottom (0 none).
struct EndPlace {
    std::optional<int> newSide;
    std::optional<int> position;
};
EndPlace endPlace(const QRectF& box, QPointF drop, int side);

enum class EndDrop { nothing, reconnected, docked };
// The line's end (the parent's when `childEnd` is false) dropped at the
// point on the box showing `onTable` (null: on nothing).
EndDrop dropLineEnd(opf::object* lineFigure, bool childEnd, int currentSide, opf::object* onTable,
                    const QRectF& onBox, QPointF drop, Refusal* refusal);

}  // namespace qm::diagram::interaction
