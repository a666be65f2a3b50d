// Drawables contained in a table symbol: drawn above it, and without an
// offset once they leave it.

#include "hooks/tables/table_drawable.h"

#include <unordered_set>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

constexpr std::uint32_t z_order = 528;

opf::object* referenced(const opf::abstract_property* element) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(element);
    return reference != nullptr ? reference->value() : nullptr;
}

// Until the diagram display model gives NBXModelView::drawablePosition here:
// the drawable's index in its diagram's 528 Z Order, or not_found.
std::uint32_t drawablePosition(const opf::object* diagram, const opf::object* drawable) {
    return opf::vector_prop_object_position(diagram, drawable, z_order);
}

// Moves `drawable` in the diagram's drawing order to just above `container`
// when it lies below it, then does the same for what `drawable` contains in
// turn. `visited` cuts containment that loops back.
bool bringAbove(const opf::object* container, opf::object* drawable, std::unordered_set<const opf::object*>& visited) {
    if (drawable == nullptr || !visited.insert(drawable).second) return true;
    if (opf::object* diagram = drawable->owner(type::diagram)) {
        const std::uint32_t below = drawablePosition(diagram, drawable);
        const std::uint32_t above = drawablePosition(diagram, container);
        if (below != opf::not_found && above != opf::not_found && below < above &&
            !diagram->move_vecprop_element(z_order, below, above)) {
            return false;
        }
    }
    std::vector<opf::object*> contained;
    getObjectVectorPropValue(drawable, NBXTableDrawable::contained_drawables, contained);
    for (opf::object* inner : contained) {
        if (!bringAbove(drawable, inner, visited)) return false;
    }
    return true;
}

bool dropOffset(opf::object* drawable) {
    if (drawable == nullptr || !drawable->has_local_property(NBXTableDrawable::drawable_offset)) return true;
    return drawable->delete_property(NBXTableDrawable::drawable_offset);
}

}  // namespace

bool NBXTableDrawable::isTableDrawable(std::uint32_t t) {
    return t == type::table_graphics || t == type::view_graphics || t == type::mview_graphics ||
           t == type::object_graphics;
}

bool NBXTableDrawable::ns_post_prop_insert_vecprop::do_it(opf::object* o, std::uint32_t property_id,
                                                          const opf::abstract_property* element, std::uint32_t,
                                                          opf::object*) {
    if (property_id != contained_drawables) return true;
    std::unordered_set<const opf::object*> visited{o};
    return bringAbove(o, referenced(element), visited);
}

bool NBXTableDrawable::ns_post_prop_delete_vecprop::do_it(opf::object*, std::uint32_t property_id, std::uint32_t,
                                                          const opf::shared_value& old_element, opf::object*) {
    if (property_id != contained_drawables) return true;
    opf::object* removed = referenced(old_element.get());
    if (removed == nullptr || removed->state() == opf::state_being_deleted) return true;
    return dropOffset(removed);
}

bool NBXTableDrawable::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    if (property_id != contained_drawables) return true;
    std::vector<opf::object*> contained;
    getObjectVectorPropValue(o, contained_drawables, contained);
    for (opf::object* drawable : contained) {
        if (!dropOffset(drawable)) return false;
    }
    return true;
}

}  // namespace nbx::tables
