// What the partitioning and partition pages read (nbx/partitionable.h), over
// the hooks of partitionable objects, partitions, indexes, tables and columns.

#include "hooks/columns/column.h"
#include "hooks/database_objects/oracle_partition.h"
#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/oracle_partitionable_object_domain.h"
#include "hooks/database_objects/partitioning_key_column.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/keys/index.h"
#include "hooks/keys/index_domain.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/partitionable.h"

namespace nbx {

using database_objects::NBXOraclePartition;
using database_objects::NBXOraclePartitionableObject;
using database_objects::NBXOraclePartitionableObjectDomain;
using database_objects::NBXPartitioningKeyColumn;

bool NBXPartitionable::isPartitionable(const opf::object* o) {
    return NBXOraclePartitionableObject::isOraclePartitionableObject(o);
}
bool NBXPartitionable::isPartitionableDomain(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::isOraclePartitionableObjectDomain(o);
}
bool NBXPartitionable::isIndexDomain(const opf::object* o) { return keys::NBXIndexDomain::isIndexDomain(o); }
bool NBXPartitionable::isIndex(const opf::object* o) { return keys::NBXIndex::isIndex(o); }
bool NBXPartitionable::isIndexOrganizedIndex(const opf::object* index) {
    return keys::NBXIndex::isIndex(index) && keys::NBXIndex::isIndexOrgIndex(index);
}
bool NBXPartitionable::isTableDomain(const opf::object* o) { return tables::NBXTableDomain::isTableDomain(o); }
bool NBXPartitionable::isTable(const opf::object* o) { return tables::NBXTable::isTable(o); }
bool NBXPartitionable::isPartitioned(const opf::object* o) {
    return o != nullptr && NBXOraclePartitionableObjectDomain::isPartitioned(o);
}
opf::object* NBXPartitionable::table(const opf::object* o) { return NBXOraclePartitionableObject::table(o); }

bool NBXPartitionable::canBePartitioned(const opf::object* o) { return NBXOraclePartitionableObject::canBePartitioned(o); }
bool NBXPartitionable::canBeSubPartitioned(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::canBeSubPartitioned(o);
}
bool NBXPartitionable::allows(const opf::object* o, std::uint32_t property_id) {
    return NBXOraclePartitionableObject::allowsPropToBeSet(o, property_id);
}
bool NBXPartitionable::domainAllows(const opf::object* o, std::uint32_t property_id) {
    return NBXOraclePartitionableObjectDomain::allowsPropToBeSet(o, property_id);
}
bool NBXPartitionable::tableDomainAllows(const opf::object* o, std::uint32_t property_id) {
    return tables::NBXTableDomain::isTableDomain(o) && tables::NBXTableDomain::allowsPropToBeSet(o, property_id);
}
bool NBXPartitionable::tableOrViewAllows(const opf::object* o, std::uint32_t property_id) {
    return tables::NBXTable::isTable(o) && tables::NBXTableOrMView::allowsPropToBeSet(o, property_id);
}
bool NBXPartitionable::hashPartitionsByQuantity(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::hashPartitionsByQuantity(o);
}

std::int16_t NBXPartitionable::partitionType(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::partitionType(o);
}
std::int16_t NBXPartitionable::subpartitionType(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::subpartitionType(o);
}
std::int16_t NBXPartitionable::locality(const opf::object* o) {
    return keys::NBXIndexDomain::isIndexDomain(o) ? keys::NBXIndexDomain::partitionLocality(o) : 0;
}
std::int16_t NBXPartitionable::hashClause(const opf::object* o) {
    return keys::NBXIndexDomain::isIndexDomain(o) ? keys::NBXIndexDomain::specifyHashPartitionClause(o) : 0;
}
opf::object* NBXPartitionable::partitioningKeyColumn(const opf::object* o) {
    return NBXOraclePartitionableObject::partitioningKeyColumn(o);
}
opf::object* NBXPartitionable::subPartitioningKeyColumn(const opf::object* o) {
    return NBXOraclePartitionableObject::subPartitioningKeyColumn(o);
}
std::vector<opf::object*> NBXPartitionable::partitionKeyColumns(const opf::object* o) {
    std::vector<opf::object*> out;
    NBXOraclePartitionableObject::partitionKeyColumns(o, out);
    return out;
}
opf::object* NBXPartitionable::keyEntryOfColumn(const opf::object* o, const opf::object* column) {
    return NBXOraclePartitionableObject::partitioningKeyColumnThatUsesColumn(o, column);
}
std::int32_t NBXPartitionable::subpartitionKeyColumnPosition(const opf::object* o, const opf::object* column) {
    return NBXOraclePartitionableObject::subpartitionKeyColumnPosition(o, column);
}
std::int32_t NBXPartitionable::storeInTablespacePosition(const opf::object* o, const opf::object* tablespace,
                                                         std::uint32_t property_id) {
    return NBXOraclePartitionableObject::hashStoreInTablespacePosition(o, tablespace, property_id);
}
std::int32_t NBXPartitionable::overflowTablespacePosition(const opf::object* o, const opf::object* tablespace) {
    return NBXOraclePartitionableObject::hashOverflowTablespacePosition(o, tablespace);
}

std::vector<opf::object*> NBXPartitionable::leafColumns(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableOrViewDomain::leafColumns(table, out, false);
    return out;
}
bool NBXPartitionable::canBePartitionKeyColumn(const opf::object* column) {
    return database_objects::NBXTypeUser::canBePartitionKeyColumn(column);
}
bool NBXPartitionable::canBeInDistributionKey(const opf::object* column) {
    return columns::NBXColumn::canBeIncludedInDB2DistributionKey(column);
}

opf::object* NBXPartitionable::partitionExpression(const opf::object* table) {
    return tables::NBXTable::isTable(table) ? tables::NBXTable::mySQLPartitionExpression(table) : nullptr;
}
opf::object* NBXPartitionable::subpartitionExpression(const opf::object* table) {
    return tables::NBXTable::isTable(table) ? tables::NBXTable::mySQLSubPartitionExpression(table) : nullptr;
}

bool NBXPartitionable::isKeyEntry(const opf::object* o) { return NBXPartitioningKeyColumn::isPartitioningKeyColumn(o); }
opf::object* NBXPartitionable::columnOfEntry(const opf::object* entry) {
    return NBXPartitioningKeyColumn::column(entry);
}
bool NBXPartitionable::setColumnOfEntry(opf::object* entry, opf::object* column) {
    return NBXPartitioningKeyColumn::setColumn(entry, column);
}

bool NBXPartitionable::isPartition(const opf::object* o) { return NBXOraclePartition::isOraclePartition(o); }
std::int16_t NBXPartitionable::kindOfPartition(const opf::object* partition) {
    return NBXOraclePartition::partitionType(partition);
}
opf::object* NBXPartitionable::associatedTablePartition(const opf::object* partition) {
    return NBXOraclePartition::associatedTablePartition(partition);
}
bool NBXPartitionable::partitionAllows(const opf::object* partition, std::uint32_t property_id) {
    return NBXOraclePartition::allowsPropToBeSet(partition, property_id);
}
bool NBXPartitionable::partitionAllowsTablespace(const opf::object* partition) {
    return NBXOraclePartition::allowsTablespacePropDirectlyOnPartition(partition);
}

}  // namespace nbx
