#pragma once
// The select-from relation's own steps that the relation hooks call when its
// parent table changes or it goes. They stand in for the view semantics'
// operations they name (NBXSelectFromRelation), until those exist here.
// Internal to the library.

namespace opf {
class object;
}

namespace nbx::relations::select_from {

// False when the view already depends on the new parent (the parent is the
// view itself, or reads from it through select-from relations, directly or
// further down): the view would read from itself. The host is told through
// exception type 2 with the parent, the view and the views on the way
// (NBXSelectFromRelation::checkIllegalCycle).
[[nodiscard]] bool checkIllegalCycle(opf::object* parent, opf::object* view);

// The select-from stops observing its parent table when it does
// (NBXSelectFromRelation::stopObservingParentTable).
[[nodiscard]] bool stopObservingParentTable(opf::object* select_from);

// After the parent table was set: the select-from observes its new parent
// and is listed in the parent's 100 Parent To Relations
// (NBXSelectFromRelation::onParentTableSet, without the naming and re-parse
// of the select that the view semantics add).
[[nodiscard]] bool onParentTableSet(opf::object* select_from, opf::object* new_parent);

// 14 View, 75 Materialized View or 246 Internal View
// (NBXViewOrMView::isViewOrMView).
bool isViewOrMView(const opf::object* o);
// The select of a view or materialized view: its first 41 Select child
// (NBXViewOrMView::select).
opf::object* selectOf(const opf::object* view);

}  // namespace nbx::relations::select_from
