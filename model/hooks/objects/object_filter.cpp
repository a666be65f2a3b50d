// The hooks of Filter: the filter's derived reads, its dependency rules, and
// keeping its Members and shown name current while its settings, its
// owner's candidates and the candidates themselves change.

#include "hooks/objects/object_filter.h"

#include "filters/filter_ids.h"
#include "filters/filter_lists.h"
#include "filters/reference_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object_filters.h"
#include "nbx/property_translator.h"
#include "nbx/util.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/subject_object.h"
#include "services/object_facts.h"
#include "tables/dependency_tables.h"

namespace nbx::objects {
namespace {

using Filter = nbx::NBXObjectFilter;

const NBXPropertyDependency::rule_table& filterRules() { return tables::dependencyRules(tables::table_owner::filter); }

bool refreshMembersAndName(opf::object* f) { return filters::refreshFilterMembers(f) && filters::refreshFilterName(f); }

opf::object* filterReferencedBy(const opf::abstract_property* element) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(element);
    return reference != nullptr ? reference->value() : nullptr;
}

// The text shown for the filter's value: the value type's text, else the
// first compared value's display text. Empty when neither gives one.
std::string valueName(const opf::object* f) {
    const std::uint32_t kind = services::databaseKind(f);
    std::string text;
    if (const opf::value_ref valueType = f->read_property(filters::property::value_type)) {
        // A value type without a text shows nothing.
        (void)NBXPropertyTranslator::instance().getStringValue(meta_type::filter, filters::property::value_type, text,
                                                               valueType.get(), kind);
        return text;
    }
    const std::unique_ptr<opf::abstract_property> first = Filter::filterFirstValue(f);
    const opf::meta_property* tested = Filter::metaProp(f);
    if (first == nullptr || tested == nullptr) return text;
    return propertyValueDisplayText(*tested, *first, f->model(), Filter::objectType(f));
}

// The value a filter reads for a property it holds no value of.
std::unique_ptr<opf::abstract_property> derivedValue(const opf::object* f, std::uint32_t property_id) {
    switch (property_id) {
    case filters::property::enabled: return std::make_unique<opf::bool_property>(filterComplete(f, nullptr));
    case filters::property::combine_op: return std::make_unique<opf::short_property>(Filter::Or);
    case filters::property::is_not: return std::make_unique<opf::bool_property>(false);
    case filters::property::filter_object_type: {
        const opf::object* w = f->owner();
        if (w == nullptr || w->type() != meta_type::attached_type || !w->has_property(filters::property::object_type))
            return nullptr;
        return std::make_unique<opf::int_property>(opf::value_of<std::int32_t>(*w, filters::property::object_type, 0));
    }
    case filters::property::property_value_name: {
        if (!f->has_property(filters::property::value_type) && !f->has_property(filters::property::property_value))
            return nullptr;
        return std::make_unique<opf::string_property>(valueName(f));
    }
    default: return nullptr;
    }
}

// A candidate's tested property changed: it is a member exactly while it passes.
bool candidateChanged(opf::object* f, opf::object* candidate) {
    if (Filter::filterMatches(f, candidate)) return filters::appendReference(f, filters::property::members, candidate);
    return filters::removeReference(f, filters::property::members, candidate);
}

// A built-in filter of an explorer list level hands a new child of a listed
// object to the level below that lists the child's type.
bool handsChildrenOn(const opf::object* f, const opf::object* w) {
    return w->type() == meta_type::explorer_list_object_type &&
           opf::value_of<bool>(*f, filters::property::built_in, false);
}

// Most children a listed object takes are of no type a level below lists:
// the level is looked for before the filter's flag is read and the sender
// cast.
bool childAdded(opf::object* f, opf::object* w, const opf::subject* sender, const opf::message& msg) {
    if (w->type() != meta_type::explorer_list_object_type) return true;
    opf::object* child = msg.as_child_add()->child();
    opf::object* level = child != nullptr ? filters::childLevel(w, child->type()) : nullptr;
    if (level == nullptr || !handsChildrenOn(f, w) || opf::object_of(sender) == nullptr ||
        !::nbx::NBXObjectFilterOwner::containsObject(w, msg.object()))
        return true;
    return filters::appendReference(level, filters::property::candidate_objects, child);
}

}  // namespace

// The name, and the few values a filter derives when it holds none: every
// other read (the property a filter tests, asked for each change of every
// candidate it watches) is handed the stored value.
bool NBXObjectFilter::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    switch (property_id) {
    case filters::property::name:
    case filters::property::enabled:
    case filters::property::combine_op:
    case filters::property::is_not:
    case filters::property::filter_object_type:
    case filters::property::property_value_name: return true;
    default: return false;
    }
}

bool NBXObjectFilter::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                              std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == filters::property::name) {
        std::string name = Filter::defaultName(o);
        if (!name.empty()) value = std::make_unique<opf::string_property>(std::move(name));
        return true;
    }
    const bool ownValue =
        value != nullptr && (o->has_local_property(property_id) || o->has_inherited_property(property_id, true) ||
                             o->is_not_inheritable(property_id));
    if (ownValue) return true;
    if (std::unique_ptr<opf::abstract_property> derived = derivedValue(o, property_id)) value = std::move(derived);
    return true;
}

bool NBXObjectFilter::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    if (!filterRules().apply_rules(o, property_id)) return false;
    switch (property_id) {
    case filters::property::property_type:
        return o->delete_property(filters::property::property_value) &&
               o->delete_property(filters::property::value_type) && refreshMembersAndName(o);
    case filters::property::is_not: return refreshMembersAndName(o);
    case filters::property::value_type:
        return o->delete_property(filters::property::property_value) && refreshMembersAndName(o);
    case filters::property::combine_op: {
        opf::object* w = o->owner();
        if (w != nullptr && w->type() == meta_type::attached_type && !filters::followFilteredObjects(w)) return false;
        return filters::refreshFilterName(o);
    }
    default: return true;
    }
}

bool NBXObjectFilter::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                 opf::object*) {
    if (!filterRules().apply_rules(o, property_id)) return false;
    if (property_id == filters::property::property_type || property_id == filters::property::property_value)
        return refreshMembersAndName(o);
    return true;
}

bool NBXObjectFilter::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                              const opf::shared_value&, bool, opf::object*) {
    return filterRules().apply_rules(o, property_id);
}

bool NBXObjectFilter::ns_update::do_it(opf::object* o, opf::subject* sender, const opf::message& msg) {
    if (!msg.flag_a()) return true;  // undo and redo replay what the hooks did the first time
    opf::object* w = o->owner();
    if (w == nullptr || sender == nullptr) return true;
    // A filter hears every change of its owner and of each candidate, and
    // most are none of its business: the sender's address, the tested
    // property and the owner's type sort them out before the sender is cast
    // (the filters of a large model hear hundreds of thousands of changes).
    const bool from_owner = sender == static_cast<opf::subject*>(w);
    const auto from_object = [sender] { return opf::object_of(sender) != nullptr; };
    switch (msg.kind()) {
    case opf::message_kind::property_set:
    case opf::message_kind::property_delete: {
        if (from_owner) return true;
        const std::uint32_t tested = Filter::propType(o);
        if (tested == 0) return true;
        const auto& change = *msg.as_property_change();
        if (change.property_id() != tested || !from_object()) return true;
        return candidateChanged(o, msg.object());
    }
    case opf::message_kind::property_insert_vec_prop: {
        if (!from_owner) return true;
        const auto& insert = *msg.as_property_insert_vec_prop();
        if (insert.property_id() != filters::property::candidate_objects) return true;
        opf::object* x = filterReferencedBy(insert.element_ptr());
        if (x == nullptr || filters::isReferencedBy(o, filters::property::members, x)) return true;
        return filters::addFilterCandidate(o, x);
    }
    case opf::message_kind::property_delete_vec_prop: {
        if (!from_owner) return true;
        const auto& removal = *msg.as_property_delete_vec_prop();
        if (removal.property_id() != filters::property::candidate_objects) return true;
        const opf::property_ptr_shared element = removal.element();
        opf::object* x = filterReferencedBy(element.get());
        return filters::stopObserving(o, x) && filters::removeReference(o, filters::property::members, x);
    }
    // Only a built-in filter of an explorer list level hands children on.
    case opf::message_kind::child_add: return childAdded(o, w, sender, msg);
    default: return true;
    }
}

bool NBXObjectFilter::ns_obj_pre_delete::do_it(opf::object* o) {
    if (!filters::stopObserving(o, o->owner())) return false;
    for (opf::subject* s : o->observed_subjects())
        if (opf::object* observed = opf::object_of(s); !filters::stopObserving(o, observed)) return false;
    return true;
}

bool NBXObjectFilter::ns_post_prop_delete_vecprop::do_it(opf::object* o, std::uint32_t property_id, std::uint32_t,
                                                         const opf::shared_value&, opf::object*) {
    return property_id != filters::property::property_value || refreshMembersAndName(o);
}

bool NBXObjectFilter::ns_post_prop_insert_vecprop::do_it(opf::object* o, std::uint32_t property_id,
                                                         const opf::abstract_property*, std::uint32_t, opf::object*) {
    return property_id != filters::property::property_value || refreshMembersAndName(o);
}

bool NBXObjectFilter::ns_post_prop_set_vecprop::do_it(opf::object* o, std::uint32_t property_id,
                                                      const opf::abstract_property*, std::uint32_t,
                                                      const opf::shared_value&, opf::object*) {
    return property_id != filters::property::property_value || refreshMembersAndName(o);
}

bool NBXObjectFilter::ns_obj_create::do_it(opf::object* o) {
    opf::object* w = o->owner();
    if (!filters::observe(o, w)) return false;
    // Without a stored name the generated one shows.
    if (!o->delete_property(filters::property::name)) return false;
    if (w == nullptr) return true;
    if (w->type() == meta_type::attached_type &&
        !o->set_property(filters::property::property_type, opf::int_property(0)))
        return false;
    for (opf::object* x : filters::referencedObjects(w, filters::property::candidate_objects))
        if (x != nullptr && !filters::addFilterCandidate(o, x)) return false;
    return true;
}

}  // namespace nbx::objects
