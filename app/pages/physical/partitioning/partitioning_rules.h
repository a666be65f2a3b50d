#pragma once
// Which controls the partitioning page shows and enables, and which choices
// its combos offer, as functions of plain facts about the edited object: its
// database, its kind, its partitioning method and what its database allows
// it. The page gathers the facts from the model (partitioning_facts.h) and
// applies the answer; nothing here touches a widget or the model.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/page_factory.h"

namespace qm::pages::partitioning {

// The partitioning methods of 381 and 383.
namespace method {
inline constexpr std::int16_t none = 0;
inline constexpr std::int16_t range = 1;
inline constexpr std::int16_t list = 2;
inline constexpr std::int16_t hash = 3;
inline constexpr std::int16_t key = 4;
inline constexpr std::int16_t size = 5;
}  // namespace method

// The locality of an index (404).
namespace locality {
inline constexpr std::int16_t none = 0;
inline constexpr std::int16_t local = 1;
inline constexpr std::int16_t global = 2;
}  // namespace locality

// A few property ids, listed as the database allows them to the object.
class PropertySet {
public:
    PropertySet() = default;
    PropertySet(std::initializer_list<std::uint32_t> ids) : ids_(ids) {}
    void add(std::uint32_t id) { ids_.push_back(id); }
    bool has(std::uint32_t id) const;

private:
    std::vector<std::uint32_t> ids_;
};

struct PartitioningFacts {
    DatabaseFamily family = DatabaseFamily::other;
    int templateId = 605;
    // A table, index, materialized view or log itself (not a template).
    bool partitionable = false;
    // False for an Oracle table with a LONG or LONG RAW column.
    bool canBePartitioned = true;
    bool indexDomain = false;  // an index or an index template
    bool index = false;        // an index itself
    bool indexOrganizedIndex = false;
    std::int16_t locality = locality::none;
    std::int16_t partitionType = method::none;
    bool canBeSubPartitioned = false;
    bool byQuantityChecked = false;
    bool tableDomain = false;  // a table, materialized view or their template
    bool table = false;        // a table itself
    PropertySet objectAllows;     // the object's own rule
    PropertySet domainAllows;     // the rule its templates share
    PropertySet tableAllows;      // the table rule (893, 894, 895)
    PropertySet tableOrViewAllows;  // the rule of tables and views (896)
};

// The control groups of the page, in the order they are placed.
enum class Group {
    keyColumn,               // 1296, 1297: the key column or the MySQL expression
    keyLists,                // the partition key lists
    subpartitionType,        // 1001, 1295
    subpartitionQuantity,    // 1007, 1527
    subpartitionKeyLists,    // the subpartition key lists
    hashClause,              // 1309 and its radios
    linear,                  // 1126
    subpartitionLinear,      // 1127
    subpartitionExpression,  // 1300, 1298
    quantity,                // 1006
    byQuantity,              // 1299
    storeInLists,            // the STORE IN lists
    overflowLists,           // the OVERFLOW lists
    db2TablespaceLists,      // the DB2 tablespace lists with Cycle
    cycle,                   // 1545 alone
    distributeByHash,        // 1712, 1714
    distributionLists,       // the distribution key lists
    replication,             // 1711
};
inline constexpr std::size_t groupCount = 18;

struct GroupState {
    bool present = false;  // its controls are on the template
    bool shown = false;
    bool enabled = false;
    bool operator==(const GroupState&) const = default;
};

struct PartitioningVisibility {
    bool typeEnabled = false;      // 1000 and its label 1294
    bool localityEnabled = false;  // 1016, indexes only
    // The key lists' buttons are locked on a LOCAL index.
    bool localIndex = false;
    std::array<GroupState, groupCount> groups{};
    const GroupState& operator[](Group g) const { return groups[static_cast<std::size_t>(g)]; }
};

PartitioningVisibility visibilityFor(const PartitioningFacts& facts);

// The controls of each group, in placing order.
std::vector<int> controlsOf(Group group);

// Whether the page keys the method by an ordered list of columns (rather
// than by one key column or an expression).
bool usesKeyColumnList(DatabaseFamily family, std::int16_t partitionType);

// The texts the combos offer, in order.
std::vector<const char*> partitionTypeChoices(DatabaseFamily family, bool indexDomain, std::int16_t locality);
std::vector<const char*> subpartitionTypeChoices(DatabaseFamily family, bool oracle11g);
std::vector<const char*> localityChoices(bool index, bool tableIsPartitioned);

// The value a locality text stands for (0 for "<None>" and any other text).
std::int16_t localityOfText(const char* text);

// The hash-partition clause the radio buttons stand for.
std::int16_t hashClauseOf(bool storeIn, bool individually);

// The rows of the page from the top, by the first control of each row, as
// the method arranges them; empty where the template's order stands.
std::vector<int> rowOrder(DatabaseFamily family, std::int16_t partitionType, std::int16_t subpartitionType,
                          bool localHashIndex);

}  // namespace qm::pages::partitioning
