#include "hooks/diagrams/model_view.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "filters/reference_lists.h"
#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_drawable.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t relation_kind = 1254;  // a relation's "Type"
constexpr std::int16_t subcat_type = 6;
constexpr std::uint32_t model_view_parent_to_relations = 100;
constexpr std::uint32_t as_jpeg = 586;
constexpr std::uint32_t as_jpeg_width = 776;
constexpr std::uint32_t as_jpeg_height = 777;
constexpr std::uint32_t draw_diagonal_relation_lines = 529;

// The size of the last picture the host made of each diagram. Entries stay
// while the process runs; the user-interface thread alone reads and writes it.
std::map<const opf::object*, std::pair<int, int>>& jpegSizes() {
    static std::map<const opf::object*, std::pair<int, int>> sizes;
    return sizes;
}

bool isLogicalModel(const opf::object* o) {
    return o->model() != nullptr && NBXDatabaseLogical::isLogicalDatabase(NBXModel::databaseType(o->model()));
}

// A subtype relation of a Barker diagram in a logical model is no line: the
// subtype's symbol sits inside its supertype's.
bool isBarkerSubtypeRelation(const opf::object* o) {
    if (o->type() != type::relation || opf::value_of<std::int16_t>(*o, relation_kind, 1) != subcat_type) return false;
    return o->model() != nullptr && NBXModel::notation(o->model()->as_object()) == NBXModel::Barker &&
           isLogicalModel(o);
}

// The symbols of the relation's supertype and subtype; null when either is
// not on the diagram.
std::pair<opf::object*, opf::object*> subtypeSymbols(const opf::object* diagram, const opf::object* relation) {
    const opf::object* category = relations::NBXRelationBase::parentTable(relation, false);
    const opf::object* supertype = category != nullptr ? category->owner() : nullptr;
    return {NBXModelView::findObjectDrawable(diagram, supertype, false),
            NBXModelView::findObjectDrawable(diagram, relation->owner(), false)};
}

// The relation children a table-like object owns, of its relation type.
void ownedRelations(const opf::object* table, std::vector<opf::object*>& out) {
    const std::uint32_t relation_type = tables::NBXTableBase::relationType(table->type());
    if (relation_type != 0) opf::children_by_type(table, out, relation_type);
}

void appendDrawableOf(const opf::object* diagram, const opf::object* o, std::vector<opf::object*>& out) {
    if (opf::object* drawable = NBXDrawable::findObjectDrawable(diagram, o)) out.push_back(drawable);
}

}  // namespace

bool NBXModelView::isModelView(const opf::object* o) { return o != nullptr && o->type() == type::diagram; }

opf::object* NBXModelView::subset(const opf::object* diagram) {
    return diagram != nullptr ? diagram->owner() : nullptr;
}

opf::object* NBXModelView::addObjectDrawable(opf::object* diagram, opf::object* o, bool* created) {
    if (created != nullptr) *created = false;
    if (diagram == nullptr || o == nullptr) return nullptr;
    if (isBarkerSubtypeRelation(o)) {
        auto [supertype, subtype] = subtypeSymbols(diagram, o);
        if (supertype != nullptr && subtype != nullptr &&
            !filters::isReferencedBy(supertype, tables::NBXTableDrawable::contained_drawables, subtype))
            (void)filters::appendReference(supertype, tables::NBXTableDrawable::contained_drawables, subtype);
        return nullptr;
    }
    const bool is_relation = relations::NBXRelationBase::isRelationBase(o);
    const bool owner_route = !is_relation && o->type() != type::category;
    if (opf::object* found = findObjectDrawable(diagram, o, owner_route)) return found;
    if (created != nullptr) *created = true;
    opf::object* perspective = currentDisplayOptions(diagram);
    if (perspective == nullptr) return nullptr;
    opf::object* entry = nullptr;
    if (!is_relation) {
        if (!NBXDisplayedTypeOwner::ensureDisplayedType(perspective, o->type())) return nullptr;
        entry = NBXDisplayedTypeOwner::displayedType(perspective, o->type());
    }
    return NBXDrawable::createObjectDrawable(diagram, o, entry);
}

bool NBXModelView::removeObjectDrawable(opf::object* diagram, const opf::object* o) {
    if (diagram == nullptr || o == nullptr) return false;
    if (opf::object* drawable = NBXDrawable::findObjectDrawable(diagram, o))
        return opf::framework::instance().delete_object(drawable);
    if (!isBarkerSubtypeRelation(o)) return false;
    auto [supertype, subtype] = subtypeSymbols(diagram, o);
    if (supertype == nullptr || subtype == nullptr) return false;
    const std::int32_t at =
        filters::referencePosition(supertype, tables::NBXTableDrawable::contained_drawables, subtype);
    if (at < 0) return false;
    if (filters::referencedObjects(supertype, tables::NBXTableDrawable::contained_drawables).size() == 1)
        return supertype->delete_property(tables::NBXTableDrawable::contained_drawables);
    return supertype->delete_vecprop_element(tables::NBXTableDrawable::contained_drawables,
                                             static_cast<std::uint32_t>(at));
}

// Returns the entry and the drawable of the object through its owners.
static std::pair<opf::object*, opf::object*> childEntryAndDrawable(opf::object* diagram, opf::object* o) {
    opf::object* owner = o->owner();
    if (owner == nullptr || owner->type() == opf::meta_type::model) {
        opf::object* entry =
            NBXDisplayedTypeOwner::displayedType(NBXModelView::currentDisplayOptions(diagram), o->type());
        if (entry == nullptr) return {nullptr, nullptr};
        return {entry, NBXDrawable::findObjectDrawable(diagram, o)};
    }
    auto [owner_entry, owner_drawable] = childEntryAndDrawable(diagram, owner);
    if (owner_entry == nullptr || owner_drawable == nullptr) return {nullptr, nullptr};
    opf::object* entry = NBXDisplayedTypeOwner::displayedType(owner_entry, o->type());
    if (entry == nullptr) return {nullptr, nullptr};
    opf::object* drawable = NBXModelView::findObjectDrawable(owner_drawable, o, false);
    if (drawable == nullptr) drawable = NBXDrawable::createObjectDrawable(owner_drawable, o, entry);
    return {entry, drawable};
}

opf::object* NBXModelView::addChildDrawableViaOwner(opf::object* diagram, opf::object* o) {
    if (diagram == nullptr || o == nullptr) return nullptr;
    return childEntryAndDrawable(diagram, o).second;
}

void NBXModelView::modelObjectDrawables(const opf::object* diagram, std::vector<opf::object*>& out) {
    if (diagram != nullptr) diagram->children(out, NBXDrawable::model_object_no_rels_drawables_filter());
}

void NBXModelView::relationDrawables(const opf::object* diagram, std::vector<opf::object*>& out) {
    if (diagram != nullptr) diagram->children(out, NBXDrawable::relation_drawables_filter());
}

void NBXModelView::tableRelationsDrawables(const opf::object* diagram, const opf::object* table,
                                           std::vector<opf::object*>& out) {
    if (diagram == nullptr || table == nullptr) return;
    for (const opf::object* relation : filters::referencedObjects(table, model_view_parent_to_relations))
        if (relation != nullptr) appendDrawableOf(diagram, relation, out);
    std::vector<opf::object*> owned;
    ownedRelations(table, owned);
    if (views::NBXViewOrMView::isViewOrMView(table->type())) {
        std::vector<opf::object*> selects;
        opf::children_by_type(table, selects, type::select);
        for (const opf::object* select : selects) ownedRelations(select, owned);
    }
    for (const opf::object* relation : owned) appendDrawableOf(diagram, relation, out);
}

bool NBXModelView::copyTablePositions(opf::object* diagram, const opf::object* other) {
    if (other == nullptr) return true;
    if (diagram == nullptr) return false;
    std::vector<opf::object*> lists;
    opf::children_by_type(subset(diagram), lists, type::attached_type);
    for (const opf::object* list : lists) {
        std::vector<opf::object*> attached;
        NBXAttachedType::objs(list, attached);
        for (const opf::object* o : attached) {
            opf::object* mine = findObjectDrawable(diagram, o, false);
            const opf::object* theirs = findObjectDrawable(other, o, false);
            if (mine == nullptr || theirs == nullptr) continue;
            const std::shared_ptr<opf::abstract_property> point = theirs->get_property(NBXDrawable::top_left_point);
            if (point != nullptr && !mine->set_property(NBXDrawable::top_left_point, *point)) return false;
        }
    }
    return true;
}

// --- hooks -------------------------------------------------------------------

bool NBXModelView::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && (property_id == as_jpeg || property_id == as_jpeg_width || property_id == as_jpeg_height);
}

// The picture is made by the host when it is read; its size is remembered
// for the reads of width and height.
bool NBXModelView::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                           std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    if (property_id == as_jpeg) {
        int width = 0;
        int height = 0;
        std::string picture = NBXObject::objectAsJPEG(o, &width, &height);
        if (picture.empty()) return true;
        jpegSizes()[o] = {width, height};
        value = std::make_unique<opf::string_property>(std::move(picture));
        return true;
    }
    if (property_id != as_jpeg_width && property_id != as_jpeg_height) return true;
    const auto cached = jpegSizes().find(o);
    const std::pair<int, int> size = cached != jpegSizes().end() ? cached->second : std::pair<int, int>{0, 0};
    value = std::make_unique<opf::long_property>(property_id == as_jpeg_width ? size.first : size.second);
    return true;
}

bool NBXModelView::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                           const opf::abstract_property* new_value, const opf::shared_value& old_value,
                                           opf::object*, opf::object*) {
    if (property_id == draw_diagonal_relation_lines) return resetRelationRouting(o);
    if (property_id == graphics_theme) {
        const auto* now = dynamic_cast<const opf::reference_property*>(new_value);
        const auto* before = dynamic_cast<const opf::reference_property*>(old_value.get());
        return switchTheme(o, now != nullptr ? now->value() : nullptr, before != nullptr ? before->value() : nullptr);
    }
    if (property_id == displayed_contents) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(new_value);
        return switchPerspective(o, reference != nullptr ? reference->value() : nullptr);
    }
    return true;
}

bool NBXModelView::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                              const opf::shared_value& old_value, opf::object*) {
    if (property_id == draw_diagonal_relation_lines) return resetRelationRouting(o);
    if (property_id == graphics_theme) {
        // A diagram on its way out follows no theme.
        if (o->state() != opf::state_normal) return true;
        const auto* before = dynamic_cast<const opf::reference_property*>(old_value.get());
        return switchTheme(o, opf::value_of<opf::object*>(*o, graphics_theme, nullptr),
                           before != nullptr ? before->value() : nullptr);
    }
    if (property_id == displayed_contents) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(old_value.get());
        return selectNextPerspective(o, reference != nullptr ? reference->value() : nullptr);
    }
    return true;
}

}  // namespace nbx::diagrams
