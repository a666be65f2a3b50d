#pragma once
// The page of a default template, and of a Default object of a SQL Server
// model: its name, the default value (an empty one refused with the model's
// reason), whether the value is quoted, the template it inherits from, and on
// SQL Server its schema, Generate as DEFAULT and Generate Name. Every edit is
// one named transaction over the edited objects.

#include "framework/prop_page.h"

namespace qm::pages {

class CPPDefaultDomain : public CnubixPropPage {
    Q_OBJECT
public:
    CPPDefaultDomain(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    void prepareTab() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // 1485 unless the model is SQL Server's; there 1581 for a default
    // template (73) and 1567 for a Default object.
    static int dialogIdFor(std::uint32_t databaseType, std::uint32_t metaType);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void fillCombos();
    void applyTemplate(int index);
    void applySchema(int index);
};

// The table of a default page's template; empty for another id.
std::span<const widgets::FormControl> defaultForm(int templateId);

}  // namespace qm::pages
