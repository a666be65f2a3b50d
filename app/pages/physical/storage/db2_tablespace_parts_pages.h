#pragma once
// The pages of the storage parts of a DB2 tablespace: a container (a file
// or a device, its container string, which is its name, and its size in
// pages, typed with K, M or G where wanted) and a database partition range
// (the first and the last database partition number).

#include "framework/prop_page.h"

namespace qm::pages::storage {

class CPPDB2TablespaceContainer : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1724;
    static constexpr int typeGroup = 1180;
    static constexpr int fileButton = 1754;
    static constexpr int deviceButton = 1755;
    static constexpr int numPagesLabel = 1756;
    static constexpr int numPagesEdit = 1007;

    explicit CPPDB2TablespaceContainer(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void applyFile(bool file);
};

class CPPDB2TablespacePartitionRange : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1725;
    static constexpr int fromEdit = 1759;
    static constexpr int toEdit = 1008;

    explicit CPPDB2TablespacePartitionRange(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;
};

}  // namespace qm::pages::storage
