#pragma once
// The "Physical" page of DB2 LUW tables, materialized query tables and their
// templates: how the rows are organised (not at all, by dimensions or by key
// sequence), the table's dimensions or key sequences in child order with
// buttons to delete, reorder and open them and a link that makes a new one,
// a key-sequence table's overflow and PCTFREE, and below them the grid of
// the table's storage options. Every edit is one undoable change of every
// edited object; the page follows the model back on undo.

#include "grids/physical_props_page.h"

class QTreeWidget;

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::storage {

class CPPDB2TablePhysical : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    static constexpr int dialog = 1571;
    static constexpr int organizeGroup = 33319;
    static constexpr int noneButton = 1681;
    static constexpr int dimensionsButton = 1682;
    static constexpr int keySequenceButton = 1683;
    static constexpr int childList = 1684;
    static constexpr int deleteButton = 1686;
    static constexpr int upButton = 1687;
    static constexpr int downButton = 1688;
    static constexpr int editButton = 1689;
    static constexpr int createDimension = 1692;
    static constexpr int createKeySequence = 1693;
    static constexpr int allowButton = 1695;
    static constexpr int disallowButton = 1696;
    static constexpr int pctfreeLabel = 1697;
    static constexpr int overflowGroup = 1698;
    static constexpr int pctfreeEdit = 1257;

    explicit CPPDB2TablePhysical(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 445; }
    bool isScrollable() const override { return true; }
    int layoutMinWidth() const override { return 295; }
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // The dimensions or key sequences the list shows, top to bottom.
    const std::vector<opf::object*>& listedChildren() const { return listed_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    void buildRows() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    // ORGANIZATION over the edited objects: 0 none, 5 dimensions, 6 key
    // sequence; -1 when they differ.
    int organization() const;
    void showOrganization();
    void showOverflow();
    void pointLinks();
    // The list's rows and buttons go below the radio button of the chosen organisation.
    void placeListBelow(int radioId);
    void setOrganization(std::int16_t value);
    void setOverflow(bool allow);
    opf::object* selectedChild() const;
    void deleteSelected();
    void moveSelected(int step);
    void editSelected();

    QTreeWidget* list_ = nullptr;
    std::vector<opf::object*> listed_;
    CnubixHyperlink* dimensionLink_ = nullptr;
    CnubixHyperlink* keySequenceLink_ = nullptr;
};

}  // namespace qm::pages::storage
