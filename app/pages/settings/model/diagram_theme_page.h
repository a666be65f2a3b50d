#pragma once
// The page of a Graphics Theme: its name, the theme it inherits from, and in
// a property grid the diagram template and the default graphics template of
// each kind of drawable the model's database has; below, the sample diagram
// drawn with the theme. Drawing the preview changes nothing in the model.

#include <cstdint>

#include "framework/prop_page.h"
#include "grids/grid_prop_holder.h"
#include "grids/prop_edit_grid.h"

class QComboBox;

namespace qm::pages {

class CnubixThemeListCtrl;
class ThemeTemplatesGrid;

class CPPDiagramTheme : public CnubixPropPage, public grids::IPropEditorPP {
    Q_OBJECT
public:
    explicit CPPDiagramTheme(CnubixPropSheet* sheet);
    ~CPPDiagramTheme() override;

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void rebind() override;
    void enableControls() override;

    grids::CPropEditGrid2* grid() const;
    CnubixThemeListCtrl* preview() const { return preview_; }
    // The template properties the grid shows, in order.
    std::vector<std::uint32_t> shownProperties() const;

    const selection& editedObjects() const override { return objects(); }
    void applyItem(grids::CPropEditGrid2& grid, QTreeWidgetItem* item) override;
    void setEditInProgress(bool editing) override { setEditing(editing); }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void buildRows();
    void fillTemplates();
    void chooseTemplate(int index);
    void rebuildPreview();
    // The preview follows a change once the change is over.
    void queuePreview();

    grids::GridPropHolder holder_;
    ThemeTemplatesGrid* grid_ = nullptr;
    CnubixThemeListCtrl* preview_ = nullptr;
    bool previewQueued_ = false;
};

}  // namespace qm::pages
