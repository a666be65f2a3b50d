#pragma once
// The first page of tables and table templates: name, owner, template and
// the table options of the model's database; on SQL Server the dataspace
// the table is stored on (a filegroup, a partition scheme with its
// partitioning column, or the model's default).

#include "framework/prop_page.h"

namespace qm::pages {

class CPPTable : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dataspaceLink = 1558;
    static constexpr int dataspaceCombo = 1559;
    static constexpr int partitionColumnLink = 1567;
    static constexpr int partitionColumnCombo = 1322;

    CPPTable(CnubixPropSheet* sheet, int templateId);
    void refresh(std::uint32_t propertyId) override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    bool accepts(const opf::object* o) const override;
    void prepareTab() override { setTabImageOfFirstType(); }
    int helpContextId() const override { return 446; }
    bool isScrollable() const override { return true; }
    bool usesPropVis() const override { return true; }

protected:
    // See Also lists the table's children by type, each with "(Create)".
    bool wantsChildrenLinks() const override { return true; }
    // The table's child and parent tables and relations, then how the
    // tables are drawn on the active diagram.
    void addExtraSeeAlso(std::size_t& position) override;
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool bindsThroughEngine(int controlId) const override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void showStorage();
    void pointLink(int linkId, opf::object* target);
    bool applyStorage(int controlId);
};

std::span<const widgets::FormControl> tableForm(int templateId);

}  // namespace qm::pages
