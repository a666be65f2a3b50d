// What a table or materialized view lets be set, and the rules that follow
// a change of its organisation, partitioning or distribution: cluster and
// distribution key columns exist only while the table is organised or
// distributed for them, and the primary-key index of an index-organised
// table carries the IOT marks.

#include <memory>
#include <vector>

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_mview_rules.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/database_families.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::tables {

namespace {

constexpr std::int16_t mview_rules_organization_index = 2;
constexpr std::int16_t mview_rules_organization_cluster = 4;
constexpr std::int16_t mview_rules_distribute_by_hash = 1;

std::int16_t mviewRulesOrganization(const opf::object* table) {
    return NBXObject::shortProp(table, property::organization, 0);
}

// A PostgreSQL table may not change the Type it shares with a table it
// inherits from.
bool inheritsFromTableOfItsType(const opf::object* table) {
    std::vector<opf::object*> parents;
    table->inherits_from_list(parents, table->type());
    for (const opf::object* parent : parents) {
        if (parent != table) return true;
    }
    return false;
}

bool tableOrMViewDecides(opf::object* o, std::uint32_t property_id) {
    return NBXTableOrMView::allowsPropToBeSet(o, property_id);
}

// The change of organisation or partitioning re-decides the IOT marks of
// the primary-key index.
class index_organisation_rule final : public NBXPropertyDependency::rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override { return NBXTableOrMView::checkIndexOrgProps(o); }
};

NBXPropertyDependency::rule_table buildMviewRules() {
    using NBXPropertyDependency::simple_dependency_rule;
    NBXPropertyDependency::rule_table rules;
    rules.add_rule(property::organization,
                   std::make_unique<simple_dependency_rule>(property::cluster_columns, &tableOrMViewDecides));
    rules.add_rule(property::organization, std::make_unique<index_organisation_rule>());
    rules.add_rule(property::partitioning_type, std::make_unique<index_organisation_rule>());
    rules.add_rule(property::distribute_by,
                   std::make_unique<simple_dependency_rule>(property::distribution_key_columns, &tableOrMViewDecides));
    return rules;
}

// Takes the IOT partitioning mark off the index.
bool clearLocality(opf::object* index) {
    return !index->has_local_property(property::locality_based_on_iot_table) ||
           index->delete_property(property::locality_based_on_iot_table);
}

}  // namespace

const NBXPropertyDependency::rule_table& tableOrMViewRules() {
    static const NBXPropertyDependency::rule_table rules = buildMviewRules();
    return rules;
}

bool NBXTableOrMView::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (!isTableOrMView(o)) return true;
    switch (property_id) {
    case property::cluster_columns: return mviewRulesOrganization(o) == mview_rules_organization_cluster;
    case property::distribution_key_columns:
        return NBXObject::shortProp(o, property::distribute_by, 0) == mview_rules_distribute_by_hash;
    case property::datatype:
        if (NBXDatabasePSQL::is90(NBXObject::databaseType(o)) && inheritsFromTableOfItsType(o)) return false;
        break;
    default: break;
    }
    return database_objects::NBXTypeUser::allowsPropToBeSet(o, property_id) &&
           NBXTableOrViewDomain::typedTableAllowsPropToBeSet(o, property_id) &&
           NBXTableDomain::allowsPropToBeSet(o, property_id) &&
           database_objects::NBXOraclePartitionableObject::allowsPropToBeSet(o, property_id);
}

bool NBXTableOrMView::checkIndexOrgProps(opf::object* table) {
    if (!isTableOrMView(table)) return true;
    opf::object* index = nullptr;
    if (mviewRulesOrganization(table) == mview_rules_organization_index) {
        opf::object* key = NBXTableOrViewDomain::pkConstraint(table);
        if (key == nullptr) key = NBXTableOrViewDomain::createPkConstraint(table);
        if (key == nullptr) return false;
        index = keys::NBXKeyConstraint::index(key);
        if (index == nullptr) return true;
        if (!NBXObject::boolProp(index, property::is_iot_index, false) &&
            !index->set_property(property::is_iot_index, opf::bool_property(true))) {
            return false;
        }
        if (NBXObject::shortProp(table, property::partitioning_type, 0) != 0) {
            return index->set_property(property::locality_based_on_iot_table, opf::bool_property(true));
        }
        return clearLocality(index);
    }
    index = pkIndex(table);
    if (index == nullptr) return true;
    if (index->has_local_property(property::is_iot_index) && !index->delete_property(property::is_iot_index)) {
        return false;
    }
    return clearLocality(index);
}

}  // namespace nbx::tables
