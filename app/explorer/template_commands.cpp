#include "template_commands.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <vector>

#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "templates_tree.h"

namespace qm::explorer {

TemplateCommands::TemplateCommands(QTreeView* view, TemplatesTree* tree) : QObject(view), view_(view), tree_(tree) {}

bool TemplateCommands::hasMenuAt(const QModelIndex& item) const { return tree_->objectAt(item) != nullptr; }

bool TemplateCommands::newIsGeneric(const QModelIndex& item) const { return tree_->listsHierarchically(item); }

bool TemplateCommands::createNew(const QModelIndex& item, opf::object* owner, std::uint32_t type) {
    opf::object* from = tree_->objectAt(item);
    opf::model* model = from != nullptr ? from->model() : nullptr;
    if (model == nullptr || owner == nullptr || !tree_->listsHierarchically(item)) return false;
    // Below the type's default template a new one is any new template.
    if (from == nbx::NBXModel::defaultDomain(model, type)) return false;
    opf::transaction_object transaction(model, "Create New Template");
    opf::object* made = opf::framework::instance().create_object(type, owner);
    if (made == nullptr) return true;  // refused: rolled back
    // It takes the chosen template in place of the one a new template inherits from.
    std::vector<opf::object*> parents;
    const bool inherits = made->inherits_from_list(parents, 0) != 0 ? made->replace_inherits_from(from, parents.front())
                                                                    : made->add_inherits_from(from);
    const QPersistentModelIndex parent(item);
    if (!inherits || !transaction.commit()) {
        transaction.rollback();
        return true;
    }
    // The new template stands below the chosen one: its item opens.
    if (parent.isValid()) view_->expand(parent);
    return true;
}

void TemplateCommands::addOwnEntries(QMenu& menu, const QModelIndex& item) {
    (void)menu;
    (void)item;
}

bool TemplateCommands::run(int command) {
    (void)command;
    return false;
}

}  // namespace qm::explorer
