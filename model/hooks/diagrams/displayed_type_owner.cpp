// The display order of the owners of display entries: an entry joins its
// owner's order once its key is set, a move in the order of the template an
// owner inherits from is made in the owner's order too, and an entry that
// takes a template takes the template's order.

#include "hooks/diagrams/displayed_type_owner.h"

#include <algorithm>
#include <vector>

#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/relations/live_change.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

std::uint32_t keyOf(std::uint32_t entry_type) {
    switch (entry_type) {
    case type::displayed_child_type: return NBXDisplayedType::object_type_key;
    case type::displayed_property: return NBXDisplayedProp::property_key;
    case type::displayed_option: return NBXDisplayedOption::option_key;
    default: return 0;
    }
}

// The owner is a perspective or a template, or lies below one.
bool belongsToPerspective(const opf::object* owner) {
    for (const opf::object* at = owner; at != nullptr; at = at->owner()) {
        if (at->type() == type::perspective || at->type() == type::perspective_template) return true;
        if (at->type() != type::displayed_child_type) return false;
    }
    return false;
}

std::vector<opf::object*> displayOrder(const opf::object* owner) {
    std::vector<opf::object*> out;
    NBXDisplayedTypeOwner::displayedItems(owner, out);
    return out;
}

std::int32_t orderPosition(const std::vector<opf::object*>& order, const opf::object* entry) {
    const auto at = std::find(order.begin(), order.end(), entry);
    return at != order.end() ? static_cast<std::int32_t>(at - order.begin()) : -1;
}

opf::object* inheritingEntry(const opf::object* owner, const opf::object* template_entry) {
    return template_entry != nullptr
               ? NBXObject::findInheritingChild(owner, template_entry, true, template_entry->type())
               : nullptr;
}

// The entry got its key: it leaves the owner's watch and joins its order.
bool joinDisplayOrder(opf::object* owner, opf::object* entry) {
    if (entry->owner() != owner || !belongsToPerspective(owner)) return true;
    if (entry->is_attached(owner)) (void)entry->remove_observer(owner);  // watching it ends either way
    if (orderPosition(displayOrder(owner), entry) >= 0) return true;
    return owner->append_vecprop_element(NBXDisplayedTypeOwner::displayed_child_order, opf::reference_property(entry));
}

// The template moved an entry of its order: the owner moves its own entry
// that inherits from it, when that stands where the template's stood.
bool mirrorMove(opf::object* owner, const opf::object* parent, std::int32_t from, std::int32_t to) {
    if (parent == nullptr || parent == owner || owner->inherits_from_at(0) != parent) return true;
    const std::vector<opf::object*> parent_order = displayOrder(parent);
    if (to < 0 || static_cast<std::size_t>(to) >= parent_order.size() || from < 0) return true;
    const opf::object* own = inheritingEntry(owner, parent_order[static_cast<std::size_t>(to)]);
    if (own == nullptr || orderPosition(displayOrder(owner), own) != from) return true;
    return owner->move_vecprop_element(NBXDisplayedTypeOwner::displayed_child_order, static_cast<std::uint32_t>(from),
                                       static_cast<std::uint32_t>(to));
}

// A Displayed Child Type that takes a template shows its entries in the
// template's order; entries of its own that inherit from none keep their
// places after them.
void takeTemplateOrder(opf::object* owner, const opf::object* parent) {
    if (owner->type() != type::displayed_child_type || parent == nullptr) return;
    if (!NBXDisplayedItem::hasType(owner) || !NBXDisplayedItem::hasType(parent)) return;
    std::uint32_t running = 0;
    for (const opf::object* template_entry : displayOrder(parent)) {
        opf::object* own = inheritingEntry(owner, template_entry);
        if (own == nullptr) continue;
        std::vector<opf::object*> order = displayOrder(owner);
        std::int32_t at = orderPosition(order, own);
        if (at < 0) {
            if (!owner->append_vecprop_element(NBXDisplayedTypeOwner::displayed_child_order,
                                               opf::reference_property(own)))
                continue;  // an order the owner cannot take is no reason to refuse the template
            order.push_back(own);
            at = static_cast<std::int32_t>(order.size() - 1);
        }
        if (static_cast<std::uint32_t>(at) != running && running < order.size())
            (void)owner->move_vecprop_element(NBXDisplayedTypeOwner::displayed_child_order,
                                              static_cast<std::uint32_t>(at), running);
        ++running;
    }
}

}  // namespace

void NBXDisplayedTypeOwner::displayedItems(const opf::object* owner, std::vector<opf::object*>& out) {
    out.clear();
    if (owner == nullptr) return;
    const opf::value_ref order = owner->read_property(displayed_child_order);
    const auto* list = order.as_vector();
    if (list == nullptr) return;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* reference = dynamic_cast<const opf::reference_property*>(element))
            out.push_back(reference->value());
}

void NBXDisplayedTypeOwner::observeDisplayedChildren(const opf::object* owner, opf::object* observer,
                                                     std::vector<opf::object*>& observed, const std::string&) {
    if (owner == nullptr || observer == nullptr) return;
    for (opf::object* entry : displayOrder(owner)) {
        if (entry == nullptr) continue;
        if (!entry->is_attached(observer) && entry->add_observer(observer)) observed.push_back(entry);
        if (isDisplayedTypeOwner(entry)) observeDisplayedChildren(entry, observer, observed, std::string());
    }
}

opf::object* NBXDisplayedTypeOwner::matchingChildItem(const opf::object* owner, const opf::object* entry) {
    if (owner == nullptr || entry == nullptr) return nullptr;
    const std::uint32_t key = keyOf(entry->type());
    if (key == 0) return nullptr;
    const std::shared_ptr<opf::abstract_property> wanted = entry->get_property(key);
    const std::size_t count = owner->num_children_of_type(entry->type());
    for (std::uint32_t i = 0; i < count; ++i) {
        opf::object* child = owner->child_at(entry->type(), i);
        const std::shared_ptr<opf::abstract_property> held = child->get_property(key);
        if (wanted == nullptr ? held == nullptr : held != nullptr && held->equals(wanted.get())) return child;
    }
    return nullptr;
}

// --- hooks -----------------------------------------------------------------

// The owner watches a new entry until it knows what it shows.
bool NBXDisplayedTypeOwner::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    if (!NBXDisplayedItem::isDisplayedItem(child) || child->is_attached(owner)) return true;
    return child->add_observer(owner);
}

bool NBXDisplayedTypeOwner::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    if (msg.kind() == opf::message_kind::property_set) {
        const auto* set = msg.as_property_set();
        opf::object* entry = msg.object();
        if (set == nullptr || entry == nullptr || entry == o) return true;
        if (keyOf(entry->type()) != set->property_id()) return true;
        return joinDisplayOrder(o, entry);
    }
    if (msg.kind() == opf::message_kind::element_position_vec_prop) {
        const auto* moved = msg.as_element_position_vec_prop();
        if (moved == nullptr || moved->property_id() != displayed_child_order || moved->real_owner() == o) return true;
        return mirrorMove(o, moved->real_owner(), moved->old_position(), moved->new_position());
    }
    return true;
}

// The display order is not inheritable, so the framework tells no heir of a
// move in it: the owner that moved its order hands the move to the owners
// whose first template it is, each of which hands it on to its own heirs.
bool NBXDisplayedTypeOwner::ns_post_prop_change_vecprop_elem_order::do_it(opf::object* o, std::uint32_t property_id,
                                                                          std::uint32_t from, std::uint32_t to,
                                                                          opf::object* originator) {
    if (property_id != displayed_child_order || originator != o || !o->has_local_property(property_id)) return true;
    for (opf::object* heir : o->inheriting_objects()) {
        if (!isDisplayedTypeOwner(heir) || heir->state() != opf::state_normal) continue;
        if (!mirrorMove(heir, o, static_cast<std::int32_t>(from), static_cast<std::int32_t>(to))) return false;
    }
    return true;
}

bool NBXDisplayedTypeOwner::ns_post_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                                 opf::object*) {
    takeTemplateOrder(o, new_parent);
    return true;
}

bool NBXDisplayedTypeOwner::ns_post_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    takeTemplateOrder(o, parent);
    return true;
}

}  // namespace nbx::diagrams
