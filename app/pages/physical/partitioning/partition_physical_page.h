#pragma once
// The "Physical" page of a partition or subpartition: the property grid with
// an Oracle partition's segment, physical-attribute and storage categories
// (for a partition of an index-organised table its overflow clause and its
// index partitions' rows instead) and a link to its overflow segment, or a
// MySQL partition's options.

#include "grids/physical_props_page.h"

namespace qm::pages::partitioning {

class CPPOraclePartitionPhysProps : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    static constexpr int overflowLink = 1304;

    explicit CPPOraclePartitionPhysProps(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void buildRows() override;

private:
    // The first partition's owner is an Oracle table organised by index.
    bool ownerIsIndexOrganized() const;
    void syncIotCategories();
    void showOverflowLink();
};

}  // namespace qm::pages::partitioning
