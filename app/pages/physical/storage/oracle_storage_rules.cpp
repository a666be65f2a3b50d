#include "oracle_storage_rules.h"

#include <initializer_list>
#include <utility>

namespace qm::pages::storage {
namespace {

constexpr std::int16_t ruleHeap = 1;
constexpr std::int16_t ruleIndex = 2;
constexpr std::int16_t ruleExternal = 3;
constexpr std::int16_t ruleCluster = 4;

// Appends one by one: gcc's Release build sees a range insert of a short
// list as out of bounds.
template <class T>
void append(std::vector<T>& out, std::initializer_list<T> items) {
    for (const T item : items) out.push_back(item);
}

}  // namespace

std::vector<int> shownStorageControls(const OracleTableStorageFacts& facts) {
    using namespace oracle_table;
    std::vector<int> out;
    const bool clustered = facts.organization == ruleCluster;
    if (clustered) {
        append(out, {clusterLink, clusterCombo});
        if (facts.singleTable)
            append(out, {availableList, clusterList, addButton, removeButton, upButton, downButton});
    } else {
        out.push_back(propertyGrid);
    }
    const bool single = facts.objects == 1;
    if (single && facts.overflow) out.push_back(overflowLink);
    if (single && facts.organization == ruleIndex) out.push_back(pkIndexLink);
    if (facts.organization == ruleIndex && facts.lacksKey) out.push_back(createKeyButton);
    return out;
}

std::vector<int> checkedStorageButtons(std::int16_t organization) {
    using namespace oracle_table;
    switch (organization) {
    case ruleHeap: return {organizationButton, heapButton};
    case ruleIndex: return {organizationButton, indexButton};
    case ruleExternal: return {externalButton};
    case ruleCluster: return {clusterButton};
    default: return {};
    }
}

bool organizationKindsEnabled(std::int16_t organization) { return organization != ruleCluster; }

std::vector<PhysicalRowGroup> lobStorageRowGroups(bool secureFiles) {
    std::vector<PhysicalRowGroup> out;
    // SECUREFILE.
    if (secureFiles) out.push_back({"LOB Storage", {769}, ""});
    // TABLESPACE, DISABLE STORAGE IN ROW, CHUNK, PCTVERSION, FREEPOOLS, RETENTION.
    PhysicalRowGroup parameters{
        "Storage Parameters",
        {131, 69, 70, 71, 73, 72},
        "relate to the treatment of extents and segments and to the storage characteristics of the LOB"};
    // DEDUPLICATE, COMPRESS, COMPRESSION_LEVEL, ENCRYPT, ENCRYPTION_SPEC.
    if (secureFiles) append<std::uint32_t>(parameters.rows, {772, 186, 773, 770, 771});
    // CACHE, LOGGING, Index Name.
    append<std::uint32_t>(parameters.rows, {63, 127, 672});
    out.push_back(std::move(parameters));
    return out;
}

std::vector<std::uint32_t> iotIndexRows(bool singleObject) {
    // PCTTHRESHOLD, COMPRESS, PREFIX LENGTH, then INCLUDING.
    std::vector<std::uint32_t> out{185, 189, 187};
    if (singleObject) out.push_back(433);
    return out;
}

}  // namespace qm::pages::storage
