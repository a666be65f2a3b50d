// The settings of a diagram that follow the model's notation, and the
// routing of its relation lines, which a change of line style throws away
// so that the lines route themselves afresh.

#include <cstdint>
#include <vector>

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_drawable.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t barker_column_null_option = 60;
constexpr std::uint32_t barker_column_pk_option = 61;
constexpr std::uint32_t auto_position_endpoints = 1033;
constexpr std::uint32_t relation_phrases_at_endpoints = 557;
constexpr std::uint32_t model_view_notation_draw_diagonal_relation_lines = 529;
constexpr std::uint32_t center_object_names = 1192;
constexpr std::uint32_t right_justify_icon = 1193;

constexpr std::uint32_t relation_points = 4;
constexpr std::uint32_t model_view_notation_vertex_offset = 666;
constexpr std::uint32_t model_view_notation_vertex_offset_2 = 667;
constexpr std::uint32_t model_view_notation_source_port_side = 669;
constexpr std::uint32_t model_view_notation_target_port_side = 670;

bool isRoutedLine(std::uint32_t t) {
    return t == type::relation_graphics || t == type::view_relation_graphics || t == type::ref_relation_graphics ||
           t == type::select_from_relation_graphics || t == type::inherits_relation_graphics;
}

// Deleting a property the line does not hold succeeds.
bool modelViewNotationClear(opf::object* line, std::uint32_t property_id) {
    return !line->has_local_property(property_id) || line->delete_property(property_id);
}

constexpr std::uint32_t model_view_notation_relation_kind = 1254;  // "Type" of a relation, 1 when unset
constexpr std::int16_t model_view_notation_subcat_type = 6;

// Deletes the object's drawable where the diagram has one.
bool deleteDrawableOf(const opf::object* diagram, const opf::object* o) {
    opf::object* drawable = o != nullptr ? NBXModelView::findObjectDrawable(diagram, o, false) : nullptr;
    return drawable == nullptr || opf::framework::instance().delete_object(drawable);
}

// The subtype relations a table owns whose two ends the subset holds.
std::vector<opf::object*> heldSubtypeRelations(const opf::object* subset, const opf::object* table) {
    std::vector<opf::object*> owned;
    const std::uint32_t relation_type = tables::NBXTableBase::relationType(table->type());
    if (relation_type != 0) opf::children_by_type(table, owned, relation_type);
    std::vector<opf::object*> held;
    for (opf::object* relation : owned) {
        if (opf::value_of<std::int16_t>(*relation, model_view_notation_relation_kind, 1) !=
            model_view_notation_subcat_type)
            continue;
        if (NBXModelSubset::containsRelationEnds(subset, relation->owner(),
                                                 relations::NBXRelationBase::parentTable(relation, false)))
            held.push_back(relation);
    }
    return held;
}

// Draws one subtype relation as the notation shows it.
bool redrawSubtype(opf::object* diagram, opf::object* relation, NBXModel::NOTATION n) {
    const bool barker = n == NBXModel::Barker;
    if (barker && !deleteDrawableOf(diagram, relation)) return false;
    opf::object* parent = opf::value_of<opf::object*>(*relation, 57, nullptr);  // 57 Parent Table
    opf::object* category = parent != nullptr && parent->type() == type::category ? parent : nullptr;
    opf::object* subcat_parent = category != nullptr ? category->child_at(type::subcat_parent_relation, 0) : nullptr;
    if (category != nullptr) {
        if (n == NBXModel::IDEF1X || n == NBXModel::IE) {
            if (subcat_parent != nullptr) {
                (void)NBXModelView::addObjectDrawable(diagram, category, nullptr);
                (void)NBXModelView::addObjectDrawable(diagram, subcat_parent, nullptr);
            }
        } else if (!deleteDrawableOf(diagram, subcat_parent) || !deleteDrawableOf(diagram, category)) {
            return false;
        }
    }
    if (!barker) {
        const opf::object* supertype = category != nullptr ? category->owner() : parent;
        opf::object* symbol =
            supertype != nullptr ? NBXModelView::findObjectDrawable(diagram, supertype, true) : nullptr;
        if (symbol != nullptr && symbol->has_local_property(tables::NBXTableDrawable::contained_drawables) &&
            !symbol->delete_property(tables::NBXTableDrawable::contained_drawables))
            return false;
    }
    // Under Barker this lists the subtype inside its supertype's symbol.
    (void)NBXModelView::addObjectDrawable(diagram, relation, nullptr);
    return true;
}

}  // namespace

bool NBXModelView::updateCategoryDrawables(opf::object* diagram) {
    if (diagram == nullptr || diagram->model() == nullptr) return true;
    if (!NBXDatabaseLogical::isLogicalDatabase(NBXModel::databaseType(diagram->model()))) return true;
    const NBXModel::NOTATION n = NBXModel::notation(diagram->model()->as_object());
    const opf::object* subset = NBXModelView::subset(diagram);
    std::vector<opf::object*> tables;
    NBXAttachedType::objs(NBXModelSubset::attachedType(subset, type::table), tables);
    for (const opf::object* table : tables) {
        if (table == nullptr) continue;
        for (opf::object* relation : heldSubtypeRelations(subset, table))
            if (!redrawSubtype(diagram, relation, n)) return false;
    }
    return true;
}

bool NBXModelView::applyNotationDisplayOptions(opf::object* diagram) {
    if (diagram == nullptr || diagram->model() == nullptr) return true;
    const NBXModel::NOTATION n = NBXModel::notation(diagram->model()->as_object());
    const bool barker = n == NBXModel::Barker;
    const bool uml = n == NBXModel::UML;
    return diagram->set_property(barker_column_null_option, opf::bool_property(barker)) &&
           diagram->set_property(barker_column_pk_option, opf::bool_property(barker)) &&
           diagram->set_property(auto_position_endpoints, opf::short_property(barker ? 1 : 0)) &&
           diagram->set_property(relation_phrases_at_endpoints, opf::bool_property(barker)) &&
           diagram->set_property(model_view_notation_draw_diagonal_relation_lines, opf::bool_property(barker)) &&
           diagram->set_property(center_object_names, opf::bool_property(uml)) &&
           diagram->set_property(right_justify_icon, opf::bool_property(uml));
}

bool NBXModelView::resetRelationRouting(opf::object* diagram) {
    const bool diagonal = opf::value_of<bool>(*diagram, model_view_notation_draw_diagonal_relation_lines, false);
    std::vector<opf::object*> children;
    diagram->children(children);
    for (opf::object* line : children) {
        if (!isRoutedLine(line->type())) continue;
        if (!modelViewNotationClear(line, model_view_notation_source_port_side) ||
            !modelViewNotationClear(line, model_view_notation_target_port_side))
            return false;
        if (diagonal) {
            if (!modelViewNotationClear(line, model_view_notation_vertex_offset) ||
                !modelViewNotationClear(line, model_view_notation_vertex_offset_2))
                return false;
        } else if (!modelViewNotationClear(line, relation_points)) {
            return false;
        }
    }
    return true;
}

}  // namespace nbx::diagrams
