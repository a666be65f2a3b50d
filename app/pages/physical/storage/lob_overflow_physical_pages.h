#pragma once
// The "Physical" pages of an Oracle LOB storage clause (and its template)
// and of a table's or partition's overflow segment: the property grid with
// the LOB's storage parameters (the SecureFiles options from Oracle 11g on)
// over its STORAGE clause, and the segment's attributes, physical attributes
// and STORAGE clause. A new selection re-points the rows there.

#include "grids/physical_props_page.h"

namespace qm::pages::storage {

class CPPOracleLobStoragePhysProps : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit CPPOracleLobStoragePhysProps(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 412; }

protected:
    void buildRows() override;
};

class CPPOracleSegmentAttributes : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit CPPOracleSegmentAttributes(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 412; }

protected:
    void buildRows() override;
};

}  // namespace qm::pages::storage
