#pragma once
// The selects grid (control 1124) on templates the binding engine binds: its
// descriptor shows the grid while the view is not user defined and fills it
// on a full refresh; its handler puts the grid in the template's place and
// is the grid's holder: a rename or a new operator is set on that select,
// a click on the go-to cell selects the select in the application. The view
// pages register both with the engine, which cannot see the grid.

#include <memory>

#include "framework/binding/prop_vis.h"
#include "framework/binding/prop_vis_handler.h"
#include "selects_grid.h"

namespace qm::pages {

class CPPPropVis_SelectsGrid : public CPPPropVis {
public:
    static constexpr int control = 1124;
    CPPPropVis_SelectsGrid() : CPPPropVis(0, control) {}
    // Shown and enabled while User Defined View is false on every edited
    // object; a full refresh fills it.
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    // The grid applies its own edits.
    bool apply(CPPPropVisHandler&, bool, PropVisNotify) override { return true; }
    void hide(CPPPropVisHandler& handler) override;
};

class CPPPropVisHandler_SelectsGrid : public CPPPropVisHandler, public CSelectGridHolderDlg {
public:
    CPPPropVisHandler_SelectsGrid(CPPPropVisHandler* parent, PropVisPage& page, std::unique_ptr<CPPPropVis> descriptor);
    ~CPPPropVisHandler_SelectsGrid() override;

    QWidget* window() const override;
    CnubixViewSelectsGridWnd* grid() const { return grid_; }
    // One row per displayed select of the first edited object.
    void fill();
    // Edits waiting for a transaction to end.
    std::size_t pendingEdits() const { return edits_ != nullptr ? edits_->pending() : 0; }

    void selectCellAction(int row, int action) override;
    void selectEditInProgress(bool editing) override;
    void selectOperatorChanged(int row, const QString& text) override;
    void selectNameChanged(int row, const QString& text) override;

    // The grid reports its own edits to this handler.
    void connectEdits() override {}

private:
    bool pageRefreshing() const;

    CnubixViewSelectsGridWnd* grid_ = nullptr;
    std::unique_ptr<SelectGridEdits> edits_;
};

// Gives the engine the grid's descriptor and handler for control 1124.
void registerSelectsGridBinding();

}  // namespace qm::pages
