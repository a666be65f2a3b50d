#include "hooks/relations/relation_stand_ins.h"

#include "hooks/relations/relation_property_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::relations::stand_in {

bool makeNotNullForMandatoryParent(opf::object* column, const opf::object* relation) {
    if (column == nullptr || relation == nullptr) return true;
    if (!opf::defines_property(relation, prop::parent_optionality)) return true;
    const std::int16_t optionality = opf::value_of<std::int16_t>(*relation, prop::parent_optionality, 0);
    if (optionality == 0 || optionality == 2) return true;
    if (opf::value_of<bool>(*column, prop::not_null, false)) return true;
    return column->set_property(prop::not_null, opf::bool_property(true));
}

bool isDeepInhDependent(const opf::object* o) {
    if (o == nullptr) return false;
    const std::shared_ptr<opf::abstract_property> local = o->get_local_property(prop::inheritance_dependent_parents);
    const auto* vec = dynamic_cast<const opf::vector_property*>(local.get());
    return vec != nullptr && !vec->empty();
}

opf::object* matchingChild(const opf::object* o, const opf::object* template_child) {
    if (o == nullptr || template_child == nullptr) return nullptr;
    const std::uint32_t type = template_child->type();
    const std::size_t count = o->num_children_of_type(type);
    const std::string name = opf::object_name(template_child);
    opf::object* same_named = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* child = o->child_at(type, static_cast<std::uint32_t>(i));
        if (child->inherits_from(template_child, false)) return child;
        if (same_named == nullptr && opf::equals_no_case(opf::object_name(child), name)) same_named = child;
    }
    return same_named;
}

}  // namespace nbx::relations::stand_in
