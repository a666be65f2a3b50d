// Template inheritance: an object's inherits-from list names the objects it
// takes property values from, its template first.

#include <cstdint>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "nbx/database.h"
#include "nbx/deep_inheritance.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "objects/object_rules.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {

namespace type = meta_type;

opf::object* NBXObject::inheritsFromFirst(const opf::object* o) {
    return o != nullptr ? o->inherits_from_at(0) : nullptr;
}

bool NBXObject::setInheritsFrom(opf::object* o, opf::object* template_object) {
    if (o == nullptr || template_object == nullptr) return false;
    if (o == template_object) return true;
    // No cycle: the template must not take its values from the object.
    if (template_object->inherits_from(o, true)) return false;
    std::vector<opf::object*> entries;
    o->inherits_from_list(entries);
    opf::object* old_first = entries.empty() ? nullptr : entries.front();
    if (entries.size() == 1) {
        if (old_first == template_object) return true;
        if (!o->replace_inherits_from(template_object, 0u)) return false;
    } else if (entries.empty()) {
        if (!o->add_inherits_from(template_object)) return false;
    } else {
        if (!o->cancel_inherits_from()) return false;
        if (!o->add_inherits_from(template_object)) return false;
    }
    const opf::reference_property new_value(template_object);
    const opf::reference_property old_value(old_first);
    return o->refresh_property(object_property::template_ref, &new_value, &old_value);
}

opf::object* NBXObject::findInheritingChild(const opf::object* container, const opf::object* o, bool by_type,
                                            std::uint32_t type_id) {
    if (container == nullptr || o == nullptr) return nullptr;
    std::vector<opf::object*> candidates;
    if (by_type) {
        opf::children_by_type(container, candidates, type_id != 0 ? type_id : o->type());
    } else {
        container->children(candidates);
    }
    for (opf::object* candidate : candidates) {
        if (candidate->inherits_from(o, false)) return candidate;
        if (type_id != type::column) continue;
        // Two columns of related tables that share their template.
        const opf::object* shared = opf::inherit_from_same_object(candidate, o);
        if (shared == nullptr || candidate->owner() == nullptr || o->owner() == nullptr) continue;
        if (candidate->owner()->inherits_from(o->owner(), false) && shared->owner() != nullptr &&
            candidate->owner()->inherits_from(shared->owner(), false)) {
            return candidate;
        }
    }
    return nullptr;
}

bool NBXObject::copyMissingLocalProperties(opf::object* target, const opf::object* source) {
    if (target == nullptr || source == nullptr) return false;
    opf::property_map locals;
    source->local_properties(locals);
    const opf::meta_object* meta = opf::meta_type_of(source);
    for (const auto& [id, value] : locals) {
        if (target->has_local_property(id) || value == nullptr) continue;
        if (meta != nullptr) {
            const opf::meta_property* meta_prop = meta->property(id);
            const auto* not_inheritable = meta_prop != nullptr
                                              ? dynamic_cast<const opf::bool_property*>(
                                                    meta_prop->find_attribute(opf::meta_attr::property_not_inheritable))
                                              : nullptr;
            if (not_inheritable != nullptr && not_inheritable->value()) continue;
        }
        const std::shared_ptr<opf::abstract_property> effective = source->get_property(id);
        if (effective == nullptr) continue;
        if (!target->set_property(id, *effective)) return false;
    }
    return true;
}

// Recursive over the object's children that inherit from the template's
// children: one level per level of the template's tree.
bool NBXObject::localizeInheritedProperties(opf::object* o, opf::object* template_object) {
    if (o == nullptr || template_object == nullptr) return false;
    if (!o->inherits_from(template_object, false)) return true;
    if (!copyMissingLocalProperties(o, template_object)) return false;
    std::vector<opf::object*> children;
    o->children(children);
    for (opf::object* child : children) {
        for (opf::object* entry : child->inherits_from_list(child->type())) {
            if (entry->owner() != template_object) continue;
            if (!localizeInheritedProperties(child, entry)) return false;
            break;
        }
    }
    if (!o->set_property(object_property::deep_inh_leave_along, opf::bool_property(true))) return false;
    // The object takes the template's own templates in the template's place.
    std::vector<opf::object*> template_entries;
    template_object->inherits_from_list(template_entries);
    for (std::size_t i = 0; i < template_entries.size(); ++i) {
        opf::object* entry = template_entries[i];
        if (i == 0) {
            if (!o->inherits_from(entry, false)) {
                const std::int32_t position = o->inherits_from_index(template_object);
                if (position < 0 || !o->replace_inherits_from(entry, static_cast<std::uint32_t>(position))) {
                    return false;
                }
            }
        } else if (!o->inherits_from(entry, false)) {
            if (!o->add_inherits_from(entry)) return false;
        }
    }
    if (o->inherits_from(template_object, false) && !o->cancel_inherits_from(template_object)) return false;
    return o->delete_property(object_property::deep_inh_leave_along);
}

bool NBXObject::canInheritFrom(const opf::object* o, const opf::object* candidate) {
    if (o == nullptr) return false;
    if (o->type() == type::column || o->type() == type::mview_column) {
        if (candidate == nullptr) return true;
        const opf::object* candidate_owner = candidate->owner();
        const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
        if (shortProp(root, object_property::model_state, 0) == 0) {
            // A column never takes a value from what hangs under its own
            // foreign-key parent column: that would feed the lineage back
            // into itself. A template's column is no such parent: what hangs
            // under it is handed on.
            return candidate_owner == nullptr ||
                   !columns::NBXTableOrViewColumn::hasParentColumn(o, candidate_owner, false);
        }
        if (candidate_owner == nullptr || !object_rules::isColumnKind(candidate_owner->type())) return true;
        if (NBXDeepInh::isDeepInhDependent(o) || !o->inherits_from(candidate_owner, false)) return true;
        return candidate->owner(type::table) == nullptr;
    }
    if (candidate == nullptr) return true;
    if ((candidate->type() == type::index || candidate->type() == type::key_constraint) &&
        object_rules::isTableKind(o->type())) {
        if (NBXDatabase::supportsTableInheritence(databaseType(o))) return true;
        const opf::object* table = ownerTable(candidate);
        return table == nullptr || !object_rules::isTableKind(table->type());
    }
    return true;
}

}  // namespace nbx
