#pragma once
// The first page of users, roles and their templates: the name, the
// template, how the user or role is authenticated and the settings of the
// model's database. One class serves every database; the template it is
// built from (roleTemplateFor, page_factory.h) decides which controls exist, and the page
// fills and applies only those. Passwords are edited in masked fields: they
// are read from the model into the field and written back, never shown.

#include <cstdint>

#include <vector>

#include "framework/prop_page.h"

namespace qm::pages {

// The page's form of a template (page_factory.h roleTemplateFor chooses it).
std::span<const widgets::FormControl> roleForm(int templateId);
// The tab caption of the template: "User" or "Role".
QString roleFormCaption(int templateId);

class CPPRole : public CnubixPropPage {
    Q_OBJECT
public:
    CPPRole(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    // The picture of the user's or the role's type.
    void prepareTab() override { setTabImageOfFirstType(); }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    // The property a text or check control of the page edits; 0 for none.
    static std::uint32_t propertyOf(int controlId);
    // Whether the control edits a secret (shown masked, never in clear).
    static bool isSecret(int controlId);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    // The Authorization Type the edited objects share; 0 when unset or mixed.
    std::int16_t commonAuthorization() const;
    // A short or bool value on every edited object that differs, in one
    // transaction named after the property; false, with nothing kept, at the
    // first refusal.
    bool setShortOnAll(std::uint32_t propertyId, std::int16_t value);
    bool setBoolOnAll(std::uint32_t propertyId, bool value);
    bool applyConnectionLimit();
    bool applyLimit(int controlId, std::uint32_t propertyId);
    void applyCombo(int controlId);
    void fillCombos();
    // The objects a reference combo lists.
    std::vector<opf::object*> listedObjects(int controlId) const;
    // The package list, filled on its first drop-down.
    void fillPackages();
    void showPackage();
    void showCombo(int controlId, std::uint32_t propertyId);
    void showTemplate();
    // Points the hyperlink at the object (none: mixed or unset) for the edited objects.
    void pointLink(int linkId, opf::object* target);

    bool packagesFilled_ = false;
};

}  // namespace qm::pages
