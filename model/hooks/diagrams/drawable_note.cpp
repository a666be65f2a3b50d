#include "hooks/diagrams/drawable_note.h"

#include "hooks/diagrams/drawable.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t drawable_note_target_endpoint_position = 553;

}  // namespace

bool NBXDrawableNote::isDrawableNote(std::uint32_t type) { return type == meta_type::diagram_note; }

bool NBXDrawableNote::isDrawableNote(const opf::object* o) { return o != nullptr && isDrawableNote(o->type()); }

opf::object* NBXDrawableNote::modelObject(const opf::object* note) {
    return note != nullptr ? NBXDrawable::modelObject(note->owner()) : nullptr;
}

bool NBXDrawableNote::isTopLevel(const opf::object* note) {
    const opf::object* owner = note != nullptr ? note->owner() : nullptr;
    return owner != nullptr && (owner->type() == meta_type::diagram || owner->type() == meta_type::group);
}

// A note attached to a figure draws a line to it; notes on the diagram or
// in a group have none.
bool NBXDrawableNote::ns_obj_create::do_it(opf::object* o) {
    const opf::object* owner = o->owner();
    if (!NBXDrawable::isModelObjectDrawable(owner)) return true;
    opf::object* line = opf::framework::instance().create_object(meta_type::diagram_note_relation, o);
    if (line == nullptr ||
        !line->set_property(drawable_note_target_endpoint_position, point_property(OPFPoint{1, 100})))
        return false;
    opf::object* shown = NBXDrawable::modelObject(owner);
    return shown == nullptr || line->set_property(parent_table, opf::reference_property(shown));
}

}  // namespace nbx::diagrams
