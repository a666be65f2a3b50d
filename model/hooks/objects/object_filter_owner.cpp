// The hooks of Object Filter Owner (Attached Types and explorer list
// levels): an owner makes its built-in filter, gathers the candidates of its
// object type, and keeps its Filtered Objects current as its filters'
// members and the objects it draws candidates from change.

#include "hooks/objects/object_filter_owner.h"

#include "filters/filter_ids.h"
#include "filters/filter_lists.h"
#include "filters/reference_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/subject_object.h"
#include "tables/dependency_tables.h"

namespace nbx::objects {
namespace {

using Owner = nbx::NBXObjectFilterOwner;

const NBXPropertyDependency::rule_table& ownerRules() {
    return tables::dependencyRules(tables::table_owner::object_filter_owner);
}

opf::object* filterOwnerReferencedBy(const opf::abstract_property* element) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(element);
    return reference != nullptr ? reference->value() : nullptr;
}

bool isFilterOf(const opf::object* w, const opf::object* child) {
    return child != nullptr && child->type() == meta_type::filter && child->owner() == w;
}

// The objects of the owner's new type that are not built in become candidates.
bool gatherCandidates(opf::object* w) {
    const std::uint32_t type = Owner::objType(w);
    if (type == 0) return true;
    for (opf::object* x : filters::objectsOfType(w, type))
        if (!opf::value_of<bool>(*x, filters::property::built_in, false) &&
            !filters::appendReference(w, filters::property::candidate_objects, x))
            return false;
    return true;
}

// Observers hear the owner's name again, as its shown text depends on its type.
bool refreshOwnerName(opf::object* w) {
    const std::shared_ptr<opf::abstract_property> name = w->get_property(filters::property::name);
    return name == nullptr || w->refresh_property(filters::property::name, name.get(), name.get());
}

// The new object's children of the owner's type become candidates.
bool addChildrenAsCandidates(opf::object* w, const opf::object* source) {
    const std::uint32_t type = Owner::objType(w);
    if (source == nullptr || type == 0) return true;
    const std::size_t count = source->num_children_of_type(type);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!filters::appendReference(w, filters::property::candidate_objects, source->child_at(type, i))) return false;
    return true;
}

// The candidates that the removed object owned are no longer candidates.
bool removeCandidatesOwnedBy(opf::object* w, const opf::object* source) {
    if (source == nullptr) return true;
    for (const opf::object* x : filters::referencedObjects(w, filters::property::candidate_objects))
        if (x != nullptr && x->owner() == source &&
            !filters::removeReference(w, filters::property::candidate_objects, x))
            return false;
    return true;
}

bool filterMembersGrew(opf::object* w, opf::object* x) {
    if (x == nullptr || Owner::containsObject(w, x) || !Owner::evalObject(w, x)) return true;
    return Owner::addObject(w, x);
}

bool filterMembersShrank(opf::object* w, const opf::object* x) {
    if (x == nullptr || !Owner::containsObject(w, x) || Owner::evalObject(w, x)) return true;
    return Owner::removeObject(w, x);
}

}  // namespace

bool NBXObjectFilterOwner::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                   const opf::abstract_property*, const opf::shared_value&,
                                                   opf::object*, opf::object*) {
    if (!ownerRules().apply_rules(o, property_id)) return false;
    if (property_id != filters::property::object_type) return true;
    return gatherCandidates(o) && refreshOwnerName(o);
}

bool NBXObjectFilterOwner::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    return !isFilterOf(owner, child) || filters::observe(owner, child);
}

bool NBXObjectFilterOwner::ns_pre_remove_child::do_it(opf::object* owner, opf::object* child) {
    return !isFilterOf(owner, child) || filters::stopObserving(owner, child);
}

bool NBXObjectFilterOwner::ns_update::do_it(opf::object* o, opf::subject* sender, const opf::message& msg) {
    if (!msg.flag_a()) return true;  // undo and redo replay what the hooks did the first time
    // Most of what an owner hears are property changes of its candidates,
    // none of its business: the kind says so before the sender is cast.
    switch (msg.kind()) {
    case opf::message_kind::property_insert_vec_prop:
    case opf::message_kind::property_delete_vec_prop:
    case opf::message_kind::child_add: break;
    default: return true;
    }
    if (msg.kind() == opf::message_kind::child_add) {
        // Most children added are of no type the owner gathers: that is
        // known before the sender is cast.
        opf::object* child = msg.as_child_add()->child();
        const std::uint32_t type = Owner::objType(o);
        if (child == nullptr || type == 0 || child->type() != type || opf::object_of(sender) == nullptr) return true;
        return filters::appendReference(o, filters::property::candidate_objects, child);
    }
    opf::object* from = opf::object_of(sender);
    if (from == nullptr) return true;
    const bool fromFilter = isFilterOf(o, from);
    const bool fromParent = from == filters::parentOwner(o);
    switch (msg.kind()) {
    case opf::message_kind::property_insert_vec_prop: {
        const auto& insert = *msg.as_property_insert_vec_prop();
        opf::object* x = filterOwnerReferencedBy(insert.element_ptr());
        if (fromFilter && insert.property_id() == filters::property::members) return filterMembersGrew(o, x);
        if (fromParent && insert.property_id() == filters::property::filtered_objects)
            return addChildrenAsCandidates(o, x);
        return true;
    }
    case opf::message_kind::property_delete_vec_prop: {
        const auto& removal = *msg.as_property_delete_vec_prop();
        const opf::property_ptr_shared element = removal.element();
        const opf::object* x = filterOwnerReferencedBy(element.get());
        if (fromFilter && removal.property_id() == filters::property::members) return filterMembersShrank(o, x);
        if (fromParent && removal.property_id() == filters::property::filtered_objects)
            return removeCandidatesOwnedBy(o, x);
        return true;
    }
    default: return true;
    }
}

// Owners have no derived reads: every value reads as stored, and the hook
// says so, so that a read (the type an owner gathers, asked for every
// child a table it watches is given) is handed the stored value without a
// candidate copy.
bool NBXObjectFilterOwner::ns_post_prop_get::reads(std::uint32_t, bool) const { return false; }

bool NBXObjectFilterOwner::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                   std::unique_ptr<opf::abstract_property>&) {
    return true;
}

bool NBXObjectFilterOwner::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                      const opf::shared_value&, opf::object*) {
    return ownerRules().apply_rules(o, property_id);
}

bool NBXObjectFilterOwner::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                   const opf::shared_value&, bool, opf::object*) {
    return ownerRules().apply_rules(o, property_id);
}

bool NBXObjectFilterOwner::ns_post_set_child_order::do_it(opf::object* owner, opf::object* child, std::uint32_t,
                                                          std::uint32_t) {
    // Filters combine in child order; an owner without a type lists nothing to refresh.
    if (!isFilterOf(owner, child) || Owner::objType(owner) == 0) return true;
    return filters::refreshFilteredObjects(owner);
}

bool NBXObjectFilterOwner::ns_obj_create::do_it(opf::object* o) {
    opf::object* builtIn = opf::framework::instance().create_object(meta_type::filter, o);
    if (builtIn == nullptr || !builtIn->set_property(filters::property::built_in, opf::bool_property(true)))
        return false;
    return filters::observe(o, builtIn) && filters::observe(o, filters::observedSource(o));
}

bool NBXObjectFilterOwner::ns_post_prop_delete_vecprop::do_it(opf::object* o, std::uint32_t property_id, std::uint32_t,
                                                              const opf::shared_value& old_element, opf::object*) {
    if (property_id != filters::property::candidate_objects) return true;
    const opf::object* x = filterOwnerReferencedBy(old_element.get());
    return x == nullptr || !Owner::containsObject(o, x) || Owner::removeObject(o, x);
}

}  // namespace nbx::objects
