#include "hooks/relations/table_or_view_relation_domain.h"

#include "hooks/relations/relation_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::relations {

bool NBXTableOrViewRelationDomain::isTableOrViewRelationDomain(std::uint32_t type) {
    return type == meta_type::relation || type == meta_type::view_relation || type == meta_type::relation_template ||
           type == meta_type::view_relation_template;
}

bool NBXTableOrViewRelationDomain::isTableOrViewRelationDomain(const opf::object* o) {
    return o != nullptr && isTableOrViewRelationDomain(o->type());
}

std::int16_t NBXTableOrViewRelationDomain::migrateOption(const opf::object* relation) {
    if (relation == nullptr) return Key;
    return opf::value_of<std::int16_t>(*relation, prop::migrate_option, Key);
}

bool NBXTableOrViewRelationDomain::setMigrateOption(opf::object* relation, std::int16_t option) {
    return relation != nullptr && relation->set_property(prop::migrate_option, opf::short_property(option));
}

}  // namespace nbx::relations
