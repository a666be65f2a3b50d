#pragma once
// What the Oracle storage pages show, decided without a window: which
// controls of a table's "Physical" page stand (and take clicks) and which
// storage buttons are checked for the edited objects' organisation, and the
// rows of a LOB storage clause for the database release.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::pages::storage {

// The controls of the table's "Physical" page.
namespace oracle_table {
inline constexpr int organizationButton = 1331;
inline constexpr int clusterButton = 1330;
inline constexpr int heapButton = 1135;
inline constexpr int indexButton = 1203;
inline constexpr int externalButton = 1204;
inline constexpr int useIotPropsBox = 1206;
inline constexpr int clusterLink = 1323;
inline constexpr int clusterCombo = 1000;
inline constexpr int availableList = 1324;
inline constexpr int clusterList = 1325;
inline constexpr int addButton = 1078;
inline constexpr int removeButton = 2126;
inline constexpr int upButton = 2127;
inline constexpr int downButton = 2128;
inline constexpr int pkIndexLink = 1292;
inline constexpr int overflowLink = 1304;
// Offered while an index-organised table has no primary key to hold its rows.
inline constexpr int createKeyButton = 1293;
inline constexpr int propertyGrid = 1288;
}  // namespace oracle_table

struct OracleTableStorageFacts {
    std::int16_t organization = 0;  // the common 371 ORGANIZATION; 0 when unset or mixed
    std::size_t objects = 0;
    bool singleTable = false;  // exactly one object, a Table (not a template or view)
    bool overflow = false;     // the single object's 434 OVERFLOW
    bool lacksKey = false;     // some edited index-organised table has no primary key
};

// The controls that show, of those whose showing depends on the facts:
// the cluster's, the column lists', the grid, the links and the offer of
// a primary key.
std::vector<int> shownStorageControls(const OracleTableStorageFacts& facts);
// The storage buttons checked for the organisation.
std::vector<int> checkedStorageButtons(std::int16_t organization);
// Whether HEAP and INDEX take clicks.
bool organizationKindsEnabled(std::int16_t organization);

struct PhysicalRowGroup {
    std::string caption;
    std::vector<std::uint32_t> rows;
    std::string description;  // shown for the category; empty for none
};
// The categories of a LOB storage clause's own rows, in order; the
// SecureFiles options only from Oracle 11g on.
std::vector<PhysicalRowGroup> lobStorageRowGroups(bool secureFiles);
// The rows of the IOT's primary-key index: INCLUDING only for one table.
std::vector<std::uint32_t> iotIndexRows(bool singleObject);

}  // namespace qm::pages::storage
