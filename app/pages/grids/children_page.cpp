#include "children_page.h"

#include <QVBoxLayout>

#include "children_grid.h"
#include "column_children_grid.h"
#include "framework/display_links.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "name_definition_grid.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "page_body.h"

namespace qm::pages::grids {
namespace {

QString childTypeCaption(std::uint32_t childType) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(childType);
    return meta != nullptr ? QString::fromStdString(meta->name()).left(99) : QString("Children");
}

bool isColumnType(std::uint32_t type) {
    return type == nbx::meta_type::column || type == nbx::meta_type::view_column ||
           type == nbx::meta_type::mview_column;
}

}  // namespace

CObjectChildrenPropsPP::CObjectChildrenPropsPP(CnubixPropSheet* sheet, std::uint32_t ownerType,
                                               std::uint32_t childType)
    : CnubixPropPage(sheet, dialog::children, childTypeCaption(childType)),
      ownerType_(ownerType),
      childType_(childType) {}

CObjectChildrenPropsPP::~CObjectChildrenPropsPP() { delete grid_; }

bool CObjectChildrenPropsPP::accepts(const opf::object* o) const { return o != nullptr && o->type() == ownerType_; }

void CObjectChildrenPropsPP::bindControls() { CnubixPropPage::bindControls(); }

void CObjectChildrenPropsPP::addExtraSeeAlso(std::size_t& position) {
    // The page's grid is made with its first refresh, after See Also: every
    // page with an owner has one, so the links are those of the child type.
    addDisplayLinks(position, childType_, false);
}

void CObjectChildrenPropsPP::collectDisplayPath() const {
    CnubixPropPage::collectDisplayPath();
    ownerMetaTypeList().push_back(childType_);
}

void CObjectChildrenPropsPP::refresh(std::uint32_t propertyId) {
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr) return;
    delete grid_;
    grid_ = nullptr;
    opf::object* owner = firstObject();
    if (owner == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    // Only tables, views and materialized views (and their templates) own
    // columns of these types.
    const bool columns = (isColumnType(childType_) && !nbx::NBXModel::isModel(owner)) ||
                         (nbx::NBXModel::isModel(owner) && childType_ == nbx::meta_type::column_template);
    if (columns)
        grid_ = new CColumnChildrenGrid(childType_, top->parentWidget());
    else if (childType_ == nbx::meta_type::valid_value)
        grid_ = new CNameAndDefinitionChildrenGrid(top->parentWidget());
    else
        grid_ = new CChildrenGrid(childType_, top->parentWidget());
    grid_->setObjectName("childrenGrid");
    grid_->setProperty("controlId", gridControl);
    grid_->setMinimumHeight(360);
    top->insertWidget(0, grid_, 1);
    connect(grid_, &CChildrenGrid::editingChanged, this, [this](bool editing) { setEditing(editing); });
    // The editor bar's commands act on the current row.
    connect(grid_, &QTableWidget::currentCellChanged, this, [] {
        if (shell::CMainFrame* frame = shell::mainFrame()) frame->commands().updateStates();
    });
    grid_->setOwner(owner);
    if (grid_->rowCount() > 0) grid_->selectCell(0, std::max(0, grid_->firstEnabledColumn(0)));
    CnubixPropPage::refresh(propertyId);
    setRefreshing(wasRefreshing);
}

opf::object* CObjectChildrenPropsPP::currentChild() const {
    return grid_ != nullptr ? grid_->currentObject() : nullptr;
}

opf::object* CObjectChildrenPropsPP::createChildAfterCurrent() {
    return grid_ != nullptr ? grid_->createChild(grid_->currentObject(), false) : nullptr;
}

void CObjectChildrenPropsPP::showChild(opf::object* child) {
    if (grid_ == nullptr) return;
    if (const int row = grid_->rowOf(child); row >= 0) grid_->selectCell(row, grid_->nameColumn());
}

void CObjectChildrenPropsPP::reloadGrid() {
    if (grid_ != nullptr && firstObject() != nullptr) grid_->setOwner(firstObject());
}

}  // namespace qm::pages::grids
