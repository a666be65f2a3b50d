#pragma once
// The "Grid" page of diagrams and diagram templates: whether the grid is
// shown and snapped to, its colour and spacing in inches, the page bounds
// and the print scale. Values are read from the first diagram and written
// to all of them. A spacing or scale that is not a number, or lies out of
// its range, is refused with a message and changes nothing.

#include "settings_page.h"

namespace qm::pages::settings {

class CPPModelViewGrid : public SettingsPage {
    Q_OBJECT
public:
    explicit CPPModelViewGrid(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

    // The bounds of the typed numbers, in inches and as a factor.
    static constexpr double minSpacing = 0.01;
    static constexpr double maxSpacing = 10.0;
    static constexpr double minPrintScale = 0.01;
    static constexpr double maxPrintScale = 100.0;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
};

}  // namespace qm::pages::settings
