#include "index_physical_pages.h"

#include <algorithm>
#include <array>
#include <span>

#include "cluster_physical_pages.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/partitionable.h"
#include "opf/object.h"

namespace qm::pages::storage {
namespace {

constexpr const char* kWithCategory = "WITH";
constexpr const char* kOnCategory = "ON";
// PAD_INDEX, FILLFACTOR and SORT_IN_TEMPDB, which Azure does not take.
constexpr auto kWithLeadRows = std::to_array<std::uint32_t>({690, 691, 692});
// IGNORE_DUP_KEY, STATISTICS_NORECOMPUTE, DROP_EXISTING and ONLINE.
constexpr auto kWithCommonRows = std::to_array<std::uint32_t>({693, 694, 699, 695});
// ALLOW_ROW_LOCKS, ALLOW_PAGE_LOCKS and MAXDOP, which Azure does not take.
constexpr auto kWithLockRows = std::to_array<std::uint32_t>({696, 697, 698});
constexpr std::uint32_t kDataCompression = 1350;
// Dataspace and Partitioning Key Column.
constexpr auto kOnRows = std::to_array<std::uint32_t>({737, 385});
constexpr std::uint32_t kFilestreamDataspace = 757;
// Unique, FILLFACTOR, columnstore and spatial: what the WITH options depend on.
constexpr auto kSqlServerOptionRules = std::to_array<std::uint32_t>({65, 691, 1376, 1394});
constexpr std::uint32_t kBitmap = 435;

bool isListed(std::span<const std::uint32_t> ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::uint32_t databaseOf(const opf::object* first) {
    return first != nullptr ? nbx::NBXModel::databaseType(first->model()) : 0;
}

// A category made once with the rows, afterwards only given the objects.
void categoryOf(grids::GridPropHolder& rows, const char* caption, const char* description,
                const selection& objects, std::span<const std::uint32_t> ids) {
    if (const int existing = rows.findCategory(caption); existing != -1) {
        rows.assignObjects(existing, objects);
        return;
    }
    rows.beginCategory(caption, objects, 0, description);
    for (const std::uint32_t id : ids) rows.addProperty(id, objects);
    rows.endCategory();
}

}  // namespace

COracleIndexPhysicalPP::COracleIndexPhysicalPP(CnubixPropSheet* sheet) : COraclePhysPropsPP(sheet, 601, "Physical") {}

bool COracleIndexPhysicalPP::accepts(const opf::object* o) const { return nbx::NBXPartitionable::isIndexDomain(o); }

void COracleIndexPhysicalPP::buildRows() {
    buildOracleIndexRows(holder(), objects(),
                         "relate to the treatment of extents and segments and to the storage characteristics of the "
                         "index");
}

bool COracleIndexPhysicalPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kBitmap || COraclePhysPropsPP::showsProperty(propertyId);
}

CPPSQSIndexPhysical::CPPSQSIndexPhysical(CnubixPropSheet* sheet) : COraclePhysPropsPP(sheet, 601, "Physical") {}

bool CPPSQSIndexPhysical::accepts(const opf::object* o) const { return nbx::NBXPartitionable::isIndexDomain(o); }

bool CPPSQSIndexPhysical::showsProperty(std::uint32_t propertyId) const {
    return isListed(kSqlServerOptionRules, propertyId) || COraclePhysPropsPP::showsProperty(propertyId);
}

void CPPSQSIndexPhysical::buildRows() {
    const std::uint32_t db = databaseOf(firstObject());
    const bool azure = nbx::NBXDatabaseSQLServer::isSQLServerAzure(db);
    const bool from2008 = nbx::NBXDatabaseSQLServer::isSQLServer2008(db);
    // The rows arrive one by one; the grid is drawn once they all stand.
    const bool drawing = grid() != nullptr && grid()->updatesEnabled();
    if (drawing) grid()->setUpdatesEnabled(false);
    std::vector<std::uint32_t> with;
    if (!azure) with.insert(with.end(), kWithLeadRows.begin(), kWithLeadRows.end());
    with.insert(with.end(), kWithCommonRows.begin(), kWithCommonRows.end());
    if (!azure) with.insert(with.end(), kWithLockRows.begin(), kWithLockRows.end());
    if (from2008) with.push_back(kDataCompression);
    categoryOf(holder(), kWithCategory, "Specifies the options to use when you create the index.", objects(), with);
    if (!azure) {
        std::vector<std::uint32_t> on(kOnRows.begin(), kOnRows.end());
        if (from2008) on.push_back(kFilestreamDataspace);
        categoryOf(holder(), kOnCategory,
                   "Specifies the partition scheme or filegroup on which the table, text image or filestream is stored",
                   objects(), on);
    }
    holder().addObjectProperties(objects(), "");
    if (drawing) grid()->setUpdatesEnabled(true);
}

}  // namespace qm::pages::storage
