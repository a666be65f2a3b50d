#pragma once
// The "Theme" page of diagrams: every Graphics Theme of the model shown as
// the sample diagram drawn with it; clicking one gives it to every edited
// diagram in one change, and its entry gets the red frame. Drawing the
// previews changes nothing in the model.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixThemeListCtrl;

class CnubixDiagramThemePickerPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixDiagramThemePickerPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void rebind() override;
    CnubixThemeListCtrl* themeList() const { return list_; }
    // Draws every theme's preview again.
    void rebuildPreviews();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void chooseTheme(int row);

    CnubixThemeListCtrl* list_ = nullptr;
};

}  // namespace qm::pages
