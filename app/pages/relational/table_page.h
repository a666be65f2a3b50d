#pragma once
// The first page of tables and table templates: name, owner, template and
// the table options of the model's database.

#include "framework/prop_page.h"

namespace qm::pages {

class CPPTable : public CnubixPropPage {
    Q_OBJECT
public:
    CPPTable(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    void prepareTab() override { setTabImageOfFirstType(); }
    int helpContextId() const override { return 446; }
    bool isScrollable() const override { return true; }
    bool usesPropVis() const override { return true; }

protected:
    // See Also lists the table's children by type, each with "(Create)".
    bool wantsChildrenLinks() const override { return true; }
    // How the tables are drawn on the active diagram.
    void addExtraSeeAlso(std::size_t& position) override;
    std::span<const widgets::FormControl> formTemplate() const override;
};

std::span<const widgets::FormControl> tableForm(int templateId);

}  // namespace qm::pages
