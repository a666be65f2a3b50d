#pragma once
// The "Physical" page of a partition or subpartition: the property grid with
// an Oracle partition's segment, physical-attribute and storage categories,
// or a MySQL partition's options.

#include "grids/physical_props_page.h"

namespace qm::pages::partitioning {

class CPPOraclePartitionPhysProps : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit CPPOraclePartitionPhysProps(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void enableControls() override;

protected:
    void buildRows() override;
};

}  // namespace qm::pages::partitioning
