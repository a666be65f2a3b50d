#pragma once
// Subtypes placed by moving their boxes, on a diagram of a logical model in
// Barker notation, where a subtype's box is drawn inside its supertype's:
// - one table box let go over another table box becomes its subtype ("Add
//   Subtype Table"; the subtype relations it had go);
// - a subtype's box let go inside its own supertype's box keeps the place
//   it was given there ("Move Subtype Table": its figure's "Drawable
//   Offset", none and first in the supertype's list at the corner);
// - a subtype's box dragged out of its supertype's onto empty canvas stops
//   being a subtype ("Remove Subtype Relations", one change with the move);
// - a supertype let go over one of its own subtypes only moves.
// Any other move, and every move in other notations and databases, keeps
// the relations: a table that is not drawn inside a supertype, or several
// boxes moved together, never lose a subtype relation by a move.

#include <QCursor>
#include <QPointF>
#include <utility>
#include <vector>

#include "diagram_commands.h"  // also names the canvas and its boxes
#include "opf/transaction_object.h"

namespace qm::diagram::interaction {

// Whether the canvas's diagram draws subtypes inside their supertypes.
bool placesSubtypesInside(const CnubixModel& canvas);

// The table box that the one moved table box would be placed in with the
// point of it that the pointer holds at `scenePoint`: the topmost table box
// there other than the moved one and those drawn inside it. Null unless
// the diagram places subtypes inside and one table box alone is moved.
CnubixObjectComp* subtypeTarget(const CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& moved,
                                QPointF scenePoint);

// The pointer while boxes are dragged: over a subtype target it says that
// the box will be placed inside.
QCursor movingCursor(const CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& moved,
                     QPointF scenePoint);

// What a move of boxes does to subtypes; made when the boxes are let go,
// before their places are written.
class SubtypePlacement {
public:
    SubtypePlacement(CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& moved, QPointF scenePoint);

    // A subtype dragged out of its supertype loses its subtype relations,
    // in a change that stays open to take in the move. False when refused
    // (nothing changed).
    bool beforeMove(Refusal* refusal);
    // The move was written (`moved`) or not: the change opened before ends
    // with it or rolls back, and a box let go over a table is placed.
    void afterMove(bool moved, Refusal* refusal);

private:
    void placeInside(Refusal* refusal);
    bool moveInside(CnubixObjectComp& box, CnubixObjectComp& supertype);

    CnubixModel& canvas_;
    CnubixObjectComp* box_ = nullptr;
    CnubixObjectComp* target_ = nullptr;
    QPointF droppedAt_;
    opf::transaction_object removing_;
};

// Adds to the places of moved boxes those of the boxes drawn inside them
// (they follow the move), so that their figures' places are written too.
void addNestedPlaces(std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& places);

// Nudges the selected boxes drawn inside supertypes by (dx, dy) within
// their supertypes ("Move Subtype Table"): never left of or above the inner
// area's corner, where the offset goes. False when none of the boxes is
// drawn inside a supertype (the others move as usual then).
bool nudgeContainedSubtypes(CnubixModel& canvas, const std::vector<CnubixComponentRectBase*>& boxes, int dx, int dy,
                            Refusal* refusal);

}  // namespace qm::diagram::interaction
