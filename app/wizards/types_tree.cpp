#include "types_tree.h"

#include <QHeaderView>
#include <algorithm>

#include "images/icon_set.h"
#include "nbx/database.h"
#include "nbx/meta_sorting.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"

namespace qm::wizards {
namespace {

constexpr int kTypeTreeKindRole = Qt::UserRole + 1;
constexpr int kTypeTreeIdRole = Qt::UserRole + 2;
constexpr int kTypeTreeFilledRole = Qt::UserRole + 3;
constexpr int kTypeTreeStateRole = Qt::UserRole + 4;  // the check the tree last gave
constexpr int kNameLikeColumn = 1;

bool holdsAnything(const opf::meta_types_filter::filter_item& f) { return !f.props.empty() || !f.childs.empty(); }

}  // namespace

CnubixDBTypesTree::CnubixDBTypesTree(std::uint32_t dbKind, bool xmlDataOptions, bool modelRoot, bool compareFilter,
                                     int sortType, opf::model* model, QWidget* parent)
    : QTreeWidget(parent),
      dbKind_(dbKind),
      xmlDataOptions_(xmlDataOptions),
      modelRoot_(modelRoot),
      compareFilter_(compareFilter),
      sortType_(sortType),
      model_(model) {
    setObjectName("typesTree");
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(nameLikeColumn() ? 2 : 1);
    if (modelRoot_) {
        setHeaderHidden(true);
    } else if (nameLikeColumn()) {
        setHeaderLabels({"Compare Filter", "Name Like Filter (comma sep)"});
        header()->resizeSection(kNameLikeColumn, 300);
    } else {
        setHeaderLabels({xmlDataOptions_ ? "XML Data Options" : "Compare Filter"});
    }
    header()->resizeSection(0, 200);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(this, &QTreeWidget::itemExpanded, this, &CnubixDBTypesTree::onExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CnubixDBTypesTree::onCollapsed);
    connect(this, &QTreeWidget::itemChanged, this, &CnubixDBTypesTree::onChanged);
}

void CnubixDBTypesTree::setObjectMetaFilter(opf::meta_filter_ptr filter) { objectFilter_ = std::move(filter); }

void CnubixDBTypesTree::setMetaFilters(FilterItem* filter, opf::meta_filter_ptr objectFilter,
                                       opf::meta_filter_ptr propertyFilter, opf::model* model) {
    model_ = model;
    const opf::meta_object* modelType = metaObject(opf::meta_type::model);
    if (filter != nullptr && modelType != nullptr && objectFilter != nullptr && propertyFilter != nullptr)
        filter->mergeFilterContainer(*modelType, *objectFilter, objectFilter_.get(), *propertyFilter,
                                     propertyFilter_ != nullptr ? propertyFilter_.get() : objectFilter_.get(),
                                     {opf::meta_type::model});
    resetCurrentFilter();
    clear();
    objectFilter_ = std::move(objectFilter);
    propertyFilter_ = std::move(propertyFilter);
    resetCurrentFilter();
    rebuildFromMetaModel(true, nullptr);
}

CnubixDBTypesTree::Kind CnubixDBTypesTree::kind(const QTreeWidgetItem* item) {
    return static_cast<Kind>(item->data(0, kTypeTreeKindRole).toInt());
}
std::uint32_t CnubixDBTypesTree::idOf(const QTreeWidgetItem* item) { return item->data(0, kTypeTreeIdRole).toUInt(); }
bool CnubixDBTypesTree::filled(const QTreeWidgetItem* item) { return item->data(0, kTypeTreeFilledRole).toBool(); }
void CnubixDBTypesTree::setFilled(QTreeWidgetItem* item) {
    ++quiet_;
    item->setData(0, kTypeTreeFilledRole, true);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    --quiet_;
}

void CnubixDBTypesTree::setState(QTreeWidgetItem* item, bool checked) {
    ++quiet_;
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, kTypeTreeStateRole, checked);
    --quiet_;
}

const opf::meta_model& CnubixDBTypesTree::meta() const {
    if (metaModel_ != nullptr) return *metaModel_;
    if (model_ != nullptr) return model_->meta_model();
    return opf::framework::instance().meta_model();
}

const opf::meta_object* CnubixDBTypesTree::metaObject(std::uint32_t type) const { return meta().meta_object(type); }

QTreeWidgetItem* CnubixDBTypesTree::newItem(QTreeWidgetItem* parent) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    // Below the top the second column holds nothing and cannot be edited.
    if (parent != nullptr && nameLikeColumn()) item->setForeground(kNameLikeColumn, QColor(200, 200, 200));
    return item;
}

QTreeWidgetItem* CnubixDBTypesTree::addTypeItem(QTreeWidgetItem* parent, const opf::meta_object& type) {
    ++quiet_;
    QTreeWidgetItem* item = newItem(parent);
    item->setText(0, QString::fromStdString(nbx::NBXDatabase::displayName(dbKind_, type)));
    item->setIcon(0, shell::TypeIcon(type.id(), nullptr, 0));
    item->setData(0, kTypeTreeKindRole, typeItem);
    item->setData(0, kTypeTreeIdRole, type.id());
    item->setData(0, kTypeTreeFilledRole, false);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(0, Qt::Unchecked);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (parent == nullptr) showNameLike(item);
    --quiet_;
    return item;
}

QTreeWidgetItem* CnubixDBTypesTree::addFolder(QTreeWidgetItem* parent) {
    ++quiet_;
    QTreeWidgetItem* item = newItem(parent);
    item->setText(0, "Properties");
    item->setIcon(0, shell::TypeImage(shell::kFolderImage));
    item->setData(0, kTypeTreeKindRole, folderItem);
    item->setData(0, kTypeTreeIdRole, 0u);
    item->setData(0, kTypeTreeFilledRole, false);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    --quiet_;
    return item;
}

QTreeWidgetItem* CnubixDBTypesTree::addPropertyItem(QTreeWidgetItem* parent, std::uint32_t id) {
    const opf::meta_object* type = folderType(parent);
    const opf::meta_property* property = type != nullptr ? type->property(id) : nullptr;
    std::string name = property != nullptr ? nbx::NBXDatabase::metaName(dbKind_, *property) : std::string();
    ++quiet_;
    QTreeWidgetItem* item = newItem(parent);
    item->setText(0, name.empty() ? QString("<no name>") : QString::fromStdString(name));
    item->setData(0, kTypeTreeKindRole, propertyItem);
    item->setData(0, kTypeTreeIdRole, id);
    item->setData(0, kTypeTreeFilledRole, true);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
    item->setCheckState(0, Qt::Unchecked);
    --quiet_;
    return item;
}

const opf::meta_object* CnubixDBTypesTree::folderType(const QTreeWidgetItem* folder) const {
    const QTreeWidgetItem* parent = folder->parent();
    if (parent == nullptr) return metaObject(opf::meta_type::model);
    return kind(parent) == typeItem ? metaObject(idOf(parent)) : nullptr;
}

bool CnubixDBTypesTree::onPath(const QTreeWidgetItem* item, std::uint32_t type) const {
    for (; item != nullptr; item = item->parent())
        if (kind(item) == typeItem && idOf(item) == type) return true;
    return false;
}

std::vector<std::uint32_t> CnubixDBTypesTree::listedProperties(const opf::meta_object& type) const {
    const opf::meta_filter* filter = propertyFilter_ != nullptr ? propertyFilter_.get() : objectFilter_.get();
    std::vector<opf::meta_property*> properties;
    for (opf::meta_property* p : type.all_properties())
        if (filter == nullptr || filter->evaluate(*p)) properties.push_back(p);
    std::sort(properties.begin(), properties.end(), nbx::NBXFiltersSorters::MetaPropertyNameSorter(dbKind_, false));
    std::vector<std::uint32_t> ids;
    ids.reserve(properties.size());
    for (const opf::meta_property* p : properties) ids.push_back(p->id());
    return ids;
}

void CnubixDBTypesTree::fillChildren(QTreeWidgetItem* item, const opf::meta_object& type, bool recursive,
                                     const FilterItem* filter) {
    if (item != nullptr) {
        if (filter != nullptr) setState(item, holdsAnything(*filter));
        setFilled(item);
    }
    const bool wantsFolder = xmlDataOptions_ || (compareFilter_ && (modelRoot_ || type.id() != opf::meta_type::model));
    if (item != nullptr && wantsFolder && (!propertiesOnlyIfFiltered_ || (filter != nullptr && !filter->props.empty()))) {
        QTreeWidgetItem* folder = addFolder(item);
        setState(folder, filter != nullptr ? !filter->props.empty() : compareFilter_);
        if (filter != nullptr && !filter->props.empty()) {
            setFilled(folder);
            for (const std::uint32_t id : filter->props)
                if (type.property(id) != nullptr) addPropertyItem(folder, id);
        }
    }
    std::vector<opf::meta_composition*> compositions = type.all_compositions();
    nbx::NBXMetaSorting::sort(compositions, static_cast<nbx::NBXMetaSorting::SORTER_TYPE>(sortType_), dbKind_);
    for (const opf::meta_composition* c : compositions) {
        if (objectFilter_ != nullptr && !objectFilter_->evaluate(*c)) continue;
        const opf::meta_object* child = c->child_meta_object();
        if (child == nullptr || child->is_abstract()) continue;
        const FilterItem* childFilter = filter != nullptr ? filter->child(child->id()) : nullptr;
        if (filter != nullptr && childFilter == nullptr) continue;
        // At the top level the Model type stands above the items without being one.
        const bool repeated = onPath(item, child->id()) || (item == nullptr && child->id() == type.id());
        QTreeWidgetItem* childItem = addTypeItem(item, *child);
        // A type that can hold itself is listed again below itself, as a leaf.
        if (repeated)
            setFilled(childItem);
        else if (recursive)
            fillChildren(childItem, *child, true, childFilter);
    }
    if (item == nullptr && compareFilter_ && !modelRoot_) {
        // The model's own properties: a last folder at the top.
        QTreeWidgetItem* folder = addFolder(nullptr);
        setCheck(folder, filter == nullptr || !filter->props.empty(), false, true);
    }
}

void CnubixDBTypesTree::rebuildFromMetaModel(bool recursive, const FilterItem* filter) {
    const opf::meta_object* model = metaObject(opf::meta_type::model);
    if (model == nullptr) return;
    QTreeWidgetItem* root = nullptr;
    if (singleRoot()) {
        root = addTypeItem(nullptr, *model);
        fillChildren(root, *model, recursive, filter);
    } else {
        fillChildren(nullptr, *model, recursive, filter);
    }
    collapseAll();
    if (root != nullptr) root->setExpanded(true);
    if (topLevelItemCount() > 0) scrollToItem(topLevelItem(0));
}

void CnubixDBTypesTree::rebuildWithFilter(bool recursive, const FilterItem* filter) {
    current_ = filter != nullptr ? *filter : FilterItem{};
    rebuildFromMetaModel(recursive, filter);
}

void CnubixDBTypesTree::fillFolder(QTreeWidgetItem* folder) {
    if (const opf::meta_object* type = folderType(folder))
        for (const std::uint32_t id : listedProperties(*type)) addPropertyItem(folder, id);
    setFilled(folder);
    const FilterItem stored = storedFilterItemFor(folder).first;
    if (stored.props.empty()) {
        const bool on = isChecked(folder);
        for (int i = 0; i < folder->childCount(); ++i) setCheck(folder->child(i), on, true, false);
    } else {
        applyFilterToItem(folder, stored, false);
    }
}

void CnubixDBTypesTree::onExpanded(QTreeWidgetItem* item) {
    if (kind(item) == folderItem) {
        ++quiet_;
        item->setIcon(0, shell::TypeImage(shell::kOpenFolderImage));
        --quiet_;
    }
    if (filled(item)) return;
    if (kind(item) == typeItem) {
        if (const opf::meta_object* type = metaObject(idOf(item))) fillChildren(item, *type, false, nullptr);
        setFilled(item);
    } else if (kind(item) == folderItem) {
        fillFolder(item);
    }
}

void CnubixDBTypesTree::onCollapsed(QTreeWidgetItem* item) {
    if (kind(item) != folderItem) return;
    ++quiet_;
    item->setIcon(0, shell::TypeImage(shell::kFolderImage));
    --quiet_;
}

void CnubixDBTypesTree::onChanged(QTreeWidgetItem* item, int column) {
    if (quiet_ > 0) return;
    if (column == kNameLikeColumn) {
        // An accepted edit of a top-level type's text; edit() lets no other cell open.
        const std::string text = item->text(kNameLikeColumn).toStdString();
        const auto at = nameLike_.find(idOf(item));
        if (at != nameLike_.end() ? at->second == text : text.empty()) return;
        nameLike_[idOf(item)] = text;
        modified_ = true;
        return;
    }
    if (column != 0) return;
    // Any change of the item comes here; only a toggle of its box counts.
    const bool checked = item->checkState(0) == Qt::Checked;
    if (item->data(0, kTypeTreeStateRole).toBool() == checked) return;
    // The user toggled the box: the change spreads down and up.
    setCheck(item, checked, true, true);
}

bool CnubixDBTypesTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const QTreeWidgetItem* item = itemFromIndex(index);
    const bool nameLikeCell = nameLikeColumn() && index.column() == kNameLikeColumn && item != nullptr &&
                              item->parent() == nullptr && kind(item) == typeItem;
    // Elsewhere the click still reaches the check box, but no editor opens.
    return QTreeWidget::edit(index, nameLikeCell ? trigger : NoEditTriggers, event);
}

void CnubixDBTypesTree::showNameLike(QTreeWidgetItem* item) {
    if (!nameLikeColumn()) return;
    const auto at = nameLike_.find(idOf(item));
    if (at == nameLike_.end()) return;
    ++quiet_;
    item->setText(kNameLikeColumn, QString::fromStdString(at->second));
    --quiet_;
}

void CnubixDBTypesTree::setNameLikeFilters(const NameLikeFilters& names) {
    nameLike_ = names;
    if (modelRoot_) return;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (kind(topLevelItem(i)) == typeItem) showNameLike(topLevelItem(i));
}

void CnubixDBTypesTree::setCheck(QTreeWidgetItem* item, bool checked, bool down, bool up) {
    setState(item, checked);
    modified_ = true;
    if (up) {
        for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent()) {
            if (!checked) {
                bool anyChecked = false;
                for (int i = 0; i < parent->childCount() && !anyChecked; ++i) anyChecked = isChecked(parent->child(i));
                if (anyChecked) break;
            }
            setState(parent, checked);
        }
    }
    if (!down) return;
    if (checked && kind(item) == typeItem && !filled(item) && !onPath(item->parent(), idOf(item)))
        if (const opf::meta_object* type = metaObject(idOf(item))) fillChildren(item, *type, true, nullptr);
    for (int i = 0; i < item->childCount(); ++i) setCheck(item->child(i), checked, true, false);
}

void CnubixDBTypesTree::setSiblingsCheck(QTreeWidgetItem* item, bool checked) {
    if (item == nullptr) return;
    QTreeWidgetItem* parent = item->parent();
    const int count = parent != nullptr ? parent->childCount() : topLevelItemCount();
    const int from = parent != nullptr ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
    for (int i = from; i < count; ++i) setCheck(parent != nullptr ? parent->child(i) : topLevelItem(i), checked, true, false);
}

std::pair<CnubixDBTypesTree::FilterItem, bool> CnubixDBTypesTree::storedFilterItemFor(
    const QTreeWidgetItem* item) const {
    if (item->parent() == nullptr) {
        if (singleRoot() || kind(item) != typeItem) return {current_, false};
        if (const FilterItem* child = current_.child(idOf(item))) return {*child, true};
        return {FilterItem{}, false};
    }
    const FilterItem stored = storedFilterItemFor(item->parent()).first;
    if (kind(item) == typeItem) {
        if (const FilterItem* child = stored.child(idOf(item))) return {*child, true};
        return {FilterItem{}, false};
    }
    return {stored, true};
}

std::vector<std::uint32_t> CnubixDBTypesTree::unexpandedFolderProperties(const QTreeWidgetItem* folder) const {
    std::vector<std::uint32_t> ids;
    // The model's own folder at the top always stands for all of them.
    if (!allPropertiesWhenUnexpanded_ && folder->parent() != nullptr)
        ids = storedFilterItemFor(folder->parent()).first.props;
    if (ids.empty())
        if (const opf::meta_object* type = folderType(folder)) ids = listedProperties(*type);
    return ids;
}

void CnubixDBTypesTree::collectItem(const QTreeWidgetItem* item, FilterItem& out) const {
    if (kind(item) == typeItem) out.type = idOf(item);
    auto addProp = [&out](std::uint32_t id) {
        if (std::find(out.props.begin(), out.props.end(), id) == out.props.end()) out.props.push_back(id);
    };
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        if (!isChecked(child)) continue;
        switch (kind(child)) {
        case typeItem: {
            FilterItem collected;
            collectItem(child, collected);
            out.childs.push_back(std::move(collected));
            break;
        }
        case propertyItem: addProp(idOf(child)); break;
        case folderItem:
            out.props.clear();
            if (filled(child)) {
                for (int p = 0; p < child->childCount(); ++p)
                    if (isChecked(child->child(p))) addProp(idOf(child->child(p)));
            } else {
                for (const std::uint32_t id : unexpandedFolderProperties(child)) addProp(id);
            }
            break;
        }
    }
}

bool CnubixDBTypesTree::collectFilterItem(FilterItem& out) const {
    out = FilterItem{};
    if (singleRoot()) {
        QTreeWidgetItem* root = topLevelItem(0);
        if (root == nullptr || !isChecked(root)) return false;
        collectItem(root, out);
        return holdsAnything(out);
    }
    out.type = opf::meta_type::model;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        if (!isChecked(item)) continue;
        if (kind(item) == typeItem) {
            FilterItem collected;
            collectItem(item, collected);
            out.childs.push_back(std::move(collected));
        } else if (kind(item) == folderItem) {
            out.props.clear();
            if (filled(item)) {
                for (int p = 0; p < item->childCount(); ++p)
                    if (isChecked(item->child(p))) out.props.push_back(idOf(item->child(p)));
            } else {
                out.props = unexpandedFolderProperties(item);
            }
        }
    }
    return true;
}

bool CnubixDBTypesTree::collectFilterItemAndNames(FilterItem& out, NameLikeFilters& names) const {
    names = nameLike_;
    return collectFilterItem(out);
}

void CnubixDBTypesTree::applyFilterToItem(QTreeWidgetItem* item, const FilterItem& filter, bool fill) {
    setState(item, kind(item) == typeItem ? holdsAnything(filter) : !filter.props.empty());
    if (fill && kind(item) == typeItem && !filled(item))
        if (const opf::meta_object* type = metaObject(idOf(item))) fillChildren(item, *type, false, nullptr);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        switch (kind(child)) {
        case typeItem:
            if (const FilterItem* childFilter = filter.child(idOf(child)))
                applyFilterToItem(child, *childFilter, fill);
            else
                uncheckBranch(child);
            break;
        case propertyItem: setState(child, filter.has_prop(idOf(child))); break;
        case folderItem:
            if (filled(child))
                applyFilterToItem(child, filter, fill);
            else
                setState(child, !filter.props.empty());
            break;
        }
    }
}

void CnubixDBTypesTree::uncheckBranch(QTreeWidgetItem* item) {
    setState(item, false);
    for (int i = 0; i < item->childCount(); ++i) uncheckBranch(item->child(i));
}

void CnubixDBTypesTree::applyFilter(const FilterItem& filter, bool resetFirst) {
    const bool wasModified = modified_;
    current_ = opf::meta_types_filter(filter).top_item();
    if (resetFirst) {
        allPropertiesWhenUnexpanded_ = false;
        for (int i = 0; i < topLevelItemCount(); ++i) setCheck(topLevelItem(i), false, true, true);
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = topLevelItem(i);
            if (kind(item) == typeItem) {
                if (const FilterItem* child = current_.child(idOf(item))) applyFilterToItem(item, *child, true);
            } else if (kind(item) == folderItem && !current_.props.empty()) {
                if (filled(item))
                    applyFilterToItem(item, current_, true);
                else
                    setCheck(item, true, false, true);
            }
        }
    } else if (QTreeWidgetItem* first = topLevelItem(0)) {
        applyFilterToItem(first, current_, true);
        scrollToItem(first);
    }
    modified_ = wasModified;
}

QTreeWidgetItem* CnubixDBTypesTree::itemAt(const QStringList& texts) const {
    QTreeWidgetItem* at = nullptr;
    for (const QString& text : texts) {
        QTreeWidgetItem* found = nullptr;
        const int count = at != nullptr ? at->childCount() : topLevelItemCount();
        for (int i = 0; i < count && found == nullptr; ++i) {
            QTreeWidgetItem* candidate = at != nullptr ? at->child(i) : topLevelItem(i);
            if (candidate->text(0) == text) found = candidate;
        }
        if (found == nullptr) return nullptr;
        at = found;
    }
    return at;
}

}  // namespace qm::wizards
