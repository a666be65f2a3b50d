#include "hooks/database_objects/subcat_type.h"

#include <vector>

#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t parent_to_relations = 100;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t relation_type = 1254;
constexpr std::int16_t identifying = 2;
constexpr std::uint32_t default_transform = 1259;
constexpr std::int16_t transform_none = 0;
constexpr std::int16_t transform_roll_up = 1;
constexpr std::int16_t transform_roll_down = 2;

bool isDesignKind(std::uint32_t kind) {
    return NBXDatabaseLogical::isLogicalDatabase(kind) || kind == meta_type::conceptual;
}

// The subtypes stay tables, each related to the supertype by an identifying
// relation; the category goes once its list is empty.
bool keepSubtypesAsTables(opf::object* category) {
    opf::object* supertype = NBXSubcatType::parentTable(category);
    std::vector<opf::object*> relations;
    getObjectVectorPropValue(category, parent_to_relations, relations);
    for (opf::object* relation : relations) {
        if (relation == nullptr) continue;
        if (!relation->set_property(parent_table, opf::reference_property(supertype))) return false;
        if (!relation->set_property(relation_type, opf::short_property(identifying))) return false;
        if (category->state() != opf::state_normal) continue;
        const std::uint32_t position = opf::vector_prop_object_position(category, relation, parent_to_relations);
        if (position != opf::not_found && !category->delete_vecprop_element(parent_to_relations, position))
            return false;
    }
    return true;
}

}  // namespace

bool NBXSubcatType::isSubcatType(std::uint32_t type) { return type == meta_type::category; }
bool NBXSubcatType::isSubcatType(const opf::object* o) { return o != nullptr && isSubcatType(o->type()); }
opf::object* NBXSubcatType::parentTable(const opf::object* category) {
    return category != nullptr ? category->owner() : nullptr;
}

bool NBXSubcatType::onDatabaseChangedPass2(opf::object* category, std::uint32_t new_kind, std::uint32_t old_kind) {
    if (category == nullptr || !isDesignKind(old_kind) || isDesignKind(new_kind)) return true;
    switch (NBXObject::shortProp(category, default_transform, transform_none)) {
    case transform_none: return keepSubtypesAsTables(category);
    case transform_roll_up: return rollUp(category);
    case transform_roll_down: return rollDown(category);
    default: return true;
    }
}

bool NBXSubcatType::ns_obj_create::do_it(opf::object* o) {
    opf::object* relation = opf::framework::instance().create_object(meta_type::subcat_parent_relation, o);
    if (relation == nullptr) return false;
    if (o->owner() != nullptr) {
        // The relation stands even when its parent cannot be named yet.
        const bool parented = relation->set_property(parent_table, opf::reference_property(o->owner()));
        (void)parented;
    }
    return true;
}

bool NBXSubcatType::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == default_transform;
}

bool NBXSubcatType::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                            std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != default_transform) return true;
    if (o->has_local_property(property_id) || o->has_inherited_property(property_id, true)) return true;
    if (o->is_not_inheritable(property_id) && value != nullptr) return true;
    value = std::make_unique<opf::short_property>(transform_none);
    return true;
}

bool NBXSubcatType::ns_post_prop_delete_vecprop::do_it(opf::object* o, std::uint32_t property_id, std::uint32_t,
                                                       const opf::shared_value&, opf::object*) {
    if (property_id != parent_to_relations || o->state() != opf::state_normal) return true;
    if (opf::vector_prop_size(o, parent_to_relations) != 0) return true;
    return opf::framework::instance().delete_object(o);
}

}  // namespace nbx::database_objects
