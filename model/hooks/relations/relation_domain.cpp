#include "hooks/relations/relation_domain.h"

#include "hooks/relations/relation_base_domain.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t enabled = 7;
constexpr std::uint32_t deferrable = 198;
constexpr std::uint32_t deferred = 199;
constexpr std::uint32_t domain_delete_rule = 330;
constexpr std::uint32_t match_type = 646;
constexpr std::uint32_t enable_query_optimization = 852;
constexpr std::int32_t match_type_default = 2;

bool applyRelationRules(opf::object* o, std::uint32_t property_id) {
    return tables::dependencyRules(tables::table_owner::relation_domain).apply_rules(o, property_id);
}

}  // namespace

bool NBXRelationDomain::isRelationDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::relation || o->type() == meta_type::relation_template);
}

bool NBXRelationDomain::relationDomainAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (property_id != deferred || o == nullptr) return true;
    if (!NBXDatabasePSQL::is82(NBXObject::databaseType(o))) return true;
    return NBXObject::boolProp(o, deferrable, false);
}

bool NBXRelationDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    if (value_found) return false;
    switch (property_id) {
    case enabled:
    case enable_query_optimization:
    case domain_delete_rule:
    case match_type: return true;
    default: return false;
    }
}

// What a relation or relation template reads where it has no value.
bool NBXRelationDomain::ns_post_prop_get::do_it(opf::object*, std::uint32_t property_id,
                                                std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    switch (property_id) {
    case enabled:
    case enable_query_optimization: value = std::make_unique<opf::bool_property>(true); break;
    case domain_delete_rule: value = std::make_unique<opf::int_property>(NBXRelationBaseDomain::NoAction); break;
    case match_type: value = std::make_unique<opf::int_property>(match_type_default); break;
    default: break;
    }
    return true;
}

// After a change, the properties that depend on the changed one follow it.
bool NBXRelationDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                opf::object*) {
    return applyRelationRules(o, property_id);
}

bool NBXRelationDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                   opf::object*) {
    return applyRelationRules(o, property_id);
}

bool NBXRelationDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                const opf::shared_value&, bool, opf::object*) {
    return applyRelationRules(o, property_id);
}

}  // namespace nbx::relations
