// What the page of one partition shows, by database, method and whether the
// partition follows a table partition.

#include <gtest/gtest.h>

#include "partition_page_rules.h"

namespace qm::pages::partitioning {
namespace {

PartitionFacts partition(DatabaseFamily family, std::int16_t kind, bool associated = false) {
    PartitionFacts f;
    f.family = family;
    f.kind = kind;
    f.associated = associated;
    f.allowsGenerateName = true;
    f.allowsTablespace = true;
    return f;
}

TEST(PartitionPageRules, TheBoundsShowByDatabaseMethodAndAssociation) {
    struct Case {
        const char* name;
        PartitionFacts facts;
        bool rangeGrid, listGrid, rangeValue, tablePartition;
    };
    const Case cases[] = {
        {"oracle range", partition(DatabaseFamily::oracle, 1), true, false, false, false},
        {"oracle list", partition(DatabaseFamily::oracle, 2), false, true, false, false},
        {"oracle hash", partition(DatabaseFamily::oracle, 3), false, false, false, false},
        {"oracle index partition of a table partition", partition(DatabaseFamily::oracle, 1, true), false, false,
         false, true},
        {"oracle associated list", partition(DatabaseFamily::oracle, 2, true), false, false, false, true},
        {"mysql range: one value, no grid", partition(DatabaseFamily::mySql, 1), false, false, true, false},
        {"mysql list", partition(DatabaseFamily::mySql, 2), false, true, false, false},
        {"postgresql range", partition(DatabaseFamily::postgreSql, 1), true, false, false, false},
        {"db2 range", partition(DatabaseFamily::db2, 1), true, false, false, false},
        {"db2 for z/OS range", partition(DatabaseFamily::db2zOS, 1), true, false, false, false},
        {"sql server range: neither", partition(DatabaseFamily::sqlServer, 1), false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PartitionVisibility v = partitionVisibilityFor(c.facts);
        EXPECT_EQ(v.rangeGrid, (Shown{c.rangeGrid, c.rangeGrid}));
        EXPECT_EQ(v.listGrid, (Shown{c.listGrid, c.listGrid}));
        EXPECT_EQ(v.rangeValue, (Shown{c.rangeValue, c.rangeValue}));
        EXPECT_EQ(v.tablePartition, (Shown{c.tablePartition, c.tablePartition}));
    }
}

TEST(PartitionPageRules, UpAndDownFollowTheOneSelectedListRow) {
    struct Case {
        int selected, rows;
        bool up, down;
    };
    const Case cases[] = {{-1, 3, false, false}, {0, 3, false, true}, {1, 3, true, true}, {2, 3, true, false},
                          {0, 1, false, false}};
    for (const Case& c : cases) {
        PartitionFacts f = partition(DatabaseFamily::oracle, 2);
        f.selectedListRow = c.selected;
        f.listRows = c.rows;
        const PartitionVisibility v = partitionVisibilityFor(f);
        EXPECT_EQ(v.upEnabled, c.up) << c.selected << " of " << c.rows;
        EXPECT_EQ(v.downEnabled, c.down) << c.selected << " of " << c.rows;
    }
    // Not on a range partition, whose list grid is hidden.
    PartitionFacts range = partition(DatabaseFamily::oracle, 1);
    range.selectedListRow = 1;
    range.listRows = 3;
    EXPECT_FALSE(partitionVisibilityFor(range).upEnabled);
}

TEST(PartitionPageRules, TablespaceAndIntervalFollowWhatTheDatabaseAllows) {
    PartitionFacts db2 = partition(DatabaseFamily::db2, 1);
    db2.allowsTablespace = false;
    db2.allowsEvery = true;
    const PartitionVisibility v = partitionVisibilityFor(db2);
    // A DB2 partition always shows its tablespace, disabled where it may not be set.
    EXPECT_EQ(v.tablespace, (Shown{true, false}));
    EXPECT_EQ(v.every, (Shown{true, true}));
    EXPECT_EQ(v.duration, (Shown{true, false}));
    PartitionFacts oracle = partition(DatabaseFamily::oracle, 1);
    oracle.allowsTablespace = false;
    EXPECT_EQ(partitionVisibilityFor(oracle).tablespace, (Shown{false, false}));
    EXPECT_EQ(partitionVisibilityFor(oracle).every, (Shown{false, false}));
    oracle.allowsGenerateName = false;
    EXPECT_FALSE(partitionVisibilityFor(oracle).generateNameEnabled);
}

TEST(PartitionPageRules, AKeyEntrysNullOrderingAndSortOrderShowOnlyOnDb2) {
    struct Case {
        DatabaseFamily family;
        KeyEntryGroups groups;
    };
    const Case cases[] = {
        {DatabaseFamily::oracle, {false, false, false}},
        {DatabaseFamily::mySql, {false, false, false}},
        {DatabaseFamily::db2, {true, false, false}},
        {DatabaseFamily::db2zOS, {false, true, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(keyEntryGroupsFor(c.family), c.groups) << static_cast<int>(c.family);
}

}  // namespace
}  // namespace qm::pages::partitioning
