#pragma once
// The relation display options of diagrams and diagram templates: which
// labels a relation line shows, its style (flat or 3D with a width), its
// shape, where its ends sit on the symbols, where verb phrases go, which
// kinds of relation are drawn, and whether non-identifying ones are dashed.
// Options are read from the first diagram (Draw 3D and its width over all of
// them) and every change is written to all of them; the diagram windows
// follow the change messages and route their lines again.

#include "settings_page.h"

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::settings {

class CPPModelViewDisplayOptions : public SettingsPage {
    Q_OBJECT
public:
    CPPModelViewDisplayOptions(CnubixPropSheet* sheet, const QString& caption);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void applyChoice(int controlId);
    void pointThemeLink();
    CnubixHyperlink* themeLink_ = nullptr;
};

}  // namespace qm::pages::settings
