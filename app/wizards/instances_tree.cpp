#include "instances_tree.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>
#include <unordered_set>

#include "controls/wait_cursor.h"
#include "images/icon_set.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/filters_sorters.h"
#include "nbx/meta_sorting.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "nbx/object.h"
#include "nbx/object_id_values.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/sorters.h"
#include "opf/transaction_object.h"

namespace qm::wizards {
namespace {

enum Role : int {
    RoleIsType = Qt::UserRole + 1,
    RoleTypeId,
    RoleLoaded,
    RoleIsGroup,
    RoleName,
    RoleObjectId,
    RoleDecided,  // a type checked or unchecked whole before its objects were listed
};

constexpr std::uint32_t kInternalObjectAttribute = 4;
constexpr std::uint32_t kMustBeReverseEngineeredAttribute = 1009;
constexpr std::uint32_t kInstancesProperty = 1273;
constexpr std::uint32_t kSchemaProperty = 54;
constexpr std::uint32_t kTrigger = 13;
constexpr std::uint32_t kRollbackSegment = 51;

bool metaFlag(const opf::meta_object* meta, std::uint32_t attribute) {
    if (meta == nullptr) return false;
    const auto value = meta->attribute_value(attribute);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

Qt::CheckState qtState(int state) {
    return state == CnubixDatabaseInstancesTree::Checked   ? Qt::Checked
           : state == CnubixDatabaseInstancesTree::Partial ? Qt::PartiallyChecked
                                                           : Qt::Unchecked;
}

// The check box answers the tree's own rule: a click never cycles through
// the partial state, and it carries down to the children.
class CheckClickDelegate final : public QStyledItemDelegate {
public:
    explicit CheckClickDelegate(CnubixDatabaseInstancesTree& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        QStyleOptionViewItem at(option);
        initStyleOption(&at, index);
        const QWidget* widget = at.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &at, widget);
        if (!box.contains(mouse->position().toPoint())) return false;
        if (type == QEvent::MouseButtonRelease) tree_.toggleByUser(tree_.itemFromIndex(index));
        return true;  // the press and the double click are the toggle's too
    }

private:
    CnubixDatabaseInstancesTree& tree_;
};

}  // namespace

int findLastDot(const std::string& text) {
    const std::string::size_type at = text.rfind('.');
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CnubixDatabaseInstancesTree::CnubixDatabaseInstancesTree(IInstancesTreeHost& host, QWidget* parent)
    : QTreeWidget(parent), host_(host) {
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CheckClickDelegate(*this));
    header()->setStretchLastSection(true);
}

bool CnubixDatabaseInstancesTree::isTypeItem(const QTreeWidgetItem* item) {
    return item != nullptr && item->data(0, RoleIsType).toBool();
}
bool CnubixDatabaseInstancesTree::isGroupItem(const QTreeWidgetItem* item) {
    return item != nullptr && item->data(0, RoleIsGroup).toBool();
}
bool CnubixDatabaseInstancesTree::isLoaded(const QTreeWidgetItem* item) {
    return item != nullptr && item->data(0, RoleLoaded).toBool();
}
void CnubixDatabaseInstancesTree::setLoaded(QTreeWidgetItem* item, bool loaded) {
    item->setData(0, RoleLoaded, loaded);
}
std::uint32_t CnubixDatabaseInstancesTree::typeIdOf(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(0, RoleTypeId).toUInt() : 0;
}
std::string CnubixDatabaseInstancesTree::nameOf(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(0, RoleName).toString().toStdString() : std::string();
}
std::uint32_t CnubixDatabaseInstancesTree::objectIdOf(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(0, RoleObjectId).toUInt() : 0;
}
int CnubixDatabaseInstancesTree::stateOf(const QTreeWidgetItem* item) {
    switch (item->checkState(0)) {
    case Qt::Checked: return Checked;
    case Qt::PartiallyChecked: return Partial;
    case Qt::Unchecked: break;
    }
    return Unchecked;
}

opf::object* CnubixDatabaseInstancesTree::objectOf(const QTreeWidgetItem* item) const {
    opf::model* m = host_.model();
    const std::uint32_t id = objectIdOf(item);
    return m != nullptr && id != 0 ? m->find_object(id) : nullptr;
}

QTreeWidgetItem* CnubixDatabaseInstancesTree::typeItem(std::uint32_t type) const {
    for (int at = 0; at < topLevelItemCount(); ++at)
        if (typeIdOf(topLevelItem(at)) == type) return topLevelItem(at);
    return nullptr;
}

void CnubixDatabaseInstancesTree::showTypes(const FilterItem* filter) {
    clear();
    opf::model* m = host_.model();
    const opf::meta_model& meta = m != nullptr ? m->meta_model() : opf::framework::instance().meta_model();
    if (const opf::meta_object* modelType = meta.meta_object(opf::meta_type::model); modelType != nullptr)
        fillTypes(*modelType, filter);
    if (topLevelItemCount() > 0) scrollToItem(topLevelItem(0));
}

QTreeWidgetItem* CnubixDatabaseInstancesTree::addTypeItem(std::uint32_t type, const opf::meta_object* meta,
                                                          std::uint32_t kind) {
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, meta != nullptr ? QString::fromStdString(nbx::NBXDatabase::displayName(kind, *meta))
                                     : QString::fromStdString(opf::object_type_as_string(type)));
    item->setIcon(0, shell::TypeIcon(type, nullptr, 0));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    item->setData(0, RoleIsType, true);
    item->setData(0, RoleTypeId, type);
    item->setData(0, RoleLoaded, false);
    item->setCheckState(0, Qt::Unchecked);
    // The program's own internal types are shown greyed.
    if (metaFlag(meta, kInternalObjectAttribute)) item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
    return item;
}

void CnubixDatabaseInstancesTree::fillTypes(const opf::meta_object& modelType, const FilterItem* filter) {
    opf::model* m = host_.model();
    const std::uint32_t kind = m != nullptr ? nbx::NBXModel::databaseType(m) : 0;
    std::vector<opf::meta_composition*> types = modelType.compositions();
    nbx::NBXMetaSorting::sort(types, nbx::NBXMetaSorting::CaseInsensitive, kind);
    const bool mysql = nbx::NBXDatabaseMySQL::isMySQLDatabase(kind);
    const bool oracle = nbx::NBXDatabaseOracle::isOracleDatabase(kind);
    const bool filtered = filter != nullptr && filter->type != 0;
    for (const opf::meta_composition* composition : types) {
        const std::uint32_t type = composition->id();
        const opf::meta_object* meta = composition->child_meta_object();
        if (meta != nullptr && meta->is_abstract()) continue;
        if (filtered && !filter->has_child(type)) continue;
        if ((mysql && type == kTrigger) || (oracle && type == kRollbackSegment)) continue;
        addTypeItem(type, meta, kind);
    }
}

void CnubixDatabaseInstancesTree::checkAllTypes() {
    const bool before = modified_;
    for (int at = 0; at < topLevelItemCount(); ++at) setStateOf(topLevelItem(at), Checked);
    modified_ = before;
}

void CnubixDatabaseInstancesTree::setStateOf(QTreeWidgetItem* item, int state) {
    item->setCheckState(0, qtState(state));
    modified_ = true;
}

void CnubixDatabaseInstancesTree::setSubtree(QTreeWidgetItem* item, int state) {
    setStateOf(item, state);
    if (isTypeItem(item) && !isLoaded(item)) item->setData(0, RoleDecided, true);
    for (int at = 0; at < item->childCount(); ++at) setSubtree(item->child(at), state);
}

void CnubixDatabaseInstancesTree::recomputeAncestors(QTreeWidgetItem* item) {
    bool partialBelow = false;
    for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent()) {
        if (partialBelow) {
            setStateOf(parent, Partial);
            continue;
        }
        bool anyChecked = false;
        bool anyUnchecked = false;
        for (int at = 0; at < parent->childCount() && !(anyChecked && anyUnchecked); ++at) {
            const int state = stateOf(parent->child(at));
            // A partial child makes its parent partial: it holds some of both.
            if (state == Partial) anyChecked = anyUnchecked = true;
            (state == Unchecked ? anyUnchecked : anyChecked) = true;
        }
        const int state = anyChecked && anyUnchecked ? Partial : anyChecked ? Checked : Unchecked;
        setStateOf(parent, state);
        partialBelow = state == Partial;
    }
}

void CnubixDatabaseInstancesTree::setInstanceCheck(QTreeWidgetItem* item, int state, bool down) {
    if (item == nullptr) return;
    // All of the subtree takes the state before the ancestors look at it:
    // one pass over the children, not one per child.
    if (down)
        setSubtree(item, state);
    else
        setStateOf(item, state);
    recomputeAncestors(item);
}

void CnubixDatabaseInstancesTree::toggleByUser(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    if (isTypeItem(item)) {
        opf::model* m = host_.model();
        const opf::meta_model& meta = m != nullptr ? m->meta_model() : opf::framework::instance().meta_model();
        if (metaFlag(meta.meta_object(typeIdOf(item)), kMustBeReverseEngineeredAttribute)) return;
    }
    shell::WaitCursor wait;
    setInstanceCheck(item, stateOf(item) == Unchecked ? Checked : Unchecked, true);
    emit checksChanged();
}

void CnubixDatabaseInstancesTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentItem() != nullptr) {
        toggleByUser(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

bool CnubixDatabaseInstancesTree::isFullyChecked(const QTreeWidgetItem* item) const {
    if (item == nullptr || stateOf(item) == Unchecked) return false;
    if (!isLoaded(item)) return true;
    for (int at = 0; at < item->childCount(); ++at)
        if (stateOf(item->child(at)) != Checked || !isFullyChecked(item->child(at))) return false;
    return true;
}

void CnubixDatabaseInstancesTree::collectCheckedNames(const QTreeWidgetItem* first,
                                                      std::vector<std::string>& names) const {
    if (first == nullptr) return;
    const QTreeWidgetItem* parent = first->parent();
    const int count = parent != nullptr ? parent->childCount() : topLevelItemCount();
    const int start = parent != nullptr ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(first))
                                    : indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(first));
    for (int at = start; at < count; ++at) {
        const QTreeWidgetItem* item = parent != nullptr ? parent->child(at) : topLevelItem(at);
        if (isGroupItem(item)) {
            if (isFullyChecked(item))
                names.push_back(nameOf(item));
            else if (item->childCount() > 0)
                collectCheckedNames(item->child(0), names);
            continue;
        }
        if (stateOf(item) != Unchecked) names.push_back(nameOf(item));
        if (item->childCount() > 0) collectCheckedNames(item->child(0), names);
    }
}

QTreeWidgetItem* CnubixDatabaseInstancesTree::addOwnerGroupItem(QTreeWidgetItem* typeItem, const std::string& owner,
                                                                std::uint32_t nodeType) {
    auto* item = new QTreeWidgetItem(typeItem);
    item->setText(0, QString::fromStdString(owner));
    item->setIcon(0, shell::TypeIcon(nodeType, nullptr, 0));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    item->setData(0, RoleLoaded, true);
    item->setData(0, RoleIsGroup, true);
    item->setData(0, RoleName, QString::fromStdString(owner + ".*"));
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

QTreeWidgetItem* CnubixDatabaseInstancesTree::addInstanceItem(QTreeWidgetItem* parent, const std::string& qualifiedName,
                                                             std::uint32_t type) {
    auto* item = new QTreeWidgetItem(parent);
    const int dot = findLastDot(qualifiedName);
    item->setText(0, QString::fromStdString(dot < 0 ? qualifiedName : qualifiedName.substr(dot + 1)));
    item->setIcon(0, shell::TypeIcon(type, nullptr, 0));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(0, RoleLoaded, true);
    item->setData(0, RoleName, QString::fromStdString(qualifiedName));
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

void CnubixDatabaseInstancesTree::showModelTypes(const FilterItem& filter, const InstancesByType* stored) {
    opf::model* m = host_.model();
    if (m == nullptr) return;
    // One pass over the model's top level for the types it has objects of.
    std::set<std::uint32_t> present;
    std::vector<opf::object*> children;
    m->as_object()->children(children);
    for (const opf::object* child : children)
        if (objectFilter_ == nullptr || !objectFilter_->do_it(child)) present.insert(child->type());
    FilterItem kept;
    if (filter.type != 0) {
        kept = filter;
        std::erase_if(kept.childs, [&present](const FilterItem& c) { return !present.contains(c.type); });
    } else {
        // Without a type choice every type the model holds objects of is offered.
        kept.type = opf::meta_type::model;
        for (const std::uint32_t type : present) kept.childs.push_back(FilterItem{type, {}, {}});
    }
    clear();
    if (const opf::meta_object* modelType = m->meta_model().meta_object(opf::meta_type::model); modelType != nullptr)
        fillTypes(*modelType, &kept);
    if (topLevelItemCount() > 0) scrollToItem(topLevelItem(0));
    checkAllTypes();
    if (stored != nullptr)
        for (const auto& [type, ids] : *stored)
            if (QTreeWidgetItem* item = typeItem(type); item != nullptr) setStateOf(item, ids.empty() ? Unchecked : Partial);
    modified_ = false;
}

void CnubixDatabaseInstancesTree::expandModelType(QTreeWidgetItem* item, const InstancesByType& ids) {
    if (!isTypeItem(item) || isLoaded(item)) return;
    opf::model* m = host_.model();
    if (m == nullptr) return;
    shell::WaitCursor wait;
    const bool before = modified_;
    const std::uint32_t type = typeIdOf(item);
    std::vector<opf::object*> objects;
    opf::children_by_type(m->as_object(), objects, type, objectFilter_);
    if (objects.empty()) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        setLoaded(item, true);
        modified_ = before;
        return;
    }
    const std::uint32_t kind = nbx::NBXModel::databaseType(m);
    const opf::meta_object* meta = m->meta_model().meta_object(type);
    const bool qualified = nbx::NBXDatabase::supportsSchemas(kind) && meta != nullptr && meta->has_property(kSchemaProperty);
    if (qualified) {
        const nbx::NBXFiltersSorters::QualifiedNameSorter order(true, true);
        std::stable_sort(objects.begin(), objects.end(),
                         [&order](const opf::object* a, const opf::object* b) { return order.do_it(a, b); });
    } else {
        const opf::owner_obj_sort_name_no_case order;
        std::stable_sort(objects.begin(), objects.end(),
                         [&order](const opf::object* a, const opf::object* b) { return order.do_it(a, b); });
    }
    const auto listed = ids.find(type);
    // Without a stored choice, or once the type was set whole, its objects follow it.
    const bool followType = listed == ids.end() || item->data(0, RoleDecided).toBool();
    const bool typeOn = stateOf(item) != Unchecked;
    const std::unordered_set<std::uint32_t> chosen =
        listed != ids.end() ? std::unordered_set<std::uint32_t>(listed->second.begin(), listed->second.end())
                            : std::unordered_set<std::uint32_t>();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(objects.size()));
    for (const opf::object* o : objects) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, QString::fromStdString(qualified ? nbx::NBXObject::qualifiedName(o, true, false)
                                                         : opf::object_name(o)));
        row->setIcon(0, shell::TypeIcon(o->type(), o, 0));
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setData(0, RoleLoaded, true);
        row->setData(0, RoleObjectId, o->id());
        const bool on = followType ? typeOn : chosen.contains(o->id());
        row->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        rows.append(row);
    }
    item->addChildren(rows);
    setLoaded(item, true);
    if (item->childCount() > 0) {
        // The type shows what its objects say, in one pass.
        setStateOf(item->child(0), stateOf(item->child(0)));
        recomputeAncestors(item->child(0));
    }
    modified_ = before;
}

CnubixDatabaseInstancesTree::InstancesByType CnubixDatabaseInstancesTree::chosenInstances(
    const InstancesByType& previous) const {
    InstancesByType chosen;
    for (int at = 0; at < topLevelItemCount(); ++at) {
        const QTreeWidgetItem* item = topLevelItem(at);
        const std::uint32_t type = typeIdOf(item);
        if (stateOf(item) == Unchecked) {
            // An unchecked type takes none of its objects into the compare.
            chosen[type];
            continue;
        }
        // A type never opened nor set whole keeps what was chosen before.
        if (!isLoaded(item) && !item->data(0, RoleDecided).toBool()) {
            if (const auto kept = previous.find(type); kept != previous.end()) chosen[type] = kept->second;
            continue;
        }
        if (isFullyChecked(item)) continue;
        std::vector<std::uint32_t>& ids = chosen[type];
        for (int child = 0; child < item->childCount(); ++child)
            if (stateOf(item->child(child)) != Unchecked) ids.push_back(objectIdOf(item->child(child)));
    }
    return chosen;
}

bool CnubixDatabaseInstancesTree::saveModelInstanceFilter(opf::object* compareFilter) {
    if (!modified_) return true;
    if (compareFilter == nullptr || compareFilter->model() == nullptr) return false;
    modified_ = false;
    const InstancesByType chosen = chosenInstances(nbx::NBXModelCompareFilter::idMap(compareFilter));
    // Nothing stored and nothing to store: every object of every type.
    if (chosen.empty() && !compareFilter->has_local_property(kInstancesProperty)) return true;
    opf::transaction_object transaction(compareFilter->model(), "Save Model Compare Instance Filter");
    if (!chosen.empty()) {
        nbx::NBXObjectIdsFilter value;
        value.typeIds = chosen;
        return compareFilter->set_property(kInstancesProperty, nbx::ids_filter_property(value)) &&
               transaction.commit();
    }
    return compareFilter->delete_property(kInstancesProperty) && transaction.commit();
}

}  // namespace qm::wizards
