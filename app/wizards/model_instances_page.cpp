#include "model_instances_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "controls/wait_cursor.h"
#include "host/modal_runner.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::wizards {
CnubixModelInstanceFiltersPage::CnubixModelInstanceFiltersPage(ModelInstancesChoice& choice, ModelOf compared,
                                                               ModelOf target, bool derive)
    : WizardPage("Compare Objects"),
      choice_(choice),
      comparedOf_(std::move(compared)),
      targetOf_(std::move(target)),
      derive_(derive) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(new QLabel("Target Model Objects to Compare:", this));
    tree_ = new CnubixDatabaseInstancesTree(*this, this);
    tree_->setObjectName("instancesTree");
    tree_->setMinimumSize(20, 20);
    layout->addWidget(tree_, 1);
    auto* buttons = new QHBoxLayout;
    selectAll_ = new QPushButton("&Select All", this);
    clearAll_ = new QPushButton("&Clear All", this);
    selectAll_->setObjectName("selectAllInstances");
    clearAll_->setObjectName("clearAllInstances");
    for (QPushButton* b : {selectAll_, clearAll_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(selectAll_, &QPushButton::clicked, this, [this] { checkEveryType(CnubixDatabaseInstancesTree::Checked); });
    connect(clearAll_, &QPushButton::clicked, this, [this] { checkEveryType(CnubixDatabaseInstancesTree::Unchecked); });
    // A type's objects are listed the first time it opens.
    connect(tree_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { tree_->expandModelType(item, choice_.instanceIds); });
}

void CnubixModelInstanceFiltersPage::checkEveryType(int state) {
    for (int at = 0; at < tree_->topLevelItemCount(); ++at) tree_->setInstanceCheck(tree_->topLevelItem(at), state, true);
}

bool CnubixModelInstanceFiltersPage::onSetActive() {
    shell::WaitCursor wait;
    compared_ = comparedOf_ ? comparedOf_() : nullptr;
    if (compared_ == nullptr) {
        tree_->clear();
        return false;  // the page after it tells why the model is missing
    }
    opf::model* target = targetOf_ ? targetOf_() : nullptr;
    conversion_.setDatabases(nbx::NBXModel::databaseType(compared_),
                             target != nullptr ? nbx::NBXModel::databaseType(target) : 0, true);
    tree_->setObjectFilter(&conversion_);
    // The stored choice is what the tree opens with.
    if (choice_.compareFilter != nullptr) (void)applyInstancesFilter(choice_.compareFilter);
    tree_->showModelTypes(choice_.types, &choice_.instanceIds);
    return true;
}

bool CnubixModelInstanceFiltersPage::applyInstancesFilter(const opf::object* compareFilter) {
    choice_.instanceIds = nbx::NBXModelCompareFilter::idMap(compareFilter);
    // A stored choice naming objects the model no longer has was made on
    // another state of it: the user looks at the choice again.
    opf::model* compared = comparedOf_ ? comparedOf_() : nullptr;
    if (compared == nullptr) return true;
    for (const auto& [type, ids] : choice_.instanceIds)
        for (const std::uint32_t id : ids)
            if (const opf::object* o = compared->find_object(id); o == nullptr || o->type() != type) return false;
    return true;
}

bool CnubixModelInstanceFiltersPage::storeChoice() {
    if (!tree_->modified()) return true;
    CnubixDatabaseInstancesTree::InstancesByType chosen = tree_->chosenInstances(choice_.instanceIds);
    if (choice_.compareFilter == nullptr) {
        choice_.instanceIds = std::move(chosen);
        tree_->setModified(false);
        return true;
    }
    if (tree_->saveModelInstanceFilter(choice_.compareFilter)) return applyInstancesFilter(choice_.compareFilter);
    // The filter keeps its former choice; this compare takes the one shown.
    choice_.instanceIds = std::move(chosen);
    shell::showMessage(QMessageBox::Warning, "The choice of objects cannot be stored in the compare filter.");
    return false;
}

bool CnubixModelInstanceFiltersPage::onWizardNext() {
    shell::WaitCursor wait;
    (void)storeChoice();
    return true;
}

bool CnubixModelInstanceFiltersPage::onWizardFinish() {
    if (!derive_) return true;
    {
        shell::WaitCursor wait;
        (void)storeChoice();
    }
    return finish_ && finish_();
}

}  // namespace qm::wizards
