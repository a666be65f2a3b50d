#include "mview_log_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "images/icon_set.h"
#include "nbx/column_keys.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace ml = mview_log;
constexpr int kLogOut = widgets::DialogForm::outside;
constexpr int kColumnImage = 5;
// A table of an object type (a Datatype, or Type 1) is an object table:
// only its logs record OBJECT ID.
constexpr std::uint32_t kTableType = 304;
constexpr std::uint32_t kTableDatatype = 236;
constexpr std::int16_t kObjectTable = 1;

bool isObjectTable(const opf::object* table) {
    return table != nullptr && (table->has_property(kTableDatatype) ||
                                (table->has_property(kTableType) &&
                                 nbx::NBXObject::shortProp(table, kTableType, 0) == kObjectTable));
}
// The boxes that stack Add over Remove and Up over Down beside the lists.
constexpr int kAddRemoveBox = 30011;
constexpr int kUpDownBox = 30012;

constexpr auto kLogForm = std::to_array<FormControl>({
    {ml::templateLabel, FormKind::link, "&Template:", kLogOut, 0},
    {ml::templateCombo, FormKind::combo, "", kLogOut, 0},
    {ml::withGroup, FormKind::group, "With", kLogOut, 1},
    {ml::primaryKey, FormKind::check, "&PRIMARY KEY", ml::withGroup, 0},
    {ml::rowId, FormKind::check, "&ROWID", ml::withGroup, 0},
    {ml::objectId, FormKind::check, "&OBJECT ID", ml::withGroup, 1},
    {ml::sequence, FormKind::check, "&SEQUENCE", ml::withGroup, 1},
    {ml::available, FormKind::list, "Available Columns", kLogOut, 2},
    {kAddRemoveBox, FormKind::group, "", kLogOut, 2},
    {ml::add, FormKind::button, "&Add", kAddRemoveBox, 0},
    {ml::remove, FormKind::button, "&Remove", kAddRemoveBox, 1},
    {ml::filter, FormKind::list, "Filter Columns", kLogOut, 2},
    {kUpDownBox, FormKind::group, "", kLogOut, 2},
    {ml::up, FormKind::button, "&Up", kUpDownBox, 0},
    {ml::down, FormKind::button, "&Down", kUpDownBox, 1},
    {ml::newValues, FormKind::check, "INCLUDING NEW &VALUES", kLogOut, 3},
    {control::generate, FormKind::check, "&Generate", kLogOut, 4},
});

struct WithBox {
    int control;
    std::uint32_t property;
    // Clearing takes the log's own value away (and stops an inherited true);
    // otherwise false is stored.
    bool clears;
};
constexpr std::array<WithBox, 5> kBoxes{{
    {ml::primaryKey, ml::primaryKeyProperty, true},
    {ml::rowId, ml::rowIdProperty, true},
    {ml::objectId, ml::objectIdProperty, true},
    {ml::sequence, ml::sequenceProperty, true},
    {ml::newValues, ml::newValuesProperty, false},
}};

std::vector<opf::object*> withColumnsOf(const opf::object* log) {
    std::vector<opf::object*> out;
    const std::uint32_t count = opf::vector_prop_size(log, ml::withColumns);
    for (std::uint32_t i = 0; i < count; ++i)
        if (opf::object* column = opf::object_at_vector_prop_pos(log, ml::withColumns, i)) out.push_back(column);
    return out;
}

// One named edit of the log's model: committed when the model took it, else
// rolled back whole.
template <class Change>
bool editLog(opf::object* log, const char* name, Change&& change) {
    if (log == nullptr || log->model() == nullptr) return false;
    opf::transaction_object transaction(log->model(), name);
    return change(*log) && transaction.commit();
}

}  // namespace

CPPMViewLog::CPPMViewLog(CnubixPropSheet* sheet) : CnubixPropPage(sheet, ml::dialog, "Materialized View Log") {
    setTabImage(69);
}

bool CPPMViewLog::accepts(const opf::object* o) const {
    return o != nullptr &&
           (o->type() == nbx::meta_type::materialized_view_log ||
            o->type() == nbx::meta_type::materialized_view_log_template);
}

bool CPPMViewLog::editsLog() const {
    const opf::object* first = firstObject();
    return first != nullptr && first->type() == nbx::meta_type::materialized_view_log;
}

std::span<const FormControl> CPPMViewLog::formTemplate() const { return kLogForm; }

QTreeWidget* CPPMViewLog::list(int listId) const { return qobject_cast<QTreeWidget*>(control(listId)); }

void CPPMViewLog::bindControls() {
    CnubixPropPage::bindControls();
    // The buttons stand in a narrow column beside each list; the lists take the room.
    for (const int box : {kAddRemoveBox, kUpDownBox})
        if (auto* group = qobject_cast<QGroupBox*>(control(box))) {
            group->setFlat(true);
            group->setStyleSheet("QGroupBox { border: none; margin: 0; padding: 0; }");
            group->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
            if (QLayout* column = group->layout()) column->setContentsMargins(0, 0, 0, 0);
        }
    for (const int listId : {ml::available, ml::filter})
        if (QTreeWidget* items = list(listId)) {
            items->setSelectionMode(QAbstractItemView::SingleSelection);
            const int other = listId == ml::available ? ml::filter : ml::available;
            // A click in one list ends the choice made in the other.
            connect(items, &QTreeWidget::itemClicked, this, [this, other] {
                if (QTreeWidget* otherList = list(other)) otherList->clearSelection();
                enableControls();
            });
            connect(items, &QTreeWidget::itemSelectionChanged, this, [this] { enableControls(); });
            connect(items, &QTreeWidget::itemDoubleClicked, this, [this, listId] {
                const int button = listId == ml::available ? ml::add : ml::remove;
                QWidget* enabled = control(button);
                if (enabled == nullptr || !enabled->isEnabled()) return;
                if (listId == ml::available)
                    addColumn();
                else
                    removeColumn();
            });
        }
    const std::pair<int, std::function<void()>> buttons[] = {
        {ml::add, [this] { addColumn(); }},
        {ml::remove, [this] { removeColumn(); }},
        {ml::up, [this] { moveColumn(-1); }},
        {ml::down, [this] { moveColumn(1); }},
    };
    for (const auto& [id, action] : buttons)
        if (auto* button = qobject_cast<QPushButton*>(control(id))) connect(button, &QPushButton::clicked, this, action);
    if (auto* templates = qobject_cast<QComboBox*>(control(ml::templateCombo)))
        connect(templates, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) applyTemplate(index);
        });
    // Ctrl+click on "Template:" makes a new log template the logs inherit from.
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(ml::templateLabel))) {
        link->inheritMode = true;
        link->createType = nbx::meta_type::materialized_view_log_template;
    }
}

// --- the template ------------------------------------------------------------------------------

void CPPMViewLog::fillTemplates() {
    auto* combo = qobject_cast<QComboBox*>(control(ml::templateCombo));
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr || first->model() == nullptr) return;
    // The model's log templates by name, a template never its own.
    std::vector<opf::object*> templates;
    nbx::NBXObject::childObjs(first->model()->as_object(), templates, nbx::meta_type::materialized_view_log_template);
    templates.erase(std::remove(templates.begin(), templates.end(), first), templates.end());
    std::stable_sort(templates.begin(), templates.end(), [](const opf::object* a, const opf::object* b) {
        return QString::fromStdString(opf::object_name(a))
                   .compare(QString::fromStdString(opf::object_name(b)), Qt::CaseInsensitive) < 0;
    });
    fillComboObjects(*combo, templates, false, true, true);
    bool differs = false;
    opf::object* domain = nbx::NBXObjects::domain(objects(), &differs);
    selectComboObject(*combo, differs ? nullptr : domain);
    if (differs) combo->setCurrentIndex(-1);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(ml::templateLabel))) {
        link->objects = objects();
        link->createOwner = first->model()->as_object();
        link->setTargetObject(differs ? nullptr : domain);
    }
}

void CPPMViewLog::applyTemplate(int index) {
    auto* combo = qobject_cast<QComboBox*>(control(ml::templateCombo));
    if (combo == nullptr || index < 0) return;
    opf::object* chosen = comboItemObject(*combo, index);
    bool differs = false;
    if (nbx::NBXObjects::domain(objects(), &differs) == chosen && !differs) return;
    const bool applied = chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)
                                           : nbx::NBXObjects::deleteInheritsFrom(objects());
    if (!applied) refresh(0);
}

// --- the check boxes ------------------------------------------------------------------------

bool CPPMViewLog::applyControl(int controlId) {
    for (const WithBox& box : kBoxes)
        if (box.control == controlId) {
            auto* check = qobject_cast<QCheckBox*>(control(controlId));
            if (check == nullptr) return false;
            return nbx::NBXObjects::setBoolProp(objects(), box.property, check->checkState() == Qt::Checked,
                                                box.clears, false);
        }
    return CnubixPropPage::applyControl(controlId);
}

bool CPPMViewLog::showsProperty(std::uint32_t propertyId) const {
    if (propertyId >= ml::newValuesProperty && propertyId <= ml::sequenceProperty) return true;
    return CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPMViewLog::propertyOfControl(int controlId) const {
    for (const WithBox& box : kBoxes)
        if (box.control == controlId) return box.property;
    if (controlId == ml::filter || controlId == ml::available) return ml::withColumns;
    return CnubixPropPage::propertyOfControl(controlId);
}

// --- the lists -------------------------------------------------------------------------------

void CPPMViewLog::fillLists() {
    QTreeWidget* chosen = list(ml::filter);
    QTreeWidget* candidates = list(ml::available);
    opf::object* log = firstObject();
    // A template has no master table: its lists stay as they are (hidden).
    if (chosen == nullptr || candidates == nullptr || !editsLog()) return;
    const opf::object* table = log->owner();
    const QIcon icon = shell::TypeImage(kColumnImage);
    auto fill = [&](QTreeWidget& target, const std::vector<opf::object*>& columns) {
        target.clear();
        for (opf::object* column : columns) {
            auto* item = new QTreeWidgetItem(&target);
            item->setText(0, QString::fromStdString(opf::object_full_path_name(column, table)));
            item->setIcon(0, icon);
            item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(column));
        }
    };
    const std::vector<opf::object*> filters = withColumnsOf(log);
    fill(*chosen, filters);
    const std::set<const opf::object*> taken(filters.begin(), filters.end());
    std::vector<opf::object*> free;
    if (table != nullptr)
        for (opf::object* column : nbx::NBXPartitionable::leafColumns(table))
            if (taken.count(column) == 0 && nbx::NBXObject::displayed(column) && !nbx::NBXColumnKeys::isPK(column))
                free.push_back(column);
    fill(*candidates, free);
}

std::vector<opf::object*> CPPMViewLog::availableColumns() const {
    std::vector<opf::object*> out;
    if (QTreeWidget* items = list(ml::available))
        for (int row = 0; row < items->topLevelItemCount(); ++row)
            out.push_back(static_cast<opf::object*>(items->topLevelItem(row)->data(0, Qt::UserRole).value<void*>()));
    return out;
}

std::vector<opf::object*> CPPMViewLog::filterColumns() const {
    std::vector<opf::object*> out;
    if (QTreeWidget* items = list(ml::filter))
        for (int row = 0; row < items->topLevelItemCount(); ++row)
            out.push_back(static_cast<opf::object*>(items->topLevelItem(row)->data(0, Qt::UserRole).value<void*>()));
    return out;
}

opf::object* CPPMViewLog::selectedColumn(int listId) const {
    QTreeWidget* items = list(listId);
    if (items == nullptr) return nullptr;
    const QList<QTreeWidgetItem*> selected = items->selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<opf::object*>(selected.front()->data(0, Qt::UserRole).value<void*>());
}

void CPPMViewLog::selectColumn(int listId, const opf::object* column, bool focus) {
    QTreeWidget* items = list(listId);
    if (items == nullptr) return;
    for (int row = 0; row < items->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = items->topLevelItem(row);
        if (item->data(0, Qt::UserRole).value<void*>() != column) continue;
        items->setCurrentItem(item);
        items->scrollToItem(item);
        if (focus) items->setFocus();
        break;
    }
    enableControls();
}

void CPPMViewLog::addColumn() {
    opf::object* column = selectedColumn(ml::available);
    opf::object* log = firstObject();
    if (column == nullptr || !editsLog()) return;
    if (!editLog(log, "Add Filter Column", [column](opf::object& o) {
            return o.append_vecprop_element(ml::withColumns, opf::reference_property(column));
        }))
        return;
    selectColumn(ml::filter, column, true);
}

void CPPMViewLog::removeColumn() {
    opf::object* column = selectedColumn(ml::filter);
    opf::object* log = firstObject();
    if (column == nullptr || !editsLog()) return;
    const std::uint32_t at = opf::vector_prop_object_position(log, column, ml::withColumns);
    if (at == opf::not_found) return;
    if (!editLog(log, "Remove Filter Column",
                 [at](opf::object& o) { return o.delete_vecprop_element(ml::withColumns, at); }))
        return;
    selectColumn(ml::available, column, true);
}

void CPPMViewLog::moveColumn(int step) {
    opf::object* column = selectedColumn(ml::filter);
    opf::object* log = firstObject();
    if (column == nullptr || !editsLog()) return;
    const std::uint32_t at = opf::vector_prop_object_position(log, column, ml::withColumns);
    if (at == opf::not_found) return;
    const std::int64_t to = static_cast<std::int64_t>(at) + step;
    if (to < 0 || to >= static_cast<std::int64_t>(opf::vector_prop_size(log, ml::withColumns))) return;
    if (!editLog(log, step < 0 ? "Move Filter Column Up" : "Move Filter Column Down", [at, to](opf::object& o) {
            return o.move_vecprop_element(ml::withColumns, at, static_cast<std::uint32_t>(to));
        }))
        return;
    selectColumn(ml::filter, column, true);
}

// --- refresh and enable ---------------------------------------------------------------------

void CPPMViewLog::refresh(std::uint32_t p) {
    CnubixPropPage::refresh(p);
    if (firstObject() == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (p == 0) fillTemplates();
    for (const WithBox& box : kBoxes)
        if (p == 0 || p == box.property) showBoolProp(box.control, box.property, false);
    if (p == 0 || p == ml::withColumns) fillLists();
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPMViewLog::enableControls() {
    opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    // The model's default log template inherits from no other.
    const bool byDefault = first == nbx::NBXModel::defaultDomain(first->model(), first->type());
    for (const int id : {ml::templateCombo, ml::templateLabel})
        if (QWidget* widget = control(id)) widget->setEnabled(!byDefault);
    const bool log = editsLog();
    for (const int id : {ml::available, ml::filter, ml::add, ml::remove, ml::up, ml::down, kAddRemoveBox, kUpDownBox})
        if (QWidget* widget = control(id)) {
            widget->setVisible(log);
            widget->setEnabled(log);
        }
    if (QWidget* objectId = control(ml::objectId)) {
        const bool objectTable = !log || isObjectTable(first->owner());
        objectId->setVisible(objectTable);
        objectId->setEnabled(objectTable);
    }
    if (!log) return;
    const opf::object* chosen = selectedColumn(ml::filter);
    const std::uint32_t at = chosen != nullptr ? opf::vector_prop_object_position(first, chosen, ml::withColumns)
                                               : opf::not_found;
    const std::uint32_t count = opf::vector_prop_size(first, ml::withColumns);
    control(ml::up)->setEnabled(at != opf::not_found && at > 0);
    control(ml::down)->setEnabled(at != opf::not_found && at + 1 < count);
    control(ml::add)->setEnabled(selectedColumn(ml::available) != nullptr);
    control(ml::remove)->setEnabled(chosen != nullptr);
}

bool CPPMViewLog::notify(opf::subject& sender, const opf::message& msg) {
    if (objects().empty()) return true;
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    const bool edited = containsObject(o);
    // The base drops a deleted log and refreshes the properties the page shows.
    if (!CnubixPropPage::notify(sender, msg) || !edited || !isInitialized()) return true;
    if (objects().empty() || isBeingRemoved()) return true;
    const opf::property_change_message* change = msg.as_property_change();
    const std::uint32_t property = change != nullptr ? change->property_id() : 0;
    if (property == ml::withColumns && o == firstObject() &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
         kind == opf::message_kind::element_position_vec_prop || kind == opf::message_kind::property_set_vec_prop ||
         kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete)) {
        // Keep the user's choice across the refill.
        const opf::object* keptFilter = selectedColumn(ml::filter);
        const opf::object* keptAvailable = selectedColumn(ml::available);
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        fillLists();
        setRefreshing(wasRefreshing);
        if (keptFilter != nullptr) selectColumn(ml::filter, keptFilter, false);
        if (keptAvailable != nullptr) selectColumn(ml::available, keptAvailable, false);
        enableControls();
        return true;
    }
    if (kind == opf::message_kind::property_set_not_inheritable && showsProperty(property)) {
        refresh(property);
        return true;
    }
    if (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel ||
        kind == opf::message_kind::inherits_insert)
        refresh(0);
    return true;
}

}  // namespace qm::pages
