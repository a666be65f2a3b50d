#pragma once
// The page of one column's NOT NULL constraint: its name and whether the
// name is generated, the template it inherits from when it exists through
// inheritance, and on Oracle the constraint's status.

#include "framework/prop_page.h"

namespace qm::pages {

class CPPNotNullConstraint : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPNotNullConstraint(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 435; }
    bool usesPropVis() const override { return true; }
    void refreshBoundControls(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void applyStatus(int controlId, bool checked);
    bool oracle() const;
};

}  // namespace qm::pages
