#pragma once
// The model's "Naming" page: the letter case of names, whether names may
// keep the database's special characters, and the digit width of the %N
// macro, with the grids of the auto-naming macros and of the unique-name
// rules per object type. A new case or forbidding special characters also
// rewrites the names of the model's objects in the same change; built-in
// objects keep their names either way.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {
namespace grids {
class MacroNameOptionsGridWnd;
class UniqueNameOptionsGridWnd;
}  // namespace grids

class CnubixModelNamingPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixModelNamingPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    grids::MacroNameOptionsGridWnd* macroGrid() const { return macroGrid_; }
    grids::UniqueNameOptionsGridWnd* uniqueNamesGrid() const { return uniqueNamesGrid_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void changeCase(int nameCase);
    void changeSpecialCharacters(bool allowed);

    grids::MacroNameOptionsGridWnd* macroGrid_ = nullptr;
    grids::UniqueNameOptionsGridWnd* uniqueNamesGrid_ = nullptr;
};

}  // namespace qm::pages
