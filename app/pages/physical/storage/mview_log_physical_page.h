#pragma once
// The "Physical" page of an Oracle materialized view log and of its
// template: the property grid with the log's caching and parallelism over
// its segment attributes, physical attributes and STORAGE clause. Each
// edited row is one undoable change of the page's objects.

#include "grids/physical_props_page.h"

namespace qm::pages::storage {

class CPPMViewLogPhysicalPP : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit CPPMViewLogPhysicalPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;

protected:
    void buildRows() override;
};

}  // namespace qm::pages::storage
