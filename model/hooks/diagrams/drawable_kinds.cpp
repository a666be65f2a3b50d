// The kinds of figure that have a drawable type of their own, and the
// default-template property of a Drawable Template Referencer that names
// the template of each drawable or template type: the reads the object
// services and the template lookups of the model make.

#include <array>
#include <cstdint>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

struct shown_by {
    std::uint32_t object_type;
    std::uint32_t drawable_type;
};

// The object types that have a drawable type of their own.
constexpr std::array<shown_by, 13> drawable_of_object_type{{
    {type::table, type::table_graphics},
    {type::internal_table, type::table_graphics},
    {type::type_table, type::table_graphics},
    {type::column, type::column_graphics},
    {type::view, type::view_graphics},
    {type::internal_view, type::view_graphics},
    {type::view_column, type::view_column_graphics},
    {type::materialized_view, type::mview_graphics},
    {type::mview_column, type::mview_column_graphics},
    {type::relation, type::relation_graphics},
    {type::view_relation, type::view_relation_graphics},
    {type::ref_relation, type::ref_relation_graphics},
    {type::select_from, type::select_from_relation_graphics},
}};

// A drawable kind: its drawable type, the graphics template type among its
// bases, and the referencer property naming the default template of it.
struct drawable_kind {
    std::uint32_t drawable_type;
    std::uint32_t template_type;
    std::uint32_t default_property;
};

constexpr std::array<drawable_kind, 15> drawable_kinds{{
    {type::table_graphics, type::table_graphics_template, 347},                       // Default Table Graphics
    {type::view_graphics, type::view_graphics_template, 348},                         // Default View Graphics
    {type::relation_graphics, type::relation_graphics_template, 349},                 // Default Relation Graphics
    {type::subcat_parent_graphics, type::relation_graphics_template, 349},            // a relation drawable too
    {type::select_from_relation_graphics, type::select_from_graphics_template, 350},  // Default Select From Graphics
    {type::column_graphics, type::column_graphics_template, 351},                     // Default Column Graphics
    {type::view_column_graphics, type::view_column_graphics_template, 352},           // Default View Column Graphics
    {type::mview_column_graphics, type::mview_column_graphics_template, 238},         // Default MView Column Graphics
    {type::mview_graphics, type::mview_graphics_template, 341},                  // Default Materialized View Graphics
    {type::view_relation_graphics, type::view_relation_graphics_template, 375},  // Default View Relation Graphics
    {type::ref_relation_graphics, type::ref_relation_graphics_template, 376},    // Default REF Relation Graphics
    {type::child_graphics, type::child_graphics_template, 527},                  // Default Child Graphics
    {type::diagram_note, type::diagram_note_template, 1107},                     // Default Diagram Note Graphics
    {type::object_graphics, type::object_graphics_template, 1161},               // Default Object Graphics
    {type::inherits_relation_graphics, type::inherits_relation_graphics_template, 1230},  // Default Inherits ...
}};

}  // namespace

std::uint32_t NBXDrawable::kindDrawableType(std::uint32_t object_type) {
    for (const shown_by& entry : drawable_of_object_type)
        if (entry.object_type == object_type) return entry.drawable_type;
    return 0;
}

std::uint32_t NBXDrawableDomainReferencer::defaultTemplateProperty(std::uint32_t type) {
    for (const drawable_kind& kind : drawable_kinds)
        if (kind.drawable_type == type || kind.template_type == type) return kind.default_property;
    return 0;
}

opf::object* NBXDrawableDomainReferencer::drawableDomain(const opf::object* referencer, std::uint32_t type) {
    const std::uint32_t property = defaultTemplateProperty(type);
    if (referencer == nullptr || property == 0) return nullptr;
    return opf::value_of<opf::object*>(*referencer, property, nullptr);
}

}  // namespace nbx::diagrams
