#pragma once
// The "Physical" pages of an index (or index template): on an Oracle model
// its compression, sort, reverse-key, visibility and parallel options over
// its segment attributes, physical attributes and STORAGE clause; on a SQL
// Server model its WITH options and the data space (ON) it is stored on.
// The pages only decide which rows the grid shows: each edited row is one
// undoable change of the page's objects, made and followed by the grid base.

#include "grids/physical_props_page.h"

namespace qm::pages::storage {

class COracleIndexPhysicalPP : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit COracleIndexPhysicalPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;

protected:
    void buildRows() override;
    // Also BITMAP, which decides whether the index may be compressed,
    // reversed or built without sorting.
    bool showsProperty(std::uint32_t propertyId) const override;
};

class CPPSQSIndexPhysical : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit CPPSQSIndexPhysical(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;

protected:
    void buildRows() override;
    // Also the index's kind (unique, columnstore, spatial) and its fill
    // factor, which decide which WITH options it may have: a change of one,
    // made on another page, shows or clears those rows at once.
    bool showsProperty(std::uint32_t propertyId) const override;
};

}  // namespace qm::pages::storage
