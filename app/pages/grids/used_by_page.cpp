#include "used_by_page.h"

#include <QVBoxLayout>

#include "explorer/used_by_tree.h"
#include "framework/page_ids.h"
#include "page_body.h"
#include "framework/prop_edit_bar.h"
#include "nbx/drawables.h"
#include "opf/object.h"

namespace qm::pages::grids {

namespace {
constexpr int usedByTreeControl = 1600;
}

CPPUsedBy::CPPUsedBy(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog::usedBy, "Used By") {}

bool CPPUsedBy::accepts(const opf::object* o) const {
    return o != nullptr && !nbx::diagrams::NBXDrawableTypes::isDrawable(o);
}

int CPPUsedBy::dialogId() const { return dialog::usedBy; }

std::span<const widgets::FormControl> CPPUsedBy::formTemplate() const { return {}; }

void CPPUsedBy::bindControls() {
    CnubixPropPage::bindControls();
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr) return;
    QWidget* content = top->parentWidget();
    tree_ = new shell::CUsedByTree(content);
    tree_->setObjectName("usedByTree");
    tree_->setProperty("controlId", usedByTreeControl);
    tree_->setMinimumHeight(250);
    top->insertWidget(0, tree_, 1);
    // A double click selects the object, as the model and its id: the
    // selection runs once the click is over.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* clicked) {
        const auto* item = dynamic_cast<shell::CUsedByTreeItem*>(clicked);
        if (item == nullptr || item->kind() != shell::CUsedByTreeItem::objectItem || item->object() == nullptr) return;
        postSelectObject(item->object()->model(), item->object()->id());
    });
}

void CPPUsedBy::showObject() {
    if (tree_ == nullptr) return;
    opf::object* first = objects().size() == 1 ? firstObject() : nullptr;
    if (first == shown_ && tree_->topLevelItemCount() != 0) return;
    shown_ = first;
    tree_->setObject(first);
    if (QTreeWidgetItem* top = tree_->topLevelItem(0)) top->setExpanded(true);
}

void CPPUsedBy::rebind() {
    CnubixPropPage::rebind();
    // A new selection: the tree is built anew, even for the same object.
    shown_ = nullptr;
    showObject();
}

void CPPUsedBy::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (isInitialized() && propertyId == 0) showObject();
}

}  // namespace qm::pages::grids
