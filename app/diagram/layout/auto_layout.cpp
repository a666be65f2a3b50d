#include "auto_layout.h"

#include <QGraphicsItem>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/drawable_observer.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "layout_graph.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/relation_lines.h"
#include "opf/object.h"

namespace qm::diagram::layout {
namespace {

using Figures = nbx::diagrams::NBXDiagramFigures;

constexpr std::uint32_t kCanvasSize = 156;
constexpr std::uint32_t kInheritsLink = 303;
constexpr std::uint32_t kInheritsParent = 1232;
constexpr std::uint32_t kInheritsChild = 1231;
// How far past the layout the canvas grows when the layout leaves it.
constexpr int kCanvasGrowth = 1000;
constexpr int kDefaultGridSpacing = 16;

// The two objects a line joins, parent first; nulls for a line that takes
// no part (a recursive relation, one without its parent).
std::pair<opf::object*, opf::object*> endsOf(const opf::object* line) {
    if (line->type() == kInheritsLink)
        return {nbx::NBXObject::referenceProp(line, kInheritsParent),
                nbx::NBXObject::referenceProp(line, kInheritsChild)};
    const opf::object* relation = Figures::modelObject(line);
    if (relation == nullptr) return {};
    opf::object* parent = Figures::relationParentTable(relation, false);
    opf::object* child = Figures::relationChildTable(relation);
    if (parent == nullptr || child == nullptr || parent == child) return {};
    return {parent, child};
}

QSize symbolSize(CnubixModel& canvas, const opf::object* figure) {
    QGraphicsItem* component = canvas.componentForDrawable(figure);
    if (component == nullptr) return {};
    CnubixDrawableObserver* observer = observerOf(component);
    const QRectF bounds = observer != nullptr ? observer->componentRect() : component->sceneBoundingRect();
    return {static_cast<int>(bounds.width()), static_cast<int>(bounds.height())};
}

std::optional<nbx::OPFPoint> pointOf(const opf::object* o, std::uint32_t property) {
    const nbx::OPFPoint* p = o->read_property(property).as<nbx::OPFPoint>();
    if (p == nullptr) return std::nullopt;
    return *p;
}

int gridSpacing(const opf::object* diagram, std::uint32_t property) {
    bool found = false;
    const int spacing = nbx::NBXObject::intProp(diagram, property, &found);
    return found && spacing > 0 ? spacing : kDefaultGridSpacing;
}

}  // namespace

bool autoLayoutDiagram(opf::object* diagram, int spacing, CnubixModel& canvas,
                       const std::vector<opf::object*>* objects, std::optional<QPoint> topLeft) {
    if (diagram == nullptr) return true;
    std::vector<opf::object*> figures;
    nbx::diagrams::NBXDisplayDefinition::modelObjectDrawables(diagram, figures);
    std::unordered_set<const opf::object*> chosen;
    if (objects != nullptr) {
        chosen.insert(objects->begin(), objects->end());
        std::erase_if(figures, [&chosen](const opf::object* f) { return !chosen.contains(Figures::modelObject(f)); });
    }
    if (figures.empty()) return true;
    std::unordered_map<const opf::object*, int> vertexOf;
    for (std::size_t i = 0; i < figures.size(); ++i) vertexOf.emplace(figures[i], static_cast<int>(i));

    LayoutGraph graph;
    std::vector<opf::object*> lines;
    diagram->children(lines);
    for (const opf::object* line : lines) {
        if (!nbx::diagrams::NBXRelationLine::isRelationDrawable(line)) continue;
        const auto [parent, child] = endsOf(line);
        if (parent == nullptr || child == nullptr) continue;
        if (objects != nullptr && (!chosen.contains(parent) || !chosen.contains(child))) continue;
        int ends[2] = {-1, -1};
        int k = 0;
        for (const opf::object* end : {parent, child}) {
            opf::object* figure = Figures::findObjectDrawable(diagram, end);
            if (figure == nullptr) break;
            const auto [at, added] = vertexOf.emplace(figure, static_cast<int>(figures.size()));
            if (added) figures.push_back(figure);
            ends[k++] = at->second;
        }
        if (k == 2) graph.edges.emplace_back(ends[0], ends[1]);
    }
    canvas.layoutPendingBoxes();
    graph.symbols.reserve(figures.size());
    for (const opf::object* figure : figures) graph.symbols.push_back(symbolSize(canvas, figure));

    std::vector<QPoint> corners = arrangeSymbols(graph, spacing);
    if (topLeft && !corners.empty()) {
        QPoint least = corners.front();
        for (const QPoint& c : corners) least = QPoint(std::min(least.x(), c.x()), std::min(least.y(), c.y()));
        for (QPoint& c : corners) c += *topLeft - least;
    }

    // The canvas reaches past the layout.
    QPoint far(0, 0);
    for (std::size_t i = 0; i < figures.size(); ++i)
        far = QPoint(std::max(far.x(), corners[i].x() + graph.symbols[i].width()),
                     std::max(far.y(), corners[i].y() + graph.symbols[i].height()));
    nbx::OPFPoint size = pointOf(diagram, kCanvasSize).value_or(nbx::OPFPoint{});
    bool grown = false;
    if (size.x < far.x()) size.x = far.x() + kCanvasGrowth, grown = true;
    if (size.y < far.y()) size.y = far.y() + kCanvasGrowth, grown = true;
    if (grown && !diagram->set_property(kCanvasSize, nbx::point_property(size))) return false;

    const bool snap = nbx::NBXObject::boolProp(diagram, diagram_prop::snap_to_grid, false);
    // The grid the diagram's window draws and snaps moves to (the Grid page
    // stores its spacing in inches); without a window, the stored units.
    const CnubixView* view = CnubixView::findDiagramView(diagram->id());
    const int gridX =
        view != nullptr ? view->paper().gridX : gridSpacing(diagram, diagram_prop::horizontal_grid_spacing);
    const int gridY = view != nullptr ? view->paper().gridY : gridSpacing(diagram, diagram_prop::vertical_grid_spacing);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        QPoint at = corners[i];
        const bool box = dynamic_cast<CnubixObjectComp*>(canvas.componentForDrawable(figures[i])) != nullptr;
        if (snap && box)
            at = QPoint(static_cast<int>(std::lround(at.x() / double(gridX))) * gridX,
                        static_cast<int>(std::lround(at.y() / double(gridY))) * gridY);
        const nbx::OPFPoint point{at.x(), at.y()};
        if (pointOf(figures[i], drawable_prop::top_left_point) == point) continue;
        if (!figures[i]->set_property(drawable_prop::top_left_point, nbx::point_property(point))) return false;
    }
    return true;
}

}  // namespace qm::diagram::layout
