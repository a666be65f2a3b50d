#pragma once
// The model's "Notation" page: the data-modelling notation its diagrams draw
// in (IDEF1X, IE, Barker or UML). A choice is one undoable change of the
// model and, once the model took it, the default notation of new models.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixModelNotationPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixModelNotationPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void chooseNotation();
};

}  // namespace qm::pages
