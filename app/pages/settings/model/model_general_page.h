#pragma once
// The model's "Model" page: its name and its author, company and version.
// A typed text is applied when the field is left, as one undoable change;
// an emptied field stores nothing and shows the model's text again. Its See
// Also offers "Model Objects": a create link per kind of object the Model
// Explorer shows under the model.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixModelGeneralPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixModelGeneralPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;
    bool buildsSections() const override { return true; }
    bool wantsChildrenLinks() const override { return true; }
    void addChildrenLinks(std::size_t& position) override;
};

}  // namespace qm::pages
