#include "hooks/database_objects/oracle_partitionable_object_domain.h"

#include <memory>

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/partitioning_types.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "hooks/tables/table_domain.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {

using NBXPropertyDependency::rule;
using NBXPropertyDependency::rule_table;
using NBXPropertyDependency::simple_dependency_rule;

namespace {

bool partitionableTemplateDecides(opf::object* o, std::uint32_t property_id) {
    return NBXOraclePartitionableObjectDomain::allowsPropToBeSet(o, property_id);
}

bool partitionableTemplateLinearApplies(opf::object* o, std::uint32_t property_id) {
    return NBXOraclePartitionableObjectDomain::linearApplies(o, property_id);
}

// DB2 LUW: the indexes of a partitioned table may be partitioned and placed in
// a tablespace of their own; those of an unpartitioned one may not.
class update_partition_dependent_children_rule final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override {
        if (!partitioning::isTableKind(o->type()) || !NBXDatabaseDB2::isDB2Database(NBXObject::databaseType(o))) {
            return true;
        }
        const bool partitioned = NBXOraclePartitionableObjectDomain::isPartitioned(o);
        const std::size_t count = o->num_children_of_type(meta_type::index);
        for (std::size_t i = 0; i < count; ++i) {
            opf::object* index = o->child_at(meta_type::index, static_cast<std::uint32_t>(i));
            if (index == nullptr) continue;
            if (!opf::allow_property(index, storage_prop::index_partitioned, partitioned, true)) return false;
            if (!opf::allow_property(index, storage_prop::tablespace, partitioned, true)) return false;
        }
        return true;
    }
};

rule_table buildPartitionableTemplateRules() {
    rule_table rules;
    const auto simple = [&](std::uint32_t trigger, std::uint32_t dependent,
                            NBXPropertyDependency::decision_function condition = nullptr) {
        rules.add_rule(trigger,
                       std::make_unique<simple_dependency_rule>(dependent, &partitionableTemplateDecides, condition));
    };
    simple(storage_prop::partitioning_type, storage_prop::partition_by_quantity);
    simple(storage_prop::partitioning_type, storage_prop::subpartitioning_type);
    simple(storage_prop::partitioning_type, storage_prop::linear, &partitionableTemplateLinearApplies);
    rules.add_rule(storage_prop::partitioning_type, std::make_unique<update_partition_dependent_children_rule>());
    simple(storage_prop::partition_by_quantity, storage_prop::partition_quantity);
    simple(storage_prop::subpartitioning_type, storage_prop::subpartition_quantity);
    simple(storage_prop::subpartitioning_type, storage_prop::subpartition_linear, &partitionableTemplateLinearApplies);
    return rules;
}

const rule_table& partitionableTemplateRules() {
    static const rule_table rules = buildPartitionableTemplateRules();
    return rules;
}

}  // namespace

bool NBXOraclePartitionableObjectDomain::isOraclePartitionableObjectDomain(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case meta_type::index_template:
    case meta_type::table_template:
    case meta_type::materialized_view_template:
    case meta_type::materialized_view_log_template: return true;
    case meta_type::tablespace: return NBXObject::isDB2zOS(o);
    default: return NBXOraclePartitionableObject::isOraclePartitionableObject(o);
    }
}

bool NBXOraclePartitionableObjectDomain::isPartitioned(const opf::object* o) { return partitionType(o) != None; }

NBXOraclePartitionableObjectDomain::PARTITION_TYPE NBXOraclePartitionableObjectDomain::partitionType(
    const opf::object* o) {
    return static_cast<PARTITION_TYPE>(NBXObject::shortProp(o, storage_prop::partitioning_type, None));
}

NBXOraclePartitionableObjectDomain::PARTITION_TYPE NBXOraclePartitionableObjectDomain::subpartitionType(
    const opf::object* o) {
    return static_cast<PARTITION_TYPE>(NBXObject::shortProp(o, storage_prop::subpartitioning_type, None));
}

bool NBXOraclePartitionableObjectDomain::setPartitionType(opf::object* o, PARTITION_TYPE type) {
    return o != nullptr && o->set_property(storage_prop::partitioning_type, opf::short_property(type));
}

bool NBXOraclePartitionableObjectDomain::hashPartitionsByQuantity(const opf::object* o) {
    return NBXObject::boolProp(o, storage_prop::partition_by_quantity, false);
}

bool NBXOraclePartitionableObjectDomain::canBeSubPartitioned(const opf::object* o) {
    if (o == nullptr) return false;
    const std::uint32_t kind = NBXObject::databaseType(o);
    const PARTITION_TYPE k = partitionType(o);
    if (NBXDatabaseOracle::isOracleDatabase(kind)) {
        if (!partitioning::isTableDomainKind(o->type())) return false;
        if (k == List) {
            if (!NBXDatabaseOracle::is11g(kind)) return false;
        } else if (k != Range) {
            return false;
        }
        return tables::NBXTableDomain::organization(o) != tables::NBXTableDomain::Index;
    }
    if (NBXDatabaseMySQL::isMySQLDatabase(kind)) {
        return (k == Range || k == List) && partitioning::isTableKind(o->type());
    }
    return false;
}

bool NBXOraclePartitionableObjectDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    return allowsPropToBeSetInDatabase(o, property_id, NBXObject::databaseType(o));
}

bool NBXOraclePartitionableObjectDomain::allowsPropToBeSetInDatabase(const opf::object* o, std::uint32_t property_id,
                                                                     std::uint32_t) {
    if (o == nullptr) return false;
    switch (property_id) {
    case storage_prop::subpartitioning_type: return canBeSubPartitioned(o);
    case storage_prop::partition_by_quantity:
    case storage_prop::linear: {
        const PARTITION_TYPE k = partitionType(o);
        return k == Hash || k == Key;
    }
    case storage_prop::partition_quantity:
        return allowsPropToBeSet(o, storage_prop::partition_by_quantity) && hashPartitionsByQuantity(o);
    case storage_prop::subpartition_quantity: return subpartitionType(o) != None;
    case storage_prop::subpartition_linear: {
        const PARTITION_TYPE s = subpartitionType(o);
        return s == Hash || s == Key;
    }
    default: return true;
    }
}

bool NBXOraclePartitionableObjectDomain::linearApplies(const opf::object* o, std::uint32_t property_id) {
    if (property_id != storage_prop::linear && property_id != storage_prop::subpartition_linear) return true;
    return NBXObject::isMySQL(o) && partitioning::isTableDomainKind(o->type());
}

bool NBXOraclePartitionableObjectDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                                    const opf::shared_value&, opf::object*) {
    return partitionableTemplateRules().apply_rules(o, property_id);
}

bool NBXOraclePartitionableObjectDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                                 const opf::abstract_property*,
                                                                 const opf::shared_value&, opf::object*, opf::object*) {
    return partitionableTemplateRules().apply_rules(o, property_id);
}

// A value of "Partition By Quantity" or "Partition Quantity" that the rule no
// longer allows; on a partitionable object also a "Partitioning Key Column".
bool NBXOraclePartitionableObjectDomain::ns_validate::do_it(opf::object* o, std::string&) {
    if (o->has_property(storage_prop::partition_by_quantity) &&
        !allowsPropToBeSet(o, storage_prop::partition_by_quantity)) {
        return false;
    }
    if (o->has_property(storage_prop::partition_quantity) && !allowsPropToBeSet(o, storage_prop::partition_quantity))
        return false;
    if (NBXOraclePartitionableObject::isOraclePartitionableObject(o) &&
        o->has_property(storage_prop::partitioning_key_column) &&
        !NBXOraclePartitionableObject::allowsPropToBeSet(o, storage_prop::partitioning_key_column)) {
        return false;
    }
    return true;
}

bool NBXOraclePartitionableObjectDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                                             opf::object*) {
    return partitionableTemplateRules().check_rules(o, new_parent);
}

}  // namespace nbx::database_objects
