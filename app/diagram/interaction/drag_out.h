#pragma once
// Symbols dragged out of a diagram as data (Ctrl held on a box when the
// drag begins), or the selected rows of a box (a press on one of them that
// drags on): their model objects with their figures travel in the
// program's clipboard format, with where the symbols stood, so that they can
// be let go on another diagram, on an explorer tree, or copied on their own
// diagram. The drop rules of the dragged objects are made once before the
// drag and freed when it ends; let go nowhere, nothing changes.

#include <QPointF>
#include <Qt>
#include <vector>

class QGraphicsItem;
class QMimeData;

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::interaction {

// What a drag of the components carries: for a symbol showing a model
// object the object first, then its figure; for any other its figure.
std::vector<opf::object*> collectDragObjects(const CnubixView& view, const std::vector<QGraphicsItem*>& components);

// The data of the drag, null when nothing can be dragged.
QMimeData* makeSymbolsDragData(const CnubixView& view, const std::vector<QGraphicsItem*>& components,
                               QPointF startScene);

// Runs the drag of the components from the diagram point; answers the
// drop's action, Qt::IgnoreAction when it was let go nowhere or nothing
// could be dragged.
Qt::DropAction dragSymbolsOut(CnubixView& view, const std::vector<QGraphicsItem*>& components, QPointF startScene);
// The same for the objects of rows (no outlines go with them).
Qt::DropAction dragRowsOut(CnubixView& view, const std::vector<opf::object*>& objects);

}  // namespace qm::diagram::interaction
