#pragma once
// The "Physical" pages of an Oracle cluster and of its cluster index: the
// property grid with the cluster's tablespace, caching, parallelism and row
// dependencies over its physical attributes and STORAGE clause, and the
// index's compression, sort and visibility options over its segment
// attributes, physical attributes and STORAGE clause. Each edited row is one
// undoable change of the page's objects.

#include <cstdint>
#include <span>
#include <string>

#include "grids/physical_props_page.h"

namespace qm::pages::storage {

// The rows of an Oracle physical page: the category "Physical Properties"
// with the page's own rows, then the storage categories of the meta types,
// then the object's other properties; each made once and re-pointed at the
// page's objects afterwards.
void buildPhysicalRows(grids::GridPropHolder& rows, const selection& objects, std::span<const std::uint32_t> ids,
                       std::span<const std::uint32_t> categories, const std::string& description = {});
// The rows of an Oracle index's Physical page (a cluster's index or a
// table's): its own options, INVISIBLE where the model's release has
// invisible indexes, then its segment attributes, physical attributes and
// STORAGE clause. Rows already there only take the objects. The page of a
// table's index describes its own options; a cluster's index leaves them
// undescribed.
void buildOracleIndexRows(grids::GridPropHolder& rows, const selection& objects, const std::string& description = {});

class CClusterPhysPropsPP : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit CClusterPhysPropsPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    void buildRows() override;
};

class CClusterIndexPhysicalPP : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit CClusterIndexPhysicalPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;

protected:
    void buildRows() override;
};

}  // namespace qm::pages::storage
