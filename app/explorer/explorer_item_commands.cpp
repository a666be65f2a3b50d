#include "explorer_item_commands.h"

#include "diagram_item_commands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTreeView>

#include "documents/diagram_symbols.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "go_to_menu.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/explorer_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"

namespace qm::explorer {
namespace {

using Lists = nbx::NBXExplorerLists;

QAction* addCommand(QMenu& menu, const QString& text, int id, bool enabled = true) {
    QAction* action = menu.addAction(text);
    action->setData(id);
    action->setEnabled(enabled);
    return action;
}

bool isGroup(const shell::ExplorerTreeModel& model, const QModelIndex& item) {
    const opf::object* object = model.objectAt(item);
    return object == nullptr || object->type() == nbx::meta_type::explorer_list;
}

// The category key of an item without object ("c<type>"), 0 for others.
std::uint32_t categoryType(const QModelIndex& item) {
    const QString key = item.data(shell::ExplorerTreeModel::KeyRole).toString();
    return key.startsWith('c') ? key.mid(1).toUInt() : 0;
}

}  // namespace

ExplorerItemCommands::ExplorerItemCommands(QTreeView* view, shell::ExplorerTreeModel* model, OwnItemEntries* own)
    : QObject(view), view_(view), model_(model), own_(own), ownObject_(dynamic_cast<QObject*>(own)) {
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &ExplorerItemCommands::requested);
    // Return and Rename start the edit; a double click is the pane's.
    view_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    view_->installEventFilter(this);
}

bool ExplorerItemCommands::labelEditOpen() const {
    // The label editor stands on the viewport while it is open.
    const QList<QWidget*> editors = view_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(editors.begin(), editors.end(), [](const QWidget* w) { return w->isVisible(); });
}

QModelIndex ExplorerItemCommands::current() const {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return {};
    return view_->currentIndex().isValid() && view_->selectionModel()->isSelected(view_->currentIndex())
               ? view_->currentIndex()
               : selected.front();
}

void ExplorerItemCommands::requested(const QPoint& at) {
    // Only the selected item has a menu of its own; elsewhere the pane's menu shows.
    const QModelIndex hit = view_->indexAt(at);
    if (!hit.isValid() || !view_->selectionModel()->isSelected(hit)) return;
    if (own_ != nullptr && ownObject_ != nullptr && !own_->hasMenuAt(hit)) return;
    std::unique_ptr<QMenu> menu = buildMenu(hit);
    if (!menu) return;
    const QAction* chosen = menu->exec(view_->viewport()->mapToGlobal(at));
    if (chosen != nullptr) run(chosen->data().toInt());
}

ExplorerItemCommands::CreationTarget ExplorerItemCommands::creationTarget(const QModelIndex& item) const {
    CreationTarget target;
    opf::model* model = model_->model();
    if (model == nullptr || !item.isValid()) return target;
    opf::object* top = model->as_object();
    opf::object* object = model_->objectAt(item);
    if (object != nullptr) {
        if (object->type() == nbx::meta_type::explorer_list) return {top, Lists::leafType(object)};
        if (Lists::isFolder(object)) return {object, object->type()};
        // New on an object makes a sibling.
        return {object->owner(), object->type()};
    }
    // The reference parent of a group is its parent item.
    const QModelIndex parent = item.parent();
    const opf::object* parentObject = model_->objectAt(parent);
    const std::uint32_t key = categoryType(item);
    if (parentObject != nullptr && parentObject->type() == nbx::meta_type::explorer_list)
        return {top, Lists::leafType(parentObject)};
    if (parentObject != nullptr && !Lists::isFolder(parentObject)) return {const_cast<opf::object*>(parentObject), key};
    return {top, key};
}

std::unique_ptr<QMenu> ExplorerItemCommands::buildMenu(const QModelIndex& item) {
    opf::model* model = model_->model();
    if (model == nullptr || !item.isValid()) return nullptr;
    auto menu = std::make_unique<QMenu>(view_);
    menu->setObjectName("explorerItemMenu");
    const bool own = own_ != nullptr && ownObject_ != nullptr;
    if (own && own_->entriesFirst()) {
        own_->addOwnEntries(*menu, item);
        if (!menu->actions().isEmpty()) menu->addSeparator();
    }
    opf::object* object = model_->objectAt(item);
    const CreationTarget target = creationTarget(item);
    const QString typeName =
        target.type != 0
            ? QString::fromStdString(nbx::NBXModel::metaNameObj(model, target.type, nbx::NBXModel::databaseType(model)))
            : QString();
    const bool generic = own && own_->newIsGeneric(item);
    addCommand(*menu, (typeName.isEmpty() || generic ? QString("&New") : "&New " + typeName) + "\tCtrl+Enter",
               item_command::newObject, target.owner != nullptr && target.type != 0);
    if (own && !own_->entriesFirst()) own_->addOwnEntries(*menu, item);
    menu->addSeparator();
    shell::CMainFrame* frame = shell::mainFrame();
    const QAction* paste = frame != nullptr ? frame->commands().action(shell::command::editPaste) : nullptr;
    // Cut is offered where the frame has the command.
    const QAction* cut = frame != nullptr ? frame->commands().action(item_command::cut) : nullptr;
    addCommand(*menu, "C&ut", item_command::cut, object != nullptr && cut != nullptr);
    addCommand(*menu, "&Copy", item_command::copy, object != nullptr);
    addCommand(*menu, "&Paste", item_command::paste, paste != nullptr && paste->isEnabled());
    menu->addSeparator();
    addCommand(*menu, "&Delete", item_command::deleteObjects, object != nullptr);
    addCommand(*menu, "&Rename", item_command::rename, object != nullptr);
    if (object == nullptr || !nbx::NBXObject::isComplete(object, nullptr, true)) {
        menu->addSeparator();
        addCommand(*menu, "&Why Incomplete?", item_command::whyIncomplete);
    }
    menu->addSeparator();
    addCommand(*menu, "&Expand All", item_command::expandAll);
    addCommand(*menu, "Collap&se All", item_command::collapseAll);
    // Parents, children and shortcut links; the active diagram's symbol heads them when it shows one.
    QMenu* goTo = object != nullptr ? diagram::interaction::addGoToMenu(*menu, object) : nullptr;
    if (shell::activeDiagramShows(object)) {
        if (goTo != nullptr) {
            QAction* inDiagram = addCommand(*goTo, "In &Diagram\tCtrl+t", item_command::goToInDiagram);
            goTo->insertAction(goTo->actions().front(), inDiagram);
        } else {
            menu->addSeparator();
            addCommand(*menu, "&Go To in Diagram\tCtrl+t", item_command::goToInDiagram);
        }
    }
    return menu;
}

void ExplorerItemCommands::run(int command) {
    const QModelIndex item = current();
    if (!item.isValid()) return;
    shell::CMainFrame* frame = shell::mainFrame();
    auto frameCommand = [frame](int id) {
        if (frame == nullptr) return;
        if (QAction* action = frame->commands().action(id); action != nullptr && action->isEnabled()) action->trigger();
    };
    switch (command) {
    case item_command::newObject: createNew(item); break;
    case item_command::deleteObjects: deleteSelected(); break;
    case item_command::rename:
        if (model_->objectAt(item) != nullptr) view_->edit(item);
        break;
    case item_command::whyIncomplete: showWhyIncomplete(item); break;
    case item_command::goToInDiagram:
        if (!shell::goToInActiveDiagram(model_->objectAt(item))) {
            // The diagram no longer shows it: nothing to go to.
        }
        break;
    case item_command::expandAll: view_->expandRecursively(item); break;
    case item_command::collapseAll: {
        std::vector<QModelIndex> pending{item};
        while (!pending.empty()) {
            const QModelIndex at = pending.back();
            pending.pop_back();
            if (!view_->isExpanded(at)) continue;
            for (int row = 0; row < model_->rowCount(at); ++row) pending.push_back(model_->index(row, 0, at));
            view_->collapse(at);
        }
        break;
    }
    // Cut, Copy and Paste are the frame's, on the selection the tree handed it.
    case item_command::cut: frameCommand(item_command::cut); break;
    case item_command::copy: frameCommand(shell::command::editCopy); break;
    case item_command::paste: frameCommand(shell::command::editPaste); break;
    default:
        if (own_ != nullptr && ownObject_ != nullptr) (void)own_->run(command);
        break;
    }
}

void ExplorerItemCommands::createNew(const QModelIndex& item) {
    const CreationTarget target = creationTarget(item);
    opf::model* model = model_->model();
    if (model == nullptr || target.owner == nullptr || target.type == 0) return;
    if (own_ != nullptr && ownObject_ != nullptr && own_->createNew(item, target.owner, target.type)) return;
    // A new model subset is the wizard's to make, when it runs.
    if (target.type == nbx::meta_type::model_subset && shell::modelSubsetWizardRuns()) {
        (void)newModelSubset(model->as_object());
        return;
    }
    opf::transaction_object transaction(model, "Create New " + nbx::NBXModel::metaNameObj(model, target.type, 0));
    if (opf::framework::instance().create_object(target.type, target.owner) == nullptr) return;  // rolled back
    if (!transaction.commit()) {
        // Refused when the change ended: rolled back, nothing shows.
    }
}

void ExplorerItemCommands::deleteSelected() {
    std::vector<opf::object*> objects;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        if (opf::object* o = model_->objectAt(index)) objects.push_back(o);
    if (objects.empty()) return;
    if (!nbx::NBXObjects::deleteObjs(objects)) {
        // Refused: rolled back, every item stays.
    }
}

QString ExplorerItemCommands::incompleteReasons(const QModelIndex& item) const {
    std::string text;
    if (isGroup(*model_, item)) {
        for (int row = 0; row < model_->rowCount(item); ++row)
            if (opf::object* child = model_->objectAt(model_->index(row, 0, item)))
                (void)nbx::NBXObject::isComplete(child, &text, true);
    } else if (opf::object* object = model_->objectAt(item); !nbx::NBXObject::isComplete(object, nullptr, true)) {
        (void)nbx::NBXObject::isComplete(object, &text, true);
    }
    return QString::fromStdString(text);
}

void ExplorerItemCommands::showWhyIncomplete(const QModelIndex& item) {
    const QString reasons = incompleteReasons(item);
    if (reasons.isEmpty()) return;
    const opf::object* object = model_->objectAt(item);
    QString caption = shell::applicationCaption() + " - Why";
    if (object != nullptr) caption += " is " + QString::fromStdString(opf::object_name(object));
    caption += " Incomplete?";
    QMessageBox box(QMessageBox::NoIcon, caption, reasons, QMessageBox::Ok, view_);
    box.setTextFormat(Qt::PlainText);
    (void)shell::runModal(box);
}

bool ExplorerItemCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    // While a label is edited its editor has the keys: a key it passes on
    // (the Return that ends the edit) is not the tree's.
    if (labelEditOpen()) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex item = current();
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && item.isValid()) {
        opf::object* object = model_->objectAt(item);
        if (key->modifiers() & Qt::ControlModifier) {
            createNew(item);
        } else if (object != nullptr && object->type() != nbx::meta_type::explorer_list && !Lists::isFolder(object)) {
            view_->edit(item);
        } else {
            view_->setExpanded(item, !view_->isExpanded(item));
        }
        return true;
    }
    if (key->key() == Qt::Key_Delete) {
        const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
        const bool any = std::any_of(selected.begin(), selected.end(),
                                     [this](const QModelIndex& at) { return model_->objectAt(at) != nullptr; });
        if (!any) return QObject::eventFilter(watched, event);
        deleteSelected();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qm::explorer
