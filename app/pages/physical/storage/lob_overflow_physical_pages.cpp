#include "lob_overflow_physical_pages.h"

#include <array>

#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "oracle_storage_rules.h"

namespace qm::pages::storage {
namespace {

constexpr std::uint32_t lobLobStorageTemplateType = 207;
constexpr std::uint32_t lobStorageType = 199;
// Segment Attributes, Physical Attributes and Storage.
constexpr auto kLobSegmentCategories = std::to_array<std::uint32_t>({201, 200, 199});

}  // namespace

CPPOracleLobStoragePhysProps::CPPOracleLobStoragePhysProps(CnubixPropSheet* sheet)
    : COraclePhysPropsPP(sheet, 601, "Physical") {}

bool CPPOracleLobStoragePhysProps::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::lob_storage || o->type() == lobLobStorageTemplateType);
}

void CPPOracleLobStoragePhysProps::buildRows() {
    grids::GridPropHolder& rows = holder();
    const selection& edited = objects();
    if (edited.empty()) return;
    const std::vector<PhysicalRowGroup> groups = lobStorageRowGroups(nbx::NBXDatabaseOracle::is11g(dbmsType()));
    // Made once; a new selection re-points them.
    const bool made = rows.findCategory(groups.back().caption) != -1;
    for (const PhysicalRowGroup& group : groups) {
        if (made) {
            rows.assignObjects(rows.findCategory(group.caption), edited);
            continue;
        }
        rows.beginCategory(group.caption, edited, 0, group.description);
        for (const std::uint32_t id : group.rows) rows.addProperty(id, edited);
        rows.endCategory();
    }
    rows.build(edited, lobStorageType, "");
    rows.addObjectProperties(edited, "");
}

CPPOracleSegmentAttributes::CPPOracleSegmentAttributes(CnubixPropSheet* sheet)
    : COraclePhysPropsPP(sheet, 601, "Physical") {}

bool CPPOracleSegmentAttributes::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::overflow_storage;
}

void CPPOracleSegmentAttributes::buildRows() {
    for (const std::uint32_t type : kLobSegmentCategories) holder().build(objects(), type, "");
    holder().addObjectProperties(objects(), "");
}

}  // namespace qm::pages::storage
