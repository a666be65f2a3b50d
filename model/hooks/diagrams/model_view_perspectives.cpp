// The perspectives a diagram shows through: a new diagram's "Default" one
// and one per perspective template added to every diagram, switching the
// current one, and what the current one says about columns.

#include <vector>

#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t auto_add_to_diagrams = 1150;
constexpr std::uint32_t model_view_perspectives_column_order = 201;
constexpr std::uint32_t alphabetically = 780;
constexpr std::uint32_t model_view_perspectives_top_level_only = 1221;

opf::object* createPerspective(opf::object* diagram) {
    return opf::framework::instance().create_object(type::perspective, diagram);
}

}  // namespace

// A new diagram shows through a perspective of its own, "Default", and
// through one perspective per template that is added to every diagram.
bool NBXModelView::ns_obj_create::do_it(opf::object* o) {
    opf::object* first = createPerspective(o);
    if (first == nullptr || !first->set_property(opf::property_id::name, opf::string_property("Default")) ||
        !o->set_property(displayed_contents, opf::reference_property(first)))
        return true;
    if (o->model() == nullptr) return true;
    std::vector<opf::object*> templates;
    opf::children_by_type(o->model()->as_object(), templates, type::perspective_template);
    for (opf::object* perspective_template : templates) {
        if (!opf::value_of<bool>(*perspective_template, auto_add_to_diagrams, false)) continue;
        if (NBXObject::findInheritingChild(o, perspective_template, true, type::perspective) != nullptr) continue;
        opf::object* perspective = createPerspective(o);
        if (perspective == nullptr || !NBXObject::setInheritsFrom(perspective, perspective_template)) break;
    }
    return true;
}

opf::object* NBXModelView::currentDisplayOptions(const opf::object* diagram) {
    return diagram != nullptr ? opf::value_of<opf::object*>(*diagram, displayed_contents, nullptr) : nullptr;
}

opf::object* NBXModelView::columnDisplayOptions(const opf::object* diagram) {
    const opf::object* tables = NBXDisplayedTypeOwner::displayedType(currentDisplayOptions(diagram), type::table);
    return tables != nullptr ? NBXDisplayedTypeOwner::displayedType(tables, type::column) : nullptr;
}

std::int16_t NBXModelView::displayColumnsOrder(const opf::object* diagram, std::uint32_t property_id) {
    const opf::object* columns = columnDisplayOptions(diagram);
    return columns != nullptr ? opf::value_of<std::int16_t>(*columns, property_id, 0) : std::int16_t{0};
}

bool NBXModelView::logicalColumnSort(const opf::object* diagram) {
    return displayColumnsOrder(diagram, model_view_perspectives_column_order) == 0;
}

bool NBXModelView::displayAlphabetically(const opf::object* diagram) {
    const opf::object* columns = columnDisplayOptions(diagram);
    return columns != nullptr && opf::value_of<bool>(*columns, alphabetically, false);
}

bool NBXModelView::displayLeafOrder(const opf::object* diagram) {
    const opf::object* columns = columnDisplayOptions(diagram);
    return columns != nullptr && !opf::value_of<bool>(*columns, model_view_perspectives_top_level_only, false);
}

bool NBXModelView::displayObject(const opf::object* diagram, std::uint32_t object_type) {
    return NBXDisplayedTypeOwner::displayedType(currentDisplayOptions(diagram), object_type) != nullptr;
}

bool NBXModelView::switchPerspective(opf::object* diagram, opf::object* perspective) {
    std::vector<opf::object*> children;
    diagram->children(children);
    std::uint32_t looked_up_type = 0;
    opf::object* entry = nullptr;
    for (opf::object* drawable : children) {
        if (!NBXDrawable::isModelObjectDrawable(drawable) || NBXDrawableDomain::isRelationBase(drawable)) continue;
        opf::object* shown = NBXDrawable::modelObject(drawable);
        if (shown == nullptr) continue;
        // Drawables of one type follow each other; the entry is looked up
        // again only when the type changes.
        if (shown->type() != looked_up_type || looked_up_type == 0) {
            looked_up_type = shown->type();
            entry = NBXDisplayedTypeOwner::displayedType(perspective, looked_up_type);
        }
        if (!drawable->set_property(NBXDrawable::displayed_type, opf::reference_property(entry))) return false;
        if (!NBXDisplayedTypeOwner::applyDisplayedType(shown, true, entry, drawable)) return false;
    }
    return true;
}

bool NBXModelView::selectNextPerspective(opf::object* diagram, const opf::object* removed) {
    std::vector<opf::object*> perspectives;
    opf::children_by_type(diagram, perspectives, type::perspective);
    for (opf::object* perspective : perspectives) {
        if (perspective == removed || perspective->state() != opf::state_normal) continue;
        if (!diagram->set_property(displayed_contents, opf::reference_property(perspective))) return false;
    }
    return true;
}

}  // namespace nbx::diagrams
