#include "model_subset_page.h"

#include "subset_tree_expansion.h"
#include "filter_commands.h"
#include "core/canvas_model.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "images/icon_set.h"
#include "layout_commands.h"
#include "nbx/object_filters.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QToolBar>
#include <QRadioButton>
#include <algorithm>
#include <limits>
#include <array>
#include <unordered_set>

#include "display_path.h"
#include "page_body.h"
#include "nbx/database.h"
#include "nbx/display_choices.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "nbx/relation_lines.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;

using Choices = nbx::diagrams::NBXDisplayChoices;
constexpr int subsetOutside = widgets::DialogForm::outside;

namespace subsetCtl {
inline constexpr int name = 1808;
inline constexpr int label = 1725;
inline constexpr int tree = 2141;
inline constexpr int options = 2192;
inline constexpr int allObjects = 2052;
inline constexpr int onlyMembers = 1696;
inline constexpr int onlyNonMembers = 1697;
inline constexpr int onlyFilterContents = 1698;
inline constexpr int schemaName = 1512;
inline constexpr int allTypes = 1603;
inline constexpr int templates = 1604;
inline constexpr int childTables = 2153;
inline constexpr int parentTables = 2154;
}  // namespace subsetCtl

namespace subsetProp {
inline constexpr std::uint32_t objectType = 1117;
inline constexpr std::uint32_t attachedObjects = 75;
inline constexpr std::uint32_t autoAdd = 92;
inline constexpr std::uint32_t byFilter = 1167;
inline constexpr std::uint32_t parentToRelations = 100;
}  // namespace subsetProp

constexpr std::uint32_t subsetFilterType = 268;

constexpr auto kSubsetFormHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", subsetOutside, 0},
    {subsetCtl::name, FormKind::edit, "", subsetOutside, 0},
    {subsetCtl::label, FormKind::label, "&Select the Model Objects to Include in your Diagram(s):", subsetOutside, 1},
    {subsetCtl::childTables, FormKind::button, "Add &Child Tables", subsetOutside, 2},
    {subsetCtl::parentTables, FormKind::button, "Add &Parent Tables", subsetOutside, 2},
});

// Below the filter controls.
constexpr auto kSubsetFormTail = std::to_array<FormControl>({
    {subsetCtl::options, FormKind::group, "Tree Display Options", subsetOutside, 4},
    {2050, FormKind::label, "Display Instances", subsetCtl::options, 0},
    {subsetCtl::allObjects, FormKind::radio, "&All Objects", subsetCtl::options, 1},
    {subsetCtl::onlyMembers, FormKind::radio, "Only &Members", subsetCtl::options, 1},
    {subsetCtl::onlyNonMembers, FormKind::radio, "Only &Non-Members", subsetCtl::options, 2},
    {subsetCtl::onlyFilterContents, FormKind::radio, "Only &Filter Contents", subsetCtl::options, 2},
    {subsetCtl::schemaName, FormKind::check, "", subsetCtl::options, 3},
    {subsetCtl::allTypes, FormKind::check, "Display &All Object Types", subsetCtl::options, 4},
    {subsetCtl::templates, FormKind::check, "Display &Templates", subsetCtl::options, 5},
});

bool isAttachedTypeOf(const opf::object* o, const opf::object* subset) {
    return o != nullptr && subset != nullptr && o->type() == nbx::meta_type::attached_type && o->owner() == subset;
}

std::string typeName(opf::model* model, std::uint32_t type) { return nbx::NBXModel::metaNameObj(model, type, 0); }

}  // namespace

SubsetTreeOptions& subsetTreeOptions() {
    static SubsetTreeOptions options;
    return options;
}

CPPModelSubset::CPPModelSubset(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, 1767, "Model Subset"), CObjectFilterEditor(this, this, true, false) {
    setFilterObserver(this);
}

CPPModelSubset::~CPPModelSubset() { unwatchAll(); }

void CPPModelSubset::saveTreeExpansion() {
    if (tree_ == nullptr || tree_->topLevelItemCount() == 0) return;
    std::vector<SubsetTreeExpansion> records;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        auto* row = static_cast<TreeRow*>(tree_->topLevelItem(i));
        if (!row->isExpanded() || row->kind != subset_row::type || row->object == nullptr) continue;
        const TreeRow* filters = CPPModelSubsetTree::childOfKind(row, subset_row::filters);
        const TreeRow* instances = CPPModelSubsetTree::childOfKind(row, subset_row::instances);
        records.push_back({row->type, filters != nullptr && filters->isExpanded(),
                           instances != nullptr && instances->isExpanded()});
    }
    subsetTreeExpansionRecords() = std::move(records);
    writeSubsetTreeExpansionToLayout();
}

void CPPModelSubset::restoreTreeExpansion() {
    const opf::object* subset = firstObject();
    if (tree_ == nullptr || subset == nullptr) return;
    readSubsetTreeExpansionFromLayout();
    for (const SubsetTreeExpansion& record : subsetTreeExpansionRecords()) {
        // A type the subset does not attach has no row to open.
        const opf::object* attached = nbx::diagrams::NBXDisplayChoices::attachedType(subset, record.objectType);
        TreeRow* row = attached != nullptr ? findTreeItemOfObject(*tree_, attached) : nullptr;
        if (row == nullptr) continue;
        row->setExpanded(true);  // builds its rows
        if (TreeRow* filters = CPPModelSubsetTree::childOfKind(row, subset_row::filters))
            filters->setExpanded(record.filtersExpanded);
        if (TreeRow* instances = CPPModelSubsetTree::childOfKind(row, subset_row::instances))
            instances->setExpanded(record.instancesExpanded);
    }
    tree_->viewport()->update();
}

bool CPPModelSubset::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::model_subset;
}

std::span<const FormControl> CPPModelSubset::formTemplate() const {
    static const std::vector<FormControl> form = formWithFilterControls(kSubsetFormHead, kSubsetFormTail, 3);
    return form;
}

void CPPModelSubset::bindControls() {
    CnubixPropPage::bindControls();
    createControls();
    tree_ = new CPPModelSubsetTree(*this, this);
    tree_->setProperty("controlId", subsetCtl::tree);
    tree_->setMinimumHeight(260);
    // Done ends the value edit: the tree takes the focus, which applies what was typed.
    wireFilterCommandBar(*this, *this, tree_, [this] { (void)createFilter(); }, [this] { (void)deleteFilter(); });
    // Right below its label.
    if (!insertIntoPageBody(*this, tree_, control(subsetCtl::label), true)) return;
    connect(tree_, &CheckBoxTree::populateRequested, this, [this](TreeRow* row) {
        if (row->kind == subset_row::type) tree_->populateTypeRow(row);
    });
    connect(tree_, &CheckBoxTree::checkBoxClicked, this, [this](TreeRow* row) {
        // The box the user clicked shows the new state until the model answers.
        itemCheckChanged(row);
    });
    connect(tree_, &CheckBoxTree::rowClicked, this, [this](TreeRow*) { enableControls(); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { enableControls(); });
    for (int id : {subsetCtl::allObjects, subsetCtl::onlyMembers, subsetCtl::onlyNonMembers, subsetCtl::onlyFilterContents})
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this, id] { chooseInstances(id); });
    if (auto* button = qobject_cast<QAbstractButton*>(control(subsetCtl::childTables)))
        connect(button, &QAbstractButton::clicked, this, [this] { addRelatedTables(true); });
    if (auto* button = qobject_cast<QAbstractButton*>(control(subsetCtl::parentTables)))
        connect(button, &QAbstractButton::clicked, this, [this] { addRelatedTables(false); });
    if (auto* box = qobject_cast<QCheckBox*>(control(subsetCtl::schemaName)))
        box->setText(QString::fromStdString("&Include " + nbx::NBXDatabase::schemaName(dbmsType()) + " Name"));
    const SubsetTreeOptions& options = subsetTreeOptions();
    const auto check = [this](int id, bool on) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(id))) button->setChecked(on);
    };
    check(subsetCtl::schemaName, options.includeSchemaName);
    check(subsetCtl::allTypes, !options.hideNonTableTypes);
    check(subsetCtl::templates, options.displayTemplates && !options.hideNonTableTypes);
    check(subsetCtl::allObjects, options.showMembers && options.showNonMembers);
    check(subsetCtl::onlyMembers, options.showMembers && !options.showNonMembers);
    check(subsetCtl::onlyNonMembers, !options.showMembers && options.showNonMembers && !options.onlyFilterContents);
    check(subsetCtl::onlyFilterContents, options.onlyFilterContents);
    rebuildTypeRows();
    restoreTreeExpansion();
}

void CPPModelSubset::rebuildTypeRows() {
    if (tree_ == nullptr) return;
    watchAttachedTypes();
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    opf::model* m = model();
    if (const opf::meta_object* root = metaObjectOfType(m, opf::meta_type::model)) {
        const std::unique_ptr<opf::meta_filter> filter = buildSubsetMetaFilter(dbmsType());
        tree_->fillTypeRows(nullptr, *root, filter.get());
    }
    if (tree_->topLevelItemCount() != 0) tree_->scrollToItem(tree_->topLevelItem(0));
    tree_->setUpdatesEnabled(true);
}

void CPPModelSubset::clearObjects() {
    // The page lets go of its subset when it closes: what was open is remembered first.
    saveTreeExpansion();
    unwatchAll();
    if (isInitialized()) refreshFromFilter(nullptr);  // lets go of the filter it showed
    CnubixPropPage::clearObjects();
}

void CPPModelSubset::rebind() {
    saveTreeExpansion();
    CnubixPropPage::rebind();
    rebuildTypeRows();
    restoreTreeExpansion();
}

void CPPModelSubset::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (isInitialized()) enableControls();
}

void CPPModelSubset::enableControls() {
    if (tree_ == nullptr) return;
    const TreeRow* row = tree_->selectedRow();
    const bool table = row != nullptr && row->object != nullptr && row->object->type() == nbx::meta_type::table;
    for (int id : {subsetCtl::childTables, subsetCtl::parentTables})
        if (QWidget* button = control(id)) button->setVisible(table);
    SubsetTreeOptions& options = subsetTreeOptions();
    if (options.hideNonTableTypes && options.displayTemplates) {
        options.displayTemplates = false;
        if (auto* box = qobject_cast<QCheckBox*>(control(subsetCtl::templates))) box->setChecked(false);
    }
    if (QWidget* box = control(subsetCtl::schemaName)) box->setVisible(nbx::NBXModel::objectTypeUsesSchema(model(), nbx::meta_type::table));
    if (QWidget* box = control(subsetCtl::templates)) box->setVisible(!options.hideNonTableTypes);
    showFilter(*this, *this, currentFilter());
}

// --- the filter editor's host -----------------------------------------------------------------

opf::object* CPPModelSubset::currentFilter() { return selectedFilter(tree_); }

QTreeWidgetItem* CPPModelSubset::treeItemFor(const opf::object* o) { return treeRowOf(tree_, o); }

QTreeWidget* CPPModelSubset::filterTree() { return tree_; }

object_filter::FilterImageList CPPModelSubset::filterImageList() { return &shell::TypeImage; }

bool CPPModelSubset::createFilter() {
    opf::object* subset = firstObject();
    const TreeRow* selected = tree_ != nullptr ? tree_->selectedRow() : nullptr;
    if (subset == nullptr || selected == nullptr) return false;
    // The type row above the selected row (the filters folder's parent, or the folder's).
    const TreeRow* typeRow = static_cast<const TreeRow*>(selected->parent());
    if (typeRow != nullptr && typeRow->kind != subset_row::type) typeRow = static_cast<const TreeRow*>(typeRow->parent());
    if (typeRow == nullptr || typeRow->kind != subset_row::type || typeRow->type == 0) return false;
    const std::uint32_t type = typeRow->type;
    opf::object* f = createOwnedFilter(model(), "Create Model Subset Filter", type, [subset, type] {
        opf::object* owner = Choices::attachedType(subset, type);
        return owner != nullptr ? owner : Choices::createAttachedType(subset, type);
    });
    if (f == nullptr) return false;
    if (tree_ != nullptr && tree_->topLevelItemCount() != 0)
        if (TreeRow* row = findTreeItemByObject(*tree_, static_cast<TreeRow*>(tree_->topLevelItem(0)), f))
            tree_->selectOnly(row);
    enableControls();
    return true;
}

bool CPPModelSubset::deleteFilter() {
    return deleteOwnedFilter(model(), "Delete Model Subset Filter", currentFilter());
}

void CPPModelSubset::shownFilterChanged(std::uint32_t property) {
    opf::object* f = shownFilter();
    if (f == nullptr || tree_ == nullptr) return;
    if (TreeRow* row = findTreeItemOfObject(*tree_, f))
        row->setText(0, QString::fromStdString(nbx::NBXObjectFilter::defaultName(f)));
    if (property == 1) return;
    enableControls();
    if (onlyFilterContents()) tree_->refillInstanceFolders();
}

void CPPModelSubset::filtersReordered(opf::object* attachedType) {
    if (tree_ == nullptr) return;
    TreeRow* typeRow = findTreeItemOfObject(*tree_, attachedType);
    if (typeRow == nullptr || typeRow->kind != subset_row::type || !typeRow->populated) return;
    TreeRow* folder = CPPModelSubsetTree::childOfKind(typeRow, subset_row::filters);
    if (folder == nullptr) return;
    opf::object* selected = currentFilter();
    tree_->setUpdatesEnabled(false);
    CPPModelSubsetTree::deleteChildRows(folder);
    tree_->insertFilterRows(attachedType, folder);
    tree_->refillInstanceFolder(typeRow);
    tree_->setUpdatesEnabled(true);
    if (selected != nullptr)
        if (TreeRow* row = findTreeItemByObject(*tree_, folder, selected)) tree_->selectOnly(row);
}

bool CPPModelSubset::applyControl(int controlId) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    SubsetTreeOptions& options = subsetTreeOptions();
    // The display options change the tree only, never the model.
    switch (controlId) {
    case subsetCtl::schemaName:
        options.includeSchemaName = box != nullptr && box->isChecked();
        if (tree_ != nullptr) tree_->refillInstanceFolders();
        return true;
    case subsetCtl::allTypes:
        options.hideNonTableTypes = box == nullptr || !box->isChecked();
        rebuildTypeRows();
        enableControls();
        return true;
    case subsetCtl::templates:
        options.displayTemplates = box != nullptr && box->isChecked();
        rebuildTypeRows();
        enableControls();
        return true;
    default: return CnubixPropPage::applyControl(controlId);
    }
}

void CPPModelSubset::chooseInstances(int controlId) {
    SubsetTreeOptions& options = subsetTreeOptions();
    options.showMembers = controlId == subsetCtl::allObjects || controlId == subsetCtl::onlyMembers;
    options.showNonMembers = controlId == subsetCtl::allObjects || controlId == subsetCtl::onlyNonMembers;
    options.onlyFilterContents = controlId == subsetCtl::onlyFilterContents;
    if (tree_ != nullptr) tree_->refillInstanceFolders();
    enableControls();
}

// --- changes the user asks for ---------------------------------------------------------------

void CPPModelSubset::itemCheckChanged(TreeRow* row) {
    opf::object* subset = firstObject();
    opf::model* m = model();
    if (row == nullptr || subset == nullptr || m == nullptr) return;
    const bool checked = !box::isChecked(row->state());
    switch (row->kind) {
    case subset_row::option: {
        if (row->object == nullptr) return;
        const std::string name = nbx::NBXModel::metaNameProp(m, nbx::meta_type::attached_type, row->property, 0);
        opf::transaction_object change(m, (checked ? "Set " : "Remove ") + name);
        if (row->object->set_property(row->property, opf::bool_property(checked))) (void)change.commit();
        return;
    }
    case subset_row::type: {
        const std::uint32_t type = row->type;
        opf::transaction_object change(m, std::string(checked ? "Add " : "Remove ") + "Attached " + typeName(m, type));
        if (checked) {
            if (Choices::createAttachedType(subset, type) != nullptr) (void)change.commit();
        } else if (opf::object* at = Choices::attachedType(subset, type)) {
            if (opf::framework::instance().delete_object(at)) (void)change.commit();
        }
        return;
    }
    case subset_row::object:
        if (row->object == nullptr) return;
        if (checked)
            (void)addObjects({row->object});
        else
            (void)removeObjects({row->object});
        return;
    case subset_row::instances: {
        std::vector<opf::object*> objects;
        if (row->childCount() != 0) CPPModelSubsetTree::collectRowObjects(row->childRow(0), objects);
        if (objects.empty()) return;
        if (checked)
            (void)addObjects(objects);
        else
            (void)removeObjects(objects);
        return;
    }
    default: return;
    }
}

bool CPPModelSubset::addObjects(const std::vector<opf::object*>& objects) {
    opf::object* subset = firstObject();
    if (subset == nullptr || objects.empty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    opf::transaction_object change(model(), "Add Objects to Model Subset");
    std::vector<opf::object*> added;
    bool refused = false;
    for (opf::object* o : objects) {
        if (o == nullptr || Choices::subsetContains(subset, o)) continue;
        if (!nbx::NBXModelSubsets::addObject(subset, o)) {
            refused = true;
            break;
        }
        added.push_back(o);
    }
    // The open diagram places what joined it, in the same change; a diagram
    // of another subset gains nothing and keeps its symbols where they are.
    if (!refused && !added.empty())
        if (diagram::CnubixView* view = diagram::CnubixView::activeIn(shell::mainFrame());
            view != nullptr && view->modelView() != nullptr && view->modelView()->owner() == subset) {
            refused = !diagram::layout::autoLayoutAt(*view, added);
        }
    const bool committed = !refused && !added.empty() && change.commit();
    if (!committed) change.rollback();
    QApplication::restoreOverrideCursor();
    if (!committed || tree_ == nullptr) return false;
    if (showMembers() && !showNonMembers()) tree_->refillInstanceFolders();
    tree_->clearSelection();
    for (opf::object* o : added)
        if (TreeRow* row = findTreeItemOfObject(*tree_, o)) row->setSelected(true);
    return true;
}

bool CPPModelSubset::removeObjects(const std::vector<opf::object*>& objects) {
    opf::object* subset = firstObject();
    if (subset == nullptr || objects.empty()) return false;
    opf::transaction_object change(model(), "Remove Objects from Model Subset");
    for (opf::object* o : objects)
        if (o == nullptr || !Choices::removeFromSubset(subset, o)) return false;
    return change.commit();
}

void CPPModelSubset::addRelatedTables(bool children) {
    if (tree_ == nullptr) return;
    std::vector<opf::object*> objects;
    std::unordered_set<const opf::object*> taken;
    const auto take = [&](opf::object* o) {
        if (o != nullptr && taken.insert(o).second) objects.push_back(o);
    };
    std::vector<opf::object*> selected;
    for (QTreeWidgetItem* item : tree_->selectedItems())
        if (auto* row = static_cast<TreeRow*>(item); row->object != nullptr && row->kind == subset_row::object)
            selected.push_back(row->object);
    for (opf::object* o : selected) take(o);
    for (opf::object* o : selected) {
        if (children) {
            std::vector<opf::object*> relations;
            appendReferencedObjects(o, relations, subsetProp::parentToRelations);
            for (opf::object* relation : relations) take(nbx::diagrams::NBXRelationLine::childTable(relation));
        } else {
            for (opf::object* child : o->children())
                if (nbx::diagrams::NBXDiagramFigures::isRelationBase(child->type()))
                    take(nbx::diagrams::NBXRelationLine::parentTable(child));
        }
    }
    (void)addObjects(objects);
    enableControls();
}

// --- the tree follows the model ----------------------------------------------------------------

void CPPModelSubset::watchAttachedTypes() {
    unwatchAll();
    opf::object* subset = firstObject();
    if (subset == nullptr) return;
    for (opf::object* child : subset->children())
        if (child->type() == nbx::meta_type::attached_type && !child->is_attached(this) && child->attach(this))
            watched_.push_back(child);
}

void CPPModelSubset::unwatchAll() {
    for (opf::object* o : watched_)
        if (o->is_attached(this)) (void)o->detach(this);
    watched_.clear();
}

void CPPModelSubset::attachedTypeGotType(opf::object* attachedType) {
    if (tree_ == nullptr) return;
    TreeRow* row = tree_->findTypeRow(static_cast<std::uint32_t>(intProperty(attachedType, subsetProp::objectType)));
    if (row == nullptr) return;
    row->object = attachedType;
    CPPModelSubsetTree::setCheckState(row, box::checked, true);
    if (row->populated) {
        CPPModelSubsetTree::deleteChildRows(row);
        row->populated = false;
    }
    row->setHasChildren(true);
    row->setExpanded(true);
    if (!row->populated) tree_->populateTypeRow(row);
}

void CPPModelSubset::attachedTypeLeft(opf::object* attachedType) {
    const auto found = std::find(watched_.begin(), watched_.end(), attachedType);
    if (found != watched_.end()) {
        if (attachedType->is_attached(this)) (void)attachedType->detach(this);
        watched_.erase(found);
    }
    if (tree_ == nullptr) return;
    TreeRow* row = findTreeItemOfObject(*tree_, attachedType);
    if (row == nullptr || row->kind != subset_row::type) return;
    CPPModelSubsetTree::setCheckState(row, box::empty, true);
    CPPModelSubsetTree::deleteChildRows(row);
    row->object = nullptr;
    row->populated = false;
    row->setHasChildren(false);
}

void CPPModelSubset::memberChanged(opf::object* attachedType, opf::object* member, bool attached) {
    if (tree_ == nullptr) return;
    TreeRow* typeRow = findTreeItemOfObject(*tree_, attachedType);
    if (typeRow == nullptr || typeRow->kind != subset_row::type) return;
    TreeRow* row = member != nullptr ? findTreeItemByObject(*tree_, typeRow->childCount() ? typeRow->childRow(0) : nullptr, member) : nullptr;
    if (row == nullptr || (!showNonMembers() && !attached) || (!showMembers() && attached)) {
        // The row is to come or to go with this change.
        tree_->refillInstanceFolder(typeRow);
    } else {
        row->setState(attached ? box::checked : box::empty);
        // Rows that filters choose are not the user's to pick: the filter
        // being edited stays selected, and its editor with it.
        if (attached && !opf::value_of<bool>(*attachedType, subsetProp::byFilter, false)) tree_->selectOnly(row);
        if (TreeRow* folder = CPPModelSubsetTree::enclosingInstanceFolder(row))
            folder->setState(CPPModelSubsetTree::folderCheckState(folder));
    }
    enableControls();
}

void CPPModelSubset::optionChanged(opf::object* attachedType, std::uint32_t property) {
    if (tree_ == nullptr) return;
    TreeRow* typeRow = findTreeItemOfObject(*tree_, attachedType);
    if (typeRow == nullptr || typeRow->kind != subset_row::type) return;
    const bool on = opf::value_of<bool>(*attachedType, property, false);
    if (property == subsetProp::autoAdd) {
        QFont font = typeRow->font(0);
        font.setBold(on);
        typeRow->setFont(0, font);
    }
    if (!typeRow->populated) return;
    // Contents defined by filters change the rows' whole look: built anew.
    CPPModelSubsetTree::deleteChildRows(typeRow);
    typeRow->populated = false;
    tree_->populateTypeRow(typeRow);
    typeRow->setExpanded(true);
    enableControls();
}

bool CPPModelSubset::notify(opf::subject& sender, const opf::message& msg) {
    namespace kind = opf::message_kind;
    opf::object* o = msg.object();
    opf::object* subset = firstObject();
    const bool edited = containsObject(o);
    const bool aboutShownFilter = o != nullptr && o == shownFilter();
    switch (msg.kind()) {
    case kind::obj_pre_delete:
    case kind::obj_delete:
        if (aboutShownFilter) {
            if (o->is_attached(this)) (void)o->detach(this);
            forgetFilter(o);
        }
        break;
    case kind::property_set_vec_prop:
    case kind::property_insert_vec_prop:
    case kind::property_delete_vec_prop:
        if (aboutShownFilter) shownFilterChanged(msg.as_property_change()->property_id());
        break;
    default: break;
    }
    switch (msg.kind()) {
    case kind::property_set:
    case kind::property_delete:
        if (aboutShownFilter) shownFilterChanged(msg.as_property_change()->property_id());
        if (isAttachedTypeOf(o, subset)) {
            const std::uint32_t id = msg.as_property_change()->property_id();
            if (id == subsetProp::objectType && msg.kind() == kind::property_set) attachedTypeGotType(o);
            if (id == subsetProp::autoAdd || id == subsetProp::byFilter) optionChanged(o, id);
        }
        break;
    case kind::property_insert_vec_prop:
    case kind::property_delete_vec_prop:
        if (isAttachedTypeOf(o, subset) && msg.as_property_change()->property_id() == subsetProp::attachedObjects) {
            const bool insert = msg.kind() == kind::property_insert_vec_prop;
            const auto element = insert ? dynamic_cast<const opf::property_insert_vec_prop_message&>(msg).element()
                                        : dynamic_cast<const opf::property_delete_vec_prop_message&>(msg).element();
            const auto* reference = dynamic_cast<const opf::reference_property*>(element.get());
            memberChanged(o, reference != nullptr ? reference->value() : nullptr, insert);
        }
        break;
    case kind::child_add:
        if (const auto* add = dynamic_cast<const opf::child_add_message*>(&msg); add != nullptr) {
            opf::object* child = add->child();
            if (edited && isAttachedTypeOf(child, subset) && !child->is_attached(this) && child->attach(this))
                watched_.push_back(child);
            if (child != nullptr && child->type() == subsetFilterType && isAttachedTypeOf(o, subset) && tree_ != nullptr)
                if (TreeRow* typeRow = findTreeItemOfObject(*tree_, o))
                    if (TreeRow* folder = CPPModelSubsetTree::childOfKind(typeRow, subset_row::filters)) {
                        TreeRow* row = tree_->insertObjectRow(folder, child, subset_row::filter);
                        folder->setHasChildren(true);
                        folder->setExpanded(true);
                        tree_->selectOnly(row);
                        enableControls();
                    }
        }
        break;
    case kind::child_remove:
        if (const auto* remove = dynamic_cast<const opf::child_remove_message*>(&msg); remove != nullptr) {
            opf::object* child = remove->child();
            if (edited && child != nullptr && child->type() == nbx::meta_type::attached_type) attachedTypeLeft(child);
            if (child != nullptr && child->type() == subsetFilterType && tree_ != nullptr)
                delete findTreeItemOfObject(*tree_, child);
        }
        break;
    case kind::child_order:
        if (const opf::child_order_message* order = msg.as_child_order();
            order != nullptr && order->child() != nullptr && order->child()->type() == subsetFilterType &&
            isAttachedTypeOf(o, subset))
            filtersReordered(o);
        break;
    default: break;
    }
    return edited ? CnubixPropPage::notify(sender, msg) : true;
}

}  // namespace qm::pages::settings
