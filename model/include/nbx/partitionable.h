#pragma once
// What the partitioning and partition pages ask of a partitionable object
// (a table, index, materialized view or log, or one of their templates), of
// its partitions and of the entries of its partitioning key: which options
// the object's database and kind allow, its key columns and tablespace
// lists, and the few edits the pages make that carry domain rules.

#include <cstdint>
#include <vector>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXPartitionable {
public:
    NBXPartitionable() = delete;

    // --- what the object is -----------------------------------------------------------
    // Tables, internal and type tables, materialized views, indexes and logs.
    static bool isPartitionable(const opf::object* o);
    // Those and their templates (and a DB2 for z/OS tablespace).
    static bool isPartitionableDomain(const opf::object* o);
    static bool isIndexDomain(const opf::object* o);
    static bool isIndex(const opf::object* o);
    static bool isIndexOrganizedIndex(const opf::object* index);
    static bool isTableDomain(const opf::object* o);
    static bool isTable(const opf::object* o);
    static bool isPartitioned(const opf::object* o);
    // The object itself for tables and materialized views; the owner of an
    // index or a log; null otherwise.
    static opf::object* table(const opf::object* o);

    // --- what may be set --------------------------------------------------------------
    // Oracle tables with a LONG or LONG RAW column cannot be partitioned.
    static bool canBePartitioned(const opf::object* o);
    static bool canBeSubPartitioned(const opf::object* o);
    static bool allows(const opf::object* o, std::uint32_t property_id);
    static bool domainAllows(const opf::object* o, std::uint32_t property_id);
    static bool tableDomainAllows(const opf::object* o, std::uint32_t property_id);
    static bool tableOrViewAllows(const opf::object* o, std::uint32_t property_id);
    static bool hashPartitionsByQuantity(const opf::object* o);

    // --- the partitioning -------------------------------------------------------------
    // 381 and 383: 0 none, 1 range, 2 list, 3 hash, 4 key, 5 size.
    static std::int16_t partitionType(const opf::object* o);
    static std::int16_t subpartitionType(const opf::object* o);
    // 404 of an index: 0 none, 1 LOCAL, 2 GLOBAL.
    static std::int16_t locality(const opf::object* o);
    // 406 of an index: 0 none, 1 individually, 2 store in.
    static std::int16_t hashClause(const opf::object* o);
    static opf::object* partitioningKeyColumn(const opf::object* o);
    static opf::object* subPartitioningKeyColumn(const opf::object* o);
    // The columns of the Partitioning Key Column entries, in key order.
    static std::vector<opf::object*> partitionKeyColumns(const opf::object* o);
    static opf::object* keyEntryOfColumn(const opf::object* o, const opf::object* column);
    static std::int32_t subpartitionKeyColumnPosition(const opf::object* o, const opf::object* column);
    static std::int32_t storeInTablespacePosition(const opf::object* o, const opf::object* tablespace,
                                                  std::uint32_t property_id);
    static std::int32_t overflowTablespacePosition(const opf::object* o, const opf::object* tablespace);

    // --- the columns a key may use ---------------------------------------------------
    // The leaf columns of the table (in column order).
    static std::vector<opf::object*> leafColumns(const opf::object* table);
    // Large objects, ROWID and LONG columns may not be partition keys.
    static bool canBePartitionKeyColumn(const opf::object* column);
    static bool canBeInDistributionKey(const opf::object* column);

    // --- MySQL partition expressions ----------------------------------------------------
    static opf::object* partitionExpression(const opf::object* table);
    static opf::object* subpartitionExpression(const opf::object* table);

    // --- key entries (221) ----------------------------------------------------------------
    static bool isKeyEntry(const opf::object* o);
    static opf::object* columnOfEntry(const opf::object* entry);
    [[nodiscard]] static bool setColumnOfEntry(opf::object* entry, opf::object* column);

    // --- partitions (48, 49) --------------------------------------------------------------
    static bool isPartition(const opf::object* o);
    // The kind that governs the partition: its owner's 381, a subpartition's 383.
    static std::int16_t kindOfPartition(const opf::object* partition);
    static opf::object* associatedTablePartition(const opf::object* partition);
    static bool partitionAllows(const opf::object* partition, std::uint32_t property_id);
    static bool partitionAllowsTablespace(const opf::object* partition);
};

}  // namespace nbx
