#pragma once
// The page of a category, the group of a supertype table's subtypes: whether
// the categorisation is complete and exclusive, how it is transformed (none,
// roll up, roll down), each set on every selected category in one change,
// and which column of the supertype table is the discriminator, set on the
// first selected category.

#include "framework/prop_page.h"

namespace qm::pages::settings {

class CPPSubcat : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPSubcat(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void fillDiscriminators();
    void chooseDiscriminator(int index);
    void applyTransform(std::int16_t transform);
};

}  // namespace qm::pages::settings
