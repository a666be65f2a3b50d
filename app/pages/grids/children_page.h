#pragma once
// The children page: in the sheet's children mode the only page, its body
// the children grid over the selected owner (the column grid for the
// columns of tables, views and materialized views and for the model's column
// templates, the plain grid for every other child type).

#include <memory>

#include "framework/children_commands.h"
#include "framework/prop_page.h"

namespace qm::pages::grids {

class CChildrenGrid;

class CObjectChildrenPropsPP : public CnubixPropPage, public ChildrenCommands {
    Q_OBJECT
public:
    static constexpr int gridControl = 1288;

    CObjectChildrenPropsPP(CnubixPropSheet* sheet, std::uint32_t ownerType, std::uint32_t childType);
    ~CObjectChildrenPropsPP() override;

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

    CChildrenGrid* grid() const { return grid_; }

    bool hasChildrenGrid() const override { return grid_ != nullptr; }
    opf::object* currentChild() const override;
    opf::object* createChildAfterCurrent() override;
    void showChild(opf::object* child) override;
    void reloadGrid() override;
    std::uint32_t childType() const { return childType_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override { return {}; }
    void bindControls() override;
    // See Also: how the children are drawn on the active diagram; its
    // "Display" opens the perspective at the child type under the owner.
    bool buildsSections() const override { return true; }
    void addExtraSeeAlso(std::size_t& position) override;
    void collectDisplayPath() const override;

private:
    std::uint32_t ownerType_;
    std::uint32_t childType_;
    CChildrenGrid* grid_ = nullptr;
};

}  // namespace qm::pages::grids
