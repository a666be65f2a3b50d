#pragma once
// The first page of tables and table templates: name, owner, template and
// the table options of the model's database; on SQL Server the dataspace
// the table is stored on (a filegroup, a partition scheme with its
// partitioning column, or the model's default), where its text and image
// data and its filestream data go, its data compression, and, where the
// release has them, system versioning with its history table.

#include "framework/prop_page.h"

namespace qm::pages {

class CPPTable : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dataspaceLink = 1558;
    static constexpr int dataspaceCombo = 1559;
    static constexpr int partitionColumnLink = 1567;
    static constexpr int partitionColumnCombo = 1322;
    // SQL Server: the text-image and filestream filegroups, data
    // compression, system versioning and its history table.
    static constexpr int textImageLink = 1566;
    static constexpr int textImageCombo = 1321;
    static constexpr int filestreamLink = 1568;
    static constexpr int filestreamCombo = 1323;
    static constexpr int compressionGroup = 2480;
    static constexpr int compressionNone = 2176;
    static constexpr int compressionRow = 2177;
    static constexpr int compressionPage = 2178;
    static constexpr int systemVersionedBox = 1603;
    static constexpr int historyGroup = 2521;
    static constexpr int historyNameLabel = 2522;
    static constexpr int historyNameEdit = 1882;
    static constexpr int historySchemaLink = 1388;
    static constexpr int historySchemaCombo = 1019;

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
    // The filegroup pickers, compression, versioning and history table.
    void showSqlServerOptions();
    // all (text and image data), plain (rows: never a filestream filegroup) or
    // filestream only.
    enum class Filegroups { all, plain, filestream };
    // A data-space combo and its link: "default", the filegroups of the
    // kind and, when asked, the partition schemes.
    void showFilegroupPicker(int comboId, int linkId, std::uint32_t reference, std::uint32_t useDefault,
                             Filegroups kind, bool schemesToo);
    void pointLink(int linkId, opf::object* target);
    bool applyStorage(int controlId);
    bool applySqlServerOption(int controlId);
    bool applyFilegroupPicker(int comboId, std::uint32_t reference, std::uint32_t useDefault);
    // Once control is back in the event loop: a key or a column came or went,
    // which may change what the table's options allow (a foreign key fixes
    // Oracle's table kind, a primary key may identify its rows).
    void queueOptionsRefresh();
    bool historyNameTyped_ = false;
    bool optionsRefreshQueued_ = false;
};

std::span<const widgets::FormControl> tableForm(int templateId);

}  // namespace qm::pages
