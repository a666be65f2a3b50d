#include "displayed_contents_tree.h"

#include <QApplication>
#include <algorithm>
#include <set>

#include "display_path.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/database.h"
#include "nbx/display_choices.h"
#include "nbx/display_definition.h"
#include "nbx/meta_sorting.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::pages::settings {
namespace {

using Def = nbx::diagrams::NBXDisplayDefinition;
using Choices = nbx::diagrams::NBXDisplayChoices;

constexpr std::uint32_t modelType = 1;
constexpr std::uint32_t nameProperty = 1;
constexpr std::uint32_t displayedChildOrder = 1178;
constexpr std::uint32_t displayedTypeKey = 1114;
constexpr std::uint32_t displayedPropertyKey = 1115;
constexpr std::uint32_t displayOptionKey = 1177;
constexpr std::uint32_t displayFlag = 1154;
constexpr std::int32_t keyOptions[] = {1, 2, 3};

bool isEntryOwner(const opf::object* o) {
    return o != nullptr && (o->type() == nbx::meta_type::perspective ||
                            o->type() == nbx::meta_type::perspective_template ||
                            o->type() == nbx::meta_type::displayed_child_type);
}

bool isColumnType(std::uint32_t type) { return Def::isTableOrViewColumn(type); }

}  // namespace

CnubixDiagramDisplayTree::CnubixDiagramDisplayTree(QWidget* parent) : CheckBoxTree(parent) {
    setObjectName("displayedContentsTree");
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CnubixDiagramDisplayTree::setRoot(opf::object* perspective, std::uint32_t databaseKind) {
    root_ = perspective;
    kind_ = databaseKind;
}

QString CnubixDiagramDisplayTree::typeName(const opf::meta_object& meta) const {
    return QString::fromStdString(nbx::NBXDatabase::displayName(kind_, meta));
}

void CnubixDiagramDisplayTree::rebuild(const opf::meta_filter* filter) {
    clear();
    if (root_ == nullptr) return;
    const opf::meta_object* model = metaObjectOfType(root_->model(), modelType);
    if (model == nullptr) return;
    fillLevel(nullptr, *model, true, filter, true);
    if (topLevelItemCount() != 0) scrollToItem(topLevelItem(0));
}

void CnubixDiagramDisplayTree::fillLevel(TreeRow* parent, const opf::meta_object& level, bool expandNow,
                                         const opf::meta_filter* filter, bool tablesAndViewsOnly) {
    const QString name = typeName(level);
    opf::object* owner = root_;
    if (parent != nullptr) {
        parent->populated = true;
        owner = parent->object;
    }
    std::set<std::uint32_t> listedTypes;
    std::set<std::uint32_t> listedProperties;
    std::set<std::int32_t> listedOptions;
    if (isEntryOwner(owner)) {
        std::vector<opf::object*> entries;
        appendReferencedObjects(owner, entries, displayedChildOrder);
        bool inserted = false;
        for (opf::object* entry : entries) {
            if (entry == nullptr) continue;
            switch (entry->type()) {
            case nbx::meta_type::displayed_child_type: {
                const auto t = static_cast<std::uint32_t>(intProperty(entry, displayedTypeKey));
                const opf::meta_composition* rule = level.composition(t);
                if (rule == nullptr || (filter != nullptr && !filter->evaluate(*rule))) break;
                const opf::meta_object* child = rule->child_meta_object();
                if (child == nullptr) break;
                TreeRow* row = addTypeItem(parent, *child, entry, {}, true);
                listedTypes.insert(t);
                if (expandNow) fillLevel(row, *child, expandNow, filter, false);
                row->setState(Choices::isTopLevel(entry) ? box::checkedFixed : box::checked);
                inserted = true;
                break;
            }
            case nbx::meta_type::displayed_property: {
                const auto p = static_cast<std::uint32_t>(intProperty(entry, displayedPropertyKey));
                const opf::meta_property* meta = level.property(p);
                TreeRow* row = meta != nullptr ? addPropertyItem(parent, *meta, entry, {})
                                               : addPropertyItem(parent, p, QString::fromStdString(Def::entryLabel(entry)),
                                                                 entry, {});
                listedProperties.insert(p);
                row->setState(p == nameProperty && Choices::isTopLevel(entry) ? box::checkedFixed : box::checked);
                inserted = true;
                break;
            }
            case nbx::meta_type::displayed_option: {
                const std::int32_t k = intProperty(entry, displayOptionKey);
                TreeRow* row = addOptionItem(parent, k, entry, {});
                listedOptions.insert(k);
                row->setState(box::checked);
                inserted = true;
                break;
            }
            default: break;
            }
        }
        if (inserted && parent != nullptr) parent->setExpanded(true);
    }

    if (level.id() != modelType) {
        TreeRow* header = addHeaderItem(parent, "Other " + name + " Properties");
        if (isColumnType(static_cast<std::uint32_t>(intProperty(owner, displayedTypeKey))))
            for (std::int32_t k : keyOptions)
                if (!listedOptions.contains(k)) addOptionItem(header, k, owner, {At::sorted});
        for (const opf::meta_property* property : level.all_properties()) {
            if (filter != nullptr && !filter->evaluate(*property)) continue;
            if (!Choices::propertyCanBeDisplayed(property->id()) || listedProperties.contains(property->id()))
                continue;
            addPropertyItem(header, *property, owner, {At::sorted});
        }
    }

    // Child types only at the root and directly below a root row.
    if (parent != nullptr && parent->parent() != nullptr) return;
    std::vector<const opf::meta_composition*> rules(level.all_compositions().begin(), level.all_compositions().end());
    std::stable_sort(rules.begin(), rules.end(), nbx::NBXFiltersSorters::meta_child_object_name_order_sorter(kind_, false));
    TreeRow* container = level.id() == modelType ? parent : addHeaderItem(parent, "Other " + name + " Children");
    for (const opf::meta_composition* rule : rules) {
        const opf::meta_object* child = rule->child_meta_object();
        if (child == nullptr) continue;
        const std::uint32_t id = child->id();
        if (filter != nullptr && !filter->evaluate(*child)) continue;
        if (listedTypes.contains(id) || (tablesAndViewsOnly && !Choices::isTableOrView(id)) ||
            Choices::typeIsNotDrawn(id))
            continue;
        addTypeItem(container, *child, owner, {At::sorted}, false);
    }
}

void CnubixDiagramDisplayTree::insertRow(TreeRow* parent, TreeRow* row, Place place) {
    const auto count = [&] { return parent != nullptr ? parent->childCount() : topLevelItemCount(); };
    const auto at = [&](int i) {
        return static_cast<TreeRow*>(parent != nullptr ? parent->child(i) : topLevelItem(i));
    };
    int index = count();
    if (place.after != nullptr) {
        index = (parent != nullptr ? parent->indexOfChild(place.after) : indexOfTopLevelItem(place.after)) + 1;
    } else if (place.at == At::first) {
        index = 0;
    } else if (row->kind != display_row::header) {
        // Never after the headers, which close their level.
        while (index > 0 && at(index - 1)->kind == display_row::header) --index;
        if (place.at == At::sorted) {
            int i = 0;
            while (i < index && QString::localeAwareCompare(at(i)->text(0), row->text(0)) <= 0) ++i;
            index = i;
        }
    }
    if (parent != nullptr)
        parent->insertChild(index, row);
    else
        insertTopLevelItem(index, row);
}

TreeRow* CnubixDiagramDisplayTree::addTypeItem(TreeRow* parent, const opf::meta_object& meta, opf::object* object,
                                               Place place, bool hasChildren) {
    auto* row = new TreeRow;
    row->kind = display_row::type;
    row->type = meta.id();
    row->object = object;
    row->meta = &meta;
    row->setText(0, typeName(meta));
    row->setIcon(0, shell::TypeImage(shell::GetTypeImageIndex(meta.id(), shell::kGenericObjectImage, nullptr, 0)));
    insertRow(parent, row, place);
    row->setState(box::empty);
    row->setHasChildren(hasChildren);
    return row;
}

TreeRow* CnubixDiagramDisplayTree::addPropertyItem(TreeRow* parent, const opf::meta_property& meta,
                                                   opf::object* object, Place place) {
    return addPropertyItem(parent, meta.id(), QString::fromStdString(nbx::NBXDatabase::displayName(kind_, meta)),
                           object, place);
}

TreeRow* CnubixDiagramDisplayTree::addPropertyItem(TreeRow* parent, std::uint32_t propertyId, const QString& text,
                                                   opf::object* object, Place place) {
    auto* row = new TreeRow;
    row->kind = display_row::property;
    row->property = propertyId;
    row->object = object;
    row->setText(0, text);
    insertRow(parent, row, place);
    row->setState(box::empty);
    return row;
}

TreeRow* CnubixDiagramDisplayTree::addOptionItem(TreeRow* parent, std::int32_t kind, opf::object* object,
                                                 Place place) {
    auto* row = new TreeRow;
    row->kind = display_row::option;
    row->option = kind;
    row->object = object;
    row->setText(0, QString::fromStdString(Choices::optionName(kind)));
    insertRow(parent, row, place);
    row->setState(box::empty);
    return row;
}

TreeRow* CnubixDiagramDisplayTree::addHeaderItem(TreeRow* parent, const QString& text) {
    auto* row = new TreeRow;
    row->kind = display_row::header;
    row->populated = true;
    row->setText(0, text);
    insertRow(parent, row, {});
    row->setState(box::none);
    row->setHasChildren(true);
    return row;
}

opf::object* CnubixDiagramDisplayTree::itemObject(const TreeRow* row) {
    for (; row != nullptr; row = row->parentRow())
        if (row->object != nullptr) return row->object;
    return nullptr;
}

bool CnubixDiagramDisplayTree::isOwnEntry(const TreeRow* row) {
    if (row == nullptr) return false;
    const TreeRow* parent = row->parentRow();
    if (row->object == nullptr && (parent == nullptr || parent->object == nullptr)) return false;
    return itemObject(parent) != itemObject(row);
}

int CnubixDiagramDisplayTree::itemDepth(const TreeRow* row) {
    int depth = 0;
    for (; row != nullptr; row = row->parentRow()) ++depth;
    return depth;
}

bool CnubixDiagramDisplayTree::isOtherHeader(const TreeRow* row) {
    return row != nullptr && row->text(0).startsWith("Other ");
}

namespace {

template <class Match>
TreeRow* searchFrom(TreeRow* start, bool descend, const Match& match) {
    for (TreeRow* row = start; row != nullptr; row = nextSibling(row)) {
        if (match(*row)) return row;
        if (descend && row->childCount() != 0)
            if (TreeRow* found = searchFrom(row->childRow(0), true, match)) return found;
    }
    return nullptr;
}

}  // namespace

TreeRow* CnubixDiagramDisplayTree::findTypeItem(TreeRow* start, const opf::object* owner, std::uint32_t type) const {
    return searchFrom(start, true, [&](const TreeRow& r) {
        return r.kind == display_row::type && r.object == owner && r.type == type;
    });
}

TreeRow* CnubixDiagramDisplayTree::findPropertyItem(TreeRow* start, const opf::object* owner,
                                                    std::uint32_t property) const {
    return searchFrom(start, true,
                      [&](const TreeRow& r) { return r.object == owner && r.property == property && r.kind == display_row::property; });
}

TreeRow* CnubixDiagramDisplayTree::findOptionItem(TreeRow* start, const opf::object* owner,
                                                  std::int32_t option) const {
    return searchFrom(start, true,
                      [&](const TreeRow& r) { return r.object == owner && r.option == option && r.kind == display_row::option; });
}

TreeRow* CnubixDiagramDisplayTree::findTypeItemByMetaType(TreeRow* start, std::uint32_t type, bool descend) const {
    return searchFrom(start, descend, [&](const TreeRow& r) { return r.kind == display_row::type && r.type == type; });
}

TreeRow* CnubixDiagramDisplayTree::findOtherHeader(TreeRow* start, const QString& suffix) {
    for (TreeRow* row = start; row != nullptr; row = nextSibling(row))
        if (row->text(0).startsWith("Other ") && row->text(0).endsWith(suffix)) return row;
    return nullptr;
}

int CnubixDiagramDisplayTree::compareItems(const TreeRow* a, const TreeRow* b) {
    const bool headerA = isOtherHeader(a);
    const bool headerB = isOtherHeader(b);
    if (headerA && headerB) return b->text(0).endsWith("Children") ? -1 : 1;
    if (headerA) return 1;
    if (headerB) return -1;
    const opf::object* o1 = itemObject(a);
    const opf::object* o2 = itemObject(b);
    if (o1 != nullptr && o2 != nullptr && o1->owner() == o2->owner()) {
        const auto p1 = static_cast<std::int64_t>(opf::vector_prop_object_position(o1->owner(), o1, displayedChildOrder));
        const auto p2 = static_cast<std::int64_t>(opf::vector_prop_object_position(o2->owner(), o2, displayedChildOrder));
        return static_cast<int>(std::clamp<std::int64_t>(p1 - p2, -1, 1));
    }
    const std::string n1 = o1 != nullptr ? opf::object_full_path_name(o1) : std::string();
    const std::string n2 = o2 != nullptr ? opf::object_full_path_name(o2) : std::string();
    const int c = n1.compare(n2);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void CnubixDiagramDisplayTree::selectOwnerMetaTypePath(const std::vector<std::uint32_t>& path) {
    if (path.empty()) {
        clearSelection();
        return;
    }
    TreeRow* current = rowAt(0);
    for (std::size_t i = 0; i < path.size() && current != nullptr; ++i) {
        current->setExpanded(true);
        TreeRow* from = i == 0 ? current : (current->childCount() != 0 ? current->childRow(0) : nullptr);
        current = searchFrom(from, false, [&](const TreeRow& r) { return r.kind == display_row::type && r.type == path[i]; });
    }
    if (current == nullptr) current = findTypeItemByMetaType(rowAt(0), path.back(), true);
    if (current != nullptr) selectOnly(current);
}

std::string CnubixDiagramDisplayTree::toggleName(const TreeRow* row, bool display) {
    return std::string(display ? "" : "Do not ") + "Display " + row->text(0).toStdString();
}

bool CnubixDiagramDisplayTree::toggle(TreeRow* row) {
    if (row == nullptr || row->kind == display_row::header || box::isFixed(row->state())) return false;
    const bool display = !box::isChecked(row->state());
    opf::object* target = row->kind == display_row::type ? row->object : itemObject(row);
    if (target == nullptr || target->model() == nullptr) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The row may be replaced while the model reports the change: what the
    // change needs is taken now.
    const int kind = row->kind;
    const std::uint32_t key = kind == display_row::type ? row->type : row->property;
    const std::int32_t option = row->option;
    opf::transaction_object change(target->model(), toggleName(row, display));
    bool accepted = false;
    opf::object* created = nullptr;
    if (kind == display_row::type && target->type() == nbx::meta_type::displayed_child_type &&
        Choices::isTopLevel(target) && isOwnEntry(row)) {
        accepted = target->set_property(displayFlag, opf::bool_property(display)) && change.commit();
        if (accepted) row->setState(display ? box::checked : box::empty);
    } else if (display) {
        const std::uint32_t type = kind == display_row::property ? nbx::meta_type::displayed_property
                                   : kind == display_row::option ? nbx::meta_type::displayed_option
                                                                 : nbx::meta_type::displayed_child_type;
        const std::uint32_t keyProperty = kind == display_row::property ? displayedPropertyKey
                                          : kind == display_row::option ? displayOptionKey
                                                                        : displayedTypeKey;
        const std::int32_t value = kind == display_row::option ? option : static_cast<std::int32_t>(key);
        created = opf::framework::instance().create_object(type, target);
        accepted = created != nullptr && created->set_property(keyProperty, opf::int_property(value)) &&
                   change.commit();
    } else {
        accepted = opf::framework::instance().delete_object(target) && change.commit();
    }
    if (accepted && created != nullptr) {
        if (TreeRow* shown = findTreeItemOfObject(*this, created)) {
            if (kind == display_row::type) shown->setExpanded(true);
            selectOnly(shown);
        }
    }
    QApplication::restoreOverrideCursor();
    return accepted;
}

}  // namespace qm::pages::settings
