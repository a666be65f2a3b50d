#pragma once
// The general page of an Oracle LOB storage clause and of a LOB storage
// template: the name, Generate Name (of the first object), the template it
// inherits from, Generate, and for a clause a link to the column it stores
// and the other clause of its table whose storage it repeats ("Same As").

#include "framework/prop_page.h"

class QComboBox;

namespace qm::pages {

class CnubixHyperlink;

class CnubixLobStoragePP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixLobStoragePP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void prepareTab() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    CnubixHyperlink* itemLink() const { return itemLink_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    // "&Same As:": the table's other clauses, the first clause's choice in one change.
    void fillSameAs();
    void applySameAs(const QComboBox& combo, int index);

    CnubixHyperlink* itemLink_ = nullptr;
    CnubixHyperlink* sameAsLink_ = nullptr;
};

}  // namespace qm::pages
