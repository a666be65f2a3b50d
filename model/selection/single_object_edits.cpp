#include "selection/single_object_edits.h"

#include <vector>

#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "services/object_facts.h"

namespace nbx::selection_edits {
namespace {

constexpr std::uint32_t marked_for_deletion_property = 779;  // "Marked For Deletion"

}  // namespace

bool propertyIsResettable(const opf::object* o, std::uint32_t property_id) {
    return o != nullptr && (o->has_local_property(property_id) || o->is_not_inheritable(property_id));
}

bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    const opf::meta_object* type = services::metaTypeOf(o);
    return type != nullptr && type->has_property(property_id);
}

bool markForDeletion(opf::object* o) {
    if (!o->set_property(marked_for_deletion_property, opf::bool_property(true))) return false;
    std::vector<opf::object*> children;
    o->children(children);
    for (opf::object* child : children)
        if (!markForDeletion(child)) return false;
    return true;
}

bool setInheritsFrom(opf::object* o, opf::object* templateObject) {
    if (templateObject == nullptr || templateObject == o || templateObject->inherits_from(o, true)) return false;
    std::vector<opf::object*> templates;
    o->inherits_from_list(templates);
    if (templates.size() == 1) {
        if (templates.front() == templateObject) return true;
        return o->replace_inherits_from(templateObject, std::uint32_t{0});
    }
    return o->add_inherits_from(templateObject);
}

}  // namespace nbx::selection_edits
