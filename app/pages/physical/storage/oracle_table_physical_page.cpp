#include "oracle_table_physical_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "grids/page_body.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/selection.h"
#include "nbx/table_organization.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "sqs_controls.h"

namespace qm::pages::storage {
namespace {

using nbx::NBXTableOrganization;
using widgets::FormControl;
using widgets::FormKind;
using Page = CPPOracleTablePhysicalPP;

constexpr int tpOutside = widgets::DialogForm::outside;
// The frames of the storage choice and of the organisation kinds.
constexpr int tpStorageGroup = 1336;
constexpr int tpKindsGroup = 1337;

constexpr std::uint32_t tpOrganizationProperty = 371;
constexpr std::uint32_t tpClusterProperty = 144;
constexpr std::uint32_t tpClusterColumnsProperty = 431;
constexpr std::uint32_t tpOverflowProperty = 434;
constexpr std::uint32_t tpUseIotProps = 819;
constexpr std::uint32_t tpClusterType = 39;

constexpr const char* tpPhysicalCategory = "Physical Properties";
constexpr const char* tpIotTableCategory = "IOT - Table Properties";
constexpr const char* tpIotIndexCategory = "IOT - Index Properties";
constexpr const char* tpUsingIndexCategory = "Using Index";
// CACHE, PARALLEL, DEGREE, ROWDEPENDENCIES, COMPRESS.
constexpr auto kTpPhysicalRows = std::to_array<std::uint32_t>({153, 827, 168, 179, 186});
// Segment Attributes, Physical Attributes and Storage.
constexpr auto kTpStorageCategories = std::to_array<std::uint32_t>({201, 200, 199});
// MAPPING TABLE, OVERFLOW.
constexpr auto kTpIotTableRows = std::to_array<std::uint32_t>({432, tpOverflowProperty});
constexpr std::uint32_t tpUsingIndex = 444;
constexpr std::uint32_t tpIndexRow = 445;

constexpr auto kTpForm = std::to_array<FormControl>({
    {tpStorageGroup, FormKind::group, "Data Row Storage", tpOutside, 0},
    {Page::organizationButton, FormKind::radio, "ORGANIZATION", tpStorageGroup, 0},
    {tpKindsGroup, FormKind::group, "", tpStorageGroup, 1},
    {Page::heapButton, FormKind::radio, "HEAP", tpKindsGroup, 0},
    {Page::indexButton, FormKind::radio, "INDEX", tpKindsGroup, 0},
    {Page::externalButton, FormKind::radio, "EXTERNAL", tpKindsGroup, 0},
    {Page::clusterButton, FormKind::radio, "CLUSTER", tpStorageGroup, 2},
    {Page::useIotPropsBox, FormKind::check, "&Use Table's Phys Props", tpOutside, 1},
    {Page::clusterLink, FormKind::link, "Cluster:", tpOutside, 2},
    {Page::clusterCombo, FormKind::combo, "", tpOutside, 2},
    {Page::addButton, FormKind::button, "&Add", tpOutside, 3},
    {Page::removeButton, FormKind::button, "&Remove", tpOutside, 3},
    {Page::upButton, FormKind::button, "&Up", tpOutside, 3},
    {Page::downButton, FormKind::button, "&Down", tpOutside, 3},
    {Page::availableList, FormKind::list, "Available Columns", tpOutside, 4},
    {Page::clusterList, FormKind::list, "Cluster Columns", tpOutside, 4},
    {Page::pkIndexLink, FormKind::link, "PK Index", tpOutside, 5},
    {Page::createKeyButton, FormKind::button, "Create &Primary Key", tpOutside, 5},
    {Page::overflowLink, FormKind::link, "OVERFLOW STORAGE", tpOutside, 6},
});

std::vector<opf::object*> tpReferencesIn(const opf::object* o, std::uint32_t propertyId) {
    std::vector<opf::object*> out;
    if (o == nullptr) return out;
    const opf::value_ref value = o->read_property(propertyId);
    if (const opf::vector_property* vector = value.as_vector())
        for (const opf::abstract_property* element : vector->elements())
            if (const auto* ref = opf::value_as<opf::reference_property>(element); ref != nullptr && ref->value())
                out.push_back(ref->value());
    return out;
}

// Checks (or clears) one radio button, whatever the others of its frame show.
void tpSetRadio(QWidget* widget, bool on) {
    auto* button = qobject_cast<QRadioButton*>(widget);
    if (button == nullptr || button->isChecked() == on) return;
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

bool tpIsChecked(QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button != nullptr && button->isChecked();
}

void tpShowAndEnable(QWidget* widget, bool on) {
    if (widget == nullptr) return;
    widget->setVisible(on);
    widget->setEnabled(on);
}

}  // namespace

CPPOracleTablePhysicalPP::CPPOracleTablePhysicalPP(CnubixPropSheet* sheet)
    : COraclePhysPropsPP(sheet, dialog, "Physical") {}

bool CPPOracleTablePhysicalPP::accepts(const opf::object* o) const { return NBXTableOrganization::isTableDomain(o); }

std::span<const FormControl> CPPOracleTablePhysicalPP::formTemplate() const { return kTpForm; }

void CPPOracleTablePhysicalPP::bindControls() {
    grids::COraclePhysPropsPP::bindControls();
    // The grid stands below the storage choice.
    if (QVBoxLayout* top = grids::pageBodyLayout(*this); top != nullptr && grid() != nullptr) {
        top->removeWidget(grid());
        placeBelowForm(*this, grid());
    }
    if (QWidget* external = control(externalButton)) external->setEnabled(false);
    const auto onClick = [this](int id, auto action) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, [this, action] {
                if (!isRefreshing()) (this->*action)();
            });
    };
    onClick(organizationButton, &Page::applyDataStorage);
    onClick(clusterButton, &Page::applyCluster);
    onClick(heapButton, &Page::applyOrganizationKind);
    onClick(indexButton, &Page::applyOrganizationKind);
    onClick(addButton, &Page::addClusterColumn);
    onClick(removeButton, &Page::removeClusterColumn);
    onClick(createKeyButton, &Page::createMissingKeys);
    if (auto* up = qobject_cast<QAbstractButton*>(control(upButton)))
        connect(up, &QAbstractButton::clicked, this, [this] { moveClusterColumn(-1); });
    if (auto* down = qobject_cast<QAbstractButton*>(control(downButton)))
        connect(down, &QAbstractButton::clicked, this, [this] { moveClusterColumn(1); });
    if (auto* combo = qobject_cast<QComboBox*>(control(clusterCombo)))
        connect(combo, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyClusterChoice();
        });
    // A click in one list clears the other's selection; a double click adds or removes.
    const auto wireList = [this](int id, int otherId, void (Page::*onDouble)(), int buttonId) {
        auto* list = qobject_cast<QTreeWidget*>(control(id));
        if (list == nullptr) return;
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QTreeWidget::itemClicked, this, [this, otherId] {
            if (auto* other = qobject_cast<QTreeWidget*>(control(otherId))) other->clearSelection();
            enableControls();
        });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, onDouble, buttonId] {
            QWidget* button = control(buttonId);
            if (button != nullptr && button->isEnabled()) (this->*onDouble)();
            enableControls();
        });
    };
    wireList(availableList, clusterList, &Page::addClusterColumn, addButton);
    wireList(clusterList, availableList, &Page::removeClusterColumn, removeButton);
    // The cluster link makes a cluster below the model's root for the edited objects.
    attachObjectLink(*this, clusterLink, tpClusterProperty, tpClusterType, false);
    for (const int id : {pkIndexLink, overflowLink}) (void)CnubixHyperlink::attachTo(control(id));
}

// --- what the objects are ---------------------------------------------------------------------

std::int16_t CPPOracleTablePhysicalPP::organization() const {
    bool differs = false;
    const std::int16_t value = nbx::NBXObjects::shortProp(objects(), tpOrganizationProperty, 0, differs);
    return differs ? 0 : value;
}

bool CPPOracleTablePhysicalPP::singleTable() const {
    return objects().size() == 1 && NBXTableOrganization::isTable(firstObject());
}

std::vector<opf::object*> CPPOracleTablePhysicalPP::tablesLackingKey() const {
    std::vector<opf::object*> out;
    for (opf::object* o : objects())
        if (!NBXTableOrganization::isTemplate(o) && NBXTableOrganization::isIndexOrganized(o) &&
            NBXTableOrganization::pkConstraint(o) == nullptr)
            out.push_back(o);
    return out;
}

// --- rows -------------------------------------------------------------------------------------

void CPPOracleTablePhysicalPP::buildRows() {
    opf::object* first = firstObject();
    if (first == nullptr) return;
    grids::GridPropHolder& rows = holder();
    const selection& edited = objects();
    if (const int existing = rows.findCategory(tpPhysicalCategory); existing != -1) {
        rows.assignObjects(existing, edited);
    } else {
        rows.beginCategory(tpPhysicalCategory, edited, 0,
                           "relate to the treatment of extents and segments and to the storage characteristics of the "
                           "table");
        for (const std::uint32_t id : kTpPhysicalRows) rows.addProperty(id, edited);
        rows.endCategory();
    }
    for (const std::uint32_t type : kTpStorageCategories) rows.build(edited, type, "");
    if (organization() != NBXTableOrganization::index || NBXTableOrganization::isTemplate(first)) {
        rows.addObjectProperties(edited, "");
    } else {
        const selection keys = NBXTableOrganization::pkIndexes(edited);
        rows.addObjectProperties(keys, "");
        if (const int table = rows.findCategory(tpIotTableCategory); table != -1) rows.assignObjects(table, edited);
        if (const int index = rows.findCategory(tpIotIndexCategory); index != -1 && !keys.empty())
            rows.assignObjects(index, keys);
    }
    if (NBXTableOrganization::isMViewDomain(first)) {
        if (const int existing = rows.findCategory(tpUsingIndexCategory); existing != -1) {
            rows.assignObjects(existing, edited);
        } else {
            rows.beginCategory(tpUsingIndexCategory, edited, 0);
            rows.addProperty(tpUsingIndex, edited);
            if (edited.size() == 1 && first->type() == nbx::meta_type::materialized_view)
                rows.addProperty(tpIndexRow, edited);
            rows.endCategory();
        }
    }
}

// The IOT categories stand exactly while the objects are index organised.
// Only rows change here: a table that lacks the primary key its rows need
// is offered the edit that makes one (createMissingKeys).
void CPPOracleTablePhysicalPP::syncIotCategories() {
    grids::GridPropHolder& rows = holder();
    const selection& edited = objects();
    const bool iot = organization() == NBXTableOrganization::index;
    const bool shown = rows.findCategory(tpIotTableCategory) != -1;
    if (!iot) {
        if (!shown) return;
        rows.removeCategory(tpIotTableCategory);
        rows.removeCategory(tpIotIndexCategory);
        rows.addObjectProperties(edited, "");
        return;
    }
    if (!shown) {
        rows.beginCategory(tpIotTableCategory, edited, 0);
        for (const std::uint32_t id : kTpIotTableRows) rows.addProperty(id, edited);
        rows.endCategory();
    }
    const bool anyTemplate = std::any_of(edited.begin(), edited.end(), NBXTableOrganization::isTemplate);
    const selection keys = anyTemplate ? selection{} : NBXTableOrganization::pkIndexes(edited);
    const int index = rows.findCategory(tpIotIndexCategory);
    if (keys.empty()) {
        if (index != -1) rows.removeCategory(tpIotIndexCategory);
        return;
    }
    if (index != -1) {
        rows.assignObjects(index, keys);
    } else {
        rows.beginCategory(tpIotIndexCategory, keys, 0);
        for (const std::uint32_t id : iotIndexRows(edited.size() == 1)) rows.addProperty(id, keys);
        rows.endCategory();
    }
    rows.addObjectProperties(keys, "");
}

// --- refresh ----------------------------------------------------------------------------------

void CPPOracleTablePhysicalPP::refresh(std::uint32_t propertyId) {
    grids::COraclePhysPropsPP::refresh(propertyId);
    if (firstObject() == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const bool all = propertyId == 0;
    if (all || propertyId == tpOrganizationProperty) {
        showOrganization();
        syncIotCategories();
    }
    if (all || propertyId == tpClusterColumnsProperty) fillColumnLists();
    if (all || propertyId == tpClusterProperty || propertyId == tpOrganizationProperty) showCluster();
    showLinks();
    if ((all || propertyId == tpUseIotProps) && control(useIotPropsBox) != nullptr) {
        auto* box = qobject_cast<QCheckBox*>(control(useIotPropsBox));
        bool differs = false;
        const bool on = nbx::NBXObjects::boolProp(objects(), tpUseIotProps, differs, nullptr);
        box->setText("Use IOT Table Phys Props");
        box->setTristate(differs);
        box->setCheckState(differs ? Qt::PartiallyChecked : (on ? Qt::Checked : Qt::Unchecked));
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPOracleTablePhysicalPP::showOrganization() {
    const std::vector<int> checked = checkedStorageButtons(organization());
    for (const int id : {heapButton, indexButton, externalButton, clusterButton, organizationButton})
        tpSetRadio(control(id), std::find(checked.begin(), checked.end(), id) != checked.end());
}

void CPPOracleTablePhysicalPP::showCluster() {
    auto* combo = qobject_cast<QComboBox*>(control(clusterCombo));
    const opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr || first->model() == nullptr) return;
    opf::object* root = first->model()->as_object();
    fillObjectComboOfTypes(*combo, root, {tpClusterType}, false, true, false);
    bool differs = false;
    opf::object* common = nbx::NBXObjects::referenceProp(objects(), tpClusterProperty, &differs);
    const bool shown = organization() == NBXTableOrganization::cluster && !differs && common != nullptr;
    if (shown)
        selectComboObject(*combo, common);
    else
        combo->setCurrentIndex(-1);
    pointObjectLink(*this, clusterLink, shown ? common : nullptr);
}

void CPPOracleTablePhysicalPP::showLinks() {
    const bool single = objects().size() == 1;
    opf::object* first = firstObject();
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(overflowLink))) {
        opf::object* storage = single ? NBXTableOrganization::overflowStorage(first) : nullptr;
        link->setTargetObject(storage);
        link->setText(storage != nullptr ? QString::fromStdString(opf::object_name(storage)) : QString());
        link->refreshTipText();
    }
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(pkIndexLink))) {
        link->setTargetObject(singleTable() ? NBXTableOrganization::pkIndex(first) : nullptr);
        link->refreshTipText();
    }
}

void CPPOracleTablePhysicalPP::fillColumnLists() {
    auto* chosenList = qobject_cast<QTreeWidget*>(control(clusterList));
    auto* availableTree = qobject_cast<QTreeWidget*>(control(availableList));
    if (chosenList == nullptr || availableTree == nullptr || !singleTable()) return;
    const opf::object* table = firstObject();
    chosen_ = tpReferencesIn(table, tpClusterColumnsProperty);
    available_.clear();
    for (opf::object* column : nbx::NBXPartitionable::leafColumns(table))
        if (std::find(chosen_.begin(), chosen_.end(), column) == chosen_.end() && nbx::NBXObject::displayed(column) &&
            nbx::NBXPartitionable::canBePartitionKeyColumn(column))
            available_.push_back(column);
    const auto fill = [table](QTreeWidget& list, const std::vector<opf::object*>& columns) {
        const QSignalBlocker quiet(&list);
        list.clear();
        for (const opf::object* column : columns)
            list.addTopLevelItem(
                new QTreeWidgetItem({QString::fromStdString(opf::object_full_path_name(column, table))}));
    };
    fill(*chosenList, chosen_);
    fill(*availableTree, available_);
}

void CPPOracleTablePhysicalPP::enableControls() {
    grids::COraclePhysPropsPP::enableControls();
    opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    OracleTableStorageFacts facts;
    facts.organization = organization();
    facts.objects = objects().size();
    facts.singleTable = singleTable();
    facts.overflow = facts.objects == 1 && nbx::NBXObject::boolProp(first, tpOverflowProperty, false);
    facts.lacksKey = facts.organization == NBXTableOrganization::index && !tablesLackingKey().empty();
    const std::vector<int> shown = shownStorageControls(facts);
    for (const int id : {clusterLink, clusterCombo, availableList, clusterList, addButton, removeButton, upButton,
                         downButton, overflowLink, pkIndexLink, createKeyButton, oracle_table::propertyGrid})
        tpShowAndEnable(id == oracle_table::propertyGrid ? static_cast<QWidget*>(this->grid()) : control(id),
                      std::find(shown.begin(), shown.end(), id) != shown.end());
    for (const int id : {heapButton, indexButton})
        if (QWidget* button = control(id)) button->setEnabled(organizationKindsEnabled(facts.organization));
    if (QWidget* box = control(useIotPropsBox))
        box->setEnabled(nbx::NBXObject::isOracle(first) &&
                        nbx::NBXObjects::allowsPropToBeSet(objects(), tpUseIotProps, nullptr));
}

// --- edits ------------------------------------------------------------------------------------

// ORGANIZATION over cluster tables: each leaves its cluster, for the
// template's organisation where it inherits one, else for HEAP.
void CPPOracleTablePhysicalPP::applyDataStorage() {
    opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return;
    bool changed = false;
    bool refused = false;
    {
        opf::transaction_object transaction(first->model(), "Change Table Data Storage");
        for (opf::object* o : objects()) {
            if (nbx::NBXObject::shortProp(o, tpOrganizationProperty, 0) != NBXTableOrganization::cluster) continue;
            bool differs = false;
            const opf::object* domain = nbx::NBXObjects::domain({o}, &differs);
            const bool takesTemplate = domain != nullptr && nbx::NBXObject::shortProp(domain, tpOrganizationProperty, 0) !=
                                                                NBXTableOrganization::cluster;
            const bool done = takesTemplate
                                  ? o->delete_property(tpOrganizationProperty)
                                  : o->set_property(tpOrganizationProperty, opf::short_property(NBXTableOrganization::heap));
            if (!done) {
                refused = true;
                break;
            }
            changed = true;
        }
        if (changed && !refused && transaction.commit()) return;
    }
    // Nothing was a cluster table, or a change was refused: the model's storage shows again.
    refresh(tpOrganizationProperty);
}

void CPPOracleTablePhysicalPP::applyCluster() {
    if (objects().empty()) return;
    if (!nbx::NBXObjects::changeProp(objects(), tpOrganizationProperty,
                                     opf::short_property(NBXTableOrganization::cluster)))
        refresh(tpOrganizationProperty);
}

void CPPOracleTablePhysicalPP::applyOrganizationKind() {
    std::int16_t value = 0;
    if (tpIsChecked(control(heapButton))) value = NBXTableOrganization::heap;
    if (tpIsChecked(control(indexButton))) value = NBXTableOrganization::index;
    if (value == 0 || objects().empty()) return;
    if (!nbx::NBXObjects::changeProp(objects(), tpOrganizationProperty, opf::short_property(value)))
        refresh(tpOrganizationProperty);
}

void CPPOracleTablePhysicalPP::applyClusterChoice() {
    auto* combo = qobject_cast<QComboBox*>(control(clusterCombo));
    if (combo == nullptr) return;
    opf::object* chosen = comboSelectedData(*combo);
    bool differs = false;
    const opf::object* common = nbx::NBXObjects::referenceProp(objects(), tpClusterProperty, &differs);
    if (!differs && chosen == common) return;
    if (!nbx::NBXObjects::setReferenceProp(objects(), tpClusterProperty, chosen)) refresh(tpClusterProperty);
}

// One named change that gives every index-organised table without a
// primary key the key its rows are stored by, or none at all.
void CPPOracleTablePhysicalPP::createMissingKeys() {
    const std::vector<opf::object*> tables = tablesLackingKey();
    if (tables.empty() || tables.front()->model() == nullptr) return;
    {
        opf::transaction_object transaction(tables.front()->model(), "Create Primary Key");
        const bool done = std::all_of(tables.begin(), tables.end(), NBXTableOrganization::checkIndexOrgProps);
        if (done && transaction.commit()) return;
    }
    refresh(0);
}

opf::object* CPPOracleTablePhysicalPP::selectedColumn(int listId) const {
    auto* list = qobject_cast<QTreeWidget*>(control(listId));
    if (list == nullptr || list->selectedItems().isEmpty()) return nullptr;
    const int row = list->indexOfTopLevelItem(list->selectedItems().front());
    const std::vector<opf::object*>& items = listId == clusterList ? chosen_ : available_;
    return row >= 0 && static_cast<std::size_t>(row) < items.size() ? items[static_cast<std::size_t>(row)] : nullptr;
}

void CPPOracleTablePhysicalPP::selectColumn(int listId, const opf::object* column) {
    auto* list = qobject_cast<QTreeWidget*>(control(listId));
    const std::vector<opf::object*>& items = listId == clusterList ? chosen_ : available_;
    const auto found = std::find(items.begin(), items.end(), column);
    if (list == nullptr || found == items.end()) return;
    QTreeWidgetItem* item = list->topLevelItem(static_cast<int>(found - items.begin()));
    if (item == nullptr) return;
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
    list->setFocus();
}

void CPPOracleTablePhysicalPP::addClusterColumn() {
    opf::object* table = firstObject();
    opf::object* column = singleTable() ? selectedColumn(availableList) : nullptr;
    if (column == nullptr || table->model() == nullptr) return;
    {
        opf::transaction_object transaction(table->model(), "Add Column to Cluster");
        if (!table->append_vecprop_element(tpClusterColumnsProperty, opf::reference_property(column)) ||
            !transaction.commit())
            return;
    }
    selectColumn(clusterList, column);
    enableControls();
}

void CPPOracleTablePhysicalPP::removeClusterColumn() {
    opf::object* table = firstObject();
    opf::object* column = singleTable() ? selectedColumn(clusterList) : nullptr;
    const std::int32_t position = NBXTableOrganization::clusterColumnPosition(table, column);
    if (position < 0 || table->model() == nullptr) return;
    {
        opf::transaction_object transaction(table->model(), "Remove Column from Cluster");
        if (!table->delete_vecprop_element(tpClusterColumnsProperty, static_cast<std::uint32_t>(position)) ||
            !transaction.commit())
            return;
    }
    selectColumn(availableList, column);
    enableControls();
}

// The move is made in the table's own model, whichever model is current.
void CPPOracleTablePhysicalPP::moveClusterColumn(int step) {
    opf::object* table = firstObject();
    opf::object* column = singleTable() ? selectedColumn(clusterList) : nullptr;
    const std::int32_t position = NBXTableOrganization::clusterColumnPosition(table, column);
    if (position < 0 || position + step < 0 || position + step >= static_cast<std::int32_t>(chosen_.size()) ||
        table->model() == nullptr)
        return;
    {
        opf::transaction_object transaction(table->model(),
                                            step < 0 ? "Move Cluster Column Up" : "Move Cluster Column Down");
        if (!table->move_vecprop_element(tpClusterColumnsProperty, static_cast<std::uint32_t>(position),
                                         static_cast<std::uint32_t>(position + step)) ||
            !transaction.commit())
            return;
    }
    selectColumn(clusterList, column);
    enableControls();
}

bool CPPOracleTablePhysicalPP::applyControl(int controlId) {
    if (controlId != useIotPropsBox) return grids::COraclePhysPropsPP::applyControl(controlId);
    auto* box = qobject_cast<QCheckBox*>(control(useIotPropsBox));
    if (box == nullptr) return false;
    return nbx::NBXObjects::setBoolProp(objects(), tpUseIotProps, box->checkState() != Qt::Unchecked, false, false);
}

// --- messages ---------------------------------------------------------------------------------

void CPPOracleTablePhysicalPP::followChangeSoon() {
    if (followQueued_) return;
    followQueued_ = true;
    // Bound to the page: nothing runs once it is gone.
    QTimer::singleShot(0, this, [this] {
        followQueued_ = false;
        if (firstObject() == nullptr || form() == nullptr) return;
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        syncIotCategories();
        showLinks();
        setRefreshing(wasRefreshing);
        enableControls();
    });
}

bool CPPOracleTablePhysicalPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    if (o == nullptr || form() == nullptr || !containsObject(o))
        return grids::COraclePhysPropsPP::notify(sender, msg);
    followChangeSoon();
    const std::uint32_t kind = msg.kind();
    const opf::property_change_message* change = msg.as_property_change();
    const std::uint32_t id = change != nullptr ? change->property_id() : 0;
    if (kind == opf::message_kind::property_set_not_inheritable) {
        if (id == tpClusterProperty || id == tpOrganizationProperty || id == tpOverflowProperty) refresh(id);
        if (id == tpUseIotProps) refresh(0);
        return true;
    }
    if (id == tpUseIotProps && (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete)) {
        const bool handled = grids::COraclePhysPropsPP::notify(sender, msg);
        refresh(0);
        return handled;
    }
    if (id == tpClusterColumnsProperty && o == firstObject() &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
         kind == opf::message_kind::element_position_vec_prop || kind == opf::message_kind::property_set ||
         kind == opf::message_kind::property_delete)) {
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        fillColumnLists();
        setRefreshing(wasRefreshing);
        enableControls();
        return true;
    }
    if (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_replace) {
        refresh(0);
        return true;
    }
    // A key, its index or the overflow segment that came or went reaches
    // the IOT rows and the links through followChangeSoon.
    return grids::COraclePhysPropsPP::notify(sender, msg);
}

bool CPPOracleTablePhysicalPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == tpOrganizationProperty || propertyId == tpClusterProperty || propertyId == tpOverflowProperty ||
           grids::COraclePhysPropsPP::showsProperty(propertyId);
}

std::uint32_t CPPOracleTablePhysicalPP::propertyOfControl(int controlId) const {
    switch (controlId) {
    case organizationButton:
    case clusterButton:
    case heapButton:
    case indexButton:
    case externalButton: return tpOrganizationProperty;
    case clusterCombo:
    case clusterLink: return tpClusterProperty;
    case availableList:
    case clusterList: return tpClusterColumnsProperty;
    case overflowLink: return tpOverflowProperty;
    case useIotPropsBox: return tpUseIotProps;
    default: return grids::COraclePhysPropsPP::propertyOfControl(controlId);
    }
}

}  // namespace qm::pages::storage
