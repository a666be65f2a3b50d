#pragma once
// The page of a tablespace's datafile: its name, whether the name is
// generated, and its sizes. An Oracle datafile keeps its sizes in the
// property grid, where the next and maximum sizes take edits only while the
// file extends itself; a MySQL datafile has its initial size in an edit,
// typed in bytes or with K, M, G or T.

#include "grids/physical_props_page.h"

namespace qm::pages::storage {

class CPPOracleDatafile : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    static constexpr int dialog = 611;
    static constexpr int generateNameBox = 1073;
    static constexpr int initialLabel = 1516;
    static constexpr int initialEdit = 1515;

    explicit CPPOracleDatafile(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 412; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    void buildRows() override;
    bool hasGrid() const override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    bool oracle() const;
    bool applyInitialSize();
};

}  // namespace qm::pages::storage
