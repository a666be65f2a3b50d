#pragma once
// What the page of one partition shows and enables, from plain facts about
// the partition: its database, the method that governs it, whether it
// belongs to a table partition (an index's), and what its database allows.

#include <cstdint>

#include "framework/page_factory.h"

namespace qm::pages::partitioning {

struct PartitionFacts {
    DatabaseFamily family = DatabaseFamily::other;
    std::int16_t kind = 0;  // the governing method: 1 RANGE, 2 LIST, ...
    bool associated = false;  // an index partition that follows a table partition
    bool allowsGenerateName = false;
    bool allowsTablespace = false;
    bool allowsEvery = false;
    bool allowsDuration = false;
    // The list grid's selection: one row (its index) or none (-1), and its rows.
    int selectedListRow = -1;
    int listRows = 0;
};

struct Shown {
    bool shown = false;
    bool enabled = false;
    bool operator==(const Shown&) const = default;
};

struct PartitionVisibility {
    bool generateNameEnabled = false;
    Shown rangeGrid;       // 1295
    Shown listGrid;        // 1284 with its buttons
    bool upEnabled = false;    // 2127
    bool downEnabled = false;  // 2128
    Shown tablePartition;  // 1307, 1308
    Shown rangeValue;      // 1526, 1471 (MySQL)
    Shown tablespace;      // 1529, 1528
    Shown every;           // 1704, 1670
    Shown duration;        // 1633
};

PartitionVisibility partitionVisibilityFor(const PartitionFacts& facts);

// The groups of a partitioning key entry's page beside its column link.
struct KeyEntryGroups {
    bool nulls = false;      // "Nulls" with "&First" and "&Last" (DB2)
    bool nullsLast = false;  // "&Nulls Last" (DB2 for z/OS)
    bool order = false;      // "Order" with "&Asc" and "&Desc" (DB2 for z/OS)
    bool operator==(const KeyEntryGroups&) const = default;
};
KeyEntryGroups keyEntryGroupsFor(DatabaseFamily family);

}  // namespace qm::pages::partitioning
