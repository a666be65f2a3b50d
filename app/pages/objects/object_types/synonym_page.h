#pragma once
// The page of synonyms, synonym templates and aliases: name, owner,
// template, the Public flag, and the object the synonym stands for, chosen
// from the model's objects or typed as "owner.name". A typed name that
// finds one model object refers to it; one that finds none is kept as text.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixSynonymPP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixSynonymPP(CnubixPropSheet* sheet, int templateId, const QString& caption);
    bool accepts(const opf::object* o) const override;
    int dialogId() const override { return otherTemplate; }
    std::uint32_t domainType() const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void rebind() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    static constexpr int otherTemplate = 241;
    static constexpr int sqlServerTemplate = 1496;
    static constexpr int db2Template = 1728;
    static constexpr int db2zOSTemplate = 1757;
    static constexpr int referenceCombo = 1450;
    static constexpr int referenceLink = 1451;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void showReference(std::uint32_t propertyId);
    // The object chosen from the list, or the typed text.
    bool applyChosenReference(opf::object* chosen);
    bool applyTypedReference();
    bool isTemplate() const;
};

std::span<const widgets::FormControl> synonymForm(int templateId);

}  // namespace qm::pages
