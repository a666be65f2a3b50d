// The settings of a diagram that follow the model's notation, and the
// routing of its relation lines, which a change of line style throws away
// so that the lines route themselves afresh.

#include <cstdint>
#include <vector>

#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t barker_column_null_option = 60;
constexpr std::uint32_t barker_column_pk_option = 61;
constexpr std::uint32_t auto_position_endpoints = 1033;
constexpr std::uint32_t relation_phrases_at_endpoints = 557;
constexpr std::uint32_t draw_diagonal_relation_lines = 529;
constexpr std::uint32_t center_object_names = 1192;
constexpr std::uint32_t right_justify_icon = 1193;

constexpr std::uint32_t relation_points = 4;
constexpr std::uint32_t vertex_offset = 666;
constexpr std::uint32_t vertex_offset_2 = 667;
constexpr std::uint32_t source_port_side = 669;
constexpr std::uint32_t target_port_side = 670;

bool isRoutedLine(std::uint32_t t) {
    return t == type::relation_graphics || t == type::view_relation_graphics || t == type::ref_relation_graphics ||
           t == type::select_from_relation_graphics || t == type::inherits_relation_graphics;
}

// Deleting a property the line does not hold succeeds.
bool clear(opf::object* line, std::uint32_t property_id) {
    return !line->has_local_property(property_id) || line->delete_property(property_id);
}

}  // namespace

bool NBXModelView::applyNotation(opf::object* diagram) {
    if (diagram == nullptr || diagram->model() == nullptr) return true;
    const NBXModel::NOTATION n = NBXModel::notation(diagram->model()->as_object());
    const bool barker = n == NBXModel::Barker;
    const bool uml = n == NBXModel::UML;
    return diagram->set_property(barker_column_null_option, opf::bool_property(barker)) &&
           diagram->set_property(barker_column_pk_option, opf::bool_property(barker)) &&
           diagram->set_property(auto_position_endpoints, opf::short_property(barker ? 1 : 0)) &&
           diagram->set_property(relation_phrases_at_endpoints, opf::bool_property(barker)) &&
           diagram->set_property(draw_diagonal_relation_lines, opf::bool_property(barker)) &&
           diagram->set_property(center_object_names, opf::bool_property(uml)) &&
           diagram->set_property(right_justify_icon, opf::bool_property(uml));
}

bool NBXModelView::resetRelationRouting(opf::object* diagram) {
    const bool diagonal = opf::value_of<bool>(*diagram, draw_diagonal_relation_lines, false);
    std::vector<opf::object*> children;
    diagram->children(children);
    for (opf::object* line : children) {
        if (!isRoutedLine(line->type())) continue;
        if (!clear(line, source_port_side) || !clear(line, target_port_side)) return false;
        if (diagonal) {
            if (!clear(line, vertex_offset) || !clear(line, vertex_offset_2)) return false;
        } else if (!clear(line, relation_points)) {
            return false;
        }
    }
    return true;
}

}  // namespace nbx::diagrams
