#include "hooks/objects/object.h"

#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "hooks/objects/revision_log.h"
#include "naming/naming_ids.h"
#include "naming/sibling_names.h"
#include "nbx/meta_type_ids.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::objects {

// Asks first when objects still depend on the object; a top-level object
// then leaves every model subset of its model.
bool NBXObject::ns_obj_pre_delete::do_it(opf::object* o) {
    naming::sibling_names::touch(o);
    if (!nbx::NBXObject::confirmReferencedObjectDeletion(o)) return false;
    opf::model* m = o->model();
    if (m == nullptr || o->owner() != m->as_object()) return true;
    std::vector<opf::object*> subsets;
    opf::children_by_type(m->as_object(), subsets, meta_type::model_subset);
    for (opf::object* subset : subsets)
        if (!diagrams::NBXModelSubset::removeObject(subset, o)) return false;
    return true;
}

namespace prop = object_property;

// The properties the index of sibling names reads.
static bool isIndexedByName(std::uint32_t property_id) {
    return property_id == naming::name || property_id == naming::n_value;
}

// "Template" reads as the object's first inherits-from entry unless the
// object holds a template of its own.
bool NBXObject::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                        std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != prop::template_ref || !nbx::NBXObject::needsComputedDefault(o, property_id, value.get()))
        return true;
    if (opf::object* first = o->inherits_from_at(0)) value = std::make_unique<opf::reference_property>(first);
    return true;
}

bool NBXObject::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    if (isIndexedByName(property_id)) naming::sibling_names::touch(o);
    return revision_log::propertyDeleted(o, property_id);
}

bool NBXObject::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    return revision_log::childAdded(owner, child);
}

bool NBXObject::ns_pre_remove_child::do_it(opf::object* owner, opf::object* child) {
    return revision_log::childRemoved(owner, child);
}

// After the revision log: while an object has no comment of its own, its
// comment follows its definition. A follow-up that is refused refuses the
// set, so the transaction rolls back whole.
bool NBXObject::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                        const opf::abstract_property* new_value, const opf::shared_value& old_value,
                                        opf::object*, opf::object*) {
    if (isIndexedByName(property_id)) naming::sibling_names::touch(o);
    if (!revision_log::propertySet(o, property_id, new_value, old_value.get())) return false;
    if (property_id != prop::definition || new_value == nullptr) return true;
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    if (meta == nullptr || meta->property(prop::comment) == nullptr || o->has_local_property(prop::comment)) {
        return true;
    }
    return o->refresh_property(prop::comment, new_value, nullptr);
}

// Not built yet: a name taken from a template may have changed.
bool NBXObject::ns_post_replace_inherits_from::do_it(opf::object* o, opf::object*, opf::object*) {
    naming::sibling_names::touch(o);
    return true;
}

// Not built yet: a name taken from a template may have changed.
bool NBXObject::ns_post_add_inherits_from::do_it(opf::object* o, opf::object*) {
    naming::sibling_names::touch(o);
    return true;
}

// Not built yet: a name taken from a template may have changed.
bool NBXObject::ns_post_cancel_inherits_from::do_it(opf::object* o, opf::object*) {
    naming::sibling_names::touch(o);
    return true;
}

// A constraint that holds no "Generate Name" of its own and inherits none
// is generated with its name only once the name is no longer its default
// one: a default-named constraint is left for the database to name.
bool NBXObject::generate_name_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                              std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != prop::generate_name) return true;
    if (o->has_local_property(property_id) || o->has_inherited_property(property_id, true)) return true;
    value = std::make_unique<opf::bool_property>(!NBXNamingOptions::NBXNamingOptionsUtil::hasModelDefaultName(o));
    return true;
}

}  // namespace nbx::objects
