#pragma once
// The model's "Naming" page: the letter case of names, whether names may
// keep the database's special characters, and the digit width of the %N
// macro. A new case or forbidding special characters also rewrites the
// names of the model's objects in the same change; built-in objects keep
// their names either way.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixModelNamingPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixModelNamingPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void changeCase(int nameCase);
    void changeSpecialCharacters(bool allowed);
};

}  // namespace qm::pages
