#include "hooks/diagrams/drawable_note_domain.h"

#include <memory>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_note.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t display_property = 1103;
constexpr std::uint32_t rtf_display_text = 1109;  // the note's own text
constexpr std::uint32_t rtf_note = 651;           // the note of the annotated object
constexpr std::int32_t default_width = 200;

}  // namespace

bool NBXDrawableNoteDomain::isDrawableNoteDomain(std::uint32_t type) {
    return type == meta_type::diagram_note || type == meta_type::diagram_note_template;
}

bool NBXDrawableNoteDomain::isDrawableNoteDomain(const opf::object* o) {
    return o != nullptr && isDrawableNoteDomain(o->type());
}

bool NBXDrawableNoteDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == NBXDrawable::width || property_id == display_property;
}

// A value the note neither holds nor inherits (a meta default at most)
// gives way to the note's default, unless marked not inheritable with a
// value of its own: a top-level note shows its own text, an attached note
// and a note template the annotated object's note.
bool NBXDrawableNoteDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                    std::unique_ptr<opf::abstract_property>& value) {
    if (!reads(property_id, value != nullptr)) return true;
    if (opf::defines_property(o, property_id)) return true;
    if (o->is_not_inheritable(property_id) && o->has_local_property(property_id)) return true;
    if (property_id == NBXDrawable::width) {
        value = std::make_unique<opf::int_property>(default_width);
    } else {
        const bool own_text = NBXDrawableNote::isDrawableNote(o) && NBXDrawableNote::isTopLevel(o);
        value = std::make_unique<opf::int_property>(own_text ? rtf_display_text : rtf_note);
    }
    return true;
}

}  // namespace nbx::diagrams
