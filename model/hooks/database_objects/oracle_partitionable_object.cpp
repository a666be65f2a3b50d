#include "hooks/database_objects/oracle_partitionable_object.h"

#include <memory>

#include "hooks/database_objects/partitioning_key_column.h"
#include "hooks/database_objects/partitioning_types.h"
#include "hooks/database_objects/sqs_dataspace_user.h"
#include "hooks/database_objects/storage_completeness.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "hooks/keys/index_domain.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {

using Domain = NBXOraclePartitionableObjectDomain;
using NBXPropertyDependency::rule;
using NBXPropertyDependency::rule_table;
using NBXPropertyDependency::simple_dependency_rule;

namespace {

bool partitionableObjectDecides(opf::object* o, std::uint32_t property_id) {
    return NBXOraclePartitionableObject::allowsPropToBeSet(o, property_id);
}

bool partitionableDataspaceDecides(opf::object* o, std::uint32_t property_id) {
    return NBXSQSDataspaceUser::allowsPropToBeSet(o, property_id);
}

std::vector<opf::object*> partitioningKeyEntries(const opf::object* o) {
    std::vector<opf::object*> entries;
    opf::children_by_type(o, entries, meta_type::partitioning_key_column);
    return entries;
}

// The key columns stay only while the new partitioning kind still uses them:
// KEY in MySQL, RANGE or HASH elsewhere.
class remove_partition_key_columns final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override {
        const Domain::PARTITION_TYPE k = Domain::partitionType(o);
        const bool mysql = NBXDatabaseMySQL::isMySQLDatabase(NBXObject::databaseType(o));
        if (mysql ? k == Domain::Key : (k == Domain::Range || k == Domain::Hash)) return true;
        const std::vector<opf::object*> entries = partitioningKeyEntries(o);
        return entries.empty() || NBXObjects::deleteObjs(entries);
    }
};

// A change of the subpartitioning kind: no kind deletes the subpartitions;
// in Oracle a kind other than LIST takes their list values and one other
// than HASH the partitions' subpartition quantities.
class remove_subpartition_type_dependent_objects_and_props final : public rule {
public:
    bool apply(opf::object* o, std::uint32_t) const override {
        const Domain::PARTITION_TYPE s = Domain::subpartitionType(o);
        const bool oracle = NBXObject::isOracle(o);
        std::vector<opf::object*> partitions;
        opf::children_by_type(o, partitions, meta_type::partition);
        for (opf::object* partition : partitions) {
            if (oracle && s != Domain::Hash && partition->has_local_property(storage_prop::subpartition_quantity) &&
                !partition->delete_property(storage_prop::subpartition_quantity)) {
                return false;
            }
            std::vector<opf::object*> subpartitions;
            opf::children_by_type(partition, subpartitions, meta_type::subpartition);
            for (opf::object* subpartition : subpartitions) {
                if (s == Domain::None) {
                    if (!opf::framework::instance().delete_object(subpartition)) return false;
                } else if (oracle && s != Domain::List && subpartition->has_local_property(storage_prop::list_values) &&
                           !subpartition->delete_property(storage_prop::list_values)) {
                    return false;
                }
            }
        }
        return true;
    }
};

rule_table buildPartitionableObjectRules() {
    rule_table rules;
    const auto simple = [&](std::uint32_t trigger, std::uint32_t dependent) {
        rules.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &partitionableObjectDecides));
    };
    rules.add_rule(storage_prop::partitioning_type, std::make_unique<remove_partition_key_columns>());
    simple(storage_prop::partitioning_type, storage_prop::partitioning_key_column);
    simple(storage_prop::partition_by_quantity, storage_prop::hash_partition_tablespaces);
    simple(storage_prop::partition_by_quantity, storage_prop::hash_partition_overflow_tablespaces);
    simple(storage_prop::subpartitioning_type, storage_prop::subpartitioning_key_columns);
    simple(storage_prop::subpartitioning_type, storage_prop::subpartitioning_key_column);
    rules.add_rule(storage_prop::subpartitioning_type,
                   std::make_unique<remove_subpartition_type_dependent_objects_and_props>());
    rules.add_rule(storage_prop::dataspace, std::make_unique<simple_dependency_rule>(
                                                storage_prop::partitioning_key_column, &partitionableDataspaceDecides));
    return rules;
}

const rule_table& partitionableObjectRules() {
    static const rule_table rules = buildPartitionableObjectRules();
    return rules;
}

std::int32_t positionOrNone(std::uint32_t position) {
    return position == static_cast<std::uint32_t>(-1) ? -1 : static_cast<std::int32_t>(position);
}

bool isOracleKind(std::uint32_t kind) { return NBXDatabaseOracle::isOracleDatabase(kind); }
bool isMySQLKind(std::uint32_t kind) { return NBXDatabaseMySQL::isMySQLDatabase(kind); }

// The Oracle sentences, each checked whether or not an earlier one failed
// when the caller collects them.
bool oraclePartitioningComplete(const opf::object* o, std::string* message) {
    const Domain::PARTITION_TYPE k = Domain::partitionType(o);
    const Domain::PARTITION_TYPE s = Domain::subpartitionType(o);
    const bool by_quantity = Domain::hashPartitionsByQuantity(o);
    bool complete = true;
    const auto fail = [&](const char* fragment) {
        complete = storageIncomplete(o, message, fragment);
        return message != nullptr;
    };
    if (!(k == Domain::Hash && by_quantity) && o->num_children_of_type(meta_type::partition) == 0 &&
        !fail(" does not have any partitions.")) {
        return false;
    }
    if ((k == Domain::Range || k == Domain::Hash) && o->num_children_of_type(meta_type::partitioning_key_column) == 0 &&
        !fail(" does not have any partitioning key columns.")) {
        return false;
    }
    if (k == Domain::Hash && by_quantity && !o->has_property(storage_prop::partition_quantity) &&
        !fail(" does not have a value for the hash partition quantity.")) {
        return false;
    }
    if (k == Domain::Range && (s == Domain::List || s == Domain::Hash) &&
        !o->has_property(storage_prop::subpartitioning_key_columns) &&
        !fail(" does not have any subpartitioning key columns.")) {
        return false;
    }
    if (k == Domain::List && NBXOraclePartitionableObject::partitioningKeyColumn(o) == nullptr &&
        !fail(" has not been assigned a partitioning key column.")) {
        return false;
    }
    return complete;
}

}  // namespace

bool NBXOraclePartitionableObject::isOraclePartitionableObject(const opf::object* o) {
    if (o == nullptr) return false;
    const std::uint32_t type = o->type();
    return partitioning::isTableKind(type) || type == meta_type::index || type == meta_type::materialized_view_log;
}

opf::object* NBXOraclePartitionableObject::table(const opf::object* o) {
    if (o == nullptr) return nullptr;
    switch (o->type()) {
    case meta_type::table:
    case meta_type::materialized_view: return const_cast<opf::object*>(o);
    case meta_type::index:
    case meta_type::materialized_view_log: return o->owner();
    default: return nullptr;
    }
}

opf::object* NBXOraclePartitionableObject::partitioningKeyColumn(const opf::object* o) {
    return NBXObject::referenceProp(o, storage_prop::partitioning_key_column);
}

opf::object* NBXOraclePartitionableObject::subPartitioningKeyColumn(const opf::object* o) {
    return NBXObject::referenceProp(o, storage_prop::subpartitioning_key_column);
}

void NBXOraclePartitionableObject::partitionKeyColumns(const opf::object* o, std::vector<opf::object*>& out) {
    if (o == nullptr) return;
    const opf::object* holder = o;
    if (o->type() == meta_type::tablespace && NBXObject::isDB2zOS(o)) {
        holder = NBXObject::referenceProp(o, storage_prop::table);
        if (holder == nullptr) return;
    }
    for (const opf::object* entry : partitioningKeyEntries(holder)) {
        if (opf::object* column = NBXPartitioningKeyColumn::column(entry)) out.push_back(column);
    }
}

opf::object* NBXOraclePartitionableObject::partitioningKeyColumnThatUsesColumn(const opf::object* o,
                                                                               const opf::object* column) {
    if (o == nullptr) return nullptr;
    for (opf::object* entry : partitioningKeyEntries(o)) {
        if (NBXPartitioningKeyColumn::usesColumn(entry, column)) return entry;
    }
    return nullptr;
}

std::int32_t NBXOraclePartitionableObject::partitionKeyColumnPosition(const opf::object* o, const opf::object* column) {
    const opf::object* entry = partitioningKeyColumnThatUsesColumn(o, column);
    return entry != nullptr ? o->child_position(entry) : -1;
}

std::int32_t NBXOraclePartitionableObject::hashStoreInTablespacePosition(const opf::object* o,
                                                                         const opf::object* tablespace,
                                                                         std::uint32_t property_id) {
    if (o == nullptr) return -1;
    return positionOrNone(opf::vector_prop_object_position(o, tablespace, property_id));
}

std::int32_t NBXOraclePartitionableObject::hashOverflowTablespacePosition(const opf::object* o,
                                                                          const opf::object* tablespace) {
    return hashStoreInTablespacePosition(o, tablespace, storage_prop::hash_partition_overflow_tablespaces);
}

std::int32_t NBXOraclePartitionableObject::subpartitionKeyColumnPosition(const opf::object* o,
                                                                         const opf::object* column) {
    return hashStoreInTablespacePosition(o, column, storage_prop::subpartitioning_key_columns);
}

bool NBXOraclePartitionableObject::canBePartitioned(const opf::object* o) {
    const opf::object* t = table(o);
    // Without a database object the model's kind is the generic one.
    if (t == nullptr || !NBXObject::isOracle(t)) return true;
    if (t->has_property(storage_prop::cluster)) return false;
    return tables::NBXTableOrMView::leafColumnOfDatatype("LONG", t) == nullptr &&
           tables::NBXTableOrMView::leafColumnOfDatatype("LONG RAW", t) == nullptr;
}

bool NBXOraclePartitionableObject::canHaveChildPartitions(const opf::object* o) {
    const Domain::PARTITION_TYPE k = Domain::partitionType(o);
    if (k == Domain::None) return false;
    const std::uint32_t kind = NBXObject::databaseType(o);
    if (isMySQLKind(kind)) return k != Domain::Hash && k != Domain::Key;
    if (isOracleKind(kind)) return !(k == Domain::Hash && Domain::hashPartitionsByQuantity(o));
    return !(NBXDatabaseDB2zOS::isDB2zOSDatabase(kind) && k == Domain::Size);
}

bool NBXOraclePartitionableObject::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    return allowsPropToBeSetInDatabase(o, property_id, NBXObject::databaseType(o));
}

bool NBXOraclePartitionableObject::allowsPropToBeSetInDatabase(const opf::object* o, std::uint32_t property_id,
                                                               std::uint32_t kind) {
    if (o == nullptr) return false;
    const Domain::PARTITION_TYPE k = Domain::partitionType(o);
    const Domain::PARTITION_TYPE s = Domain::subpartitionType(o);
    const bool mysql = isMySQLKind(kind);
    switch (property_id) {
    case storage_prop::partitioning_key_column:
        if (mysql) return k == Domain::Range || k == Domain::List || k == Domain::Hash;
        if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) {
            if (tables::NBXTableDomain::isTableDomain(o)) {
                return tables::NBXTableDomain::allowsPropToBeSet(o, property_id);
            }
            if (keys::NBXIndexDomain::isIndexDomain(o)) return keys::NBXIndexDomain::allowsPropToBeSet(o, property_id);
            return true;
        }
        return k == Domain::List;
    case storage_prop::hash_partition_tablespaces: return k == Domain::Hash && Domain::hashPartitionsByQuantity(o);
    case storage_prop::hash_partition_overflow_tablespaces:
        return k == Domain::Hash && Domain::hashPartitionsByQuantity(o) && partitioning::isTableKind(o->type()) &&
               tables::NBXTableDomain::organization(o) == tables::NBXTableDomain::Index;
    case storage_prop::subpartitioning_key_columns:
        return mysql ? s == Domain::Key : (s == Domain::List || s == Domain::Hash);
    case storage_prop::subpartitioning_key_column: return mysql ? s == Domain::Hash : s != Domain::None;
    case storage_prop::hash_subpartition_tablespaces: return isOracleKind(kind) && s == Domain::Hash;
    default: return Domain::allowsPropToBeSetInDatabase(o, property_id, kind);
    }
}

bool NBXOraclePartitionableObject::isPartitioningComplete(const opf::object* o, std::string* message) {
    if (o == nullptr) return true;
    const Domain::PARTITION_TYPE k = Domain::partitionType(o);
    if (k == Domain::None) return true;
    const std::uint32_t kind = NBXObject::databaseType(o);
    if (isOracleKind(kind)) return oraclePartitioningComplete(o, message);
    if (isMySQLKind(kind) && (k == Domain::Range || k == Domain::List || k == Domain::Hash) &&
        partitioning::isTableKind(o->type()) && !o->has_property(storage_prop::partitioning_key_column) &&
        tables::NBXTable::mySQLPartitionExpression(o) == nullptr) {
        return storageIncomplete(o, message, " has not been assigned a partitioning expression.");
    }
    return true;
}

bool NBXOraclePartitionableObject::onDatabaseChanged(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind) {
    if (o == nullptr) return true;
    if (isMySQLKind(old_kind) && isOracleKind(new_kind)) {
        const Domain::PARTITION_TYPE k = Domain::partitionType(o);
        if (k == Domain::Hash && o->has_local_property(storage_prop::partitioning_key_column) &&
            !o->delete_property(storage_prop::partitioning_key_column)) {
            return false;
        }
        if (k == Domain::Key && !Domain::setPartitionType(o, Domain::Hash)) return false;
    }
    opf::property_map locals;
    o->local_properties(locals);
    for (const auto& entry : locals) {
        if (allowsPropToBeSetInDatabase(o, entry.first, new_kind)) continue;
        if (o->has_local_property(entry.first) && !o->delete_property(entry.first)) return false;
    }
    return true;
}

bool NBXOraclePartitionableObject::deletePartitions(opf::object* o) {
    std::vector<opf::object*> partitions;
    opf::children_by_type(o, partitions, meta_type::partition);
    for (opf::object* partition : partitions) {
        if (!opf::framework::instance().delete_object(partition)) return false;
    }
    return true;
}

bool NBXOraclePartitionableObject::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                              const opf::shared_value&, opf::object*) {
    if (!partitionableObjectRules().apply_rules(o, property_id)) return false;
    if (property_id == storage_prop::partitioning_type) return deletePartitions(o);
    return true;
}

// Another partitioning kind, or partitions given by number, leave no explicit
// partition; the first kind an object is given keeps those it has.
bool NBXOraclePartitionableObject::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                           const opf::abstract_property*,
                                                           const opf::shared_value& old_value, opf::object*,
                                                           opf::object*) {
    if (!partitionableObjectRules().apply_rules(o, property_id)) return false;
    if (property_id == storage_prop::partitioning_type && old_value) return deletePartitions(o);
    if (property_id == storage_prop::partition_by_quantity) return deletePartitions(o);
    return true;
}

bool NBXOraclePartitionableObject::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                                       opf::object*) {
    return partitionableObjectRules().check_rules(o, new_parent);
}

bool NBXOraclePartitionableObject::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                           const opf::shared_value&, bool,
                                                                           opf::object*) {
    return partitionableObjectRules().apply_rules(o, property_id);
}

}  // namespace nbx::database_objects
