// Which types are drawables, which object type each drawable type shows and
// which drawable type shows each object type, where a drawable stands, and
// the size handler the program installs.

#include <algorithm>
#include <array>
#include <cstdint>

#include "hooks/diagrams/drawable.h"
#include "hooks/relations/relation_drawable.h"
#include "hooks/tables/table_drawable.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

NBXDrawable::DrawableInfoHandler info_handler = nullptr;

// The drawables that show a model object, sorted.
constexpr std::array<std::uint32_t, 14> model_object_drawables{
    type::table_graphics,
    type::column_graphics,
    type::view_graphics,
    type::view_column_graphics,
    type::mview_graphics,
    type::mview_column_graphics,
    type::child_graphics,
    type::relation_graphics,
    type::view_relation_graphics,
    type::ref_relation_graphics,
    type::select_from_relation_graphics,
    type::object_graphics,
    type::subcat_parent_graphics,
    325,  // Subcat Symbol Graphics
};

// The object type a drawable or graphics template type shows. The templates
// of lines and of materialized views show none: only their drawables do.
struct shows {
    std::uint32_t drawable_or_template;
    std::uint32_t object_type;
};

constexpr std::array<shows, 16> shown_object_types{{
    {type::table_graphics, type::table},
    {type::table_graphics_template, type::table},
    {type::column_graphics, type::column},
    {type::column_graphics_template, type::column},
    {type::view_graphics, type::view},
    {type::view_graphics_template, type::view},
    {type::view_column_graphics, type::view_column},
    {type::view_column_graphics_template, type::view_column},
    {type::mview_graphics, type::materialized_view},
    {type::mview_column_graphics, type::mview_column},
    {type::relation_graphics, type::relation},
    {type::view_relation_graphics, type::view_relation},
    {type::ref_relation_graphics, type::ref_relation},
    {type::select_from_relation_graphics, type::select_from},
    {325, type::category},                // Subcat Symbol Graphics
    {type::subcat_parent_graphics, 327},  // Subcat Parent Relation
}};

// The drawable type of the object types that have a kind of their own.
struct drawable_types_shown_by {
    std::uint32_t object_type;
    std::uint32_t drawable_type;
};

constexpr std::array<drawable_types_shown_by, 22> drawable_types_drawable_of_object_type{{
    {type::table, type::table_graphics},
    {97, type::table_graphics},  // Table Template
    {type::internal_table, type::table_graphics},
    {type::column, type::column_graphics},
    {15, type::column_graphics},  // Column Template
    {type::relation, type::relation_graphics},
    {99, type::relation_graphics},  // Relation Template
    {type::view, type::view_graphics},
    {98, type::view_graphics},  // View Template
    {type::internal_view, type::view_graphics},
    {type::select_from, type::select_from_relation_graphics},
    {type::view_column, type::view_column_graphics},
    {78, type::view_column_graphics},  // View Column Template
    {type::materialized_view, type::mview_graphics},
    {117, type::mview_graphics},  // Materialized View Template
    {type::view_relation, type::view_relation_graphics},
    {115, type::view_relation_graphics},  // View Relation Template
    {type::ref_relation, type::ref_relation_graphics},
    {79, type::mview_column_graphics},  // MView Column Template
    {type::mview_column, type::mview_column_graphics},
    {type::category, 325},                // Subcat Symbol Graphics
    {327, type::subcat_parent_graphics},  // Subcat Parent Relation
}};

bool isTableLikeOwnerType(std::uint32_t t) {
    return t == type::table || t == type::internal_table || t == type::materialized_view || t == type::type_table ||
           views::NBXViewOrMView::isViewOrMView(t);
}

}  // namespace

bool NBXDrawable::setDrawableInfoHandler(DrawableInfoHandler handler) {
    info_handler = handler;
    return true;
}

NBXDrawable::DrawableInfoHandler NBXDrawable::drawableInfoHandler() { return info_handler; }

bool NBXDrawable::isModelObjectDrawable(std::uint32_t t) {
    return std::find(model_object_drawables.begin(), model_object_drawables.end(), t) != model_object_drawables.end();
}

bool NBXDrawable::isModelObjectDrawable(const opf::object* o) {
    return o != nullptr && isModelObjectDrawable(o->type());
}

bool NBXDrawableTypes::isDrawable(std::uint32_t t) {
    return NBXDrawable::isModelObjectDrawable(t) || t == type::graphics || (t >= type::rectangle && t <= type::group) ||
           t == type::diagram_note || t == type::diagram_note_relation || t == type::inherits_relation_graphics;
}

bool NBXDrawableTypes::isDrawable(const opf::object* o) { return o != nullptr && isDrawable(o->type()); }

bool NBXDrawable::isNoteRelationDrawable(std::uint32_t t) { return t == type::diagram_note_relation; }

bool NBXDrawable::isGroup(const opf::object* o) { return o != nullptr && o->type() == type::group; }

bool NBXDrawable::containsDrawables(const std::vector<opf::object*>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const opf::object* o) { return isDrawable(o); });
}

opf::object* NBXDrawable::modelObject(const opf::object* drawable) {
    return drawable != nullptr ? opf::value_of<opf::object*>(*drawable, model_object, nullptr) : nullptr;
}

bool NBXDrawable::setModelObject(opf::object* drawable, opf::object* o) {
    return drawable != nullptr && drawable->set_property(model_object, opf::reference_property(o));
}

opf::object* NBXDrawable::displayedType(const opf::object* drawable) {
    return drawable != nullptr ? opf::value_of<opf::object*>(*drawable, displayed_type, nullptr) : nullptr;
}

bool NBXDrawable::setDisplayedType(opf::object* drawable, opf::object* entry) {
    return drawable != nullptr && drawable->set_property(displayed_type, opf::reference_property(entry));
}

std::uint32_t NBXDrawable::modelObjectType(std::uint32_t t) {
    for (const shows& entry : shown_object_types)
        if (entry.drawable_or_template == t) return entry.object_type;
    return 0;
}

std::uint32_t NBXDrawable::modelObjectType(const opf::object* o) {
    return o != nullptr ? modelObjectType(o->type()) : 0;
}

std::uint32_t NBXDrawable::drawableTypeFromObjectType(std::uint32_t object_type, const opf::object* o) {
    for (const drawable_types_shown_by& entry : drawable_types_drawable_of_object_type)
        if (entry.object_type == object_type) return entry.drawable_type;
    const opf::object* owner = o != nullptr ? o->owner() : nullptr;
    return owner != nullptr && owner->type() == opf::meta_type::model ? type::object_graphics : type::child_graphics;
}

bool NBXDrawable::isTopLevelDrawable(const opf::object* drawable) {
    const opf::object* owner = drawable->owner();
    if (owner != nullptr && owner->type() == type::diagram) return true;
    if (drawable->type() == type::diagram_note_relation) return true;
    if (drawable->type() == type::diagram_note) return owner == nullptr || owner->type() != type::group;
    return false;
}

bool NBXDrawable::isModelViewDrawable(const opf::object* o) {
    for (const opf::object* at = o != nullptr ? o->owner() : nullptr; at != nullptr; at = at->owner())
        if (at->type() == type::diagram) return true;
    return false;
}

opf::object* NBXDrawable::tableDrawable(opf::object* drawable) {
    for (opf::object* at = drawable; at != nullptr; at = at->owner())
        if (tables::NBXTableDrawable::isTableDrawable(at->type())) return at;
    return nullptr;
}

opf::object* NBXDrawable::tableDrawableOwner(opf::object* drawable) {
    constexpr std::array<std::uint32_t, 7> table_like{126, 127, 130, 131, 134, 135, 266};
    for (opf::object* at = drawable; at != nullptr && isDrawable(at); at = at->owner())
        if (std::find(table_like.begin(), table_like.end(), at->type()) != table_like.end()) return at;
    return nullptr;
}

bool NBXDrawable::isTableDrawable(const opf::object* o) {
    if (o == nullptr) return false;
    if (const opf::object* owner = o->owner(); owner != nullptr && isTableLikeOwnerType(owner->type())) return true;
    if (!isModelObjectDrawable(o)) return false;
    const opf::object* shown = modelObject(o);
    return shown != nullptr && tables::NBXTableOrView::isTableOrView(shown);
}

// --- filters ---------------------------------------------------------------

bool NBXDrawable::drawables_filter::do_it(const opf::object* o) const { return !isDrawable(o); }

bool NBXDrawable::model_object_no_rels_drawables_filter::do_it(const opf::object* o) const {
    return !isModelObjectDrawable(o) || relations::NBXRelationDrawable::isRelationDrawable(o->type());
}

bool NBXDrawable::table_drawables_filter::do_it(const opf::object* o) const {
    constexpr std::array<std::uint32_t, 7> table_like{126, 127, 130, 131, 134, 135, 266};
    return o == nullptr || std::find(table_like.begin(), table_like.end(), o->type()) == table_like.end();
}

bool NBXDrawable::relation_drawables_filter::do_it(const opf::object* o) const {
    if (o == nullptr) return true;
    const std::uint32_t t = o->type();
    return !((t >= type::relation_graphics && t <= type::select_from_graphics_template) ||
             t == type::diagram_note_relation || t == type::inherits_relation_graphics ||
             t == type::inherits_relation_graphics_template || t == type::subcat_parent_graphics);
}

bool NBXDrawable::drawable_filter_by_model_object_type::do_it(const opf::object* o) const {
    if (!isModelObjectDrawable(o)) return true;
    const opf::object* shown = modelObject(o);
    return shown == nullptr || shown->type() != type_;
}

}  // namespace nbx::diagrams
