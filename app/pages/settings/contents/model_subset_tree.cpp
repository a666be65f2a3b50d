#include "model_subset_tree.h"

#include <QFont>
#include <algorithm>
#include <unordered_set>

#include "display_path.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/database.h"
#include "nbx/display_choices.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_sorting.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"

namespace qm::pages::settings {
namespace {

using Choices = nbx::diagrams::NBXDisplayChoices;

namespace attached {
inline constexpr std::uint32_t objects = 75;
inline constexpr std::uint32_t autoAdd = 92;
inline constexpr std::uint32_t byFilter = 1167;
}  // namespace attached
constexpr std::uint32_t filterType = 268;
constexpr int autoAddImage = 49;
constexpr int byFilterImage = 21;

bool flag(const opf::object* o, std::uint32_t property) {
    return o != nullptr && opf::value_of<bool>(*o, property, false);
}

QIcon typeIcon(std::uint32_t type) {
    return shell::TypeImage(shell::GetTypeImageIndex(type, shell::kGenericObjectImage, nullptr, 0));
}

opf::meta_filter_ptr attributeTrue(std::uint32_t attribute) { return opf::factor(attribute, opf::bool_property(true)); }

// A folder goes to its alphabetical place among its siblings.
void insertSorted(TreeRow* parent, TreeRow* row) {
    int at = 0;
    while (at < parent->childCount() && QString::localeAwareCompare(parent->child(at)->text(0), row->text(0)) <= 0) ++at;
    parent->insertChild(at, row);
}

}  // namespace

std::unique_ptr<opf::meta_filter> buildSubsetMetaFilter(std::uint32_t databaseType) {
    opf::meta_filter_ptr offered = opf::either(attributeTrue(nbx::meta_attr::modeling_concept),
                                               nbx::NBXDatabase::databaseMetaFilter(databaseType, true));
    return opf::both(std::move(offered),
                     opf::both(opf::negate(attributeTrue(opf::meta_attr::internal)),
                               opf::negate(attributeTrue(nbx::meta_attr::object_or_property_is_graphics_related))));
}

CPPModelSubsetTree::CPPModelSubsetTree(IModelSubsetTreeInterface& host, QWidget* parent)
    : CheckBoxTree(parent), host_(host) {
    setObjectName("modelSubsetTree");
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectsOnDoubleClick(true);
}

QString CPPModelSubsetTree::pluralTypeName(std::uint32_t type) const {
    std::string name = nbx::NBXModel::metaNameObj(host_.model(), type, 0);
    opf::pluralize_name(name);
    return QString::fromStdString(name);
}

void CPPModelSubsetTree::fillTypeRows(TreeRow* parent, const opf::meta_object& meta, const opf::meta_filter* filter) {
    if (parent != nullptr) parent->populated = true;
    const std::uint32_t kind = nbx::NBXModel::databaseType(host_.model());
    std::vector<const opf::meta_composition*> rules(meta.all_compositions().begin(), meta.all_compositions().end());
    std::stable_sort(rules.begin(), rules.end(), nbx::NBXFiltersSorters::meta_child_object_name_order_sorter(kind, false));
    const opf::object* subset = host_.subset();
    for (const opf::meta_composition* rule : rules) {
        const opf::meta_object* child = rule->child_meta_object();
        if (child == nullptr) continue;
        const std::uint32_t type = child->id();
        if (filter != nullptr && !filter->evaluate(*child)) continue;
        if (host_.hideNonTableTypes() && !Choices::isTableOrView(type)) continue;
        if (!host_.displayTemplates() && Choices::isTemplateType(type)) continue;
        if (Choices::typeIsNotDrawn(type)) continue;
        auto* row = new TreeRow;
        row->kind = subset_row::type;
        row->type = type;
        row->meta = child;
        row->object = subset != nullptr ? Choices::attachedType(subset, type) : nullptr;
        row->setText(0, QString::fromStdString(nbx::NBXDatabase::displayName(kind, *child)));
        row->setIcon(0, typeIcon(type));
        if (parent != nullptr)
            parent->addChild(row);
        else
            addTopLevelItem(row);
        row->setState(box::empty);
        row->setHasChildren(row->object != nullptr);
        if (row->object != nullptr) setCheckState(row, box::checked, true);
        // Types whose new objects join the subset by themselves stand out.
        QFont font = row->font(0);
        font.setBold(flag(row->object, attached::autoAdd));
        row->setFont(0, font);
    }
}

void CPPModelSubsetTree::populateTypeRow(TreeRow* row) {
    if (row == nullptr || row->kind != subset_row::type) return;
    const opf::object* subset = host_.subset();
    const opf::object* at = subset != nullptr ? Choices::attachedType(subset, row->type) : nullptr;
    if (at == nullptr && !host_.showNonMembers()) return;
    row->populated = true;
    const bool byFilter = flag(at, attached::byFilter);

    auto* autoAdd = new TreeRow;
    autoAdd->kind = subset_row::option;
    autoAdd->type = row->type;
    autoAdd->object = const_cast<opf::object*>(at);
    autoAdd->property = attached::autoAdd;
    autoAdd->setText(0, "Auto Add " + pluralTypeName(row->type));
    autoAdd->setIcon(0, shell::TypeImage(autoAddImage));
    row->addChild(autoAdd);
    if (at == nullptr) {
        autoAdd->setState(box::empty);
    } else if (!byFilter) {
        autoAdd->setState(flag(at, attached::autoAdd) ? box::checked : box::empty);
    } else {
        // Contents chosen by filters attach nothing by themselves.
        autoAdd->setState(box::emptyFixed);
        autoAdd->setFlags(autoAdd->flags() & ~Qt::ItemIsEnabled);
    }

    auto* defined = new TreeRow;
    defined->kind = subset_row::option;
    defined->type = row->type;
    defined->object = const_cast<opf::object*>(at);
    defined->property = attached::byFilter;
    defined->setText(0, "Content is Defined by Filter(s)");
    defined->setIcon(0, shell::TypeImage(byFilterImage));
    row->addChild(defined);
    defined->setState(byFilter ? box::checked : box::empty);

    auto* filters = new TreeRow;
    filters->kind = subset_row::filters;
    filters->setText(0, at == nullptr ? "Filters" : (byFilter ? "Include Filters" : "Display Filters"));
    filters->setIcon(0, typeIcon(filterType));
    insertSorted(row, filters);
    filters->setState(box::none);
    filters->setHasChildren(at != nullptr && opf::has_children_of_type(at, filterType));
    if (at != nullptr) insertFilterRows(at, filters);

    auto* instances = new TreeRow;
    instances->kind = subset_row::instances;
    instances->setText(0, pluralTypeName(row->type));
    instances->setIcon(0, typeIcon(row->type));
    insertSorted(row, instances);
    instances->setState(box::empty);
    instances->setHasChildren(true);
    if (row->object != nullptr) {
        fillFilterObjectsTree(row->object, instances);
        instances->setState(folderCheckState(instances));
    }
}

void CPPModelSubsetTree::fillFilterObjectsTree(const opf::object* attachedType, TreeRow* folder) {
    const std::uint32_t type = nbx::NBXObjectFilterOwner::objType(attachedType);
    if (type == 0 || attachedType->owner() == nullptr) return;
    opf::model* model = attachedType->model();
    if (model == nullptr) return;
    const bool byFilter = flag(attachedType, attached::byFilter);
    std::vector<opf::object*> attachedObjects;
    appendReferencedObjects(attachedType, attachedObjects, attached::objects);
    std::vector<opf::object*> candidates;
    if (host_.onlyFilterContents()) {
        if (byFilter) {
            candidates = attachedObjects;
        } else {
            std::vector<opf::object*> all;
            opf::children_by_type(model->as_object(), all, type);
            for (opf::object* o : all)
                if (nbx::NBXObjectFilterOwner::evalObject(attachedType, o)) candidates.push_back(o);
        }
    } else if (host_.showNonMembers()) {
        opf::children_by_type(model->as_object(), candidates, type);
    } else {
        candidates = attachedObjects;
    }
    const std::unordered_set<const opf::object*> members(attachedObjects.begin(), attachedObjects.end());
    const bool qualified = host_.includeSchemaName() && nbx::NBXModel::objectTypeUsesSchema(model, type);
    const auto shownName = [qualified](const opf::object* o) {
        const std::string name = opf::object_name(o);
        const std::string schema = qualified ? nbx::NBXObject::schemaName(o) : std::string();
        return QString::fromStdString(schema.empty() ? name : schema + "." + name);
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](const opf::object* a, const opf::object* b) {
        return shownName(a).compare(shownName(b), Qt::CaseInsensitive) < 0;
    });
    for (opf::object* o : candidates) {
        if (o == nullptr || o->type() != type) continue;  // derived types have rows of their own
        bool checked = false;
        if (host_.onlyFilterContents()) {
            checked = true;
        } else if (host_.showNonMembers()) {
            checked = members.contains(o);
            if (checked && !host_.showMembers()) continue;
        } else {
            if (!host_.showMembers()) continue;
            checked = true;
        }
        TreeRow* row = insertObjectRow(folder, o, subset_row::object);
        row->setText(0, shownName(o));
        if (byFilter) {
            row->setState(checked ? box::checkedFixed : box::emptyFixed);
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
        } else {
            row->setState(checked ? box::checked : box::empty);
        }
    }
}

void CPPModelSubsetTree::setCheckState(TreeRow* row, int state, bool recursive) {
    if (row == nullptr) return;
    if (!(row->flags() & Qt::ItemIsEnabled) && state == box::none) return;
    if (row->state() != box::none || row->kind == subset_row::type || row->kind == subset_row::object ||
        row->kind == subset_row::instances)
        row->setState(state);
    if (!recursive) return;
    for (int i = 0; i < row->childCount(); ++i) {
        TreeRow* child = row->childRow(i);
        if (child->property == 0 && child->state() != box::none) setCheckState(child, state, true);
    }
}

int CPPModelSubsetTree::folderCheckState(const TreeRow* folder) {
    bool any = false;
    bool allChecked = false;
    bool disabledDirect = false;
    for (int i = 0; i < folder->childCount(); ++i) {
        const TreeRow* row = folder->childRow(i);
        if (row->kind != subset_row::object || row->object == nullptr) continue;
        if (!(row->flags() & Qt::ItemIsEnabled)) disabledDirect = true;
        const bool checked = box::isChecked(row->state());
        if (!any) {
            any = true;
            allChecked = checked;
        } else if (checked != allChecked) {
            return box::mixed;
        }
    }
    if (disabledDirect) return box::checkedFixed;
    return any && allChecked ? box::checked : box::empty;
}

void CPPModelSubsetTree::refillInstanceFolder(TreeRow* typeRow) {
    if (typeRow == nullptr || !typeRow->populated) return;
    TreeRow* folder = childOfKind(typeRow, subset_row::instances);
    if (folder == nullptr) return;
    setUpdatesEnabled(false);
    deleteChildRows(folder);
    if (typeRow->object != nullptr) fillFilterObjectsTree(typeRow->object, folder);
    folder->setState(folderCheckState(folder));
    setUpdatesEnabled(true);
}

void CPPModelSubsetTree::refillInstanceFolders() {
    for (int i = 0; i < topLevelItemCount(); ++i) refillInstanceFolder(rowAt(i));
}

TreeRow* CPPModelSubsetTree::insertObjectRow(TreeRow* parent, opf::object* object, int kind) {
    auto* row = new TreeRow;
    row->kind = object != nullptr && object->type() == filterType ? subset_row::filter : kind;
    row->object = object;
    row->setText(0, QString::fromStdString(row->kind == subset_row::filter ? nbx::NBXObjectFilter::defaultName(object)
                                                                            : opf::object_name(object)));
    row->setIcon(0, typeIcon(object != nullptr ? object->type() : 0));
    parent->addChild(row);
    row->setState(row->kind == subset_row::filter ? box::none : box::empty);
    return row;
}

void CPPModelSubsetTree::insertFilterRows(const opf::object* owner, TreeRow* folder) {
    folder->populated = true;
    std::vector<opf::object*> filters;
    opf::children_by_type(owner, filters, filterType);
    for (opf::object* f : filters) insertObjectRow(folder, f, subset_row::filter);
}

void CPPModelSubsetTree::deleteChildRows(TreeRow* row) { qDeleteAll(row->takeChildren()); }

void CPPModelSubsetTree::collectRowObjects(const TreeRow* first, std::vector<opf::object*>& out) {
    for (const TreeRow* row = first; row != nullptr; row = nextSibling(row)) {
        if (row->object != nullptr) out.push_back(row->object);
        if (row->childCount() != 0) collectRowObjects(row->childRow(0), out);
    }
}

TreeRow* CPPModelSubsetTree::findTypeRow(std::uint32_t type) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (rowAt(i)->kind == subset_row::type && rowAt(i)->type == type) return rowAt(i);
    return nullptr;
}

TreeRow* CPPModelSubsetTree::findPropertyRow(const TreeRow* row, std::uint32_t property) {
    for (int i = 0; row != nullptr && i < row->childCount(); ++i)
        if (row->childRow(i)->property == property) return row->childRow(i);
    return nullptr;
}

TreeRow* CPPModelSubsetTree::childOfKind(const TreeRow* row, int kind) {
    for (int i = 0; row != nullptr && i < row->childCount(); ++i)
        if (row->childRow(i)->kind == kind) return row->childRow(i);
    return nullptr;
}

TreeRow* CPPModelSubsetTree::enclosingInstanceFolder(TreeRow* row) {
    for (; row != nullptr; row = row->parentRow())
        if (row->kind == subset_row::instances) return row;
    return nullptr;
}

}  // namespace qm::pages::settings
