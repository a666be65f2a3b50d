#include "hooks/relations/parent_to_rels_obj.h"

#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::relations {

bool NBXParentToRelsObj::isParentToRelsObj(std::uint32_t type) {
    switch (type) {
    case meta_type::table:
    case meta_type::view:
    case meta_type::select:
    case meta_type::materialized_view:
    case meta_type::common_table_expression:
    case meta_type::internal_table:
    case meta_type::internal_view:
    case meta_type::type_table:
    case meta_type::category: return true;
    default: return false;
    }
}

bool NBXParentToRelsObj::isParentToRelsObj(const opf::object* o) {
    return o != nullptr && isParentToRelsObj(o->type());
}

// A parent that goes takes every relation that points at it along; one
// refusal keeps the parent.
bool NBXParentToRelsObj::ns_obj_pre_delete::do_it(opf::object* o) {
    for (;;) {
        const std::vector<opf::object*> relations = references(o, prop::parent_to_relations);
        if (relations.empty()) return true;
        opf::object* relation = relations.front();
        if (relation->state() != opf::state_normal) {
            // Already on its way out: only the list entry is left to drop.
            if (!deleteReference(o, prop::parent_to_relations, relation)) return false;
            continue;
        }
        if (!opf::framework::instance().delete_object(relation)) return false;
    }
}

// A renamed parent: every relation that shows the parent's name reports the new one.
bool NBXParentToRelsObj::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property* new_value, opf::object* originator) {
    if (property_id != prop::name || originator != o) return true;
    const auto* name = dynamic_cast<const opf::string_property*>(new_value);
    const opf::string_property new_name(name != nullptr ? name->value() : std::string());
    for (opf::object* relation : references(o, prop::parent_to_relations)) {
        if (relation->has_local_property(prop::parent_table_name)) continue;
        const opf::string_property old_name(NBXRelationBase::derivedParentTableName(o));
        if (!relation->refresh_property(prop::parent_table_name, &new_name, &old_name)) return false;
    }
    return true;
}

}  // namespace nbx::relations
