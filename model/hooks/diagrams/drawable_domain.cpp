// The hooks of graphics templates: one default child or object template per
// object type, and a new parent for the templates and drawables whose
// template goes away.

#include "hooks/diagrams/drawable_domain.h"

#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/relations/live_change.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t default_for_object_types = 526;

// The model-object drawables that inherit from the template and show an
// object of the type.
std::vector<opf::object*> followersShowing(const opf::object* template_object, std::uint32_t object_type) {
    std::vector<opf::object*> out;
    for (opf::object* o : template_object->inheriting_objects()) {
        if (!NBXDrawable::isModelObjectDrawable(o) || o->inherits_from_at(0) != template_object) continue;
        const opf::object* shown = NBXDrawable::modelObject(o);
        if (shown != nullptr && shown->type() == object_type) out.push_back(o);
    }
    return out;
}

}  // namespace

// A template made the default for an object type takes the type from the
// other template of its kind that had it, with that template's figures of it.
bool NBXDrawableDomain::ns_post_prop_insert_vecprop::do_it(opf::object* o, std::uint32_t property_id,
                                                           const opf::abstract_property* element, std::uint32_t,
                                                           opf::object*) {
    if (property_id != default_for_object_types || element == nullptr || o->model() == nullptr) return true;
    const auto* inserted = dynamic_cast<const opf::int_property*>(element);
    if (inserted == nullptr) return true;
    const auto object_type = static_cast<std::uint32_t>(inserted->value());
    std::vector<opf::object*> siblings;
    opf::children_by_type(o->model()->as_object(), siblings, o->type());
    for (opf::object* other : siblings) {
        if (other == o) continue;
        const std::uint32_t at = childDrawableDomainDefaultForTypePosition(other, object_type);
        if (at == static_cast<std::uint32_t>(-1)) continue;
        if (!other->delete_vecprop_element(default_for_object_types, at)) return false;
        for (opf::object* figure : followersShowing(other, object_type))
            if (!figure->replace_inherits_from(o, 0u)) return false;
        return true;  // only the first template that had the type
    }
    return true;
}

// A template this object inherits from is about to go: the object inherits
// from that template's own template, or else from the model's default
// template of its type.
bool NBXDrawableDomain::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (msg.kind() != opf::message_kind::obj_pre_delete || !relations::isLiveChange(o, msg)) return true;
    const opf::object* going = msg.object();
    if (going == nullptr || going == o || o->inherits_from_index(going) < 0) return true;
    opf::object* parent = going->inherits_from_at(0);
    if (parent == nullptr) parent = NBXModel::defaultDomain(o->model(), o->type());
    if (parent != nullptr && parent != o && parent != going) (void)NBXObject::setInheritsFrom(o, parent);
    return true;
}

}  // namespace nbx::diagrams
