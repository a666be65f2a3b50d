#include "hooks/objects/object.h"

#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/objects/revision_log.h"
#include "naming/naming_ids.h"
#include "naming/sibling_names.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/template_take.h"

namespace nbx::objects {

// Asks first when objects still depend on the object; a top-level object
// then leaves every model subset of its model.
bool NBXObject::ns_obj_pre_delete::do_it(opf::object* o) {
    naming::sibling_names::touch(o);
    if (!nbx::NBXObject::confirmReferencedObjectDeletion(o)) return false;
    if (!generated_names::leaving(o)) return false;
    opf::model* m = o->model();
    if (m == nullptr || o->owner() != m->as_object()) return true;
    std::vector<opf::object*> subsets;
    opf::children_by_type(m->as_object(), subsets, meta_type::model_subset);
    for (opf::object* subset : subsets)
        if (!diagrams::NBXModelSubset::removeObject(subset, o)) return false;
    return true;
}

// The properties the index of sibling names reads.
static bool isIndexedByName(std::uint32_t property_id) {
    return property_id == naming::name || property_id == naming::n_value;
}

// The model's default graphics template for the drawable type that shows
// objects of the object's type; null when a link of that chain is missing.
static opf::object* modelDefaultGraphicsTemplate(const opf::object* o) {
    const std::uint32_t drawable_type = diagrams::NBXDrawable::kindDrawableType(o->type());
    const std::uint32_t template_type = diagrams::NBXDrawableDomain::domainType(drawable_type);
    if (template_type == 0) return nullptr;
    return NBXModel::defaultDomain(o->model(), template_type);
}

// Unless the object holds or inherits a value of its own, "Template" reads
// as its first inherits-from entry and "Default Graphics Template" as the
// model's default graphics template for its drawable type.
bool NBXObject::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == object_property::template_ref || property_id == object_property::default_graphics_template;
}

bool NBXObject::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                        std::unique_ptr<opf::abstract_property>& value) {
    if (!reads(property_id, value != nullptr)) return true;
    if (!nbx::NBXObject::needsComputedDefault(o, property_id, value.get())) return true;
    opf::object* computed =
        property_id == object_property::template_ref ? o->inherits_from_at(0) : modelDefaultGraphicsTemplate(o);
    if (computed != nullptr) value = std::make_unique<opf::reference_property>(computed);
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

static opf::object* referencedBy(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

// The drawables that show the object on the diagrams of the model subsets
// holding its top-level object, and that followed its old default graphics
// template, follow the new one; drawables that follow another template are
// left alone. Without a new template they keep the one they have. The
// first refused change refuses them all.
static bool moveDrawablesToTemplate(opf::object* o, opf::object* old_template, opf::object* new_template) {
    opf::model* m = o->model();
    if (m == nullptr || new_template == nullptr || new_template == old_template) return true;
    const opf::object* top = nbx::NBXObject::topLevelObject(o);
    std::vector<opf::object*> subsets;
    opf::children_by_type(m->as_object(), subsets, meta_type::model_subset);
    for (const opf::object* subset : subsets) {
        if (!diagrams::NBXModelSubset::containsObject(subset, top)) continue;
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, meta_type::diagram);
        for (const opf::object* diagram : diagrams) {
            opf::object* drawable = diagrams::NBXModelView::findObjectDrawable(diagram, o, true);
            if (drawable == nullptr || drawable->inherits_from_at(0) != old_template) continue;
            if (!nbx::NBXObject::setInheritsFrom(drawable, new_template)) return false;
        }
    }
    return true;
}

// After the revision log: while an object has no comment of its own, its
// comment follows its definition; the drawables of an object follow its
// default graphics template. A follow-up that is refused refuses the set,
// so the transaction rolls back whole.
bool NBXObject::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                        const opf::abstract_property* new_value, const opf::shared_value& old_value,
                                        opf::object*, opf::object*) {
    if (isIndexedByName(property_id)) {
        // A fresh object taking a name from its template: a replayed take
        // touches the object itself.
        const opf::note_beside_the_model noting;
        naming::sibling_names::touch(o);
    }
    if (!revision_log::propertySet(o, property_id, new_value, old_value.get())) return false;
    if (property_id == object_property::default_graphics_template) {
        // Without a template of its own the object followed the model's default one.
        opf::object* old_template = old_value != nullptr ? referencedBy(old_value.get()) : nullptr;
        if (old_template == nullptr) old_template = modelDefaultGraphicsTemplate(o);
        return moveDrawablesToTemplate(o, old_template, referencedBy(new_value));
    }
    if (property_id != object_property::definition || new_value == nullptr) return true;
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    if (meta == nullptr || meta->property(object_property::comment) == nullptr ||
        o->has_local_property(object_property::comment)) {
        return true;
    }
    return o->refresh_property(object_property::comment, new_value, nullptr);
}

// The inheritance lines on the diagrams are drawn between top-level objects only.
static bool isTopLevel(const opf::object* o) {
    const opf::model* m = o->model();
    return m != nullptr && o->owner() == const_cast<opf::model*>(m)->as_object();
}

// A name taken from a template may have changed; the inheritance line to
// the old template gives way to one to the new.
bool NBXObject::ns_post_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                     opf::object* replaced_parent) {
    naming::sibling_names::touch(o);
    if (!isTopLevel(o)) return true;
    return NBXModel::addInheritanceDrawables(o->model(), o, new_parent) &&
           NBXModel::removeInheritanceDrawables(o->model(), o, replaced_parent);
}

// A name taken from a template may have changed; the diagrams that show the
// object and its new template draw the line between them.
bool NBXObject::ns_post_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    {
        // A replayed take of a template touches the object itself.
        const opf::note_beside_the_model noting;
        naming::sibling_names::touch(o);
    }
    return !isTopLevel(o) || NBXModel::addInheritanceDrawables(o->model(), o, parent);
}

// A name taken from a template may have changed; the line to the template goes.
bool NBXObject::ns_post_cancel_inherits_from::do_it(opf::object* o, opf::object* parent) {
    naming::sibling_names::touch(o);
    return !isTopLevel(o) || NBXModel::removeInheritanceDrawables(o->model(), o, parent);
}

bool NBXObject::generate_name_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == object_property::generate_name;
}

// A constraint that holds no "Generate Name" of its own and inherits none
// is generated with its name only once the name is no longer its default
// one: a default-named constraint is left for the database to name.
bool NBXObject::generate_name_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                              std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != object_property::generate_name) return true;
    if (o->has_local_property(property_id) || o->has_inherited_property(property_id, true)) return true;
    value =
        std::make_unique<opf::bool_property>(!::nbx::NBXNamingOptions::NBXNamingOptionsUtil::hasModelDefaultName(o));
    return true;
}

namespace generated_names {

bool followsName(const opf::object* o) {
    if (o == nullptr) return false;
    // Keys and relations are written by what they hold or inherit: only a
    // check's scripts read the value that follows its name.
    const opf::meta_object* meta = opf::meta_type_of(o);
    if (meta == nullptr || !meta->inherits_from(meta_type::check_constraint, true)) return false;
    constexpr std::uint32_t id = object_property::generate_name;
    return !o->has_local_property(id) && !o->has_inherited_property(id, true);
}

bool readsFor(opf::object* o, const std::string& name) {
    return !::nbx::NBXNamingOptions::NBXNamingOptionsUtil::isModelDefaultName(o, name);
}

bool renamed(opf::object* o, const std::string& old_name) {
    if (!followsName(o)) return true;
    const opf::bool_property was(readsFor(o, old_name));
    const opf::bool_property now(!::nbx::NBXNamingOptions::NBXNamingOptionsUtil::hasModelDefaultName(o));
    if (was.value() == now.value()) return true;
    return o->refresh_property(object_property::generate_name, &now, &was);
}

bool leaving(opf::object* o) {
    if (!followsName(o)) return true;
    const opf::bool_property was(!::nbx::NBXNamingOptions::NBXNamingOptionsUtil::hasModelDefaultName(o));
    return o->refresh_property(object_property::generate_name, nullptr, &was);
}

}  // namespace generated_names

}  // namespace nbx::objects
