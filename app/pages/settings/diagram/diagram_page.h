#pragma once
// The "Diagram" page of diagrams and diagram templates: the name, the
// template the diagram inherits from, the active display (the perspective
// that decides what its symbols show), the diagram-wide symbol options, the
// background colour, the canvas size and the rollover highlighting, and the
// command that copies the symbols' positions from another diagram. Several
// diagrams are edited at once; the background and the canvas size only of
// one diagram.

#include "settings_page.h"

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::settings {

class CnubixModelViewPP : public SettingsPage {
    Q_OBJECT
public:
    explicit CnubixModelViewPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void rebind() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // The bounds of a typed canvas width or height, in diagram units.
    static constexpr std::int32_t minCanvasSize = 1;
    static constexpr std::int32_t maxCanvasSize = 1000000;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void fillCombos();
    void pointLinks();
    void chooseTemplate();
    void chooseDisplay();
    void copyPositions();
    bool applyCanvasSize(int controlId);
    CnubixHyperlink* templateLink_ = nullptr;
    CnubixHyperlink* displayLink_ = nullptr;
};

}  // namespace qm::pages::settings
