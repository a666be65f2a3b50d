#pragma once
// The "Physical" pages whose content is one property grid fed by a row
// holder: the base keeps the grid in step with the edited objects (a row per
// property, a category per group), makes each row editable only where every
// object allows its property, and applies an edited value at once as one
// undoable change. The MySQL table page lists the table options.

#include <QLabel>

#include "framework/prop_page.h"
#include "grid_prop_holder.h"
#include "physical_row_editors.h"
#include "prop_edit_grid.h"

namespace qm::pages::grids {

// The grid of a physical page: the holder's rows mirrored into items, each
// with the editor its property calls for on every physical page.
class OraclePhysPropsGrid : public CPropEditGrid2, public GridPropHolderObserver {
    Q_OBJECT
public:
    // Where an item keeps its description: a property's definition for the
    // model's database, a category's own text or its type's definition.
    static constexpr int descriptionRole = Qt::UserRole + 5;

    explicit OraclePhysPropsGrid(QWidget* parent);
    ~OraclePhysPropsGrid() override;

    // The grid's help pane, along its foot: the current row's caption and
    // description. It moves with the grid wherever a page places it.
    QLabel* descriptionPane() const { return pane_; }
    static constexpr int paneHeight = 62;

    void rowRemoved(const GridPropRow& row) override;
    void rowAdded(const GridPropRow& row) override;
    void rowObjectsChanged(const GridPropRow& row, const selection& previous) override;
    void onItemValueChanged(QTreeWidgetItem* item) override;
    // A reference's list offers the objects there are when it opens.
    void updateChoices(QTreeWidgetItem* item) override;

    // Shows or hides the item of the property, editable or not.
    void showPropertyRow(bool show, std::uint32_t propertyId, bool editable);
    // Shows or hides the category of that caption, its rows editable or not.
    void showCategory(const std::string& caption, bool show, bool editable);

    // Stores the item's value: a data-space row by its own rule (the
    // default's flag, or a filegroup or partition scheme by name), every
    // other row by the grid's rule for its editor. False when refused.
    bool applyPhysicalValue(QTreeWidgetItem* item);

    // The editor of the property's row for the objects.
    static PhysicalRowEditor editorFor(const selection& objects, std::uint32_t propertyId);
    // The objects a reference row offers, in the order offered.
    static selection referenceCandidates(const selection& objects, std::uint32_t propertyId);

    // The description the row's item shows; empty for none.
    static std::string descriptionOf(const GridPropRow& row);

protected:
    // The view's own margins, and the pane's room below the rows.
    void updateGeometries() override;

private:
    void showDescription(const QTreeWidgetItem* item);

    std::map<const GridPropRow*, QTreeWidgetItem*> items_;
    QLabel* pane_ = nullptr;
};

class COraclePhysPropsPP : public CnubixPropPage, public IPropEditorPP {
    Q_OBJECT
public:
    static constexpr int gridControl = 1288;

    COraclePhysPropsPP(CnubixPropSheet* sheet, int dialogId, const QString& caption);
    ~COraclePhysPropsPP() override;

    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    const selection& editedObjects() const override { return objects(); }
    void applyItem(CPropEditGrid2& grid, QTreeWidgetItem* item) override;
    void setEditInProgress(bool editing) override { setEditing(editing); }

    OraclePhysPropsGrid* grid() const { return grid_; }
    // Below the grid's rows: the current row's caption and description.
    QLabel* descriptionPane() const { return grid_ != nullptr ? grid_->descriptionPane() : nullptr; }
    const GridPropHolder& rows() const { return holder_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override { return {}; }
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;
    // Whether the page's template holds the grid (some databases' pages of
    // a type keep every property in controls of their own).
    virtual bool hasGrid() const { return true; }
    // Adds the page's rows, or re-points the rows there at the edited objects.
    virtual void buildRows() = 0;
    GridPropHolder& holder() { return holder_; }

private:
    GridPropHolder holder_;
    OraclePhysPropsGrid* grid_ = nullptr;
};

class CPPMySQLTablePhysical : public COraclePhysPropsPP {
    Q_OBJECT
public:
    explicit CPPMySQLTablePhysical(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void enableControls() override;

protected:
    void buildRows() override;
};

}  // namespace qm::pages::grids
