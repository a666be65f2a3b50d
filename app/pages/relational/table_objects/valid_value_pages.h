#pragma once
// The pages of a valid-values list and of one of its values: the name
// (never copied onto several objects), Generate; the list also whether its
// values are quoted, and a link to the page that lists its values.

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixHyperlink;

class CPPValidValue : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPValidValue(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
};

class CPPValidValueList : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPValidValueList(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    CnubixHyperlink* valuesLink() const { return valuesLink_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    CnubixHyperlink* valuesLink_ = nullptr;
};

}  // namespace qm::pages
