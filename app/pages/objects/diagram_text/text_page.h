#pragma once
// The "Text" page of a diagram's text items: the text the item shows, and
// its link to a model object, a file or a URL (the link controls of the
// Image page). A typed text is stored when the user leaves the edit, as one
// "Change Text" edit; an emptied text is never stored.

#include "grids/image_pages.h"

namespace qm::pages {

namespace text_page {
inline constexpr int dialogId = 582;
inline constexpr int text = 1184;
inline constexpr std::uint32_t textProperty = 29;
}  // namespace text_page

class CnubixTextPP : public grids::CPPImageDrawable {
    Q_OBJECT
public:
    explicit CnubixTextPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
};

// Registers the page with the property sheet.
void registerDiagramTextPages();

}  // namespace qm::pages
