#include "hooks/diagrams/attached_type.h"

#include <memory>
#include <string>
#include <vector>

#include "filters/reference_lists.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/model.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "tables/dependency_tables.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t auto_add_objects = 92;
constexpr std::uint32_t content_is_defined_by_filter = 1167;
constexpr std::uint32_t filtered_objects = 1171;
constexpr std::uint32_t candidate_objects = 1173;
constexpr std::uint32_t object_type = 1117;

const NBXPropertyDependency::rule_table& rules() { return tables::dependencyRules(tables::table_owner::attached_type); }

opf::object* referenced(const opf::abstract_property* element) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(element);
    return reference != nullptr ? reference->value() : nullptr;
}

bool contentsDefinedByFilter(const opf::object* w) {
    return opf::value_of<bool>(*w, content_is_defined_by_filter, false);
}

// A new candidate, or an object that passes the filters, is attached when
// the list attaches automatically, or (filter mode) when it passes.
bool evaluateAddingObject(opf::object* w, opf::object* o) {
    const bool automatic = opf::value_of<bool>(*w, auto_add_objects, false);
    if (!automatic && !contentsDefinedByFilter(w)) return true;
    if (NBXAttachedType::containsObject(w, o)) return true;
    if (!automatic && !filters::isReferencedBy(w, filtered_objects, o)) return true;
    return NBXAttachedType::addObject(w, o);
}

// Filter mode: the attached objects become exactly the filtered ones.
bool syncWithFilter(opf::object* w) {
    if (!contentsDefinedByFilter(w)) return true;
    for (opf::object* o : filters::referencedObjects(w, filtered_objects))
        if (o != nullptr && !NBXAttachedType::containsObject(w, o) && !NBXAttachedType::addObject(w, o)) return false;
    std::vector<opf::object*> attached;
    NBXAttachedType::objs(w, attached);
    for (const opf::object* o : attached)
        if (!filters::isReferencedBy(w, filtered_objects, o) && !NBXAttachedType::removeObject(w, o)) return false;
    return true;
}

// The list's name: the plural of its type's display name ("Tables").
bool rename(opf::object* w) {
    const auto t = static_cast<std::uint32_t>(NBXObjectFilterOwner::objType(w));
    std::string name = NBXModel::metaNameObj(w->model(), t, 0);
    if (name.empty()) return true;
    opf::pluralize_name(name);
    return w->set_property(opf::property_id::name, opf::string_property(name));
}

}  // namespace

bool NBXAttachedType::ns_post_prop_insert_vecprop::do_it(opf::object* o, std::uint32_t property_id,
                                                         const opf::abstract_property* element, std::uint32_t,
                                                         opf::object*) {
    if (property_id != attached_objects && property_id != filtered_objects && property_id != candidate_objects)
        return true;
    opf::object* inserted = referenced(element);
    if (inserted == nullptr) return false;
    if (property_id == attached_objects) return NBXModelSubset::attachDrawables(o->owner(), inserted);
    return evaluateAddingObject(o, inserted);
}

// Detaching never holds the removal up.
bool NBXAttachedType::ns_pre_prop_delete_vecprop::do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index,
                                                        opf::object*) {
    if (property_id != attached_objects) return true;
    const std::vector<opf::object*> listed = filters::referencedObjects(o, attached_objects);
    if (index < listed.size() && listed[index] != nullptr)
        (void)NBXModelSubset::detachDrawables(o->owner(), listed[index]);
    return true;
}

bool NBXAttachedType::ns_post_prop_delete_vecprop::do_it(opf::object* o, std::uint32_t property_id, std::uint32_t,
                                                         const opf::shared_value& old_element, opf::object*) {
    if (property_id != filtered_objects || !contentsDefinedByFilter(o)) return true;
    const opf::object* gone = referenced(old_element.get());
    if (gone != nullptr && containsObject(o, gone)) (void)removeObject(o, gone);
    return true;
}

bool NBXAttachedType::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    if (!rules().apply_rules(o, property_id)) return false;
    switch (property_id) {
    case attached_objects: {
        std::vector<opf::object*> listed;
        objs(o, listed);
        for (opf::object* x : listed)
            if (!NBXModelSubset::attachDrawables(o->owner(), x)) return false;
        return true;
    }
    case object_type: return rename(o);
    case content_is_defined_by_filter:
        (void)syncWithFilter(o);  // its answer is not the set's
        return true;
    default: return true;
    }
}

bool NBXAttachedType::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                 opf::object*) {
    return rules().apply_rules(o, property_id);
}

bool NBXAttachedType::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                              const opf::shared_value&, bool, opf::object*) {
    return rules().apply_rules(o, property_id);
}

bool NBXAttachedType::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && property_id == content_is_defined_by_filter;
}

bool NBXAttachedType::ns_post_prop_get::do_it(opf::object*, std::uint32_t property_id,
                                              std::unique_ptr<opf::abstract_property>& value) {
    if (value == nullptr && property_id == content_is_defined_by_filter)
        value = std::make_unique<opf::bool_property>(false);
    return true;
}

// The list's objects leave the subset first, each with its drawables.
bool NBXAttachedType::ns_obj_pre_delete::do_it(opf::object* o) {
    std::vector<opf::object*> listed;
    objs(o, listed);
    for (const opf::object* x : listed)
        if (!removeObject(o, x)) return false;
    return true;
}

}  // namespace nbx::diagrams
