#include "row_hits.h"

#include "box_content.h"
#include "core/object_box.h"
#include "display_tree.h"
#include "displayed_items.h"
#include "on_diagram_rows.h"
#include "row_proxies.h"
#include "rows_area.h"

namespace qm::diagram::interaction {
namespace {

// The rows of the category and of the categories inside it, in the order drawn.
void collectRows(const rows::CClientDisplayCategory& category, std::vector<rows::COnDiagramObject*>& out) {
    category.allRows(out);
    for (const auto& child : category.children())
        if (child->isCategory()) collectRows(static_cast<const rows::CClientDisplayCategory&>(*child), out);
}

}  // namespace

rows::RowsArea* rowsOf(const CnubixObjectComp& box) { return rowsAreaOf(box); }

rows::COnDiagramObject* rowAt(const CnubixObjectComp& box, QPointF scenePoint, qreal zoom) {
    rows::RowsArea* area = rowsOf(box);
    if (area == nullptr) return nullptr;
    // Rows draw in the content's coordinates, those below the name scrolled.
    return area->hitTest(box.sceneToContent(scenePoint).toPoint(), zoom, false);
}

bool isNameRow(const rows::COnDiagramObject* row) { return dynamic_cast<const rows::COnDiagramObjectName*>(row); }

std::vector<rows::COnDiagramObject*> editableRows(const CnubixObjectComp& box) {
    std::vector<rows::COnDiagramObject*> out;
    rows::RowsArea* area = rowsOf(box);
    if (area == nullptr) return out;
    if (rows::COnDiagramObjectName* name = area->nameRow()) out.push_back(name);
    if (area->root() == nullptr || !area->rowsShown()) return out;
    std::vector<rows::COnDiagramObject*> all;
    collectRows(*area->root(), all);
    for (rows::COnDiagramObject* row : all) {
        auto* drawable = dynamic_cast<rows::COnDiagramDrawable*>(row);
        if (drawable == nullptr || !row->visible() || row->modelObject() == nullptr) continue;
        // A row inside a closed category is not drawn.
        if (row->category() != nullptr && !row->category()->expanded()) continue;
        out.push_back(row);
    }
    return out;
}

rows::COnDiagramObject* rowShowing(const CnubixObjectComp& box, const opf::object* o) {
    if (o == nullptr) return nullptr;
    for (rows::COnDiagramObject* row : editableRows(box))
        if (isNameRow(row) ? box.shownObject() == o : row->modelObject() == o) return row;
    return nullptr;
}

QRectF rowSceneRect(const CnubixObjectComp& box, const rows::COnDiagramObject& row) {
    return QRectF(box.contentToScene(row.rect().topLeft()), QSizeF(row.rect().size()));
}

QRectF nameCellSceneRect(const CnubixObjectComp& box, const rows::COnDiagramObject& row) {
    if (const auto* drawable = dynamic_cast<const rows::COnDiagramDrawable*>(&row))
        for (const auto& cell : drawable->cells())
            if (dynamic_cast<const rows::COnDiagramDisplayedNameProperty*>(cell.get()) != nullptr &&
                !cell->drawnRect().isEmpty())
                return QRectF(box.contentToScene(cell->drawnRect().topLeft()), QSizeF(cell->drawnRect().size()));
    return rowSceneRect(box, row);
}

}  // namespace qm::diagram::interaction
