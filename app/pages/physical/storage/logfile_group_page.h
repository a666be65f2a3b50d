#pragma once
// The page of a MySQL Cluster logfile group: its name, undo file, initial
// and undo buffer sizes (a number of bytes, or of megabytes or gigabytes
// with M or G) and its engine, one of the two cluster engines.

#include "framework/prop_page.h"

namespace qm::pages::storage {

class CPPMySQLLogfileGroup : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1443;
    static constexpr int undoFileEdit = 1520;
    static constexpr int initialSizeEdit = 1515;
    static constexpr int undoSizeEdit = 1523;
    static constexpr int engineCombo = 1521;

    explicit CPPMySQLLogfileGroup(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    bool applySize(int controlId, std::uint32_t propertyId);
    void applyEngine(const QString& text);
};

}  // namespace qm::pages::storage
