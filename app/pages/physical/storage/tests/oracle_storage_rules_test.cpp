// What an Oracle table's "Physical" page shows for the edited objects'
// organisation, count and state, control by control, and the rows of a LOB
// storage clause before and from Oracle 11g.

#include <gtest/gtest.h>

#include <algorithm>

#include "storage/oracle_storage_rules.h"

namespace qm::pages::storage {
namespace {

using namespace oracle_table;

constexpr std::int16_t unset = 0, heap = 1, index = 2, external = 3, cluster = 4;

struct ShownCase {
    const char* what;
    OracleTableStorageFacts facts;
    std::vector<int> shown;
};

const ShownCase kShown[] = {
    {"a heap table: the grid only", {heap, 1, true, false, false}, {propertyGrid}},
    {"a heap table with OVERFLOW set shows its overflow link", {heap, 1, true, true, false},
     {propertyGrid, overflowLink}},
    {"an index-organised table links to its primary-key index", {index, 1, true, false, false},
     {propertyGrid, pkIndexLink}},
    {"an index-organised table without a primary key is offered one", {index, 1, true, false, true},
     {propertyGrid, pkIndexLink, createKeyButton}},
    {"several index-organised tables: no single index to link to", {index, 3, false, false, true},
     {propertyGrid, createKeyButton}},
    {"a cluster table: the cluster and its columns, no grid", {cluster, 1, true, false, false},
     {clusterLink, clusterCombo, availableList, clusterList, addButton, removeButton, upButton, downButton}},
    {"several cluster tables: the cluster without the column lists", {cluster, 2, false, false, false},
     {clusterLink, clusterCombo}},
    {"a cluster materialized view: no column lists", {cluster, 1, false, false, false}, {clusterLink, clusterCombo}},
    {"an external table", {external, 1, true, false, false}, {propertyGrid}},
    {"objects that differ in organisation", {unset, 2, false, false, false}, {propertyGrid}},
    {"a lacking key is offered only while index organised", {heap, 1, true, false, true}, {propertyGrid}},
};

TEST(OracleTableStorageRules, TheControlsShownFollowTheOrganisationAndTheSelection) {
    for (const ShownCase& c : kShown) {
        SCOPED_TRACE(c.what);
        std::vector<int> shown = shownStorageControls(c.facts);
        std::vector<int> expected = c.shown;
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
}

TEST(OracleTableStorageRules, EachOrganisationChecksItsButtonsAndOnlyAClusterLocksHeapAndIndex) {
    const struct {
        std::int16_t organization;
        std::vector<int> checked;
        bool kindsEnabled;
    } cases[] = {
        {unset, {}, true},
        {heap, {organizationButton, heapButton}, true},
        {index, {organizationButton, indexButton}, true},
        // EXTERNAL is shown, never chosen here: neither ORGANIZATION nor CLUSTER.
        {external, {externalButton}, true},
        {cluster, {clusterButton}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.organization);
        EXPECT_EQ(checkedStorageButtons(c.organization), c.checked);
        EXPECT_EQ(organizationKindsEnabled(c.organization), c.kindsEnabled);
    }
}

TEST(OracleTableStorageRules, TheIotIndexTakesIncludingOnlyForOneTable) {
    EXPECT_EQ(iotIndexRows(true), (std::vector<std::uint32_t>{185, 189, 187, 433}));
    EXPECT_EQ(iotIndexRows(false), (std::vector<std::uint32_t>{185, 189, 187}));
}

TEST(LobStorageRows, SecureFileOptionsStandInTheirPlacesFromOracle11gOnly) {
    const std::vector<PhysicalRowGroup> before = lobStorageRowGroups(false);
    ASSERT_EQ(before.size(), 1u) << "no LOB Storage category before 11g";
    EXPECT_EQ(before[0].caption, "Storage Parameters");
    EXPECT_EQ(before[0].rows, (std::vector<std::uint32_t>{131, 69, 70, 71, 73, 72, 63, 127, 672}));

    const std::vector<PhysicalRowGroup> from11g = lobStorageRowGroups(true);
    ASSERT_EQ(from11g.size(), 2u);
    EXPECT_EQ(from11g[0].caption, "LOB Storage");
    EXPECT_EQ(from11g[0].rows, (std::vector<std::uint32_t>{769}));
    EXPECT_EQ(from11g[1].caption, "Storage Parameters");
    EXPECT_EQ(from11g[1].rows,
              (std::vector<std::uint32_t>{131, 69, 70, 71, 73, 72, 772, 186, 773, 770, 771, 63, 127, 672}));
}

}  // namespace
}  // namespace qm::pages::storage
