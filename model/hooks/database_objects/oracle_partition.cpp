#include "hooks/database_objects/oracle_partition.h"

#include <memory>

#include "hooks/columns/column.h"
#include "hooks/database_objects/db2_zos_using_free_gbp_cache.h"
#include "hooks/database_objects/mysql_engine_user.h"
#include "hooks/database_objects/oracle_overflow_storage.h"
#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/database_objects/partitioning_key_column.h"
#include "hooks/database_objects/partitioning_types.h"
#include "hooks/database_objects/storage_completeness.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "hooks/database_objects/tablespace_domain.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/keys/index_domain.h"
#include "hooks/relations/live_change.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {

using Partitioning = NBXOraclePartitionableObjectDomain;
using NBXPropertyDependency::rule;
using NBXPropertyDependency::rule_table;
using NBXPropertyDependency::simple_dependency_rule;
using tables::NBXTableDomain;

namespace {

constexpr std::int32_t engine_myisam = 0;
constexpr std::int32_t engine_ndb = 9;
constexpr std::int32_t engine_ndbcluster = 10;

bool isDB2LUW(const opf::object* o) { return NBXDatabaseDB2::isDB2Database(NBXObject::databaseType(o)); }

bool ndbEngine(const opf::object* o) {
    const std::int32_t engine = static_cast<std::int32_t>(NBXMySQLEngineUser::engine(o));
    return engine == engine_ndb || engine == engine_ndbcluster;
}

bool partitionDecides(opf::object* o, std::uint32_t property_id) {
    return NBXOraclePartition::allowsPropToBeSet(o, property_id);
}

bool isIndexOrganizedTableDomain(const opf::object* owner) {
    return owner != nullptr && NBXTableDomain::isTableDomain(owner) &&
           NBXTableDomain::organization(owner) == NBXTableDomain::Index;
}

// The partition's Overflow Storage exists exactly while OVERFLOW is on.
class index_org_overflow_dependency_rule final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override {
        return NBXOracleOverflowStorage::keepOverflowStorage(o, NBXOraclePartition::overflow(o));
    }
};

// In Oracle, subpartitions given by number leave no explicit subpartition.
class remove_partition_subpartitions_rule final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override {
        if (!NBXObject::isOracle(o) || !o->has_property(storage_prop::subpartition_quantity)) return true;
        std::vector<opf::object*> subpartitions;
        opf::children_by_type(o, subpartitions, meta_type::subpartition);
        for (opf::object* subpartition : subpartitions) {
            if (!opf::framework::instance().delete_object(subpartition)) return false;
        }
        return true;
    }
};

rule_table buildPartitionRules() {
    rule_table rules;
    const auto simple = [&](std::uint32_t trigger, std::initializer_list<std::uint32_t> dependents) {
        for (const std::uint32_t dependent : dependents) {
            rules.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &partitionDecides));
        }
    };
    rules.add_rule(storage_prop::overflow, std::make_unique<index_org_overflow_dependency_rule>());
    simple(storage_prop::organization, {storage_prop::overflow});
    simple(storage_prop::engine, {storage_prop::tablespace, storage_prop::data_directory, storage_prop::index_directory,
                                  storage_prop::node_group});
    rules.add_rule(storage_prop::subpartition_quantity, std::make_unique<remove_partition_subpartitions_rule>());
    simple(storage_prop::subpartition_quantity, {storage_prop::hash_subpartition_tablespaces});
    simple(storage_prop::every, {storage_prop::duration, storage_prop::tablespace, storage_prop::generate_name});
    simple(storage_prop::tablespace, {storage_prop::every});
    return rules;
}

const rule_table& partitionRules() {
    static const rule_table rules = buildPartitionRules();
    return rules;
}

bool isLobOrVarrayColumn(const opf::object* column) {
    if (column->type() != meta_type::column && column->type() != meta_type::mview_column) return false;
    return NBXTypeUser::isLob(column) || NBXTypeUser::isVarray(column);
}

std::vector<opf::object*> lobColumnsOf(const opf::object* owner) {
    std::vector<opf::object*> columns;
    tables::NBXTableBase::columns(owner, columns);
    std::vector<opf::object*> lob_columns;
    for (opf::object* column : columns) {
        if (isLobOrVarrayColumn(column)) lob_columns.push_back(column);
    }
    return lob_columns;
}

// One LOB storage per LOB or varray column, inheriting from the column's own.
bool createLobStorages(opf::object* partition, const opf::object* owner) {
    for (opf::object* column : lobColumnsOf(owner)) {
        opf::object* storage = opf::framework::instance().create_object(meta_type::lob_storage, partition);
        if (storage == nullptr) return false;
        if (!storage->set_property(storage_prop::lob_item, opf::reference_property(column))) return false;
        if (opf::object* column_storage = columns::NBXColumn::lobStorage(column)) {
            if (!storage->add_inherits_from(column_storage)) return false;
        }
    }
    return true;
}

bool followOwnerMessage(opf::object* o, opf::object* owner, const opf::message& msg) {
    switch (msg.kind()) {
    case opf::message_kind::property_set:
    case opf::message_kind::property_delete: {
        const auto& change = dynamic_cast<const opf::property_change_message&>(msg);
        if (change.property_id() != storage_prop::organization) return true;
        return partitionRules().apply_rules(o, storage_prop::organization);
    }
    case opf::message_kind::child_add: {
        opf::object* child = dynamic_cast<const opf::child_add_message&>(msg).child();
        if (NBXPartitioningKeyColumn::isPartitioningKeyColumn(child)) {
            if (owner->has_property(storage_prop::deprecated_partitioning_key_columns)) return true;
            return NBXOraclePartition::addRangeValueSlot(o);
        }
        if (NBXOracleOverflowStorage::isOracleOverflowStorage(child)) {
            opf::object* own = NBXOraclePartition::overflowStorage(o);
            return own == nullptr || own->inherits_from(child, false) || NBXObject::setInheritsFrom(own, child);
        }
        return true;
    }
    case opf::message_kind::child_pre_remove: {
        const opf::object* child = dynamic_cast<const opf::child_pre_remove_message&>(msg).child();
        if (!NBXPartitioningKeyColumn::isPartitioningKeyColumn(child)) return true;
        return NBXOraclePartition::removeRangeValueSlot(o, owner->child_position(child));
    }
    case opf::message_kind::child_order: {
        const auto& moved = dynamic_cast<const opf::child_order_message&>(msg);
        if (!NBXPartitioningKeyColumn::isPartitioningKeyColumn(moved.child())) return true;
        return NBXOraclePartition::moveRangeValueSlot(o, moved.old_position(), moved.new_position());
    }
    default: return true;
    }
}

bool allowedByFamily(const opf::object* o, std::uint32_t property_id) {
    const opf::object* owner = o->owner();
    const std::uint32_t kind = NBXObject::databaseType(o);
    const bool oracle = NBXDatabaseOracle::isOracleDatabase(kind);
    const bool mysql = NBXDatabaseMySQL::isMySQLDatabase(kind);
    const bool db2 = NBXDatabaseDB2::isDB2Database(kind);
    switch (property_id) {
    case storage_prop::generate_name: return !(db2 && o->has_property(storage_prop::every));
    case storage_prop::tablespace:
        if (oracle) return true;
        if (mysql) return ndbEngine(o);
        if (db2) return !o->has_property(storage_prop::every);
        return false;
    case storage_prop::pctfree:
    case storage_prop::using_kind:
    case storage_prop::catalog:
    case storage_prop::storage_group:
    case storage_prop::freepage:
    case storage_prop::gbpcache:
        return keys::NBXIndexDomain::isIndexDomain(owner) || NBXTablespaceDomain::isTablespaceDomain(owner);
    case storage_prop::compress:
        if (oracle) return NBXTableDomain::isTableDomain(owner) && !isIndexOrganizedTableDomain(owner);
        return true;
    case storage_prop::key_compression:
    case storage_prop::overflow: return isIndexOrganizedTableDomain(owner);
    case storage_prop::node_group: return mysql && ndbEngine(o);
    case storage_prop::hash_subpartition_tablespaces: return o->has_property(storage_prop::subpartition_quantity);
    case storage_prop::data_directory:
    case storage_prop::index_directory:
        return mysql && static_cast<std::int32_t>(NBXMySQLEngineUser::engine(o)) == engine_myisam;
    case storage_prop::every: {
        if (!db2) return o->has_property(storage_prop::every);
        if (o->has_property(storage_prop::tablespace)) return false;
        std::vector<opf::object*> key_columns;
        opf::children_by_type(owner, key_columns, meta_type::partitioning_key_column);
        if (key_columns.size() != 1) return false;
        const opf::object* column = NBXPartitioningKeyColumn::column(key_columns.front());
        return column != nullptr && (NBXTypeUser::isNumericType(column) || NBXTypeUser::isDateTimeType(column));
    }
    case storage_prop::duration: return o->has_property(storage_prop::every);
    default: return !oracle || NBXOracleSegmentAttributes::segmentPropAllowed(o, property_id);
    }
}

}  // namespace

bool NBXOraclePartition::isOraclePartition(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::partition || o->type() == meta_type::subpartition);
}

std::int16_t NBXOraclePartition::partitionType(const opf::object* o) {
    if (o == nullptr) return 0;
    if (o->type() == meta_type::partition) return Partitioning::partitionType(o->owner());
    if (o->type() == meta_type::subpartition) {
        const opf::object* partition = o->owner();
        return Partitioning::subpartitionType(partition != nullptr ? partition->owner() : nullptr);
    }
    return 0;
}

bool NBXOraclePartition::overflow(const opf::object* o) {
    return NBXObject::boolProp(o, storage_prop::overflow, false);
}

opf::object* NBXOraclePartition::overflowStorage(const opf::object* o) {
    return NBXOracleOverflowStorage::overflowStorageOf(o);
}

opf::object* NBXOraclePartition::lobStorage(const opf::object* partition, const opf::object* column) {
    if (partition == nullptr) return nullptr;
    const std::size_t count = partition->num_children_of_type(meta_type::lob_storage);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* storage = partition->child_at(meta_type::lob_storage, static_cast<std::uint32_t>(i));
        if (NBXObject::referenceProp(storage, storage_prop::lob_item) == column) return storage;
    }
    return nullptr;
}

opf::object* NBXOraclePartition::associatedTablePartition(const opf::object* o) {
    return NBXObject::referenceProp(o, storage_prop::associated_table_partition);
}

opf::object* NBXOraclePartition::associatedIndexPartition(const opf::object* table_partition) {
    const opf::object* owner = table_partition != nullptr ? table_partition->owner() : nullptr;
    if (owner == nullptr || !partitioning::isTableKind(owner->type()) ||
        NBXTableDomain::organization(owner) != NBXTableDomain::Index) {
        return nullptr;
    }
    const opf::object* index = tables::NBXTableOrMView::pkIndex(owner);
    if (index == nullptr) return nullptr;
    const std::size_t count = index->num_children_of_type(meta_type::partition);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* partition = index->child_at(meta_type::partition, static_cast<std::uint32_t>(i));
        if (associatedTablePartition(partition) == table_partition) return partition;
    }
    return nullptr;
}

void NBXOraclePartition::associatedIndexPartitions(const std::vector<opf::object*>& partitions,
                                                   std::vector<opf::object*>& out) {
    for (const opf::object* partition : partitions) {
        if (opf::object* index_partition = associatedIndexPartition(partition)) out.push_back(index_partition);
    }
}

bool NBXOraclePartition::allowsTablespacePropDirectlyOnPartition(const opf::object* o) {
    if (o == nullptr || !NBXObject::isOracle(o)) return true;
    if (o->type() == meta_type::subpartition) return true;
    const opf::object* owner = o->owner();
    return owner != nullptr && owner->type() == meta_type::index &&
           Partitioning::partitionType(owner) == Partitioning::Hash;
}

bool NBXOraclePartition::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    if (!NBXDB2zOSUsingFreeGBPCache::allowsPropToBeSet(o, property_id)) return false;
    return allowedByFamily(o, property_id);
}

bool NBXOraclePartition::subpartitionAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    return !NBXObject::isOracle(o) || NBXOracleSegmentAttributes::segmentPropAllowed(o, property_id);
}

bool NBXOraclePartition::addRangeValueSlot(opf::object* partition) {
    if (partition == nullptr) return false;
    const opf::string_property empty{std::string()};
    if (isDB2LUW(partition) && !partition->append_vecprop_element(storage_prop::range_end_values, empty)) return false;
    return partition->append_vecprop_element(storage_prop::range_values, empty);
}

bool NBXOraclePartition::removeRangeValueSlot(opf::object* partition, std::int32_t position) {
    if (position < 0) return true;
    if (partition == nullptr) return false;
    const auto at = static_cast<std::uint32_t>(position);
    if (isDB2LUW(partition) && at < opf::vector_prop_size(partition, storage_prop::range_end_values) &&
        !partition->delete_vecprop_element(storage_prop::range_end_values, at)) {
        return false;
    }
    if (at >= opf::vector_prop_size(partition, storage_prop::range_values)) return true;
    return partition->delete_vecprop_element(storage_prop::range_values, at);
}

bool NBXOraclePartition::moveRangeValueSlot(opf::object* partition, std::int32_t from, std::int32_t to) {
    if (partition == nullptr || from < 0 || to < 0) return false;
    const auto moves = [&](std::uint32_t property_id) {
        const std::uint32_t size = opf::vector_prop_size(partition, property_id);
        if (static_cast<std::uint32_t>(from) >= size || static_cast<std::uint32_t>(to) >= size || from == to) {
            return true;
        }
        return partition->move_vecprop_element(property_id, static_cast<std::uint32_t>(from),
                                               static_cast<std::uint32_t>(to));
    };
    if (isDB2LUW(partition) && !moves(storage_prop::range_end_values)) return false;
    return moves(storage_prop::range_values);
}

bool NBXOraclePartition::isPartitionComplete(const opf::object* partition, std::string* message) {
    if (partition == nullptr || !NBXObject::isOracle(partition)) return true;
    if (associatedTablePartition(partition) != nullptr) return true;
    const std::int16_t k = Partitioning::partitionType(partition->owner());
    if (k == Partitioning::List) {
        if (partition->has_property(storage_prop::list_values)) return true;
        return storageIncomplete(partition, message, " has not been assigned a list value.");
    }
    if (k != Partitioning::Range) return true;
    bool complete = true;
    const std::uint32_t count = opf::vector_prop_size(partition, storage_prop::range_values);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!opf::string_at_vector_prop_pos(partition, storage_prop::range_values, i).empty()) continue;
        complete = storageIncomplete(partition, message, " has a column that has not been assigned a range value.");
        if (message == nullptr) return false;
    }
    return complete;
}

bool NBXOraclePartition::ns_obj_create::do_it(opf::object* o) {
    if (NBXObject::isDB2zOS(o)) return true;
    opf::object* owner = o->owner();
    if (owner == nullptr) return true;
    if (NBXObject::isOracle(o) && partitioning::isTableKind(owner->type()) && !createLobStorages(o, owner)) {
        return false;
    }
    if (Partitioning::partitionType(owner) == Partitioning::Range) {
        std::vector<opf::object*> key_columns;
        NBXOraclePartitionableObject::partitionKeyColumns(owner, key_columns);
        for (std::size_t i = 0; i < key_columns.size(); ++i) {
            if (!addRangeValueSlot(o)) return false;
        }
    }
    return owner->add_observer(o);
}

bool NBXOraclePartition::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                 const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                 opf::object*) {
    if (!partitionRules().apply_rules(o, property_id)) return false;
    if (property_id != storage_prop::associated_table_partition) return true;
    opf::object* table_partition = associatedTablePartition(o);
    if (table_partition == nullptr) return true;
    for (const opf::subject* s : o->observed_subjects()) {
        if (s == static_cast<const opf::subject*>(table_partition)) return true;
    }
    return table_partition->add_observer(o);
}

bool NBXOraclePartition::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                    opf::object*) {
    return partitionRules().apply_rules(o, property_id);
}

bool NBXOraclePartition::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return partitionRules().check_rules(o, new_parent);
}

bool NBXOraclePartition::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                 const opf::shared_value&, bool, opf::object*) {
    return partitionRules().apply_rules(o, property_id);
}

// Oracle: a new overflow segment follows its table's; an explicit
// subpartition replaces a number of subpartitions.
bool NBXOraclePartition::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    if (!NBXObject::isOracle(owner)) return true;
    if (NBXOracleOverflowStorage::isOracleOverflowStorage(child)) {
        const opf::object* table = owner->owner();
        if (table == nullptr || !partitioning::isTableDomainKind(table->type())) return true;
        opf::object* table_storage = NBXOracleOverflowStorage::overflowStorageOf(table);
        return table_storage == nullptr || NBXObject::setInheritsFrom(child, table_storage);
    }
    if (child->type() == meta_type::subpartition && owner->has_local_property(storage_prop::subpartition_quantity)) {
        return owner->delete_property(storage_prop::subpartition_quantity);
    }
    return true;
}

bool NBXOraclePartition::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    opf::object* source = msg.object();
    if (msg.kind() == opf::message_kind::obj_pre_delete) {
        if (source == nullptr || source != associatedTablePartition(o)) return true;
        return opf::framework::instance().delete_object(o);
    }
    opf::object* owner = o->owner();
    if (source == nullptr || source != owner) return true;
    return followOwnerMessage(o, owner, msg);
}

bool NBXOraclePartition::ns_validate::do_it(opf::object* o, std::string&) {
    if (!NBXObject::isOracle(o)) return true;
    const opf::object* owner = o->owner();
    if (owner == nullptr) return true;
    if (partitioning::isTableKind(owner->type())) {
        for (const opf::object* column : lobColumnsOf(owner)) {
            if (lobStorage(o, column) == nullptr) return false;
        }
    }
    const std::int16_t k = Partitioning::partitionType(owner);
    if ((k == Partitioning::Range || k == Partitioning::List) &&
        opf::vector_prop_size(o, storage_prop::range_values) !=
            owner->num_children_of_type(meta_type::partitioning_key_column)) {
        return false;
    }
    opf::object* storage = overflowStorage(o);
    if (storage != nullptr && !overflow(o)) return false;
    if (overflow(o)) {
        if (storage == nullptr || !isIndexOrganizedTableDomain(owner)) return false;
        const opf::object* table_storage = NBXOracleOverflowStorage::overflowStorageOf(owner);
        if (table_storage != nullptr && storage->inherits_from_at(0) != table_storage) return false;
    }
    return true;
}

bool NBXOraclePartition::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    switch (property_id) {
    case storage_prop::name:
    case storage_prop::compress:
    case storage_prop::track_mod:
    case storage_prop::start_is_inclusive:
    case storage_prop::end_is_inclusive: return true;
    default: return false;
    }
}

bool NBXOraclePartition::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    const bool db2_zos = NBXObject::isDB2zOS(o);
    const opf::object* owner = o->owner();
    if (property_id == storage_prop::name) {
        if (!db2_zos || owner == nullptr) return true;
        const std::int32_t position = owner->child_position(o);
        if (position >= 0) value = std::make_unique<opf::string_property>(std::to_string(position + 1));
        return true;
    }
    if (opf::defines_property(o, property_id) || o->is_not_inheritable(property_id)) return true;
    switch (property_id) {
    case storage_prop::compress:
    case storage_prop::track_mod:
        if (db2_zos) {
            const std::shared_ptr<opf::abstract_property> from_owner =
                owner != nullptr ? owner->get_property(property_id) : nullptr;
            if (from_owner) {
                value.reset(from_owner->clone());
                return true;
            }
            if (property_id == storage_prop::compress) {
                value = std::make_unique<opf::bool_property>(false);
                return true;
            }
        }
        if (property_id == storage_prop::track_mod) value = std::make_unique<opf::bool_property>(true);
        return true;
    case storage_prop::start_is_inclusive:
    case storage_prop::end_is_inclusive: value = std::make_unique<opf::bool_property>(true); return true;
    default: return true;
    }
}

}  // namespace nbx::database_objects
