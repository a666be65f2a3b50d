#include "report_types_tree.h"

#include <QHeaderView>
#include <algorithm>

#include "images/icon_set.h"
#include "nbx/database.h"
#include "nbx/meta_sorting.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"

namespace qm::tools {
namespace {

constexpr int kTypeTreeKindRole = Qt::UserRole + 1;
constexpr int kTypeTreeIdRole = Qt::UserRole + 2;
constexpr int kTypeTreeFilledRole = Qt::UserRole + 3;
constexpr int kTypeTreeStateRole = Qt::UserRole + 4;  // the check the tree last gave

bool holdsAnything(const opf::meta_types_filter::filter_item& f) { return !f.props.empty() || !f.childs.empty(); }

}  // namespace

CnubixDBTypesTree::CnubixDBTypesTree(std::uint32_t dbKind, int sortType, opf::model* model, QWidget* parent)
    : QTreeWidget(parent), dbKind_(dbKind), sortType_(sortType), model_(model) {
    setObjectName("reportTypesTree");
    setColumnCount(1);
    setHeaderLabels({"XML Data Options"});
    header()->resizeSection(0, 200);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemExpanded, this, &CnubixDBTypesTree::onExpanded);
    connect(this, &QTreeWidget::itemChanged, this, &CnubixDBTypesTree::onChanged);
}

void CnubixDBTypesTree::setObjectMetaFilter(opf::meta_filter_ptr filter) { objectFilter_ = std::move(filter); }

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

QTreeWidgetItem* CnubixDBTypesTree::addTypeItem(QTreeWidgetItem* parent, const opf::meta_object& type) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    ++quiet_;
    item->setText(0, QString::fromStdString(nbx::NBXDatabase::displayName(dbKind_, type)));
    item->setIcon(0, shell::TypeIcon(type.id(), nullptr, 0));
    item->setData(0, kTypeTreeKindRole, typeItem);
    item->setData(0, kTypeTreeIdRole, type.id());
    item->setData(0, kTypeTreeFilledRole, false);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    --quiet_;
    return item;
}

QTreeWidgetItem* CnubixDBTypesTree::addFolder(QTreeWidgetItem* parent) {
    auto* item = new QTreeWidgetItem(parent);
    ++quiet_;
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
    const opf::meta_object* type = parent->parent() != nullptr ? metaObject(idOf(parent->parent())) : nullptr;
    const opf::meta_property* property = type != nullptr ? type->property(id) : nullptr;
    std::string name = property != nullptr ? nbx::NBXDatabase::metaName(dbKind_, *property) : std::string();
    auto* item = new QTreeWidgetItem(parent);
    ++quiet_;
    item->setText(0, name.empty() ? QString("<no name>") : QString::fromStdString(name));
    item->setData(0, kTypeTreeKindRole, propertyItem);
    item->setData(0, kTypeTreeIdRole, id);
    item->setData(0, kTypeTreeFilledRole, true);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
    item->setCheckState(0, Qt::Unchecked);
    --quiet_;
    return item;
}

bool CnubixDBTypesTree::onPath(const QTreeWidgetItem* item, std::uint32_t type) const {
    for (; item != nullptr; item = item->parent())
        if (kind(item) == typeItem && idOf(item) == type) return true;
    return false;
}

std::vector<std::uint32_t> CnubixDBTypesTree::listedProperties(const opf::meta_object& type) const {
    std::vector<opf::meta_property*> properties;
    for (opf::meta_property* p : type.all_properties())
        if (objectFilter_ == nullptr || objectFilter_->evaluate(*p)) properties.push_back(p);
    std::sort(properties.begin(), properties.end(), nbx::NBXFiltersSorters::MetaPropertyNameSorter(dbKind_, false));
    std::vector<std::uint32_t> ids;
    ids.reserve(properties.size());
    for (const opf::meta_property* p : properties) ids.push_back(p->id());
    return ids;
}

void CnubixDBTypesTree::fillChildren(QTreeWidgetItem* item, const opf::meta_object& type, bool recursive,
                                     const FilterItem* filter) {
    if (filter != nullptr) setState(item, holdsAnything(*filter));
    setFilled(item);
    if (!propertiesOnlyIfFiltered_ || (filter != nullptr && !filter->props.empty())) {
        QTreeWidgetItem* folder = addFolder(item);
        setState(folder, filter != nullptr && !filter->props.empty());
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
        const bool repeated = onPath(item, child->id());
        QTreeWidgetItem* childItem = addTypeItem(item, *child);
        // A type that can hold itself is listed again below itself, as a leaf.
        if (repeated)
            setFilled(childItem);
        else if (recursive)
            fillChildren(childItem, *child, true, childFilter);
    }
}

void CnubixDBTypesTree::rebuildFromMetaModel(bool recursive, const FilterItem* filter) {
    const opf::meta_object* model = metaObject(opf::meta_type::model);
    if (model == nullptr) return;
    QTreeWidgetItem* root = addTypeItem(nullptr, *model);
    fillChildren(root, *model, recursive, filter);
    collapseAll();
    root->setExpanded(true);
    scrollToItem(root);
}

void CnubixDBTypesTree::rebuildWithFilter(bool recursive, const FilterItem* filter) {
    current_ = filter != nullptr ? *filter : FilterItem{};
    rebuildFromMetaModel(recursive, filter);
}

void CnubixDBTypesTree::fillFolder(QTreeWidgetItem* folder) {
    QTreeWidgetItem* parent = folder->parent();
    const opf::meta_object* type =
        parent != nullptr && kind(parent) == typeItem ? metaObject(idOf(parent)) : nullptr;
    if (type != nullptr)
        for (const std::uint32_t id : listedProperties(*type)) addPropertyItem(folder, id);
    setFilled(folder);
    const auto [stored, found] = storedFilterItemFor(folder);
    (void)found;
    if (stored.props.empty()) {
        const bool on = isChecked(folder);
        for (int i = 0; i < folder->childCount(); ++i) setCheck(folder->child(i), on, true, false);
    } else {
        applyFilterToItem(folder, stored, false);
    }
}

void CnubixDBTypesTree::onExpanded(QTreeWidgetItem* item) {
    if (filled(item)) return;
    if (kind(item) == typeItem) {
        if (const opf::meta_object* type = metaObject(idOf(item))) fillChildren(item, *type, false, nullptr);
        setFilled(item);
    } else if (kind(item) == folderItem) {
        fillFolder(item);
    }
}

void CnubixDBTypesTree::onChanged(QTreeWidgetItem* item, int column) {
    if (quiet_ > 0 || column != 0) return;
    // Any change of the item comes here; only a toggle of its box counts.
    const bool checked = item->checkState(0) == Qt::Checked;
    if (item->data(0, kTypeTreeStateRole).toBool() == checked) return;
    // The user toggled the box: the change spreads down and up.
    setCheck(item, checked, true, true);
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
    if (item->parent() == nullptr) return {current_, false};
    const FilterItem stored = storedFilterItemFor(item->parent()).first;
    if (kind(item) == typeItem) {
        if (const FilterItem* child = stored.child(idOf(item))) return {*child, true};
        return {FilterItem{}, false};
    }
    return {stored, true};
}

void CnubixDBTypesTree::collectItem(const QTreeWidgetItem* item, FilterItem& out) const {
    if (kind(item) == typeItem) out.type = idOf(item);
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        if (!isChecked(child)) continue;
        auto addProp = [&out](std::uint32_t id) {
            if (std::find(out.props.begin(), out.props.end(), id) == out.props.end()) out.props.push_back(id);
        };
        switch (kind(child)) {
        case typeItem: {
            FilterItem collected;
            collectItem(child, collected);
            out.childs.push_back(std::move(collected));
            break;
        }
        case propertyItem: addProp(idOf(child)); break;
        case folderItem: {
            out.props.clear();
            if (filled(child)) {
                for (int p = 0; p < child->childCount(); ++p)
                    if (isChecked(child->child(p))) addProp(idOf(child->child(p)));
                break;
            }
            const opf::meta_object* type = metaObject(idOf(item));
            std::vector<std::uint32_t> ids;
            if (!allPropertiesWhenUnexpanded_) ids = storedFilterItemFor(item).first.props;
            if (ids.empty() && type != nullptr) ids = listedProperties(*type);
            for (const std::uint32_t id : ids) addProp(id);
            break;
        }
        }
    }
}

bool CnubixDBTypesTree::collectFilterItem(FilterItem& out) const {
    out = FilterItem{};
    QTreeWidgetItem* root = topLevelItem(0);
    if (root == nullptr || !isChecked(root)) return false;
    collectItem(root, out);
    return !out.props.empty() || !out.childs.empty();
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

void CnubixDBTypesTree::applyFilter(const FilterItem& filter) {
    const bool wasModified = modified_;
    current_ = opf::meta_types_filter(filter).top_item();
    if (QTreeWidgetItem* root = topLevelItem(0)) {
        applyFilterToItem(root, current_, true);
        scrollToItem(root);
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

}  // namespace qm::tools
