// Transformations that build new relations from old ones: a many-to-many
// relation becomes an association table that both ends identify.

#include <string>

#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t logical_database = 321;
constexpr std::uint32_t conceptual_database = 322;

// An identifying relation from the parent into the association table; the
// migration then carries the parent's key into the table's key.
bool identifyFrom(opf::object* association, opf::object* parent) {
    opf::object* relation = opf::framework::instance().create_object(meta_type::relation, association);
    if (relation == nullptr || !relation->set_property(prop::parent_table, opf::reference_property(parent)) ||
        !NBXRelationBaseDomain::setType(relation, NBXRelationBaseDomain::Identifying))
        return false;
    opf::object* key = referenceOf(parent, prop::primary_key);
    return key == nullptr || NBXTableOrViewRelation::setParentKey(relation, key);
}

}  // namespace

bool NBXRelation::resolveManyToMany(opf::object* relation, std::uint32_t new_database_type) {
    if (relation == nullptr || NBXRelationBaseDomain::type(relation) != NBXRelationBaseDomain::ManyToMany ||
        new_database_type == logical_database || new_database_type == conceptual_database)
        return true;
    opf::object* parent = NBXRelationBase::parentTable(relation);
    opf::object* child = NBXRelationBase::childTable(relation);
    opf::model* m = relation->model();
    if (parent == nullptr || child == nullptr || m == nullptr) return false;

    opf::object* association = opf::framework::instance().create_object(meta_type::table, m->as_object());
    if (association == nullptr ||
        !association->set_property(prop::name,
                                   opf::string_property(opf::object_name(parent) + "_" + opf::object_name(child))))
        return false;
    if (!identifyFrom(association, parent) || !identifyFrom(association, child)) return false;
    if (!association->set_property(prop::is_association_table, opf::bool_property(true))) return false;
    return opf::framework::instance().delete_object(relation);
}

}  // namespace nbx::relations
