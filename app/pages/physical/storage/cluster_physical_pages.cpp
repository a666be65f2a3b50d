#include "cluster_physical_pages.h"

#include <array>
#include <span>
#include <vector>

#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/message.h"
#include "opf/object.h"

namespace qm::pages::storage {
namespace {

// TABLESPACE, CACHE, PARALLEL, DEGREE, ROWDEPENDENCIES.
constexpr auto kClusterRows = std::to_array<std::uint32_t>({131, 153, 827, 168, 179});
// Physical Attributes and Storage.
constexpr auto kClusterCategories = std::to_array<std::uint32_t>({200, 199});
// KEY COMPRESSION, PREFIX LENGTH, NOSORT, REVERSE, then INVISIBLE where the
// database has it, then PARALLEL and DEGREE.
constexpr auto kIndexRowsBeforeInvisible = std::to_array<std::uint32_t>({189, 187, 180, 182});
constexpr std::uint32_t kInvisible = 768;
constexpr auto kIndexRowsAfterInvisible = std::to_array<std::uint32_t>({827, 168});
// Segment Attributes, Physical Attributes and Storage.
constexpr auto kIndexCategories = std::to_array<std::uint32_t>({201, 200, 199});

}  // namespace

void buildPhysicalRows(grids::GridPropHolder& rows, const selection& objects, std::span<const std::uint32_t> ids,
                       std::span<const std::uint32_t> categories, const std::string& description) {
    constexpr const char* kPhysicalCategory = "Physical Properties";
    if (const int existing = rows.findCategory(kPhysicalCategory); existing != -1) {
        rows.assignObjects(existing, objects);
    } else {
        rows.beginCategory(kPhysicalCategory, objects, 0, description);
        for (const std::uint32_t id : ids) rows.addProperty(id, objects);
        rows.endCategory();
    }
    for (const std::uint32_t type : categories) rows.build(objects, type, "");
    rows.addObjectProperties(objects, "");
}

void buildOracleIndexRows(grids::GridPropHolder& rows, const selection& objects, const std::string& description) {
    std::vector<std::uint32_t> ids(kIndexRowsBeforeInvisible.begin(), kIndexRowsBeforeInvisible.end());
    const opf::object* first = objects.empty() ? nullptr : objects.front();
    if (first != nullptr && nbx::NBXDatabaseOracle::is11g(nbx::NBXModel::databaseType(first->model())))
        ids.push_back(kInvisible);
    ids.insert(ids.end(), kIndexRowsAfterInvisible.begin(), kIndexRowsAfterInvisible.end());
    buildPhysicalRows(rows, objects, ids, kIndexCategories, description);
}

CClusterPhysPropsPP::CClusterPhysPropsPP(CnubixPropSheet* sheet) : COraclePhysPropsPP(sheet, 601, "Physical") {}

bool CClusterPhysPropsPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::cluster;
}

void CClusterPhysPropsPP::buildRows() {
    buildPhysicalRows(holder(), objects(), kClusterRows, kClusterCategories,
                      "relate to the treatment of extents and segments and to the storage characteristics of the "
                      "cluster");
}

bool CClusterPhysPropsPP::notify(opf::subject& sender, const opf::message& msg) {
    if (msg.object() == nullptr || grid() == nullptr) return true;
    const bool handled = COraclePhysPropsPP::notify(sender, msg);
    // A new order of the cluster's children may change its storage rows.
    if (msg.kind() == opf::message_kind::child_order && containsObject(msg.object())) refresh(0);
    return handled;
}

CClusterIndexPhysicalPP::CClusterIndexPhysicalPP(CnubixPropSheet* sheet)
    : COraclePhysPropsPP(sheet, 601, "Physical") {}

bool CClusterIndexPhysicalPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::cluster_index;
}

void CClusterIndexPhysicalPP::buildRows() { buildOracleIndexRows(holder(), objects()); }

}  // namespace qm::pages::storage
