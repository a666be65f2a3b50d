#include "meta/definition_protocol.h"

#include "hooks/database_objects/delete_vec_prop_if_empty.h"
#include "opf/meta_model.h"
#include "opf/property.h"

namespace nbx {
namespace {

using meta_attr::db2_zos_7;
using meta_attr::oracle_8i;
using meta_attr::sql_server_2005;

// Sets every family's first-version attribute to false on the element except
// those the predicate spares.
template <class Element, class Spared>
void restrict_to_family(Element* element, Spared spared) {
    const opf::bool_property no(false);
    for (std::uint32_t attribute : family_first_versions)
        if (!spared(attribute)) element->set_attribute(attribute, no);
}

bool spared_for_property(std::uint32_t attribute, std::uint32_t version_attribute) {
    return attribute == version_attribute &&
           (attribute == oracle_8i || attribute == sql_server_2005 || attribute == db2_zos_7);
}

}  // namespace

void restrictMetaPropertyToDatabase(opf::meta_property* property, std::uint32_t version_attribute) {
    restrict_to_family(property, [=](std::uint32_t a) { return spared_for_property(a, version_attribute); });
}

void restrictMetaPropertyToDatabase(opf::meta_composition* child_type, std::uint32_t version_attribute) {
    restrict_to_family(child_type, [=](std::uint32_t a) { return spared_for_property(a, version_attribute); });
}

void restrictMetaClassToDatabase(opf::meta_object* type, std::uint32_t version_attribute) {
    restrict_to_family(type, [=](std::uint32_t a) { return a == oracle_8i && version_attribute == oracle_8i; });
}

void addDeleteVecPropIfEmptySemantic(opf::meta_object* type, std::vector<std::uint32_t>& property_ids) {
    using database_objects::NSDeleteVecPropIfEmpty;
    if (const auto* reached =
            dynamic_cast<const NSDeleteVecPropIfEmpty*>(type->semantic(NSDeleteVecPropIfEmpty::semantic_id)))
        property_ids.insert(property_ids.end(), reached->property_ids().begin(), reached->property_ids().end());
    // In place of an inherited hook: the framework would otherwise keep the
    // inherited one, which knows only its own type's properties.
    auto* merged = new NSDeleteVecPropIfEmpty(property_ids);
    if (!type->override_semantic(merged)) delete merged;
}

bool attachHook(opf::meta_object* type, std::unique_ptr<opf::semantic> hook) {
    opf::semantic* taken = hook.release();
    if (type->add_semantic(taken)) return true;
    delete taken;
    return false;
}

}  // namespace nbx
