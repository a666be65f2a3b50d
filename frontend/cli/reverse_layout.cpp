#include "reverse_layout.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "layout_graph.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/relation_lines.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"

namespace dbf::cli {
namespace {

namespace type = nbx::meta_type;
using Figures = nbx::diagrams::NBXDiagramFigures;

constexpr std::uint32_t top_left_point = 97;
// The spacing the window's auto-layout command lays a diagram out with.
constexpr int layout_spacing = 30;
// The diagram's 9-point font: its widest characters and its lines.
constexpr int character_width = 8;
constexpr int line_height = 16;
// A column's line holds its name and its datatype, about this wide.
constexpr int datatype_characters = 16;

// How large the window draws a box: its name above a line per column.
QSize boxSize(const opf::object* o) {
    std::size_t widest = opf::object_name(o).size() + 4;
    std::vector<opf::object*> columns;
    o->children(columns);
    int lines = 0;
    for (const opf::object* column : columns) {
        if (column->type() != type::column && column->type() != type::view_column) continue;
        widest = std::max(widest, opf::object_name(column).size() + datatype_characters);
        ++lines;
    }
    return {static_cast<int>(widest) * character_width + 16, (lines + 1) * line_height + 24};
}

bool layOut(opf::object* diagram) {
    std::vector<opf::object*> figures;
    nbx::diagrams::NBXDisplayDefinition::modelObjectDrawables(diagram, figures);
    if (figures.empty()) return true;
    std::unordered_map<const opf::object*, int> vertexOf;
    qm::diagram::layout::LayoutGraph graph;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        vertexOf.emplace(Figures::modelObject(figures[i]), static_cast<int>(i));
        const opf::object* shown = Figures::modelObject(figures[i]);
        graph.symbols.push_back(shown != nullptr ? boxSize(shown) : QSize(120, 60));
    }
    std::vector<opf::object*> lines;
    diagram->children(lines);
    for (const opf::object* line : lines) {
        if (!nbx::diagrams::NBXRelationLine::isRelationDrawable(line)) continue;
        const opf::object* relation = Figures::modelObject(line);
        if (relation == nullptr) continue;
        const auto parent = vertexOf.find(Figures::relationParentTable(relation, false));
        const auto child = vertexOf.find(Figures::relationChildTable(relation));
        if (parent == vertexOf.end() || child == vertexOf.end() || parent->second == child->second) continue;
        graph.edges.emplace_back(parent->second, child->second);
    }
    const std::vector<QPoint> corners = qm::diagram::layout::arrangeSymbols(graph, layout_spacing);
    for (std::size_t i = 0; i < figures.size() && i < corners.size(); ++i)
        if (!figures[i]->set_property(top_left_point,
                                      nbx::point_property(nbx::OPFPoint{corners[i].x(), corners[i].y()})))
            return false;
    return true;
}

}  // namespace

bool layOutReadDiagrams(opf::model* model, std::string& reason) {
    std::vector<opf::object*> diagrams;
    std::vector<opf::object*> subsets;
    opf::children_by_type(model->as_object(), subsets, type::model_subset);
    for (const opf::object* subset : subsets) opf::children_by_type(subset, diagrams, type::diagram);
    if (diagrams.empty()) return true;
    opf::transaction_object transaction(model, "Auto-Layout");
    for (opf::object* diagram : diagrams)
        if (!layOut(diagram)) {
            reason = "the model refused a place of a box on " + opf::object_name(diagram);
            transaction.rollback();
            return false;
        }
    if (!transaction.commit()) {
        reason = "the model refused the layout of its diagrams";
        return false;
    }
    return true;
}

}  // namespace dbf::cli
