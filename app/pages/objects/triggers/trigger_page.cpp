#include "trigger_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "constraints/expression_control.h"
#include "framework/page_ids.h"
#include "framework/page_factory.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "nbx/trigger_queries.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "object_types/owner_links.h"
#include "relational/form_rows.h"
#include "sql_server_events.h"
#include "trigger_edits.h"

namespace qm::pages::triggers {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int out = widgets::DialogForm::outside;

constexpr int kTypeCombo = 1432;
constexpr int kLevelCombo = 1296;
constexpr int kEventsHost = 1436;
constexpr int kAvailableHost = 2202;
constexpr int kUpdateHost = 2203;
constexpr int kAdd = 2204;
constexpr int kRemove = 2205;
constexpr int kUp = 2206;
constexpr int kDown = 2207;
constexpr int kAtEnd = 1815;

// The forms are joined from rows that several databases share; each row
// of a form has a number of its own.
constexpr int kOwnerLink = 1217, kOwnerCombo = 1018;
// The events list shows only the trigger's own events while checked.
constexpr int kOnlySelectedEvents = 1437;
constexpr int kReferencing = 1744, kOldAs = 1670, kNewAs = 1671;
constexpr int kOldTableAs = 1672, kNewTableAs = 1673;
constexpr int kDefiner = 1007, kDefinerLabel = 1532;
constexpr int kExecuteAs = 1569, kExternalName = 1254;
constexpr int kEventsTreeHost = 1312;
constexpr int kDatabaseScope = 1152, kServerScope = 1153;
constexpr int kWhenEditor = 2208;  // PostgreSQL's WHEN condition
constexpr int kDb2When = 1123;

constexpr auto kNameRow = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", out, 0},
    {1808, FormKind::edit, "", out, 0},
});
// Captioned as the database names schemas when it is shown.
constexpr auto kOwnerRow = std::to_array<FormControl>({
    {kOwnerLink, FormKind::link, "&Schema:", out, 1},
    {kOwnerCombo, FormKind::combo, "", out, 1},
});
constexpr auto kTypeRow = std::to_array<FormControl>({
    {1431, FormKind::label, "Type:", out, 2},
    {kTypeCombo, FormKind::combo, "", out, 2},
});
constexpr auto kLevelRow = std::to_array<FormControl>({
    {1295, FormKind::label, "Level:", out, 3},
    {kLevelCombo, FormKind::combo, "", out, 3},
});
constexpr auto kEventsListRow = std::to_array<FormControl>({
    {kEventsHost, FormKind::group, "Triggering Events", out, 4},
});
constexpr auto kOnlySelectedRow = std::to_array<FormControl>({
    {kOnlySelectedEvents, FormKind::check, "Show Only Selected", out, 5},
});
constexpr auto kColumnListRows = std::to_array<FormControl>({
    {kAvailableHost, FormKind::group, "Available Columns", out, 6},
    {kUpdateHost, FormKind::group, "Update Columns", out, 6},
    {kAdd, FormKind::button, "&Add", out, 7},
    {kRemove, FormKind::button, "&Remove", out, 7},
    {kUp, FormKind::button, "&Up", out, 7},
    {kDown, FormKind::button, "&Down", out, 7},
});
// The names the body gives the old and new rows.
constexpr auto kReferencingRows = std::to_array<FormControl>({
    {kReferencing, FormKind::group, "Referencing", out, 8},
    {1745, FormKind::label, "Old As:", kReferencing, 0},
    {kOldAs, FormKind::edit, "", kReferencing, 0},
    {1746, FormKind::label, "New As:", kReferencing, 1},
    {kNewAs, FormKind::edit, "", kReferencing, 1},
});
// MySQL's definer, whose rights the trigger runs with.
constexpr auto kDefinerRow = std::to_array<FormControl>({
    {kDefinerLabel, FormKind::label, "&Definer:", out, 9},
    {kDefiner, FormKind::edit, "", out, 9},
});
// SQL Server: the user the trigger executes as, its encryption, and the
// assembly method of a CLR trigger.
constexpr auto kExecuteAsRows = std::to_array<FormControl>({
    {1568, FormKind::label, "Execute As:", out, 10},
    {kExecuteAs, FormKind::edit, "", out, 10},
    {1080, FormKind::check, "&Encryption", out, 11},
});
constexpr auto kTableOptionRows = std::to_array<FormControl>({
    {1082, FormKind::check, "&With Append", out, 12},
    {1081, FormKind::check, "&Not for Replication", out, 13},
});
constexpr auto kExternalNameRow = std::to_array<FormControl>({
    {2196, FormKind::label, "E&xternal Name:", out, 14},
    {kExternalName, FormKind::edit, "", out, 14},
});
constexpr auto kTail = std::to_array<FormControl>({
    {1573, FormKind::check, "&Generate", out, 30},
    {kAtEnd, FormKind::check, "&At End", out, 30},
});

constexpr auto kForm = joinRows(kNameRow, kTypeRow, kLevelRow, kEventsListRow, kColumnListRows, kTail);
// PostgreSQL's triggers fire only WHEN their condition holds.
constexpr auto kPostgreSqlForm = joinRows(kNameRow, kTypeRow, kLevelRow, kEventsListRow, kColumnListRows,
                                          std::to_array<FormControl>({
                                              {2209, FormKind::label, "&When:", out, 20},
                                              {kWhenEditor, FormKind::textEdit, "", out, 21},
                                          }),
                                          kTail);
constexpr int kPostgreSqlTemplate = 1741;
constexpr std::uint32_t kWhenType = 223;

// The form of the other databases' triggers: the PostgreSQL form's rows,
// the schema they are in, the names of the old and new rows, and MySQL's
// definer.
constexpr std::uint32_t kOwner = 54, kDefinerProperty = 628;
constexpr std::uint32_t kOldAsProperty = 942, kNewAsProperty = 943;
constexpr auto kOtherForm = joinRows(kNameRow, kOwnerRow, kTypeRow, kLevelRow, kEventsListRow, kOnlySelectedRow,
                                     kColumnListRows, kReferencingRows, kDefinerRow, kTail);
constexpr int kOtherTemplate = 233;

// SQL Server's triggers on a table or view: AFTER or INSTEAD OF the events,
// the user they execute as and their options.
constexpr std::uint32_t kExecuteAsProperty = 744, kExternalNameProperty = 745;
struct FlagRow {
    int control;
    std::uint32_t property;
};
constexpr std::array kSqlServerFlags = {FlagRow{1080, 740}, FlagRow{1082, 746}, FlagRow{1081, 684}};
constexpr std::array kSqlServerTexts = {FlagRow{kExecuteAs, kExecuteAsProperty},
                                        FlagRow{kExternalName, kExternalNameProperty}};
constexpr auto kSqlServerTableForm = joinRows(kNameRow, kOwnerRow, kTypeRow, kEventsListRow, kOnlySelectedRow,
                                              kExecuteAsRows, kTableOptionRows, kExternalNameRow, kTail);
constexpr int kSqlServerTableTemplate = 1497;

// SQL Server's database and server triggers: the scope they fire in and
// the DDL events of that scope as a tree, a group standing for its events.
constexpr std::uint32_t kScopeProperty = 747;
constexpr auto kSqlServerDatabaseForm =
    joinRows(kNameRow, kOwnerRow, kTypeRow,
             std::to_array<FormControl>({
                 {1570, FormKind::group, "Scope", out, 15},
                 {kDatabaseScope, FormKind::radio, "Database", 1570, 0},
                 {kServerScope, FormKind::radio, "All Server", 1570, 0},
                 {kEventsTreeHost, FormKind::group, "Triggering Events", out, 16},
             }),
             kOnlySelectedRow, kExecuteAsRows, kExternalNameRow, kTail);
constexpr int kSqlServerDatabaseTemplate = 1498;

// DB2's triggers: the time, the one event and the level as radio buttons,
// the UPDATE OF columns, the names of the old and new rows and tables, and
// the WHEN condition in the expression editor beside the table's columns.
struct RadioRow {
    int control;
    std::uint32_t property;
    std::int32_t value;
    const char* event;  // the event a radio of the Event group stores; null for the others
};
constexpr std::array kDb2Radios = {
    RadioRow{1734, triggerTypeProperty, 1, nullptr},  RadioRow{1735, triggerTypeProperty, 2, nullptr},
    RadioRow{1736, triggerTypeProperty, 3, nullptr},  RadioRow{1737, triggeringEventProperty, 0, "INSERT"},
    RadioRow{1738, triggeringEventProperty, 0, "DELETE"}, RadioRow{1739, triggeringEventProperty, 0, "UPDATE"},
    RadioRow{1740, triggerLevelProperty, 2, nullptr}, RadioRow{1741, triggerLevelProperty, 1, nullptr},
};
constexpr std::uint32_t kOldTableAsProperty = 944, kNewTableAsProperty = 945;
constexpr auto kDb2Form = joinRows(kNameRow, kOwnerRow,
                                   std::to_array<FormControl>({
                                       {1742, FormKind::group, "Time", out, 17},
                                       {1734, FormKind::radio, "&Before", 1742, 0},
                                       {1735, FormKind::radio, "&After", 1742, 0},
                                       {1736, FormKind::radio, "&Instead Of", 1742, 0},
                                       {1743, FormKind::group, "Event", out, 18},
                                       {1737, FormKind::radio, "&Insert", 1743, 0},
                                       {1738, FormKind::radio, "&Delete", 1743, 0},
                                       {1739, FormKind::radio, "&Update", 1743, 0},
                                   }),
                                   kColumnListRows, kReferencingRows,
                                   std::to_array<FormControl>({
                                       {1747, FormKind::label, "Old Table As:", kReferencing, 2},
                                       {kOldTableAs, FormKind::edit, "", kReferencing, 2},
                                       {1748, FormKind::label, "New Table As:", kReferencing, 3},
                                       {kNewTableAs, FormKind::edit, "", kReferencing, 3},
                                       {1749, FormKind::group, "For Each", out, 19},
                                       {1740, FormKind::radio, "&Row", 1749, 0},
                                       {1741, FormKind::radio, "&Statement", 1749, 0},
                                       {1170, FormKind::label, "When:", out, 22},
                                       {kDb2When, FormKind::textEdit, "", out, 23},
                                   }),
                                   kTail);
constexpr int kDb2Template = 1722;

template <std::size_t N>
const FlagRow* flagOf(const std::array<FlagRow, N>& rows, int control) {
    for (const FlagRow& row : rows)
        if (row.control == control) return &row;
    return nullptr;
}
constexpr int kTriggerTabImage = 56;
constexpr std::uint32_t kSqlDdl = 191;

// The display text of a Trigger Type or Trigger Level value, as the
// model translates it for every database.
QString choiceText(std::uint32_t propertyId, std::int32_t value) {
    std::string text;
    const opf::int_property held(value);
    if (!nbx::NBXPropertyTranslator::instance().getStringValue(nbx::meta_type::trigger, propertyId, text, &held, 0))
        text = std::to_string(value);
    return QString::fromStdString(text);
}

constexpr int kColumnRole = Qt::UserRole + 1;

opf::object* columnOf(const QListWidgetItem* item) {
    return item == nullptr ? nullptr : static_cast<opf::object*>(item->data(kColumnRole).value<void*>());
}

bool isVectorChange(std::uint32_t kind) {
    return kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
           kind == opf::message_kind::element_position_vec_prop || kind == opf::message_kind::property_set_vec_prop;
}

}  // namespace

CPPTrigger::CPPTrigger(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Trigger") {
    setTabImage(kTriggerTabImage);
}

CPPTrigger::~CPPTrigger() { stopObservingTable(); }

bool CPPTrigger::accepts(const opf::object* o) const { return o != nullptr && o->type() == nbx::meta_type::trigger; }

std::span<const FormControl> CPPTrigger::formTemplate() const {
    if (templateId() == kPostgreSqlTemplate) return kPostgreSqlForm;
    if (templateId() == kOtherTemplate) return kOtherForm;
    if (templateId() == kSqlServerTableTemplate) return kSqlServerTableForm;
    if (templateId() == kDb2Template) return kDb2Form;
    if (templateId() == kSqlServerDatabaseTemplate) return kSqlServerDatabaseForm;
    return kForm;
}

bool CPPTrigger::isMySql() const { return databaseFamily(dbmsType()) == DatabaseFamily::mySql; }

opf::object* CPPTrigger::single() const { return objects().size() == 1 ? firstObject() : nullptr; }

void CPPTrigger::bindControls() {
    CnubixPropPage::bindControls();
    // The page's window names the database whose trigger it edits.
    setWindowTitle(QString::fromStdString(nbx::NBXDatabase::databaseName(dbmsType())) + " Trigger");
    const auto host = [this](int id, const char* name) {
        auto* box = qobject_cast<QGroupBox*>(control(id));
        // A form without the group has no such list.
        if (box == nullptr) return static_cast<QListWidget*>(nullptr);
        auto* list = new QListWidget(box);
        list->setObjectName(QString::fromUtf8(name));
        auto* layout = qobject_cast<QVBoxLayout*>(box->layout());
        if (layout == nullptr) layout = new QVBoxLayout(box);
        layout->addWidget(list);
        return list;
    };
    events_ = host(kEventsHost, "triggeringEvents");
    if (auto* box = qobject_cast<QGroupBox*>(control(kEventsTreeHost))) {
        eventsTree_ = new QTreeWidget(box);
        eventsTree_->setObjectName("triggeringEventsTree");
        eventsTree_->setHeaderLabels({"Triggering Events"});
        eventsTree_->setMinimumHeight(220);
        auto* layout = qobject_cast<QVBoxLayout*>(box->layout());
        if (layout == nullptr) layout = new QVBoxLayout(box);
        layout->addWidget(eventsTree_);
        connect(eventsTree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
            if (isRefreshing() || item == nullptr) return;
            // Stored once the tree is done with the click: the refresh that
            // follows the change builds the tree again.
            const QString event = item->text(0);
            const bool checked = item->checkState(0) == Qt::Checked;
            QTimer::singleShot(0, this, [this, event, checked] { toggleTreeEvent(event, checked); });
        });
    }
    for (int id : {kDatabaseScope, kServerScope})
        if (auto* radio = qobject_cast<QAbstractButton*>(control(id)))
            connect(radio, &QAbstractButton::clicked, this, [this, id] {
                if (!isRefreshing()) changeScope(id == kServerScope ? 1 : 0);
            });
    available_ = host(kAvailableHost, "availableColumns");
    chosen_ = host(kUpdateHost, "updateColumns");
    if (events_ != nullptr)
        connect(events_, &QListWidget::itemChanged, this, [this] {
            if (!isRefreshing()) applyEvents();
        });
    for (const auto& [combo, property] :
         {std::pair{kTypeCombo, triggerTypeProperty}, {kLevelCombo, triggerLevelProperty}})
        if (auto* box = qobject_cast<QComboBox*>(control(combo)))
            connect(box, &QComboBox::activated, this, [this, id = combo, prop = property] {
                if (!isRefreshing()) applyChoice(id, prop);
            });
    if (available_ == nullptr || chosen_ == nullptr) {
        bindWhenAndTable();
        return;
    }
    // A selection in one list clears the other's: the buttons act on one.
    connect(available_, &QListWidget::itemSelectionChanged, this, [this] {
        if (isRefreshing()) return;
        if (!available_->selectedItems().isEmpty()) chosen_->clearSelection();
        enableControls();
    });
    connect(chosen_, &QListWidget::itemSelectionChanged, this, [this] {
        if (isRefreshing()) return;
        if (!chosen_->selectedItems().isEmpty()) available_->clearSelection();
        enableControls();
    });
    connect(available_, &QListWidget::itemDoubleClicked, this, [this] { addColumn(); });
    connect(chosen_, &QListWidget::itemDoubleClicked, this, [this] { removeColumn(); });
    const auto onClick = [this](int id, auto action) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, action);
    };
    onClick(kAdd, [this] { addColumn(); });
    onClick(kRemove, [this] { removeColumn(); });
    onClick(kUp, [this] { moveColumn(-1); });
    onClick(kDown, [this] { moveColumn(1); });
    bindWhenAndTable();
}

void CPPTrigger::bindWhenAndTable() {
    // The events list opens on the trigger's own events, when it has any.
    if (auto* only = qobject_cast<QCheckBox*>(control(kOnlySelectedEvents))) {
        only->setChecked(firstObject() != nullptr && firstObject()->has_property(triggeringEventProperty));
        connect(only, &QCheckBox::toggled, this, [this] {
            if (isRefreshing()) return;
            const bool wasRefreshing = isRefreshing();
            setRefreshing(true);
            refreshEvents();
            setRefreshing(wasRefreshing);
        });
    }
    if (firstObject() != nullptr) object_types::limitName(*this, nbx::meta_type::trigger);
    object_types::connectOwner(*this, kOwnerCombo);
    for (const RadioRow& row : kDb2Radios)
        if (auto* radio = qobject_cast<QAbstractButton*>(control(row.control)))
            connect(radio, &QAbstractButton::clicked, this, [this, row] {
                if (!isRefreshing()) applyRadio(row.control);
            });
    if (control(kDb2When) != nullptr) {
        when_ = std::make_unique<CnubixExpressionControl>(*this, kDb2When, 1170, 1175);
        when_->create();
        when_->setWriter([this](const std::string& text) { return writeWhen(text); });
    } else if (control(kWhenEditor) != nullptr) {
        when_ = std::make_unique<CnubixExpressionControl>(*this, kWhenEditor, 2209, 2210);
        when_->create();
        when_->setWriter([this](const std::string& text) { return writeWhen(text); });
    }
    observeTable();
}

// The trigger's When Expression shows in the editor, the owner table's
// columns in its tree.
void CPPTrigger::refreshWhen() {
    if (when_ == nullptr) return;
    opf::object* trigger = firstObject();
    when_->setObject(trigger != nullptr ? trigger->child_at(kWhenType, 0) : nullptr);
    when_->fillColumns(trigger != nullptr ? nbx::NBXObject::ownerTable(trigger) : nullptr, nullptr);
    when_->refresh();
}

// The condition in "Change When Expression", its object made under the
// trigger when it has none. An empty text changes nothing.
bool CPPTrigger::writeWhen(const std::string& text) {
    opf::object* trigger = firstObject();
    if (trigger == nullptr || text.empty()) return true;
    opf::object* when = trigger->child_at(kWhenType, 0);
    if (when != nullptr && opf::value_of<std::string>(*when, kSqlDdl) == text) return true;
    opf::transaction_object transaction(trigger->model(), "Change When Expression");
    if (when == nullptr) when = opf::framework::instance().create_object(kWhenType, trigger);
    if (when == nullptr || !when->set_property(kSqlDdl, opf::string_property(text))) return false;
    if (!transaction.commit()) return false;
    when_->setObject(when);
    return true;
}

void CPPTrigger::rebind() {
    // Other triggers: without events of their own the whole list shows.
    if (auto* only = qobject_cast<QCheckBox*>(control(kOnlySelectedEvents));
        only != nullptr && (firstObject() == nullptr || !firstObject()->has_property(triggeringEventProperty))) {
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        only->setChecked(false);
        setRefreshing(wasRefreshing);
    }
    observeTable();
    CnubixPropPage::rebind();
}

void CPPTrigger::clearObjects() {
    if (when_ != nullptr) when_->setObject(nullptr);
    stopObservingTable();
    CnubixPropPage::clearObjects();
}

bool CPPTrigger::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case triggerTypeProperty:
    case triggeringEventProperty:
    case updateColumnsProperty:
    case triggerLevelProperty:
    case generateAtEndProperty: return true;
    case kOwner: return control(kOwnerCombo) != nullptr;
    case kOldAsProperty:
    case kNewAsProperty: return control(kReferencing) != nullptr;
    case kDefinerProperty: return control(kDefiner) != nullptr;
    case 740:
    case 746:
    case 684:
    case kExecuteAsProperty:
    case kExternalNameProperty:
        return templateId() == kSqlServerTableTemplate || templateId() == kSqlServerDatabaseTemplate;
    case kScopeProperty: return control(kDatabaseScope) != nullptr;
    case kOldTableAsProperty:
    case kNewTableAsProperty: return control(kOldTableAs) != nullptr;
    default: return CnubixPropPage::showsProperty(propertyId);
    }
}

bool CPPTrigger::applyControl(int controlId) {
    // A view of the list, not a property of the trigger.
    if (controlId == kOnlySelectedEvents) return true;
    if (controlId == kAtEnd) {
        auto* box = qobject_cast<QCheckBox*>(control(kAtEnd));
        return box != nullptr &&
               nbx::NBXObjects::setBoolProp(objects(), generateAtEndProperty, box->isChecked(), false, false);
    }
    if (controlId == kOldAs) return applyStringProp(kOldAs, kOldAsProperty);
    if (controlId == kNewAs) return applyStringProp(kNewAs, kNewAsProperty);
    if (controlId == kOldTableAs) return applyStringProp(kOldTableAs, kOldTableAsProperty);
    if (controlId == kNewTableAs) return applyStringProp(kNewTableAs, kNewTableAsProperty);
    if (controlId == kDefiner) {
        // An emptied definer keeps the one the trigger has.
        auto* definer = qobject_cast<QLineEdit*>(control(kDefiner));
        if (definer == nullptr || definer->text().isEmpty()) {
            showStringProp(kDefiner, kDefinerProperty);
            return true;
        }
        return applyStringProp(kDefiner, kDefinerProperty);
    }
    if (const FlagRow* flag = flagOf(kSqlServerFlags, controlId)) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        return box != nullptr && nbx::NBXObjects::setBoolProp(objects(), flag->property,
                                                              box->checkState() != Qt::Unchecked, false, false);
    }
    if (const FlagRow* text = flagOf(kSqlServerTexts, controlId)) {
        // An emptied text removes the trigger's value.
        auto* edit = qobject_cast<QLineEdit*>(control(controlId));
        if (edit == nullptr) return false;
        if (edit->text().isEmpty()) return nbx::NBXObjects::deleteProp(objects(), text->property);
        return nbx::NBXObjects::changeProp(objects(), text->property, opf::string_property(edit->text().toStdString()));
    }
    return CnubixPropPage::applyControl(controlId);
}

// --- showing ------------------------------------------------------------------------

void CPPTrigger::refresh(std::uint32_t propertyId) {
    if (firstObject() == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(propertyId);
    if (propertyId == 0 || propertyId == triggerTypeProperty) fillChoice(kTypeCombo, triggerTypeProperty);
    if (propertyId == 0 || propertyId == triggerLevelProperty) fillChoice(kLevelCombo, triggerLevelProperty);
    if (propertyId == 0 || propertyId == triggeringEventProperty) refreshEvents();
    // The UPDATE OF columns are offered only while the events hold UPDATE.
    if (propertyId == 0 || propertyId == triggeringEventProperty || propertyId == updateColumnsProperty)
        refreshUpdateColumns();
    if (propertyId == 0 || propertyId == generateAtEndProperty) showBoolProp(kAtEnd, generateAtEndProperty, false);
    if ((propertyId == 0 || propertyId == kOwner) && control(kOwnerCombo) != nullptr)
        object_types::showOwner(*this, kOwnerCombo, kOwnerLink);
    if (propertyId == 0 || propertyId == kOldAsProperty) showStringProp(kOldAs, kOldAsProperty);
    if (propertyId == 0 || propertyId == kNewAsProperty) showStringProp(kNewAs, kNewAsProperty);
    if (propertyId == 0 || propertyId == kOldTableAsProperty) showStringProp(kOldTableAs, kOldTableAsProperty);
    if (propertyId == 0 || propertyId == kNewTableAsProperty) showStringProp(kNewTableAs, kNewTableAsProperty);
    if (propertyId == 0 || propertyId == triggerTypeProperty || propertyId == triggeringEventProperty ||
        propertyId == triggerLevelProperty)
        showRadios();
    if ((propertyId == 0 || propertyId == kScopeProperty) && control(kDatabaseScope) != nullptr) {
        for (int id : {kDatabaseScope, kServerScope})
            if (auto* radio = qobject_cast<QAbstractButton*>(control(id))) {
                radio->setAutoExclusive(false);
                radio->setChecked((id == kServerScope) == serverScope());
                radio->setAutoExclusive(true);
            }
        // The tree offers the events of the scope.
        if (propertyId == kScopeProperty) refreshEventsTree();
    }
    if ((propertyId == 0 || propertyId == kDefinerProperty) && isMySql()) showStringProp(kDefiner, kDefinerProperty);
    for (const FlagRow& flag : kSqlServerFlags)
        if (propertyId == 0 || propertyId == flag.property) showBoolProp(flag.control, flag.property, false);
    for (const FlagRow& text : kSqlServerTexts)
        if (propertyId == 0 || propertyId == text.property) showStringProp(text.control, text.property);
    if (propertyId == 0 || propertyId == kSqlDdl) refreshWhen();
    setRefreshing(wasRefreshing);
    enableControls();
}

// The combo offers the values the trigger's owner and database allow and
// shows the stored one; filled only when one trigger is edited.
void CPPTrigger::fillChoice(int comboId, std::uint32_t propertyId) {
    auto* combo = qobject_cast<QComboBox*>(control(comboId));
    if (combo == nullptr) return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    const opf::object* trigger = single();
    if (trigger == nullptr) return;
    const bool type = propertyId == triggerTypeProperty;
    const std::vector<std::int32_t> values = type ? nbx::NBXTriggerQueries::validTypes(trigger, dbmsType())
                                                  : nbx::NBXTriggerQueries::validLevels(trigger, dbmsType());
    const std::int32_t current = nbx::NBXObject::intProp(trigger, propertyId);
    for (std::int32_t value : values) {
        combo->addItem(choiceText(propertyId, value), value);
        if (value == current) combo->setCurrentIndex(combo->count() - 1);
    }
    if (combo->findData(current) < 0) combo->setCurrentIndex(-1);
}

bool CPPTrigger::serverScope() const {
    const opf::object* trigger = firstObject();
    return trigger != nullptr && opf::value_of<std::int16_t>(*trigger, kScopeProperty) == 1;
}

void CPPTrigger::refreshEventsTree() {
    if (eventsTree_ == nullptr) return;
    const QSignalBlocker quiet(eventsTree_);
    const opf::object* trigger = single();
    if (trigger == nullptr) {
        eventsTree_->clear();
        return;
    }
    const std::vector<std::string> stored = triggeringEvents(trigger);
    auto* only = qobject_cast<QCheckBox*>(control(kOnlySelectedEvents));
    if (only != nullptr && only->isChecked()) {
        // The trigger's own events, in their order.
        eventsTree_->clear();
        for (const std::string& event : stored) {
            auto* item = new QTreeWidgetItem(eventsTree_, QStringList{QString::fromStdString(event)});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(0, Qt::Checked);
        }
        return;
    }
    buildSqlServerEvents(*eventsTree_, serverScope(), nbx::NBXTriggerQueries::baseObjectType(trigger) != 3);
    for (const std::string& event : stored) {
        const QString text = QString::fromStdString(event);
        QTreeWidgetItem* item = findEventItem(*eventsTree_, text);
        if (item == nullptr) {
            // An event of another scope is shown and kept, never dropped by a refresh.
            item = new QTreeWidgetItem(eventsTree_, QStringList{text});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        }
        item->setCheckState(0, Qt::Checked);
    }
    expandChecked(*eventsTree_);
}

// A mark set or taken in the tree: the event (a group's name for a group)
// added to the trigger's events or removed from them, one undoable edit.
void CPPTrigger::toggleTreeEvent(const QString& text, bool checked) {
    opf::object* trigger = single();
    if (trigger == nullptr) return;
    const std::string event = text.toStdString();
    const std::vector<std::string> stored = triggeringEvents(trigger);
    const auto at = std::find(stored.begin(), stored.end(), event);
    bool done = true;
    if (checked && at == stored.end()) {
        opf::transaction_object transaction(trigger->model(), "Add Triggering Event");
        done = trigger->append_vecprop_element(triggeringEventProperty, opf::string_property(event)) &&
               transaction.commit();
    } else if (!checked && at != stored.end()) {
        opf::transaction_object transaction(trigger->model(), "Remove Triggering Event");
        const auto position = static_cast<std::uint32_t>(at - stored.begin());
        // The last event removed: the trigger has no events of its own.
        done = (stored.size() == 1 ? trigger->delete_property(triggeringEventProperty)
                                   : trigger->delete_vecprop_element(triggeringEventProperty, position)) &&
               transaction.commit();
    }
    // A refusal: the marks show the stored events again.
    if (!done) refreshEventsTree();
}

// "Change Trigger Scope": the scope of every edited trigger, and the events
// of the scope left behind taken from the trigger, in one undoable edit.
bool CPPTrigger::changeScope(std::int16_t scope) {
    opf::object* trigger = firstObject();
    if (trigger == nullptr) return false;
    bool done = false;
    {
        opf::transaction_object transaction(trigger->model(), "Change Trigger Scope");
        done = nbx::NBXObjects::changeProp(objects(), kScopeProperty, opf::short_property(scope));
        if (done && single() != nullptr && eventsTree_ != nullptr) {
            QTreeWidget offered;
            buildSqlServerEvents(offered, scope == 1, nbx::NBXTriggerQueries::baseObjectType(trigger) != 3);
            std::vector<std::string> kept;
            const std::vector<std::string> stored = triggeringEvents(trigger);
            for (const std::string& event : stored)
                if (findEventItem(offered, QString::fromStdString(event)) != nullptr) kept.push_back(event);
            if (kept != stored) done = setTriggeringEvents(trigger, kept);
        }
        done = done && transaction.commit();
    }
    refresh(0);
    return done;
}

void CPPTrigger::refreshEvents() {
    refreshEventsTree();
    if (events_ == nullptr) return;
    const QSignalBlocker quiet(events_);
    events_->clear();
    const opf::object* trigger = firstObject();
    // Only shown: an event the list does not offer stays in the property.
    const std::vector<std::string> stored = triggeringEvents(trigger);
    auto* only = qobject_cast<QCheckBox*>(control(kOnlySelectedEvents));
    const bool onlyStored = only != nullptr && only->isChecked();
    for (const std::string& event : onlyStored ? stored : eventList(trigger, dbmsType())) {
        auto* item = new QListWidgetItem(QString::fromStdString(event), events_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(std::find(stored.begin(), stored.end(), event) != stored.end() ? Qt::Checked
                                                                                           : Qt::Unchecked);
    }
    events_->scrollToTop();
}

void CPPTrigger::refreshUpdateColumns() {
    if (available_ == nullptr || chosen_ == nullptr) return;
    const opf::object* keepAvailable = selectedColumn(available_);
    const opf::object* keepChosen = selectedColumn(chosen_);
    const auto fill = [](QListWidget* list, const std::vector<opf::object*>& columns) {
        const QSignalBlocker quiet(list);
        list->clear();
        for (opf::object* column : columns) {
            auto* item = new QListWidgetItem(QString::fromStdString(opf::object_name(column)), list);
            item->setData(kColumnRole, QVariant::fromValue(static_cast<void*>(column)));
        }
    };
    const opf::object* trigger = single();
    fill(available_, trigger != nullptr ? availableUpdateColumns(trigger) : std::vector<opf::object*>{});
    fill(chosen_, trigger != nullptr ? updateColumns(trigger) : std::vector<opf::object*>{});
    selectColumn(available_, keepAvailable);
    selectColumn(chosen_, keepChosen);
}

void CPPTrigger::enableControls() {
    if (form() == nullptr) return;
    const opf::object* trigger = single();
    if (QWidget* name = control(1808)) name->setEnabled(trigger != nullptr);
    for (int id : {kTypeCombo, kLevelCombo})
        if (QWidget* combo = control(id)) combo->setEnabled(trigger != nullptr);
    // Columns are chosen for one trigger of a table that fires on UPDATE,
    // where the database names UPDATE OF columns at all.
    const bool columnsAllowed =
        templateId() != kOtherTemplate || nbx::NBXObjects::allowsPropToBeSet(objects(), updateColumnsProperty, nullptr);
    for (int id : {kAvailableHost, kUpdateHost, kAdd, kRemove, kUp, kDown})
        if (QWidget* w = control(id)) w->setVisible(columnsAllowed);
    const bool columns = columnsAllowed && trigger != nullptr && nbx::NBXTriggerQueries::hasUpdateEvent(trigger) &&
                         nbx::NBXTriggerQueries::baseObjectType(trigger) == 1;
    // The old and new rows are named where the database lets a trigger name them.
    if (QWidget* referencing = control(kReferencing))
        referencing->setVisible(nbx::NBXObjects::allowsPropToBeSet(objects(), kNewAsProperty, nullptr));
    // The old and new tables are named where the trigger may name them.
    const bool tables = nbx::NBXObjects::allowsPropToBeSet(objects(), kNewTableAsProperty, nullptr);
    for (int id : {1747, kOldTableAs, 1748, kNewTableAs})
        if (QWidget* w = control(id)) {
            w->setVisible(tables);
            w->setEnabled(tables);
        }
    // SQL Server Azure has no encrypted, appending or CLR triggers, nor
    // replication to leave them out of.
    const bool azure = firstObject() != nullptr && nbx::NBXObject::isSQLServerAzure(firstObject());
    for (int id : {1080, 1082, 1081, kExternalName, 2196})
        if (QWidget* w = control(id)) {
            w->setVisible(!azure);
            w->setEnabled(!azure);
        }
    // Only MySQL's triggers have a definer.
    for (int id : {kDefiner, kDefinerLabel})
        if (QWidget* w = control(id)) {
            w->setVisible(isMySql());
            w->setEnabled(isMySql());
        }
    for (int id : {kAvailableHost, kUpdateHost})
        if (QWidget* host = control(id)) host->setEnabled(columns);
    const int row = chosen_ != nullptr ? chosen_->currentRow() : -1;
    const bool chosenSelected = chosen_ != nullptr && !chosen_->selectedItems().isEmpty();
    const auto enable = [this](int id, bool on) {
        if (QWidget* button = control(id)) button->setEnabled(on);
    };
    enable(kAdd, columns && available_ != nullptr && !available_->selectedItems().isEmpty());
    enable(kRemove, columns && chosenSelected);
    enable(kUp, columns && chosenSelected && row > 0);
    enable(kDown, columns && chosenSelected && row + 1 < chosen_->count());
}

// DB2's radio buttons: the common time, first event and level of the
// edited triggers; none of a group checked where they differ.
void CPPTrigger::showRadios() {
    for (const RadioRow& row : kDb2Radios) {
        auto* radio = qobject_cast<QAbstractButton*>(control(row.control));
        if (radio == nullptr) continue;
        bool on = !objects().empty();
        for (const opf::object* trigger : objects()) {
            if (row.event != nullptr) {
                const std::vector<std::string> events = triggeringEvents(trigger);
                on = on && !events.empty() && events.front() == row.event;
            } else {
                on = on && nbx::NBXObject::intProp(trigger, row.property) == row.value;
            }
        }
        radio->setAutoExclusive(false);
        radio->setChecked(on);
        radio->setAutoExclusive(true);
    }
}

bool CPPTrigger::applyRadio(int controlId) {
    const RadioRow* row = nullptr;
    for (const RadioRow& candidate : kDb2Radios)
        if (candidate.control == controlId) row = &candidate;
    if (row == nullptr || objects().empty()) return false;
    bool done = false;
    if (row->event != nullptr) {
        // One event: the trigger fires on it alone.
        opf::vector_property events;
        events.push_back(new opf::string_property(row->event));
        done = nbx::NBXObjects::changeProp(objects(), triggeringEventProperty, events);
    } else {
        done = nbx::NBXObjects::changeProp(objects(), row->property, opf::int_property(row->value));
    }
    // A refusal: the buttons show what the triggers kept.
    if (!done) refresh(0);
    return done;
}

// --- edits --------------------------------------------------------------------------

void CPPTrigger::applyChoice(int comboId, std::uint32_t propertyId) {
    auto* combo = qobject_cast<QComboBox*>(control(comboId));
    if (combo == nullptr || combo->currentIndex() < 0 || firstObject() == nullptr) return;
    opf::object* trigger = firstObject();
    const std::int32_t value = combo->currentData().toInt();
    // The first trigger only: the choices are those of its owner.
    opf::transaction_object transaction(
        trigger->model(), propertyId == triggerTypeProperty ? "Change Trigger Type" : "Change Trigger Level");
    if (!trigger->set_property(propertyId, opf::int_property(value)) || !transaction.commit()) refresh(propertyId);
}

// The checked events, in list order, become the trigger's events. With
// several triggers the marks move but nothing is stored.
void CPPTrigger::applyEvents() {
    opf::object* trigger = single();
    if (trigger == nullptr || events_ == nullptr) return;
    std::vector<std::string> checked;
    for (int i = 0; i < events_->count(); ++i)
        if (events_->item(i)->checkState() == Qt::Checked) checked.push_back(events_->item(i)->text().toStdString());
    if (checked == triggeringEvents(trigger)) return;
    // A refusal: the marks show the stored events again.
    if (!setTriggeringEvents(trigger, checked)) refresh(triggeringEventProperty);
}

opf::object* CPPTrigger::selectedColumn(const QListWidget* list) const {
    if (list == nullptr) return nullptr;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : columnOf(selected.front());
}

void CPPTrigger::selectColumn(QListWidget* list, const opf::object* column) {
    if (list == nullptr || column == nullptr) return;
    for (int i = 0; i < list->count(); ++i)
        if (columnOf(list->item(i)) == column) {
            const bool wasRefreshing = isRefreshing();
            setRefreshing(true);
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i));
            setRefreshing(wasRefreshing);
        }
}

void CPPTrigger::addColumn() {
    opf::object* column = selectedColumn(available_);
    if (single() == nullptr || column == nullptr || !control(kAdd)->isEnabled()) return;
    if (!addUpdateColumn(single(), column)) return;
    refresh(updateColumnsProperty);
    available_->clearSelection();
    selectColumn(chosen_, column);
    chosen_->setFocus();
    enableControls();
}

void CPPTrigger::removeColumn() {
    opf::object* column = selectedColumn(chosen_);
    if (single() == nullptr || column == nullptr || !control(kRemove)->isEnabled()) return;
    if (!removeUpdateColumn(single(), column)) return;
    refresh(updateColumnsProperty);
    chosen_->clearSelection();
    selectColumn(available_, column);
    available_->setFocus();
    enableControls();
}

void CPPTrigger::moveColumn(int step) {
    opf::object* column = selectedColumn(chosen_);
    if (single() == nullptr || column == nullptr) return;
    if (!moveUpdateColumn(single(), column, step)) return;
    refresh(updateColumnsProperty);
    selectColumn(chosen_, column);
    chosen_->setFocus();
    enableControls();
}

// --- observation --------------------------------------------------------------------

void CPPTrigger::observeTable() {
    stopObservingTable();
    opf::object* trigger = single();
    if (trigger == nullptr || nbx::NBXTriggerQueries::baseObjectType(trigger) != 1) return;
    extrasModel_ = trigger->model();
    const auto observe = [this](opf::object* o) {
        if (o == nullptr || containsObject(o) || o->state() != opf::state_normal || observesExtra(o)) return;
        if (o->attach(this)) extras_.push_back(o);
    };
    opf::object* table = trigger->owner();
    observe(table);
    const std::size_t count = table->num_children_of_type(nbx::meta_type::column);
    for (std::size_t i = 0; i < count; ++i)
        observe(table->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i)));
}

void CPPTrigger::stopObservingTable() {
    // The objects of a model that was closed went with it.
    const std::vector<opf::model*> open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), extrasModel_) == open.end()) extras_.clear();
    for (opf::object* o : extras_)
        if (o->is_attached(this)) static_cast<void>(o->detach(this));
    extras_.clear();
}

bool CPPTrigger::observesExtra(const opf::object* o) const {
    return std::find(extras_.begin(), extras_.end(), o) != extras_.end();
}

bool CPPTrigger::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (o != nullptr && observesExtra(o)) {
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            extras_.erase(std::find(extras_.begin(), extras_.end(), o));
            if (form() != nullptr) refresh(updateColumnsProperty);
            return true;
        }
        // A column came, went or was renamed: the column lists follow, and
        // the new column is observed.
        if (kind == opf::message_kind::child_add) observeTable();
        if (form() != nullptr) refresh(0);
        return true;
    }
    if (o != nullptr && containsObject(o) && form() != nullptr && isVectorChange(kind)) {
        refresh(0);
        return true;
    }
    // The When Expression came or went (made by an edit, removed by an undo).
    if (o != nullptr && o == firstObject() && form() != nullptr &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove))
        refreshWhen();
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages::triggers
