#include "drawn_rows.h"

#include "display_tree.h"
#include "drawn_digest.h"
#include "on_diagram_rows.h"
#include "rows_look.h"

namespace qm::diagram::rows {
namespace {

void addRow(const COnDiagramObject& row, DrawnDigest& places, DrawnRows& out) {
    places.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&row)));
    places.add(row.visible());
    places.add(row.height());
    out.rows.emplace_back(&row, row.drawnDigest());
}

void addCategory(const CClientDisplayCategory& category, DrawnDigest& places, DrawnRows& out) {
    places.add(category.expanded());
    places.add(category.height());
    places.add(category.width);
    places.add(category.gridLines);
    places.add(category.showLabels);
    places.add(category.showHeader);
    places.add(category.showExpandIcon);
    if (const auto* columns = dynamic_cast<const CClientDisplayColumnCategory*>(&category)) {
        places.add(static_cast<int>(columns->columnOrder));
        places.add(static_cast<int>(columns->columnsFilter));
    }
    // The columns of the rows: where each cell and separator stands.
    for (const auto& child : category.children()) {
        places.add(child->isCategory());
        places.add(child->width);
    }
    places.add(category.header() != nullptr);
    if (category.header() != nullptr) addRow(*category.header(), places, out);
    std::vector<COnDiagramObject*> rows;
    category.allRows(rows);
    places.add(static_cast<int>(rows.size()));
    for (const COnDiagramObject* row : rows) addRow(*row, places, out);
    for (const auto& child : category.children())
        if (child->isCategory()) addCategory(static_cast<const CClientDisplayCategory&>(*child), places, out);
}

}  // namespace

DrawnRows drawnRowsOf(const CClientTopLevelDisplayCategory& root, const COnDiagramObject* nameRow) {
    DrawnRows out;
    DrawnDigest places;
    places.add(nameRow != nullptr);
    if (nameRow != nullptr) addRow(*nameRow, places, out);
    places.add(root.height());
    // The box's own properties (the name's among them, drawn as the name
    // row) and its categories, in their order.
    for (const auto& child : root.children()) {
        places.add(child->occupiesRow());
        places.add(child->isCategory());
        if (child->isCategory()) {
            addCategory(static_cast<const CClientDisplayCategory&>(*child), places, out);
        } else if (const COnDiagramObject* row = child->row(); row != nullptr && child->occupiesRow()) {
            addRow(*row, places, out);
        }
    }
    out.places = places.value();
    return out;
}

std::optional<std::vector<const COnDiagramObject*>> rowsDrawnOtherwise(const DrawnRows& before,
                                                                        const DrawnRows& after) {
    if (before.places != after.places || before.rows.size() != after.rows.size()) return std::nullopt;
    std::vector<const COnDiagramObject*> changed;
    for (std::size_t i = 0; i < after.rows.size(); ++i) {
        if (before.rows[i].first != after.rows[i].first) return std::nullopt;
        if (before.rows[i].second != after.rows[i].second) changed.push_back(after.rows[i].first);
    }
    return changed;
}

std::uint64_t digestOfDrawing(const DrawnRows& rows, QSize size, const RowsLook& look) {
    DrawnDigest digest;
    digest.add(rows.places);
    digest.add(static_cast<int>(rows.rows.size()));
    for (const auto& [row, drawing] : rows.rows) digest.add(drawing);
    digest.add(size.width());
    digest.add(size.height());
    for (const QFont& font : {look.nameFont, look.rowFont, look.headerFont}) digest.add(font);
    for (const QColor& colour : {look.textColour, look.categoryFill, look.gridColour, look.selectionFill})
        digest.add(colour);
    digest.add(look.areaGap);
    return digest.value() != 0 ? digest.value() : 1;
}

}  // namespace qm::diagram::rows
