#include "explorer_list_page.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <array>

#include "display_path.h"
#include "filter_commands.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/database.h"
#include "nbx/display_choices.h"
#include "nbx/explorer_lists.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_sorting.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "page_body.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
using Lists = nbx::NBXExplorerLists;
constexpr int listOutside = widgets::DialogForm::outside;

namespace listCtl {
inline constexpr int name = 1808;
inline constexpr int include = 1725;
inline constexpr int tree = 2141;
inline constexpr int display = 2192;
inline constexpr int view = 2178;
inline constexpr int list = 2177;
inline constexpr int categorized = 2176;
inline constexpr int prefix = 1603;
inline constexpr int schema = 1512;
inline constexpr int sort = 2196;
inline constexpr int alpha = 2179;
inline constexpr int generation = 2181;
}  // namespace listCtl

namespace listProp {
inline constexpr std::uint32_t objectType = 1117;
inline constexpr std::uint32_t filtered = 1171;
}  // namespace listProp

constexpr std::uint32_t listFilterType = 268;

constexpr auto kListFormHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", listOutside, 0},
    {listCtl::name, FormKind::edit, "", listOutside, 0},
    {listCtl::include, FormKind::label, "Include:", listOutside, 1},
});

// Below the filter controls, which follow the tree.
constexpr auto kListFormTail = std::to_array<FormControl>({
    {listCtl::display, FormKind::group, "Explorer Display", listOutside, 3},
    {listCtl::view, FormKind::group, "View", listCtl::display, 0},
    {listCtl::list, FormKind::radio, "&List", listCtl::view, 0},
    {listCtl::categorized, FormKind::radio, "&Categorized", listCtl::view, 0},
    {listCtl::prefix, FormKind::check, "&Prefix Qualifiers", listCtl::display, 1},
    {listCtl::schema, FormKind::check, "", listCtl::display, 2},
    {listCtl::sort, FormKind::group, "Sort", listOutside, 4},
    {listCtl::alpha, FormKind::radio, "Alpha", listCtl::sort, 0},
    {listCtl::generation, FormKind::radio, "Generation", listCtl::sort, 0},
});

opf::object* childLevel(const opf::object* owner) {
    if (owner == nullptr) return nullptr;
    std::vector<opf::object*> levels;
    opf::children_by_type(owner, levels, nbx::meta_type::explorer_list_object_type);
    return levels.empty() ? nullptr : levels.front();
}

std::uint32_t levelType(const opf::object* level) { return static_cast<std::uint32_t>(intProperty(level, listProp::objectType)); }

QIcon iconOf(std::uint32_t type) {
    return shell::TypeImage(shell::GetTypeImageIndex(type, shell::kGenericObjectImage, nullptr, 0));
}

TreeRow* appendFilterRow(TreeRow* folder, opf::object* f) {
    auto* row = new TreeRow;
    row->kind = list_row::filter;
    row->object = f;
    row->setText(0, QString::fromStdString(nbx::NBXObjectFilter::defaultName(f)));
    row->setIcon(0, iconOf(listFilterType));
    folder->addChild(row);
    row->setState(box::none);
    return row;
}

// The nearest row at or above that stands for a level.
TreeRow* levelRowAbove(TreeRow* row) {
    for (; row != nullptr; row = row->parentRow())
        if (row->kind == list_row::type && row->object != nullptr) return row;
    return nullptr;
}

// The levels below the list, in order from the top.
int depthOf(const opf::object* list) {
    int depth = 0;
    for (const opf::object* level = childLevel(list); level != nullptr; level = childLevel(level)) ++depth;
    return depth;
}

}  // namespace

std::vector<std::uint32_t>& expandedExplorerLevelTypes() {
    static std::vector<std::uint32_t> types;
    return types;
}

CPPExplorerCat::CPPExplorerCat(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, 1771, "Explorer List"), CObjectFilterEditor(this, this, true, false) {
    setFilterObserver(this);
}

CPPExplorerCat::~CPPExplorerCat() { unwatchAll(); }

bool CPPExplorerCat::accepts(const opf::object* o) const { return Lists::isList(o); }

std::span<const FormControl> CPPExplorerCat::formTemplate() const {
    static const std::vector<FormControl> form = formWithFilterControls(kListFormHead, kListFormTail, 2);
    return form;
}

void CPPExplorerCat::bindControls() {
    CnubixPropPage::bindControls();
    createControls();
    tree_ = new CheckBoxTree(this);
    tree_->setObjectName("explorerListTree");
    tree_->setProperty("controlId", listCtl::tree);
    tree_->setMinimumHeight(220);
    tree_->setSelectsOnDoubleClick(true);
    // Done ends the value edit: the tree takes the focus, which applies what was typed.
    wireFilterCommandBar(*this, *this, tree_, [this] { (void)createFilter(); }, [this] { (void)deleteFilter(); });
    if (!insertIntoPageBody(*this, tree_, control(listCtl::include), true)) return;
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { enableControls(); });
    connect(tree_, &CheckBoxTree::populateRequested, this, [this](TreeRow* row) { populate(row); });
    connect(tree_, &CheckBoxTree::checkBoxClicked, this, [this](TreeRow* row) { itemCheckChanged(row); });
    connect(tree_, &CheckBoxTree::rowClicked, this, [this](TreeRow*) { enableControls(); });
    const auto radio = [this](int id, std::uint32_t property, std::int16_t value) {
        if (auto* button = qobject_cast<QRadioButton*>(control(id)))
            connect(button, &QRadioButton::clicked, this, [this, property, value] {
                if (!isRefreshing()) applyShort(property, value);
            });
    };
    radio(listCtl::list, Lists::view_option, 0);
    radio(listCtl::categorized, Lists::view_option, 1);
    radio(listCtl::alpha, Lists::sort_option, 0);
    radio(listCtl::generation, Lists::sort_option, 1);
    if (auto* box = qobject_cast<QCheckBox*>(control(listCtl::schema)))
        box->setText(QString::fromStdString("&Show " + nbx::NBXDatabase::schemaName(dbmsType()) + " Name"));
    rebuildTree();
    // The levels whose rows were open when the last such page closed open again.
    for (std::uint32_t type : expandedExplorerLevelTypes())
        for (opf::object* level = childLevel(firstObject()); level != nullptr; level = childLevel(level))
            if (levelType(level) == type) {
                if (TreeRow* row = findTreeItemOfObject(*tree_, level)) row->setExpanded(true);
                break;
            }
}

bool CPPExplorerCat::applyControl(int controlId) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    if (box != nullptr && (controlId == listCtl::prefix || controlId == listCtl::schema))
        return nbx::NBXObjects::changeProp(objects(),
                                           controlId == listCtl::prefix ? Lists::prefix_qualifying_names
                                                                        : Lists::include_schema_name,
                                           opf::bool_property(box->isChecked()));
    return CnubixPropPage::applyControl(controlId);
}

void CPPExplorerCat::applyShort(std::uint32_t property, std::int16_t value) {
    if (!nbx::NBXObjects::changeProp(objects(), property, opf::short_property(value))) refresh(property);
}

void CPPExplorerCat::clearObjects() {
    // The page closes: the open first-level rows are remembered for the next one.
    if (tree_ != nullptr && tree_->topLevelItemCount() != 0) {
        std::vector<std::uint32_t>& open = expandedExplorerLevelTypes();
        open.clear();
        for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
            const TreeRow* row = tree_->rowAt(i);
            if (row->isExpanded() && row->kind == list_row::type && row->object != nullptr &&
                row->object->type() == nbx::meta_type::explorer_list_object_type)
                open.push_back(levelType(row->object));
        }
    }
    unwatchAll();
    if (isInitialized()) refreshFromFilter(nullptr);  // lets go of the filter it showed
    CnubixPropPage::clearObjects();
}

void CPPExplorerCat::rebind() {
    CnubixPropPage::rebind();
    rebuildTree();
}

bool CPPExplorerCat::isWatchedLevel(const opf::object* o) const {
    return std::find(levels_.begin(), levels_.end(), o) != levels_.end();
}

void CPPExplorerCat::watchLevels(opf::object* owner) {
    std::vector<opf::object*> levels;
    opf::children_by_type(owner, levels, nbx::meta_type::explorer_list_object_type);
    for (opf::object* level : levels) {
        if (!isWatchedLevel(level) && (level->is_attached(this) || level->attach(this))) levels_.push_back(level);
        watchLevels(level);
    }
}

void CPPExplorerCat::unwatchAll() {
    for (opf::object* level : levels_)
        if (level->is_attached(this)) (void)level->detach(this);
    levels_.clear();
    waiting_.clear();
    if (root_ != nullptr && root_->is_attached(this)) (void)root_->detach(this);
    root_ = nullptr;
}

void CPPExplorerCat::rebuildTree() {
    if (tree_ == nullptr) return;
    opf::object* list = firstObject();
    unwatchAll();
    if (list == nullptr) return;
    watchLevels(list);
    // The end of each change says when the levels' objects are to be shown again.
    if (list->model() != nullptr) {
        root_ = list->model()->as_object();
        if (!root_->is_attached(this) && !root_->attach(this)) root_ = nullptr;
    }
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    opf::object* first = childLevel(list);
    if (first == nullptr || levelType(first) == 0)
        insertTypeChoices(nullptr);
    else
        insertLevelRow(first, nullptr);
    if (tree_->topLevelItemCount() != 0) tree_->scrollToItem(tree_->topLevelItem(0));
    tree_->setUpdatesEnabled(true);
}

void CPPExplorerCat::insertTypeChoices(TreeRow* parent) {
    opf::object* list = firstObject();
    if (list == nullptr) return;
    if (parent != nullptr) parent->populated = true;
    TreeRow* above = levelRowAbove(parent);
    const std::uint32_t parentType = above != nullptr ? levelType(above->object) : opf::meta_type::model;
    const opf::meta_object* meta = metaObjectOfType(list->model(), parentType);
    if (meta == nullptr) return;
    const std::uint32_t kind = dbmsType();
    // The types of the database that the Model Explorer lists.
    const opf::meta_filter_ptr offered = opf::both(nbx::NBXDatabase::databaseMetaFilter(kind, true),
                                                   opf::factor(nbx::meta_attr::model_explorer_object, opf::bool_property(true)));
    std::vector<const opf::meta_composition*> rules(meta->all_compositions().begin(), meta->all_compositions().end());
    std::stable_sort(rules.begin(), rules.end(), nbx::NBXFiltersSorters::meta_child_object_name_order_sorter(kind, false));
    for (const opf::meta_composition* rule : rules) {
        const opf::meta_object* child = rule->child_meta_object();
        if (child == nullptr || !offered->evaluate(*child) ||
            nbx::diagrams::NBXDisplayChoices::typeIsNotDrawn(child->id()))
            continue;
        auto* row = new TreeRow;
        row->kind = list_row::type;
        row->type = child->id();
        row->meta = child;
        row->setText(0, QString::fromStdString(nbx::NBXDatabase::displayName(kind, *child)));
        row->setIcon(0, iconOf(child->id()));
        if (parent != nullptr)
            parent->addChild(row);
        else
            tree_->addTopLevelItem(row);
        row->setState(box::empty);
    }
}

void CPPExplorerCat::insertLevelRow(opf::object* level, TreeRow* parent) {
    if (parent != nullptr) parent->populated = true;
    const std::uint32_t type = levelType(level);
    const opf::meta_object* meta = metaObjectOfType(level->model(), type);
    auto* row = new TreeRow;
    row->kind = list_row::type;
    row->type = type;
    row->object = level;
    row->meta = meta;
    row->setText(0, meta != nullptr ? QString::fromStdString(nbx::NBXDatabase::displayName(dbmsType(), *meta))
                                    : QString::number(type));
    row->setIcon(0, iconOf(type));
    if (parent != nullptr)
        parent->addChild(row);
    else
        tree_->addTopLevelItem(row);
    row->setState(box::checked);
    row->setHasChildren(true);
    row->setExpanded(true);
    if (!row->populated) populateLevelRow(row);
    if (TreeRow* filters = findTreeItemByKind(*tree_, row, list_row::filters)) {
        filters->setExpanded(true);
        if (childLevel(level) == nullptr && filters->childCount() != 0) tree_->selectOnly(filters->child(0));
    }
}

void CPPExplorerCat::populateLevelRow(TreeRow* row) {
    row->populated = true;
    opf::object* level = row->object;
    auto* filters = new TreeRow;
    filters->kind = list_row::filters;
    filters->setText(0, "Include Filters");
    filters->setIcon(0, iconOf(listFilterType));
    row->addChild(filters);
    filters->setState(box::none);
    std::vector<opf::object*> levelFilters;
    opf::children_by_type(level, levelFilters, listFilterType);
    filters->setHasChildren(!levelFilters.empty());
    filters->populated = true;
    for (opf::object* f : levelFilters) appendFilterRow(filters, f);
    std::string plural = nbx::NBXModel::metaNameObj(level->model(), levelType(level), 0);
    opf::pluralize_name(plural);
    auto* included = new TreeRow;
    included->kind = list_row::included;
    included->setText(0, QString::fromStdString("Included " + plural));
    included->setIcon(0, iconOf(levelType(level)));
    row->addChild(included);
    included->setState(box::none);
    std::vector<opf::object*> objects;
    appendReferencedObjects(level, objects, listProp::filtered);
    included->setHasChildren(!objects.empty());
    if (opf::object* child = childLevel(level); child != nullptr && levelType(child) != 0) {
        insertLevelRow(child, row);
        return;
    }
    auto* childTypes = new TreeRow;
    childTypes->kind = list_row::childTypes;
    childTypes->setText(0, "Change List to Child Type");
    childTypes->setIcon(0, iconOf(static_cast<std::uint32_t>(-1)));
    row->addChild(childTypes);
    childTypes->setState(box::none);
    childTypes->setHasChildren(true);
}

void CPPExplorerCat::populate(TreeRow* row) {
    switch (row->kind) {
    case list_row::type:
        if (row->object != nullptr) populateLevelRow(row);
        break;
    case list_row::included:
        if (TreeRow* level = levelRowAbove(row)) refreshIncludedObjects(level->object);
        row->populated = true;
        break;
    case list_row::childTypes: insertTypeChoices(row); break;
    default: break;
    }
}

void CPPExplorerCat::refreshIncludedObjects(opf::object* level) {
    TreeRow* row = tree_ != nullptr ? findTreeItemOfObject(*tree_, level) : nullptr;
    TreeRow* folder = row != nullptr ? findTreeItemByKind(*tree_, row->childCount() ? row->childRow(0) : nullptr, list_row::included) : nullptr;
    if (folder == nullptr) return;
    qDeleteAll(folder->takeChildren());
    std::vector<opf::object*> objects;
    appendReferencedObjects(level, objects, listProp::filtered);
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    std::stable_sort(objects.begin(), objects.end(), [](const opf::object* a, const opf::object* b) {
        return QString::fromStdString(opf::object_name(a)).compare(QString::fromStdString(opf::object_name(b)),
                                                                   Qt::CaseInsensitive) < 0;
    });
    for (opf::object* o : objects) {
        auto* listed = new TreeRow;
        listed->kind = list_row::listed;
        listed->object = o;
        listed->setText(0, QString::fromStdString(opf::object_name(o)));
        listed->setIcon(0, iconOf(o->type()));
        folder->addChild(listed);
        listed->setState(box::none);
    }
    folder->setHasChildren(!objects.empty());
}

void CPPExplorerCat::itemCheckChanged(TreeRow* row) {
    opf::object* list = firstObject();
    if (row == nullptr || list == nullptr || row->kind != list_row::type) return;
    opf::model* m = list->model();
    if (row->object != nullptr) {
        // A level unchecked goes, with the levels below it.
        opf::object* level = row->object;
        opf::transaction_object change(m, "Remove " + nbx::NBXObject::metaName(level));
        if (opf::framework::instance().delete_object(level)) (void)change.commit();
        return;
    }
    TreeRow* above = levelRowAbove(row->parentRow());
    opf::object* owner = above != nullptr ? above->object : list;
    opf::transaction_object change(m, "Change Explorer List Type");
    opf::object* level = opf::framework::instance().create_object(nbx::meta_type::explorer_list_object_type, owner);
    if (level != nullptr &&
        level->set_property(listProp::objectType, opf::int_property(static_cast<std::int32_t>(row->type))))
        (void)change.commit();
}

void CPPExplorerCat::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    const opf::object* list = firstObject();
    if (!isInitialized() || !Lists::isList(list)) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const auto set = [this](int id, bool on) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(id))) button->setChecked(on);
    };
    set(listCtl::categorized, Lists::viewType(list) == 1);
    set(listCtl::list, Lists::viewType(list) == 0);
    set(listCtl::prefix, Lists::prefixQualifyingNames(list));
    set(listCtl::schema, Lists::includeSchemaName(list));
    set(listCtl::alpha, Lists::sortType(list) == 0);
    set(listCtl::generation, Lists::sortType(list) == 1);
    if (propertyId == Lists::current_leaf_list) scheduleRebuild();
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPExplorerCat::enableControls() {
    if (tree_ != nullptr) showFilter(*this, *this, currentFilter());
    const opf::object* list = firstObject();
    if (!Lists::isList(list)) return;
    const std::uint32_t top = Lists::topType(list);
    const bool schemas = top != 0 && nbx::NBXModel::objectTypeUsesSchema(list->model(), top);
    const int depth = depthOf(list);
    const bool display = depth != 1 || schemas;
    for (int id : {listCtl::display, listCtl::view, listCtl::list, listCtl::categorized, listCtl::prefix})
        if (QWidget* w = control(id)) w->setVisible(display);
    if (QWidget* prefix = control(listCtl::prefix)) prefix->setEnabled(Lists::viewType(list) == 0);
    if (QWidget* schema = control(listCtl::schema)) schema->setVisible(display && schemas);
    const bool sort = Lists::canUseSortOption(list);
    for (int id : {listCtl::sort, listCtl::alpha, listCtl::generation})
        if (QWidget* w = control(id)) w->setVisible(sort);
}

void CPPExplorerCat::scheduleRebuild() {
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        rebuildTree();
        enableControls();
    });
}

void CPPExplorerCat::flushWaiting() {
    flushQueued_ = false;
    if (waiting_.empty() || tree_ == nullptr) return;
    tree_->setUpdatesEnabled(false);
    const std::vector<opf::object*> levels = std::move(waiting_);
    waiting_.clear();
    for (opf::object* level : levels)
        if (isWatchedLevel(level)) refreshIncludedObjects(level);
    tree_->setUpdatesEnabled(true);
}

// --- the filter editor's host -----------------------------------------------------------------

opf::object* CPPExplorerCat::currentFilter() { return selectedFilter(tree_); }

QTreeWidgetItem* CPPExplorerCat::treeItemFor(const opf::object* o) { return treeRowOf(tree_, o); }

QTreeWidget* CPPExplorerCat::filterTree() { return tree_; }

object_filter::FilterImageList CPPExplorerCat::filterImageList() { return &shell::TypeImage; }

bool CPPExplorerCat::createFilter() {
    const TreeRow* selected = tree_ != nullptr ? tree_->selectedRow() : nullptr;
    if (firstObject() == nullptr || selected == nullptr) return false;
    // The level row above the selected row (the filters folder's parent, or the folder's).
    const TreeRow* levelRow = selected->parentRow();
    if (levelRow != nullptr && levelRow->kind != list_row::type) levelRow = levelRow->parentRow();
    if (levelRow == nullptr || levelRow->kind != list_row::type || levelRow->object == nullptr) return false;
    opf::object* level = levelRow->object;
    opf::object* f = createOwnedFilter(model(), "Create Explorer List Filter", levelType(level), [level] { return level; });
    if (f == nullptr) return false;
    if (tree_->topLevelItemCount() != 0)
        if (TreeRow* row = findTreeItemByObject(*tree_, tree_->rowAt(0), f)) tree_->selectOnly(row);
    enableControls();
    return true;
}

bool CPPExplorerCat::deleteFilter() {
    return deleteOwnedFilter(model(), "Delete Explorer List Filter", currentFilter());
}

// A new filter of a level: its row joins the level's filters folder and is
// the one shown.
void CPPExplorerCat::filterAdded(opf::object* level, opf::object* f) {
    TreeRow* levelRow = tree_ != nullptr ? findTreeItemOfObject(*tree_, level) : nullptr;
    TreeRow* folder = levelRow != nullptr && levelRow->childCount() != 0
                          ? findTreeItemByKind(*tree_, levelRow->childRow(0), list_row::filters)
                          : nullptr;
    if (folder == nullptr || folder->parentRow() != levelRow) return;
    TreeRow* row = appendFilterRow(folder, f);
    folder->setHasChildren(true);
    folder->setExpanded(true);
    tree_->selectOnly(row);
    enableControls();
}

// The level's filter rows again, in the level's new order; the shown one stays selected.
void CPPExplorerCat::filtersReordered(opf::object* level) {
    TreeRow* levelRow = tree_ != nullptr ? findTreeItemOfObject(*tree_, level) : nullptr;
    if (levelRow == nullptr || !levelRow->populated || levelRow->childCount() == 0) return;
    TreeRow* folder = findTreeItemByKind(*tree_, levelRow->childRow(0), list_row::filters);
    if (folder == nullptr || folder->parentRow() != levelRow) return;
    opf::object* selected = currentFilter();
    tree_->setUpdatesEnabled(false);
    qDeleteAll(folder->takeChildren());
    std::vector<opf::object*> levelFilters;
    opf::children_by_type(level, levelFilters, listFilterType);
    for (opf::object* f : levelFilters) {
        TreeRow* row = appendFilterRow(folder, f);
        if (f == selected) tree_->selectOnly(row);
    }
    folder->setHasChildren(!levelFilters.empty());
    tree_->setUpdatesEnabled(true);
}

void CPPExplorerCat::shownFilterChanged() {
    opf::object* f = shownFilter();
    if (f == nullptr || tree_ == nullptr) return;
    if (TreeRow* row = findTreeItemOfObject(*tree_, f))
        row->setText(0, QString::fromStdString(nbx::NBXObjectFilter::defaultName(f)));
    enableControls();
}

bool CPPExplorerCat::notify(opf::subject& sender, const opf::message& msg) {
    namespace kind = opf::message_kind;
    opf::object* o = msg.object();
    const bool edited = containsObject(o);
    const bool aboutShownFilter = o != nullptr && o == shownFilter();
    switch (msg.kind()) {
    case kind::obj_pre_delete:
    case kind::obj_delete:
        if (aboutShownFilter) {
            if (o->is_attached(this)) (void)o->detach(this);
            forgetFilter(o);
            return true;
        }
        break;
    case kind::property_set:
    case kind::property_delete:
    case kind::property_set_vec_prop:
    case kind::property_insert_vec_prop:
    case kind::property_delete_vec_prop:
        if (aboutShownFilter) {
            shownFilterChanged();
            return true;
        }
        break;
    default: break;
    }
    switch (msg.kind()) {
    case kind::tran_end:
        if (o == root_) flushWaiting();
        return true;
    case kind::obj_delete:
        if (isWatchedLevel(o)) {
            scheduleRebuild();
            return true;
        }
        break;
    case kind::property_set:
    case kind::property_delete:
        if (isWatchedLevel(o) && msg.as_property_change()->property_id() == listProp::objectType) {
            scheduleRebuild();
            return true;
        }
        if (edited) {
            const std::uint32_t id = msg.as_property_change()->property_id();
            if (id == Lists::view_option || id == Lists::include_schema_name || id == Lists::prefix_qualifying_names ||
                id == Lists::sort_option || id == Lists::current_leaf_list)
                refresh(id);
        }
        break;
    case kind::property_insert_vec_prop:
    case kind::property_delete_vec_prop:
        // Shown again once, when the change that made them ends.
        if (isWatchedLevel(o) && msg.as_property_change()->property_id() == listProp::filtered &&
            std::find(waiting_.begin(), waiting_.end(), o) == waiting_.end()) {
            waiting_.push_back(o);
            // Undo and redo replay changes without a transaction's end.
            if (!flushQueued_) {
                flushQueued_ = true;
                QTimer::singleShot(0, this, [this] { flushWaiting(); });
            }
        }
        break;
    case kind::child_add:
    case kind::child_remove:
        if (edited || isWatchedLevel(o)) {
            const bool added = msg.kind() == kind::child_add;
            opf::object* child = added ? dynamic_cast<const opf::child_add_message&>(msg).child()
                                       : dynamic_cast<const opf::child_remove_message&>(msg).child();
            if (child == nullptr || !isInitialized()) break;
            // A level came or went: the tree is small, it is made again.
            if (child->type() == nbx::meta_type::explorer_list_object_type) {
                scheduleRebuild();
            } else if (child->type() == listFilterType && isWatchedLevel(o) && tree_ != nullptr) {
                if (added) {
                    filterAdded(o, child);
                } else if (TreeRow* row = findTreeItemOfObject(*tree_, child)) {
                    delete row;
                    tree_->clearSelection();
                    enableControls();
                }
            }
        }
        break;
    case kind::child_order:
        if (const opf::child_order_message* order = msg.as_child_order();
            order != nullptr && order->child() != nullptr && order->child()->type() == listFilterType &&
            isWatchedLevel(o))
            filtersReordered(o);
        break;
    default: break;
    }
    return edited ? CnubixPropPage::notify(sender, msg) : true;
}

}  // namespace qm::pages::settings
