#pragma once
// The "Text" page of a diagram's text items: the text the item shows, and
// its link to a model object, a file or a URL (the link controls of the
// Image page). A typed text is stored when the user leaves the edit, as one
// "Change Text" edit; an emptied text is never stored. The text item sizes
// itself to its text on the diagram, and the place and size it takes then
// are written back into the item in the same edit, so that the stored
// geometry and the drawn one agree (and Undo takes both back).

#include <functional>

#include "grids/image_pages.h"

namespace qm::pages {

namespace text_page {
inline constexpr int dialogId = 582;
inline constexpr int text = 1184;
inline constexpr std::uint32_t textProperty = 29;
}  // namespace text_page

// Writes the place and size the active diagram draws the text item at into
// the item, inside the change that runs; true when the active diagram does
// not show the item (nothing to write), false when the model refused a
// value. The pages know no diagram: the program installs it.
using DrawnGeometryWriter = std::function<bool(opf::object* textItem)>;
void setDrawnGeometryWriter(DrawnGeometryWriter writer);

class CnubixTextPP : public grids::CPPImageDrawable {
    Q_OBJECT
public:
    explicit CnubixTextPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    // The link controls as the edited items' common Link Type asks, a
    // template's as for no link: with no common type only the list shows.
    void showLinkControls();
    std::span<const widgets::FormControl> formTemplate() const override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
};

// Registers the page with the property sheet.
void registerDiagramTextPages();

}  // namespace qm::pages
