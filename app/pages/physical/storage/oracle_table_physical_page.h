#pragma once
// The "Physical" page of Oracle tables, materialized views and their
// templates: how the rows are stored (heap or index organised, or in a
// cluster with its key columns), the physical and storage rows of the grid,
// the index-organised table's own and its primary-key index's rows, the
// overflow segment and a materialized view's USING INDEX. Each edit is one
// named change of every edited object; a refresh only shows the model, and
// an index-organised table that lacks its primary key is offered the edit
// that makes one.

#include <vector>

#include "grids/physical_props_page.h"
#include "oracle_storage_rules.h"

class QTreeWidget;

namespace qm::pages::storage {

class CPPOracleTablePhysicalPP : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    static constexpr int dialog = 599;
    static constexpr int organizationButton = oracle_table::organizationButton;
    static constexpr int clusterButton = oracle_table::clusterButton;
    static constexpr int heapButton = oracle_table::heapButton;
    static constexpr int indexButton = oracle_table::indexButton;
    static constexpr int externalButton = oracle_table::externalButton;
    static constexpr int useIotPropsBox = oracle_table::useIotPropsBox;
    static constexpr int clusterLink = oracle_table::clusterLink;
    static constexpr int clusterCombo = oracle_table::clusterCombo;
    static constexpr int availableList = oracle_table::availableList;
    static constexpr int clusterList = oracle_table::clusterList;
    static constexpr int addButton = oracle_table::addButton;
    static constexpr int removeButton = oracle_table::removeButton;
    static constexpr int upButton = oracle_table::upButton;
    static constexpr int downButton = oracle_table::downButton;
    static constexpr int pkIndexLink = oracle_table::pkIndexLink;
    static constexpr int overflowLink = oracle_table::overflowLink;
    static constexpr int createKeyButton = oracle_table::createKeyButton;

    explicit CPPOracleTablePhysicalPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 445; }
    bool isScrollable() const override { return true; }
    int layoutMinWidth() const override { return 295; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // The columns the two lists show, top to bottom.
    const std::vector<opf::object*>& availableColumns() const { return available_; }
    const std::vector<opf::object*>& clusterColumns() const { return chosen_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    void buildRows() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    // The common ORGANIZATION; 0 when unset or when the objects differ.
    std::int16_t organization() const;
    bool singleTable() const;
    // Edited objects (not templates) that are index organised and lack their primary key.
    std::vector<opf::object*> tablesLackingKey() const;

    void showOrganization();
    void syncIotCategories();
    // Once the change under way is whole (a new organisation's primary key
    // is made in the same change, after the organisation), the IOT rows,
    // the links and the offer of a key follow it.
    void followChangeSoon();
    void showCluster();
    void showLinks();
    void fillColumnLists();

    void applyDataStorage();
    void applyCluster();
    void applyOrganizationKind();
    void applyClusterChoice();
    void createMissingKeys();
    void addClusterColumn();
    void removeClusterColumn();
    void moveClusterColumn(int step);
    void selectColumn(int listId, const opf::object* column);
    opf::object* selectedColumn(int listId) const;

    bool followQueued_ = false;
    std::vector<opf::object*> available_;
    std::vector<opf::object*> chosen_;
};

}  // namespace qm::pages::storage
