#pragma once
// The rows inside a table or view box as the pointer and the keys reach
// them: the row under a point of the scene, where a row and its name cell
// stand in the scene, and the rows one can edit in turn (the name row
// first, then every shown row of an object, top to bottom).

#include <QRectF>
#include <vector>

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixObjectComp;
}

namespace qm::diagram::rows {
class COnDiagramObject;
class RowsArea;
}  // namespace qm::diagram::rows

namespace qm::diagram::interaction {

// The rows area the box draws; null for a box without rows.
rows::RowsArea* rowsOf(const CnubixObjectComp& box);

// The row under the scene point; null off the rows or at zooms of 30 %
// and below, where only the name row is hit.
rows::COnDiagramObject* rowAt(const CnubixObjectComp& box, QPointF scenePoint, qreal zoom);
bool isNameRow(const rows::COnDiagramObject* row);

// The rows that can be edited in place, in the order Tab walks them.
std::vector<rows::COnDiagramObject*> editableRows(const CnubixObjectComp& box);
// The row that shows the object (the name row for the box's own object).
rows::COnDiagramObject* rowShowing(const CnubixObjectComp& box, const opf::object* o);

// Where the row, and the cell that shows its name, stand in the scene.
QRectF rowSceneRect(const CnubixObjectComp& box, const rows::COnDiagramObject& row);
QRectF nameCellSceneRect(const CnubixObjectComp& box, const rows::COnDiagramObject& row);

}  // namespace qm::diagram::interaction
