// What the physical pages read of a table's organisation
// (nbx/table_organization.h), over the hooks of tables, templates,
// materialized views, partitions and overflow storage.

#include <algorithm>

#include "hooks/columns/domain.h"
#include "hooks/database_objects/mview_domain.h"
#include "hooks/database_objects/oracle_overflow_storage.h"
#include "hooks/database_objects/oracle_partition.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/table_organization.h"

namespace nbx {

bool NBXTableOrganization::isTableDomain(const opf::object* o) { return tables::NBXTableDomain::isTableDomain(o); }
bool NBXTableOrganization::isMViewDomain(const opf::object* o) {
    return database_objects::NBXMViewDomain::isMViewDomain(o);
}
bool NBXTableOrganization::isTable(const opf::object* o) { return tables::NBXTable::isTable(o); }
bool NBXTableOrganization::isTemplate(const opf::object* o) { return columns::NBXDomain::isDomain(o); }
bool NBXTableOrganization::isIndexOrganized(const opf::object* o) {
    return o != nullptr && tables::NBXTableDomain::isIndexOrganized(o);
}
bool NBXTableOrganization::isOverflowStorage(const opf::object* o) {
    return database_objects::NBXOracleOverflowStorage::isOracleOverflowStorage(o);
}

opf::object* NBXTableOrganization::pkConstraint(const opf::object* table) {
    return table != nullptr ? tables::NBXTableOrViewDomain::pkConstraint(table) : nullptr;
}
opf::object* NBXTableOrganization::pkIndex(const opf::object* table) {
    return table != nullptr ? tables::NBXTableOrMView::pkIndex(table) : nullptr;
}
std::vector<opf::object*> NBXTableOrganization::pkIndexes(const std::vector<opf::object*>& tables) {
    std::vector<opf::object*> out;
    for (const opf::object* table : tables) {
        opf::object* index = pkIndex(table);
        if (index != nullptr && std::find(out.begin(), out.end(), index) == out.end()) out.push_back(index);
    }
    return out;
}
std::int32_t NBXTableOrganization::clusterColumnPosition(const opf::object* table, const opf::object* column) {
    return table != nullptr && column != nullptr ? tables::NBXTableOrMView::clusterColumnPosition(table, column) : -1;
}
opf::object* NBXTableOrganization::overflowStorage(const opf::object* o) {
    return database_objects::NBXOracleOverflowStorage::overflowStorageOf(o);
}
std::vector<opf::object*> NBXTableOrganization::associatedIndexPartitions(
    const std::vector<opf::object*>& partitions) {
    std::vector<opf::object*> out;
    database_objects::NBXOraclePartition::associatedIndexPartitions(partitions, out);
    return out;
}

bool NBXTableOrganization::checkIndexOrgProps(opf::object* table) {
    return table != nullptr && tables::NBXTableOrMView::checkIndexOrgProps(table);
}

}  // namespace nbx
