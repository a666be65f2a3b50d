// An index that follows its table: a local index has one partition per
// table partition and reads the table's partitioning; an index-organised
// index may take the table's segment attributes; an index without its own
// tablespace lives in its table's; a DB2 index compresses with its table.
// Each step that the framework refuses fails the change that asked for it.

#include "hooks/keys/index_partitions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalog/oracle_storage_ids.h"
#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/keys/index.h"
#include "hooks/keys/index_domain.h"
#include "hooks/keys/index_rules.h"
#include "hooks/keys/key_property_ids.h"
#include "hooks/keys/observation.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys::index_partitions {

namespace {

bool isLocal(const opf::object* index) { return NBXIndexDomain::partitionLocality(index) == NBXIndexDomain::Local; }

bool isPartitionType(std::uint32_t type) { return type == meta_type::partition || type == meta_type::subpartition; }

// The table partitions that already have an index partition.
std::vector<const opf::object*> linkedTablePartitions(const opf::object* index) {
    std::vector<const opf::object*> linked;
    const std::size_t count = index->num_children_of_type(meta_type::partition);
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* own = index->child_at(meta_type::partition, static_cast<std::uint32_t>(i));
        if (const opf::object* target = NBXObject::referenceProp(own, prop::associated_table_partition)) {
            linked.push_back(target);
        }
    }
    std::sort(linked.begin(), linked.end());
    return linked;
}

// The index now reads the table's partitioning type; observers hear of it.
bool refreshPartitioningFromTable(opf::object* index, const opf::object* table) {
    const opf::value_ref type = table->read_property(prop::partitioning_type);
    if (!type) return true;
    return index->refresh_property(prop::partitioning_type, type.get(), nullptr);
}

bool followTablePropertySet(opf::object* index, const opf::property_set_message& set) {
    switch (set.property_id()) {
    case prop::partitioning_type:
    case prop::partition_by_quantity:
        if (!isLocal(index)) return true;
        return index->refresh_property(set.property_id(), set.new_value().get(), set.old_value().get());
    case prop::overflow: return index_rules::indexRuleTable().apply_rules(index, prop::overflow);
    default: return true;
    }
}

bool followTablePropertyDeleted(opf::object* index, const opf::property_delete_message& deleted) {
    switch (deleted.property_id()) {
    case prop::partitioning_type:
        // A table that is no longer partitioned leaves no local index.
        if (!isLocal(index)) return true;
        if (!index->delete_property(prop::locality)) return false;
        return index->refresh_property(prop::partitioning_type, nullptr, deleted.old_value().get());
    case prop::partition_by_quantity:
        if (!isLocal(index)) return true;
        return index->refresh_property(prop::partition_by_quantity, nullptr, deleted.old_value().get());
    case prop::overflow: return index_rules::indexRuleTable().apply_rules(index, prop::overflow);
    default: return true;
    }
}

bool followTablePartitionMoved(opf::object* index, const opf::child_order_message& moved) {
    const opf::object* child = moved.child();
    if (!isLocal(index) || child == nullptr || !isPartitionType(child->type())) return true;
    opf::object* own = index->child_at(child->type(), static_cast<std::uint32_t>(moved.old_position()));
    if (own == nullptr) return true;  // validation reports an index short of partitions
    return index->set_child_order(own, static_cast<std::uint32_t>(moved.new_position()));
}

bool isPartitioningProperty(std::uint32_t property_id) {
    switch (property_id) {
    case prop::partitioning_type:
    case prop::partitioning_key_column:
    case prop::partition_by_quantity:
    case prop::partition_quantity:
    case prop::subpartitioning_key_columns:
    case prop::subpartitioning_key_column: return true;
    default: return false;
    }
}

void takeTableValue(const opf::object* table, std::uint32_t property_id,
                    std::unique_ptr<opf::abstract_property>& value) {
    const opf::value_ref own = table->read_property(property_id);
    if (own) value.reset(own->clone());
}

}  // namespace

bool createIndexPartition(opf::object* index, opf::object* table_partition) {
    opf::object* partition = opf::framework::instance().create_object(table_partition->type(), index);
    if (partition == nullptr) return false;
    return partition->set_property(prop::associated_table_partition, opf::reference_property(table_partition));
}

bool createLocalIndexPartitions(opf::object* index) {
    const opf::object* table = index->owner();
    if (table == nullptr) return true;
    const std::vector<const opf::object*> linked = linkedTablePartitions(index);
    const std::size_t count = table->num_children_of_type(meta_type::partition);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* table_partition = table->child_at(meta_type::partition, static_cast<std::uint32_t>(i));
        if (std::binary_search(linked.begin(), linked.end(), table_partition)) continue;
        if (!createIndexPartition(index, table_partition)) return false;
    }
    return true;
}

bool partitioningSet(opf::object* index, std::uint32_t property_id) {
    opf::object* table = index->owner();
    switch (property_id) {
    case prop::locality:
        if (!isLocal(index) || table == nullptr) return true;
        if (!createLocalIndexPartitions(index)) return false;
        return refreshPartitioningFromTable(index, table);
    case prop::locality_based_on_iot_table:
        if (NBXObject::boolProp(index, prop::locality_based_on_iot_table, false)) {
            return index->set_property(prop::locality, opf::short_property(NBXIndexDomain::Local));
        }
        return index->delete_property(prop::locality);
    case prop::specify_hash_clause:
        if (NBXIndexDomain::specifyHashPartitionClause(index) != NBXIndexDomain::HashClauseSpelledOut ||
            database_objects::NBXOraclePartitionableObjectDomain::hashPartitionsByQuantity(table)) {
            return true;
        }
        return createLocalIndexPartitions(index);
    default: return true;
    }
}

bool partitioningDeleted(opf::object* index, std::uint32_t property_id) {
    if (property_id == prop::locality_based_on_iot_table) return index->delete_property(prop::locality);
    return true;
}

bool tableChanged(opf::object* index, const opf::message& msg) {
    switch (msg.kind()) {
    case opf::message_kind::property_set:
        return followTablePropertySet(index, dynamic_cast<const opf::property_set_message&>(msg));
    case opf::message_kind::property_delete:
        return followTablePropertyDeleted(index, dynamic_cast<const opf::property_delete_message&>(msg));
    case opf::message_kind::child_add: {
        opf::object* child = dynamic_cast<const opf::child_add_message&>(msg).child();
        if (!isLocal(index) || child == nullptr || !isPartitionType(child->type())) return true;
        return createIndexPartition(index, child);
    }
    case opf::message_kind::child_order:
        return followTablePartitionMoved(index, dynamic_cast<const opf::child_order_message&>(msg));
    default: return true;
    }
}

bool readsFromTable(std::uint32_t property_id) {
    return isPartitioningProperty(property_id) || property_id == prop::tablespace || property_id == prop::compress ||
           (property_id != prop::initrans && catalog::isOracleSegmentAttributesProp(property_id));
}

void readFromTable(const opf::object* index, std::uint32_t property_id,
                   std::unique_ptr<opf::abstract_property>& value) {
    if (!readsFromTable(property_id)) return;
    const bool partitioning = isPartitioningProperty(property_id);
    const bool segment = property_id != prop::initrans && catalog::isOracleSegmentAttributesProp(property_id);
    const opf::object* table = index->owner();
    if (table == nullptr) return;
    if (NBXObject::isOracle(index)) {
        if (partitioning) {
            if (value == nullptr && isLocal(index)) takeTableValue(table, property_id, value);
            return;
        }
        if (segment && NBXIndex::isIndexOrgIndex(index) &&
            NBXObject::boolProp(table, prop::use_iot_table_phys_props, false) && table->read_property(property_id)) {
            takeTableValue(table, property_id, value);
            return;
        }
    }
    if (property_id == prop::tablespace && !opf::defines_property(index, prop::tablespace) &&
        object_rules::isTableKind(table->type()) && table->read_property(prop::tablespace)) {
        takeTableValue(table, prop::tablespace, value);
    }
    if (property_id == prop::compress && NBXObject::isDB2(index) &&
        (object_rules::isTableKind(table->type()) || table->type() == meta_type::view)) {
        value = std::make_unique<opf::bool_property>(NBXObject::boolProp(table, prop::table_compress, false));
    }
}

bool followsTable(const opf::object* index, std::string& report) {
    const opf::object* table = index->owner();
    const bool observing = observes(index, table);
    if (isLocal(index)) {
        const std::size_t own = index->num_children_of_type(meta_type::partition);
        const std::size_t tables = table != nullptr ? table->num_children_of_type(meta_type::partition) : 0;
        if (table == nullptr || !database_objects::NBXOraclePartitionableObjectDomain::isPartitioned(table) ||
            !observing || own != tables) {
            report = "a local index does not follow its table's partitions";
            return false;
        }
    }
    if (observing != (isLocal(index) || NBXIndex::isIndexOrgIndex(index))) {
        report = "an index observes its table while neither local nor index-organised, or the reverse";
        return false;
    }
    if (NBXObject::boolProp(index, prop::locality_based_on_iot_table, false) && !NBXIndex::isIndexOrgIndex(index)) {
        report = "an index takes its locality from an index-organised table it does not belong to";
        return false;
    }
    return true;
}

}  // namespace nbx::keys::index_partitions
