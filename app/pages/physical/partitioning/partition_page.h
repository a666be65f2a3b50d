#pragma once
// The page of one partition or subpartition: its name, its bounds (the
// range grid, the list grid, or MySQL's one range value), its tablespace and
// DB2's inclusive ends and interval. It reads and writes its controls
// itself (the base page serves the name and Generate), but for DB2 for
// z/OS's storage, which the binding engine binds.

#include "framework/prop_page.h"

class QComboBox;

namespace qm::pages::partitioning {

class CListPartitionGrid;
class CRangePartitionGrid;
class PartitionListPair;

class CPPPartition : public CnubixPropPage {
    Q_OBJECT
public:
    CPPPartition(CnubixPropSheet* sheet, int templateId);
    ~CPPPartition() override;

    bool accepts(const opf::object* o) const override;
    // The partition picture, a subpartition's its own.
    void prepareTab() override;
    int dialogId() const override { return 606; }
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    CRangePartitionGrid* rangeGrid() const { return rangeGrid_; }
    CListPartitionGrid* listGrid() const { return listGrid_; }
    PartitionListPair* storeInLists() const { return storeIn_; }

    void addListValue();
    void removeListValues();
    void moveListValue(int step);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void fillTablespaces();
    void showRangeValue();
    void applyRangeValue(bool picked);
    void applyGenerateName(bool generate);
    void selectListRow(int row);
    // DB2 for z/OS's storage controls, bound through the binding engine.
    bool bindsStorage() const;
    bool isStorageControl(int controlId) const;

    CRangePartitionGrid* rangeGrid_ = nullptr;
    CListPartitionGrid* listGrid_ = nullptr;
    PartitionListPair* storeIn_ = nullptr;
    bool rangeValueTyped_ = false;
};

std::span<const widgets::FormControl> partitionForm(int templateId);

}  // namespace qm::pages::partitioning
