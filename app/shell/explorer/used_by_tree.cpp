#include "explorer/used_by_tree.h"

#include <QMetaObject>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <unordered_set>

#include "application/nubix_singleton.h"
#include "controls/wait_cursor.h"
#include "explorer/used_by_options.h"
#include "images/icon_set.h"
#include "nbx/display_choices.h"
#include "nbx/model.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::shell {
namespace {

QString usedByTypeName(opf::object* object) {
    opf::model* model = object->model();
    return QString::fromStdString(
        nbx::NBXModel::metaNameObj(model, object->type(), nbx::NBXModel::databaseType(model)));
}

bool refersThrough(const opf::object* referring, const opf::object* target, std::uint32_t propertyId) {
    if (referring == nullptr || target == nullptr || referring->state() != opf::state_normal) return false;
    const std::vector<std::uint32_t> ids = referring->properties_referencing(target);
    if (propertyId != 0) return std::find(ids.begin(), ids.end(), propertyId) != ids.end();
    // Through the inherits-from list, which no property names.
    if (referring->inherits_from(target, false)) return true;
    const std::vector<opf::object*> referred = target->referencing_objects();
    return ids.empty() && std::find(referred.begin(), referred.end(), referring) != referred.end();
}

// The check state an item showed last: what tells a click from a repaint.
constexpr int kShownCheckRole = Qt::UserRole + 1;

bool ownedByTable(const opf::object* o) {
    const opf::object* owner = o != nullptr ? o->owner() : nullptr;
    return owner != nullptr && nbx::diagrams::NBXDisplayChoices::isTableOrView(owner->type());
}

// An object owned by a column of a table (a check constraint, a LOB storage).
bool ownedByTableColumn(const opf::object* o) {
    const opf::object* owner = o != nullptr ? o->owner() : nullptr;
    return owner != nullptr && ownedByTable(owner);
}

QString nameOf(const opf::object* o) { return QString::fromStdString(opf::object_name(o)); }

// The text of a user: its table first with the prefix on, else after it in
// parentheses; an object not owned by a table by its full path.
QString userText(const opf::object* o, bool prefixOn) {
    if (ownedByTable(o)) {
        const QString table = nameOf(o->owner());
        return prefixOn ? table + '.' + nameOf(o) : QString("%1 (%2)").arg(nameOf(o), table);
    }
    if (ownedByTableColumn(o)) {
        const QString path = nameOf(o->owner()->owner()) + '.' + nameOf(o->owner());
        return prefixOn ? path + '.' + nameOf(o) : QString("%1 (%2)").arg(nameOf(o), path);
    }
    return QString::fromStdString(opf::object_full_path_name(o));
}

// Where an item stands in the tree, as the ids of the objects and the types
// of the groups on the way to it: what survives building the tree anew.
QString itemKey(const QTreeWidgetItem* item) {
    QStringList steps;
    for (const QTreeWidgetItem* at = item; at != nullptr; at = at->parent()) {
        const auto* used = dynamic_cast<const CUsedByTreeItem*>(at);
        if (used == nullptr) return {};
        if (used->kind() == CUsedByTreeItem::groupItem) {
            steps.prepend(QString("g%1").arg(used->metaType()));
        } else if (used->kind() == CUsedByTreeItem::objectItem && used->object() != nullptr) {
            steps.prepend(QString("o%1").arg(used->object()->id()));
        } else {
            return {};
        }
    }
    return steps.join('/');
}

}  // namespace

CUsedByTreeItem::CUsedByTreeItem(CUsedByTree& tree, Kind kind, std::uint32_t type, std::uint32_t propertyId,
                                 opf::object* object)
    : tree_(tree), kind_(kind), type_(type), propertyId_(propertyId), object_(object) {
    if (object_ != nullptr && !object_->attach(this)) {
        // Observed already: cannot happen for a new item.
    }
}

CUsedByTreeItem::~CUsedByTreeItem() {
    stopObserving();
    tree_.forgetItem(this);
}

void CUsedByTreeItem::stopObserving() {
    if (object_ != nullptr && object_->is_attached(this) && !object_->detach(this)) {
        // Not observed any more.
    }
}

bool CUsedByTreeItem::refersToParent() const {
    const auto* group = dynamic_cast<const CUsedByTreeItem*>(parent());
    const auto* above = group != nullptr ? dynamic_cast<const CUsedByTreeItem*>(group->parent()) : nullptr;
    return above != nullptr && refersThrough(object_, above->object(), propertyId_);
}

void CUsedByTreeItem::refreshState() {
    // A locked item is read again when the tree is built anew after the change.
    if ((flags() & Qt::ItemIsEnabled) == 0) return;
    // An object that no longer refers stays listed, greyed, until the tree is shown anew.
    const bool refers = refersToParent();
    // A box follows the model too, whoever changed it.
    if ((flags() & Qt::ItemIsUserCheckable) != 0) tree_.setItemChecked(this, refers);
    if (candidate_) return;
    setForeground(0, refers ? QBrush() : QBrush(Qt::gray));
    setToolTip(0, refers ? QString() : QString("%1 no longer refers to it").arg(text(0)));
}

bool CUsedByTreeItem::notify(opf::subject&, const opf::message& msg) {
    if (msg.object() != object_) return true;
    namespace kind = opf::message_kind;
    switch (msg.kind()) {
    case kind::obj_pre_delete:
    case kind::obj_delete:
        stopObserving();
        object_ = nullptr;
        tree_.removeItemLater(this);
        break;
    case kind::property_set:
    case kind::property_insert_vec_prop:
    case kind::property_delete:
    case kind::property_delete_vec_prop: {
        const auto* change = dynamic_cast<const opf::property_change_message*>(&msg);
        if (change != nullptr && propertyId_ != 0 && change->property_id() == propertyId_) refreshState();
        break;
    }
    case kind::inherits_add:
    case kind::inherits_cancel:
    case kind::inherits_replace:
        if (propertyId_ == 0) refreshState();
        break;
    default: break;
    }
    return true;
}

CUsedByTree::CUsedByTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemExpanded, this, &CUsedByTree::fill);
    connect(this, &QTreeWidget::itemChanged, this, &CUsedByTree::optionToggled);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        const auto* item = dynamic_cast<CUsedByTreeItem*>(current);
        if (item != nullptr && item->kind() == CUsedByTreeItem::objectItem && item->object() != nullptr)
            emit objectSelected(item->object());
    });
    // The items observe objects of the current model: they go before it does.
    connect(&nubixSingleton::instance(), &nubixSingleton::currentModelChanged, this, [this] { setObject(nullptr); });
    // Every change of the model that ended, was undone or redone, or rolled back.
    connect(&nubixSingleton::instance(), &nubixSingleton::modelEdited, this, &CUsedByTree::scheduleRebuild);
}

CUsedByTree::~CUsedByTree() {
    // The items go while the tree they tell is whole.
    pendingRemovals_.clear();
    clear();
}

void CUsedByTree::forgetItem(CUsedByTreeItem* item) { std::erase(pendingRemovals_, item); }

void CUsedByTree::setObject(opf::object* object) {
    pendingRemovals_.clear();
    clear();
    if (object == nullptr) return;
    auto* top = new CUsedByTreeItem(*this, CUsedByTreeItem::objectItem, object->type(), 0, object);
    top->setText(0, QString::fromStdString(opf::object_name(object)));
    top->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    addTopLevelItem(top);
}

CUsedByTreeItem* CUsedByTree::findTopItem(const opf::object* object) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto* item = dynamic_cast<CUsedByTreeItem*>(topLevelItem(i));
        if (item != nullptr && item->kind() == CUsedByTreeItem::objectItem && item->object() == object) return item;
    }
    return nullptr;
}

void CUsedByTree::fill(QTreeWidgetItem* expanded) {
    auto* item = dynamic_cast<CUsedByTreeItem*>(expanded);
    if (item == nullptr || item->kind() != CUsedByTreeItem::objectItem || item->filled()) return;
    item->markFilled();
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    opf::object* target = item->object();
    if (target == nullptr) return;
    WaitCursor waiting;
    ++branchesBuilt_;
    // Grouped by type, each group in name order.
    std::map<QString, std::vector<opf::object*>> byType;
    bool cut = false;
    // Only the users of the tree's own object can be unchecked here.
    const bool checkable = checkRule_ && item->parent() == nullptr;
    // What refers to it, and what inherits from it (a template's users).
    std::vector<opf::object*> users = target->referencing_objects();
    const std::unordered_set<const opf::object*> referring(users.begin(), users.end());
    for (opf::object* heir : target->inheriting_objects())
        if (!referring.contains(heir)) users.push_back(heir);
    for (opf::object* referring : users)
        if (referring != nullptr && referring->state() == opf::state_normal)
            byType[usedByTypeName(referring)].push_back(referring);
    // The candidates of the tree's own object join its users, each once.
    std::map<QString, std::uint32_t> candidateProperty;
    const CandidateSource& source = showOnlySelected_ ? userSource_ : candidateSource_;
    if (item->parent() == nullptr && source) {
        for (CandidateGroup& group : source(target, maxItems_)) {
            if (group.objects.empty()) continue;
            const QString typeName = usedByTypeName(group.objects.front());
            std::vector<opf::object*>& listed = byType[typeName];
            std::unordered_set<const opf::object*> seen(listed.begin(), listed.end());
            for (opf::object* candidate : group.objects)
                if (candidate != nullptr && candidate != target && seen.insert(candidate).second)
                    listed.push_back(candidate);
            candidateProperty[typeName] = group.propertyId;
            cut = cut || group.cut;
        }
    }
    for (auto& [typeName, referring] : byType) {
        std::sort(referring.begin(), referring.end(), [](const opf::object* a, const opf::object* b) {
            return opf::object_full_path_name(a) < opf::object_full_path_name(b);
        });
        if (referring.size() > static_cast<std::size_t>(maxItems_)) {
            referring.resize(static_cast<std::size_t>(maxItems_));
            cut = true;
        }
        auto* group = new CUsedByTreeItem(*this, CUsedByTreeItem::groupItem, referring.front()->type(), 0, nullptr);
        group->setText(0, typeName);
        group->setIcon(0, TypeImage(kFolderImage));
        item->addChild(group);
        const bool tableOwned = std::all_of(referring.begin(), referring.end(), [](const opf::object* r) {
            return ownedByTable(r) || ownedByTableColumn(r);
        });
        if (tableOwned) {
            auto* option = new CUsedByTreeItem(*this, CUsedByTreeItem::optionItem, group->metaType(), 0, nullptr);
            option->setText(0, "Prefix Table Name");
            option->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            const bool on = UsedByOptions::instance().option(item->metaType(), group->metaType(),
                                                            kPrefixTableNameOption) >= 1;
            const QSignalBlocker quiet(this);
            option->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
            option->setData(0, kShownCheckRole, on);
            group->addChild(option);
        }
        const auto candidates = candidateProperty.find(typeName);
        const bool candidateGroup = candidates != candidateProperty.end() && checkable;
        // Whether any of the group's boxes may be clicked.
        bool changeable = false;
        for (opf::object* r : referring) {
            const std::vector<std::uint32_t> ids = r->properties_referencing(target);
            const std::uint32_t through = candidateGroup ? candidates->second : (ids.empty() ? 0 : ids.front());
            auto* child = new CUsedByTreeItem(*this, CUsedByTreeItem::objectItem, r->type(), through, r);
            child->setIcon(0,
                           TypeIcon(r->type(), r, static_cast<int>(nbx::NBXModel::notation(r->model()->as_object()))));
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            const bool uses = checkable && checkRule_(target, r, child->propertyId());
            if (uses || candidateGroup) {
                const QSignalBlocker quiet(this);
                child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
                child->setCheckState(0, uses ? Qt::Checked : Qt::Unchecked);
                child->setData(0, kShownCheckRole, uses);
                const Locked locked = lockRule_ ? lockRule_(target, r) : Locked::no;
                if (locked != Locked::no) {
                    child->setFlags(child->flags() & ~Qt::ItemIsEnabled);
                    if (locked == Locked::inheritsDefault && uses) child->setCheckState(0, Qt::PartiallyChecked);
                } else {
                    changeable = true;
                }
            }
            if (candidateGroup) child->markCandidate();
            group->addChild(child);
        }
        nameGroupItems(group);
        if (candidateGroup) {
            group->markCandidate();
            const QSignalBlocker quiet(this);
            // A group of locked items shows its state and takes no click.
            group->setFlags(changeable ? group->flags() | Qt::ItemIsUserCheckable
                                       : group->flags() & ~Qt::ItemIsUserCheckable);
            showGroupState(group);
        }
        group->setExpanded(true);
    }
    if (cut) emit limitReached();
}

void CUsedByTree::setMaxItems(int maxItems) { maxItems_ = std::max(1, maxItems); }

void CUsedByTree::setShowOnlySelected(bool on) {
    if (showOnlySelected_ == on) return;
    showOnlySelected_ = on;
    rebuild();
}

void CUsedByTree::showGroupState(QTreeWidgetItem* group) {
    int checked = 0;
    int boxes = 0;
    for (int i = 0; i < group->childCount(); ++i) {
        const auto* used = dynamic_cast<const CUsedByTreeItem*>(group->child(i));
        if (used == nullptr || used->kind() != CUsedByTreeItem::objectItem ||
            (used->flags() & Qt::ItemIsUserCheckable) == 0)
            continue;
        ++boxes;
        checked += used->checkState(0) == Qt::Checked ? 1 : 0;
    }
    const Qt::CheckState state = checked == 0 ? Qt::Unchecked : (checked == boxes ? Qt::Checked : Qt::PartiallyChecked);
    const QSignalBlocker quiet(this);
    group->setCheckState(0, state);
    group->setData(0, kShownCheckRole, static_cast<int>(state));
}

void CUsedByTree::setItemChecked(CUsedByTreeItem* item, bool checked) {
    {
        const QSignalBlocker quiet(this);
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kShownCheckRole, checked);
    }
    auto* group = dynamic_cast<CUsedByTreeItem*>(item->parent());
    if (group != nullptr && group->isCandidate()) showGroupState(group);
}

void CUsedByTree::expandAllGroups() {
    QTreeWidgetItem* top = topLevelItem(0);
    if (top == nullptr) return;
    top->setExpanded(true);
    for (int i = 0; i < top->childCount(); ++i) top->child(i)->setExpanded(true);
}

CUsedByTreeItem* CUsedByTree::prefixOptionOf(const QTreeWidgetItem* group) {
    auto* first = group != nullptr && group->childCount() > 0 ? dynamic_cast<CUsedByTreeItem*>(group->child(0)) : nullptr;
    return first != nullptr && first->kind() == CUsedByTreeItem::optionItem ? first : nullptr;
}

void CUsedByTree::nameGroupItems(QTreeWidgetItem* group) {
    const CUsedByTreeItem* option = prefixOptionOf(group);
    const bool prefixOn = option != nullptr && option->checkState(0) == Qt::Checked;
    const int first = option != nullptr ? 1 : 0;
    // Taken out, named and sorted, then put back: one pass over the group.
    QList<QTreeWidgetItem*> items;
    while (group->childCount() > first) items.append(group->takeChild(first));
    const QSignalBlocker quiet(this);
    for (QTreeWidgetItem* child : items) {
        const auto* used = dynamic_cast<const CUsedByTreeItem*>(child);
        if (used != nullptr && used->object() != nullptr) child->setText(0, userText(used->object(), prefixOn));
    }
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    group->addChildren(items);
}

void CUsedByTree::optionToggled(QTreeWidgetItem* changed) {
    auto* option = dynamic_cast<CUsedByTreeItem*>(changed);
    if (option == nullptr || (option->flags() & Qt::ItemIsUserCheckable) == 0) return;
    if (option->kind() == CUsedByTreeItem::groupItem) {
        // A click leaves the box checked or unchecked; what it showed was its group's state.
        if (option->data(0, kShownCheckRole).toInt() == static_cast<int>(option->checkState(0))) return;
        const bool checked = option->checkState(0) == Qt::Checked;
        showGroupState(option);
        emit groupCheckToggled(option, checked);
        return;
    }
    // Any change of an item's look comes here: only a new check state counts.
    const bool checked = option->checkState(0) == Qt::Checked;
    if (option->data(0, kShownCheckRole).toBool() == checked) return;
    {
        const QSignalBlocker quiet(this);
        option->setData(0, kShownCheckRole, checked);
    }
    if (option->kind() == CUsedByTreeItem::objectItem) {
        emit userCheckToggled(option, checked);
        return;
    }
    if (option->kind() != CUsedByTreeItem::optionItem) return;
    QTreeWidgetItem* group = option->parent();
    const auto* owner = group != nullptr ? dynamic_cast<const CUsedByTreeItem*>(group->parent()) : nullptr;
    if (owner == nullptr) return;
    UsedByOptions::instance().setOption(owner->metaType(), option->metaType(), kPrefixTableNameOption,
                                        checked ? 1 : 0);
    nameGroupItems(group);
}

void CUsedByTree::showEvent(QShowEvent* event) {
    QTreeWidget::showEvent(event);
    if (rebuildWhenShown_) scheduleRebuild();
}

void CUsedByTree::scheduleRebuild() {
    if (rebuildQueued_ || topLevelItemCount() == 0) return;
    // Changes made while the page is behind another are caught up at once when it shows.
    rebuildWhenShown_ = !isVisible();
    if (rebuildWhenShown_) return;
    rebuildQueued_ = true;
    // Once the change is over: its messages may still be on their way.
    QMetaObject::invokeMethod(
        this,
        [this] {
            rebuildQueued_ = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

void CUsedByTree::rebuild() {
    auto* top = dynamic_cast<CUsedByTreeItem*>(topLevelItem(0));
    opf::object* root = top != nullptr ? top->object() : nullptr;
    if (root == nullptr || root->state() != opf::state_normal) {
        setObject(nullptr);
        return;
    }
    QSet<QString> open;
    QSet<QString> known;
    std::function<void(QTreeWidgetItem*)> remember = [&](QTreeWidgetItem* item) {
        known.insert(itemKey(item));
        if (item->isExpanded()) open.insert(itemKey(item));
        for (int i = 0; i < item->childCount(); ++i) remember(item->child(i));
    };
    remember(top);
    const QString current = currentItem() != nullptr ? itemKey(currentItem()) : QString();
    const int scrolled = verticalScrollBar()->value();
    setUpdatesEnabled(false);
    setObject(root);
    // Opening an item fills it; its new children are then looked at in turn.
    QTreeWidgetItem* again = nullptr;
    std::function<void(QTreeWidgetItem*)> reopen = [&](QTreeWidgetItem* item) {
        const QString key = itemKey(item);
        if (!current.isEmpty() && key == current) again = item;
        const auto* used = dynamic_cast<const CUsedByTreeItem*>(item);
        if (used != nullptr && used->kind() == CUsedByTreeItem::objectItem && !open.contains(key)) return;
        // A group that is new opens, as groups do when their branch is filled.
        item->setExpanded(used == nullptr || used->kind() != CUsedByTreeItem::groupItem || open.contains(key) ||
                          !known.contains(key));
        for (int i = 0; i < item->childCount(); ++i) reopen(item->child(i));
    };
    reopen(topLevelItem(0));
    if (again != nullptr) {
        const QSignalBlocker quiet(this);
        setCurrentItem(again);
    }
    setUpdatesEnabled(true);
    verticalScrollBar()->setValue(scrolled);
}

void CUsedByTree::removeItemLater(CUsedByTreeItem* item) {
    pendingRemovals_.push_back(item);
    if (pendingRemovals_.size() == 1)
        QMetaObject::invokeMethod(this, &CUsedByTree::removePending, Qt::QueuedConnection);
}

void CUsedByTree::removePending() {
    // Deleting a group deletes its items, which leave the list as they go.
    while (!pendingRemovals_.empty()) {
        CUsedByTreeItem* item = pendingRemovals_.back();
        pendingRemovals_.pop_back();
        auto* group = dynamic_cast<CUsedByTreeItem*>(item->parent());
        if (group != nullptr && group->kind() == CUsedByTreeItem::groupItem && group->childCount() == 1) {
            delete group;
        } else {
            delete item;
        }
    }
}

}  // namespace qm::shell
