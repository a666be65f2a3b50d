#pragma once
// The page of schemas: the name, and by the model's database the owner
// (SQL Server) or the default character set and collation (MySQL, where a
// schema is a database).

#include "framework/prop_page.h"

namespace qm::pages {

std::span<const widgets::FormControl> schemaForm(int templateId);

class CPPSchema : public CnubixPropPage {
    Q_OBJECT
public:
    CPPSchema(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void fillCharacterSets();
    void fillCollations();
    void applyReference(int controlId);
};

}  // namespace qm::pages
