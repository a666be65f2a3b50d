#include "selects_grid_binding.h"

#include <QComboBox>
#include <QLayout>

#include "framework/binding/prop_vis_generic.h"
#include "framework/binding/prop_vis_page.h"
#include "framework/binding/prop_vis_registry.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "nbx/selection.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t kUserDefinedView = 195;

}  // namespace

void CPPPropVis_SelectsGrid::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const nbx::selection& objects = handler.page().objects();
    bool differs = false;
    const bool userDefined =
        !objects.empty() && nbx::NBXObjects::boolProp(objects, kUserDefinedView, differs, nullptr);
    const bool shown = !objects.empty() && !userDefined && !differs;
    layoutControlGroup(handler.page(), {controlId}, shown, shown, context);
    if (shown && context.changedPropertyId == 0)
        if (auto* grid = dynamic_cast<CPPPropVisHandler_SelectsGrid*>(&handler)) grid->fill();
}

void CPPPropVis_SelectsGrid::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {controlId}, false, false);
}

CPPPropVisHandler_SelectsGrid::CPPPropVisHandler_SelectsGrid(CPPPropVisHandler* parent, PropVisPage& page,
                                                             std::unique_ptr<CPPPropVis> descriptor)
    : CPPPropVisHandler(parent, page, std::move(descriptor)) {
    // The grid takes the template control's place in its layout.
    QWidget* placeholder = page.control(CPPPropVis_SelectsGrid::control);
    QWidget* host = placeholder != nullptr ? placeholder->parentWidget() : page.pageWidget();
    if (host == nullptr) return;
    grid_ = new CnubixViewSelectsGridWnd(*this, host);
    grid_->setProperty("controlId", CPPPropVis_SelectsGrid::control);
    if (placeholder != nullptr) {
        QLayout* layout = host->layout();
        QLayoutItem* replaced = layout != nullptr ? layout->replaceWidget(placeholder, grid_) : nullptr;
        if (replaced != nullptr) {
            delete replaced;
        } else {
            grid_->setGeometry(placeholder->geometry());
        }
        placeholder->hide();
    }
    edits_ = std::make_unique<SelectGridEdits>(
        *grid_, [this] { return nbx::NBXObjects::firstObj(this->page().objects()); },
        [this] { return this->page().databaseType(); }, [this] { fill(); });
}

CPPPropVisHandler_SelectsGrid::~CPPPropVisHandler_SelectsGrid() {
    edits_.reset();
    if (grid_ != nullptr) {
        // The grid tells this handler nothing more while it waits to go.
        grid_->blockSignals(true);
        for (QComboBox* choice : grid_->findChildren<QComboBox*>()) choice->blockSignals(true);
        grid_->hide();
        grid_->deleteLater();
    }
}

QWidget* CPPPropVisHandler_SelectsGrid::window() const { return grid_; }

void CPPPropVisHandler_SelectsGrid::fill() {
    if (grid_ == nullptr) return;
    grid_->fillFrom(nbx::NBXObjects::firstObj(page().objects()), page().databaseType());
}

bool CPPPropVisHandler_SelectsGrid::pageRefreshing() const {
    const auto* propertyPage = dynamic_cast<const CnubixPropPage*>(&page());
    return propertyPage != nullptr && propertyPage->isRefreshing();
}

void CPPPropVisHandler_SelectsGrid::selectCellAction(int row, int action) {
    const opf::object* select = grid_ != nullptr ? grid_->selectOf(row) : nullptr;
    if (action == goToSelect && select != nullptr) postSelectObject(select->model(), select->id());
}

void CPPPropVisHandler_SelectsGrid::selectEditInProgress(bool editing) { page().setEditing(editing); }

void CPPPropVisHandler_SelectsGrid::selectOperatorChanged(int row, const QString& text) {
    const opf::object* select = grid_ != nullptr ? grid_->selectOf(row) : nullptr;
    if (select == nullptr || pageRefreshing()) return;
    edits_->apply(select, false, text);
    page().setEditing(false);
}

void CPPPropVisHandler_SelectsGrid::selectNameChanged(int row, const QString& text) {
    const opf::object* select = grid_ != nullptr ? grid_->selectOf(row) : nullptr;
    if (select == nullptr || pageRefreshing()) return;
    edits_->apply(select, true, text);
    page().setEditing(false);
}

void registerSelectsGridBinding() {
    registerPropVisControl(
        CPPPropVis_SelectsGrid::control, [](std::uint32_t) { return std::make_unique<CPPPropVis_SelectsGrid>(); },
        [](CPPPropVisHandler* parent, PropVisPage& page, std::unique_ptr<CPPPropVis> descriptor) -> CPPPropVisHandler* {
            return new CPPPropVisHandler_SelectsGrid(parent, page, std::move(descriptor));
        });
}

}  // namespace qm::pages
