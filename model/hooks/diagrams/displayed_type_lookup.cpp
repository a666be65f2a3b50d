// The display entries of an owner by object type, and applying an entry to
// a figure: which child figures it keeps, creates or re-points.

#include <vector>

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t displayed_type_lookup_column_order = 201;
constexpr std::uint32_t displayed_type_lookup_headers = 1156;
constexpr std::uint32_t displayed_type_lookup_grid_lines = 1159;

// Internal types are shown through the entries of their public ones.
std::uint32_t publicType(std::uint32_t t) {
    switch (t) {
    case type::internal_table: return type::table;
    case type::internal_view: return type::view;
    case 247:  // Internal Relation
        return type::relation;
    case 248:  // Internal Select From
        return type::select_from;
    default: return t;
    }
}

std::uint32_t entryType(const opf::object* entry) {
    return opf::value_of<std::int32_t>(*entry, NBXDisplayedTypeOwner::displayed_type_key, 0);
}

opf::object* createEntry(opf::object* owner, std::uint32_t object_type) {
    opf::object* entry = opf::framework::instance().create_object(type::displayed_child_type, owner);
    if (entry == nullptr || !entry->set_property(NBXDisplayedTypeOwner::displayed_type_key,
                                                 opf::int_property(static_cast<std::int32_t>(object_type))))
        return nullptr;
    return entry;
}

// The objects a nested entry describes below the model object.
std::vector<opf::object*> describedObjects(const opf::object* entry, const opf::object* model_object,
                                           const opf::object* container) {
    std::vector<opf::object*> objects;
    const std::uint32_t object_type = entryType(entry);
    if (model_object->type() != opf::meta_type::model) {
        opf::children_by_type(model_object, objects, object_type);
        return objects;
    }
    const opf::object* attached = NBXModelSubset::attachedType(container->owner(), object_type);
    if (attached != nullptr) NBXAttachedType::objs(attached, objects);
    return objects;
}

}  // namespace

bool NBXDisplayedTypeOwner::isDisplayedTypeOwner(const opf::object* o) {
    if (o == nullptr) return false;
    const std::uint32_t t = o->type();
    return t == type::displayed_child_type || t == type::perspective_template || t == type::perspective;
}

opf::object* NBXDisplayedTypeOwner::displayedType(const opf::object* owner, std::uint32_t object_type) {
    if (owner == nullptr) return nullptr;
    object_type = publicType(object_type);
    if (owner->type() == type::displayed_child_type && entryType(owner) == object_type)
        return const_cast<opf::object*>(owner);  // the lookup hands out what it found, as every lookup does
    const std::size_t count = owner->num_children_of_type(type::displayed_child_type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* entry = owner->child_at(type::displayed_child_type, static_cast<std::uint32_t>(i));
        if (entryType(entry) == object_type) return entry;
    }
    return nullptr;
}

void NBXDisplayedTypeOwner::displayedTypes(const opf::object* owner, std::vector<opf::object*>& out) {
    if (owner != nullptr) opf::children_by_type(owner, out, type::displayed_child_type);
}

bool NBXDisplayedTypeOwner::ensureDisplayedType(opf::object* owner, std::uint32_t object_type) {
    if (owner == nullptr) return false;
    if (displayedType(owner, object_type) != nullptr) return true;
    opf::object* entry = createEntry(owner, object_type);
    if (entry == nullptr) return false;
    if (object_type == type::materialized_view) {
        // Its columns are listed in generation order, without headers or grid lines.
        if (opf::object* columns = createEntry(entry, type::mview_column)) {
            (void)columns->set_property(displayed_type_lookup_column_order, opf::short_property(1));
            (void)columns->set_property(displayed_type_lookup_headers, opf::bool_property(false));
            (void)columns->set_property(displayed_type_lookup_grid_lines, opf::bool_property(false));
        }
    }
    return true;
}

bool NBXDisplayedTypeOwner::applyDisplayedType(opf::object* model_object, bool removal, opf::object* entry,
                                               opf::object* container) {
    if (model_object == nullptr || container == nullptr) return true;
    // A figure just made has no child figures to let go.
    if (removal && container->has_children()) {
        std::vector<opf::object*> children;
        container->children(children);
        for (opf::object* child : children) {
            if (!NBXDrawable::isModelObjectDrawable(child)) continue;
            const opf::object* shown = NBXDrawable::modelObject(child);
            if (shown == nullptr || displayedType(entry, shown->type()) != nullptr) continue;
            if (!opf::framework::instance().delete_object(child)) return false;
        }
    }
    // Most entries nest none (a column's row shows no rows of its own): the
    // count says so before a list is made.
    if (entry == nullptr || entry->num_children_of_type(type::displayed_child_type) == 0) return true;
    std::vector<opf::object*> nested;
    displayedTypes(entry, nested);
    for (opf::object* child_entry : nested)
        if (!showDisplayedChildren(child_entry, model_object, container)) return false;
    return true;
}

bool NBXDisplayedTypeOwner::showDisplayedChildren(opf::object* entry, opf::object* model_object,
                                                  opf::object* container) {
    if (entry == nullptr || model_object == nullptr || container == nullptr) return true;
    const bool in_diagram = container->type() == type::diagram;
    for (opf::object* o : describedObjects(entry, model_object, container)) {
        opf::object* figure = in_diagram ? NBXDrawable::findObjectDrawable(container, o)
                                         : NBXDrawable::findObjectDrawable(container, o, true);
        if (figure == nullptr) {
            if (NBXDrawable::createObjectDrawable(container, o, entry) == nullptr) return false;
        } else if (NBXDrawable::displayedType(figure) != entry && !NBXDrawable::setDisplayedType(figure, entry)) {
            return false;
        }
    }
    return true;
}

}  // namespace nbx::diagrams
