#include "partition_physical_page.h"

#include <array>

#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/selection.h"

namespace qm::pages::partitioning {
namespace {

constexpr const char* kMySqlCategory = "Physical Properties";
// TABLESPACE, Engine, Data Directory, Index Directory, Min Rows, Max Rows, Node Group.
constexpr auto kMySqlRows = std::to_array<std::uint32_t>({131, 597, 638, 639, 645, 626, 474});
// Those the partition's engine may not take.
constexpr auto kMySqlOptionalRows = std::to_array<std::uint32_t>({131, 638, 639, 474});
// Segment Attributes, Physical Attributes and Storage.
constexpr auto kOracleCategories = std::to_array<std::uint32_t>({201, 200, 199});

}  // namespace

CPPOraclePartitionPhysProps::CPPOraclePartitionPhysProps(CnubixPropSheet* sheet)
    : COraclePhysPropsPP(sheet, 610, "Physical") {}

bool CPPOraclePartitionPhysProps::accepts(const opf::object* o) const { return nbx::NBXPartitionable::isPartition(o); }

void CPPOraclePartitionPhysProps::buildRows() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    grids::GridPropHolder& rows = holder();
    if (nbx::NBXObject::isOracle(first)) {
        for (const std::uint32_t type : kOracleCategories) rows.build(objects(), type, "");
    } else if (nbx::NBXObject::isMySQL(first)) {
        if (const int existing = rows.findCategory(kMySqlCategory); existing != -1) {
            rows.assignObjects(existing, objects());
            return;
        }
        rows.beginCategory(kMySqlCategory, objects(), 0);
        for (const std::uint32_t id : kMySqlRows) rows.addProperty(id, objects());
        rows.endCategory();
    }
}

void CPPOraclePartitionPhysProps::enableControls() {
    COraclePhysPropsPP::enableControls();
    const opf::object* first = firstObject();
    if (grid() == nullptr || first == nullptr || !nbx::NBXObject::isMySQL(first)) return;
    for (const std::uint32_t id : kMySqlOptionalRows) {
        const bool allowed = nbx::NBXObjects::allowsPropToBeSet(objects(), id, nullptr);
        grid()->showPropertyRow(allowed, id, allowed);
    }
}

}  // namespace qm::pages::partitioning
