#include "user_defined_property_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <optional>

#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::pages::grids {
namespace {

using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;
constexpr int udpOutside = DialogForm::outside;

constexpr auto kUdpForm = std::to_array<FormControl>({
    {DialogForm::staticId, FormKind::label, "Name:", udpOutside, 0},
    {udp::nameEdit, FormKind::edit, "", udpOutside, 0},
    {DialogForm::staticId, FormKind::label, "Type:", udpOutside, 1},
    {udp::showOnlySelected, FormKind::check, "&Show Only Selected", udpOutside, 1},
    {udp::typesGrid, FormKind::grid, "", udpOutside, 2},
    {DialogForm::staticId, FormKind::group, "Edit Control Type", udpOutside, 3},
    {udp::editControl, FormKind::radio, "&Edit Control", DialogForm::inGroup, 0},
    {udp::choicesList, FormKind::radio, "&Choices List", DialogForm::inGroup, 0},
    {udp::multilineBox, FormKind::check, "&Multiline", udpOutside, 4},
    {udp::defaultGroup, FormKind::group, "Default Value:", udpOutside, 5},
    {udp::defaultEdit, FormKind::edit, "", udp::defaultGroup, 0},
    {udp::defaultText, FormKind::textEdit, "", udp::defaultGroup, 1},
    {udp::valueList, FormKind::list, "UDP List", udp::defaultGroup, 2},
    {udp::newValue, FormKind::button, "&New", udp::defaultGroup, 3},
    {udp::deleteValue, FormKind::button, "&Delete", udp::defaultGroup, 3},
    {udp::valueUp, FormKind::button, "&Up", udp::defaultGroup, 3},
    {udp::valueDown, FormKind::button, "Do&wn", udp::defaultGroup, 3},
    {udp::defaultChoiceLabel, FormKind::label, "De&fault Choice:", udp::defaultGroup, 4},
    {udp::defaultChoice, FormKind::combo, "", udp::defaultGroup, 4},
    {udp::generateBox, FormKind::check, "&Generate", udpOutside, 6},
});

constexpr int kMetaIdRole = Qt::UserRole + 1;
constexpr int kGridHeight = 180;

// Shared by every page of a definition for the rest of the run.
bool gShowOnlySelected = false;

std::optional<std::vector<std::string>> choicesOf(const opf::object* o) {
    const opf::value_ref held = o->read_property(udp::choices);
    const opf::vector_property* list = held.as_vector();
    if (list == nullptr) return std::nullopt;
    std::vector<std::string> out;
    for (const opf::abstract_property* element : list->elements()) {
        const auto* text = opf::value_as<opf::string_property>(element);
        out.push_back(text != nullptr ? text->value() : std::string());
    }
    return out;
}

std::vector<std::uint32_t> typesOf(const opf::object* o) {
    const opf::value_ref held = o->read_property(udp::objectTypes);
    std::vector<std::uint32_t> out;
    if (const opf::vector_property* list = held.as_vector())
        for (const opf::abstract_property* element : list->elements())
            if (const auto* id = opf::value_as<opf::uint_property>(element)) out.push_back(id->value());
    return out;
}

std::string defaultOf(const opf::object* o) { return nbx::NBXObject::stringProp(o, udp::defaultValue); }

bool attributeTrue(const opf::meta_object& meta, std::uint32_t attribute) {
    const auto value = meta.attribute_value(attribute);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

// The definition's own meta properties share the id it keeps; 0 before the
// first is made.
std::uint32_t ownPropertyId(const opf::object* d) {
    const opf::value_ref held = d->read_property(opf::property_id::udp_id);
    const auto* id = opf::value_as<opf::int_property>(held.get());
    return id != nullptr && id->value() > 0 ? static_cast<std::uint32_t>(id->value()) : 0;
}

// The first of `types` that has a property named `name` which is not the
// definition's own: the model adds no property of that name there and
// refuses the edit that needs one.
const opf::meta_object* typeHoldingName(const opf::object* d, const std::string& name,
                                        const std::vector<std::uint32_t>& types) {
    if (d->model() == nullptr || name.empty()) return nullptr;
    const std::uint32_t own = ownPropertyId(d);
    const opf::meta_model& meta = d->model()->meta_model();
    for (const std::uint32_t id : types) {
        const opf::meta_object* type = meta.meta_object(id);
        if (type == nullptr) continue;
        for (const opf::meta_property* p : type->all_properties())
            if (p->name() == name && (own == 0 || p->id() != own)) return type;
    }
    return nullptr;
}

void showEnabled(QWidget* w, bool shown) {
    if (w == nullptr) return;
    w->setVisible(shown);
    w->setEnabled(shown);
}

}  // namespace

UDPScratchPP::UDPScratchPP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "User Defined Property") {}

bool UDPScratchPP::accepts(const opf::object* o) const { return o != nullptr && o->type() == udp::type; }

bool UDPScratchPP::showOnlySelected() { return gShowOnlySelected; }

QString UDPScratchPP::nameTakenText(const QString& typeName, const QString& name) {
    return QString("%1 already has a property named \"%2\", so the user-defined property \"%2\" cannot be "
                   "added to it. Give the user-defined property another name.")
        .arg(typeName, name);
}

bool UDPScratchPP::warnNameTaken(const std::string& name, const std::vector<std::uint32_t>& types) {
    const opf::object* d = definition();
    const opf::meta_object* type = d != nullptr ? typeHoldingName(d, name, types) : nullptr;
    if (type == nullptr) return false;
    const std::uint32_t db = nbx::NBXModel::databaseType(d->model());
    shell::showMessage(QMessageBox::Warning, nameTakenText(QString::fromStdString(nbx::NBXDatabase::metaName(db, *type)),
                                                           QString::fromStdString(name)));
    return true;
}

void UDPScratchPP::explainRefusal() {
    if (const opf::object* d = definition()) (void)warnNameTaken(opf::object_name(d), typesOf(d));
}

std::span<const FormControl> UDPScratchPP::formTemplate() const { return kUdpForm; }

QTableWidget* UDPScratchPP::typesGrid() const { return qobject_cast<QTableWidget*>(control(udp::typesGrid)); }

QTreeWidget* UDPScratchPP::valueList() const { return qobject_cast<QTreeWidget*>(control(udp::valueList)); }

bool UDPScratchPP::showsProperty(std::uint32_t propertyId) const {
    // Changes of the definition are followed in notify, which tells the
    // grid's own edits from undo and redo.
    (void)propertyId;
    return false;
}

void UDPScratchPP::bindControls() {
    CnubixPropPage::bindControls();
    if (QTableWidget* grid = typesGrid()) {
        grid->setMinimumHeight(kGridHeight);
        grid->setColumnCount(2);
        grid->setHorizontalHeaderLabels({"", "UDP Type"});
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(18);
        grid->horizontalHeader()->setSectionsMovable(false);
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setColumnWidth(0, 18);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(grid, &QTableWidget::itemChanged, this, &UDPScratchPP::typeChecked);
    }
    if (QTreeWidget* list = valueList()) {
        list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { valueEdited(item); });
    }
    auto button = [this](int id) { return qobject_cast<QAbstractButton*>(control(id)); };
    if (auto* b = button(udp::editControl))
        connect(b, &QAbstractButton::clicked, this, [this] {
            if (!isRefreshing()) useEditControl();
        });
    if (auto* b = button(udp::choicesList))
        connect(b, &QAbstractButton::clicked, this, [this] {
            if (!isRefreshing()) useChoicesList();
        });
    if (auto* b = button(udp::newValue))
        connect(b, &QAbstractButton::clicked, this, [this] {
            QTreeWidget* list = valueList();
            if (list == nullptr || definition() == nullptr) return;
            // A new row typed in place; its text is added when the edit ends.
            fillingValues_ = true;
            auto* item = new QTreeWidgetItem(list, QStringList{QString()});
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            item->setData(0, kMetaIdRole, true);
            fillingValues_ = false;
            list->setCurrentItem(item);
            setEditing(true);
            list->editItem(item, 0);
        });
    if (auto* b = button(udp::deleteValue))
        connect(b, &QAbstractButton::clicked, this, [this] {
            QTreeWidget* list = valueList();
            if (list != nullptr && list->currentItem() != nullptr)
                deleteChoice(list->indexOfTopLevelItem(list->currentItem()));
        });
    for (const auto& [id, step] : {std::pair{udp::valueUp, -1}, std::pair{udp::valueDown, 1}})
        if (auto* b = button(id))
            connect(b, &QAbstractButton::clicked, this, [this, step = step] {
                QTreeWidget* list = valueList();
                if (list == nullptr || list->currentItem() == nullptr) return;
                const int from = list->indexOfTopLevelItem(list->currentItem());
                const int to = from + step;
                if (to >= 0 && to < list->topLevelItemCount()) moveChoice(from, to);
            });
    if (auto* combo = qobject_cast<QComboBox*>(control(udp::defaultChoice)))
        connect(combo, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) chooseDefault(index);
        });
    if (auto* box = qobject_cast<QCheckBox*>(control(udp::showOnlySelected))) box->setChecked(gShowOnlySelected);
}

void UDPScratchPP::refresh(std::uint32_t propertyId) {
    opf::object* d = definition();
    if (d == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == property::name) showStringProp(udp::nameEdit, property::name);
    if (propertyId == 0 || propertyId == udp::multiline || propertyId == udp::choices ||
        propertyId == udp::defaultValue)
        refreshValueControls();
    if (propertyId == 0) fillTypes();
    if (propertyId == 0 || propertyId == udp::objectTypes) {
        if (propertyId != 0 && gShowOnlySelected) fillTypes();
        refreshChecks();
    }
    if (propertyId == 0 || propertyId == udp::generate)
        if (auto* box = qobject_cast<QCheckBox*>(control(udp::generateBox))) {
            const bool sqlServer = nbx::NBXDatabaseSQLServer::isSQLServerDatabase(dbmsType());
            showEnabled(box, sqlServer);
            bool differs = false;
            bool has = false;
            const bool on = nbx::NBXObjects::boolProp(objects(), udp::generate, differs, &has);
            box->setChecked(sqlServer && !differs && on);
        }
    setRefreshing(wasRefreshing);
}

void UDPScratchPP::refreshValueControls() {
    const opf::object* d = definition();
    const std::string value = defaultOf(d);
    const auto choices = choicesOf(d);
    const bool multiline = !choices && nbx::NBXObject::boolProp(d, udp::multiline, false);
    showEnabled(control(udp::valueList), choices.has_value());
    for (int id : {udp::newValue, udp::deleteValue, udp::valueUp, udp::valueDown, udp::defaultChoiceLabel,
                   udp::defaultChoice})
        showEnabled(control(id), choices.has_value());
    showEnabled(control(udp::multilineBox), !choices);
    showEnabled(control(udp::defaultEdit), !choices && !multiline);
    showEnabled(control(udp::defaultText), !choices && multiline);
    if (auto* radio = qobject_cast<QRadioButton*>(control(choices ? udp::choicesList : udp::editControl)))
        radio->setChecked(true);
    if (auto* box = qobject_cast<QCheckBox*>(control(udp::multilineBox))) box->setChecked(multiline);
    auto* edit = qobject_cast<QLineEdit*>(control(udp::defaultEdit));
    auto* text = qobject_cast<QPlainTextEdit*>(control(udp::defaultText));
    auto* combo = qobject_cast<QComboBox*>(control(udp::defaultChoice));
    QTreeWidget* list = valueList();
    fillingValues_ = true;
    if (list != nullptr) list->clear();
    if (combo != nullptr) combo->clear();
    const QString shownDefault = choices ? QString() : QString::fromStdString(value);
    if (edit != nullptr && edit->text() != shownDefault) edit->setText(shownDefault);
    if (text != nullptr && text->toPlainText() != shownDefault) text->setPlainText(shownDefault);
    if (choices) {
        int selected = -1;
        for (std::size_t i = 0; i < choices->size(); ++i) {
            const QString choice = QString::fromStdString((*choices)[i]);
            if (list != nullptr) {
                auto* item = new QTreeWidgetItem(list, QStringList{choice});
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            }
            if (combo != nullptr) combo->addItem(choice);
            if ((*choices)[i] == value) selected = static_cast<int>(i);  // the last equal one
        }
        if (combo != nullptr) combo->setCurrentIndex(selected);
    }
    fillingValues_ = false;
}

void UDPScratchPP::fillTypes() {
    QTableWidget* grid = typesGrid();
    opf::object* d = definition();
    if (grid == nullptr || d == nullptr || d->model() == nullptr) return;
    opf::model* m = d->model();
    const std::uint32_t db = nbx::NBXModel::databaseType(m);
    const bool hasDatabase = nbx::NBXModel::database(m) != nullptr;
    const opf::meta_filter_ptr databaseTypes = hasDatabase ? nbx::NBXDatabase::databaseMetaFilter(db, true) : nullptr;
    const std::vector<std::uint32_t> applied = typesOf(d);
    struct Row {
        QString name;
        std::uint32_t id;
    };
    std::vector<Row> rows;
    for (const opf::meta_object* meta : m->meta_model().meta_object_list()) {
        if (meta == nullptr || meta->is_abstract()) continue;
        const bool ofDatabase = databaseTypes ? databaseTypes->evaluate(*meta)
                                              : attributeTrue(*meta, nbx::meta_attr::database_object);
        if (!attributeTrue(*meta, nbx::meta_attr::modeling_concept) && !ofDatabase) continue;
        if (!attributeTrue(*meta, nbx::meta_attr::model_explorer_object) &&
            !attributeTrue(*meta, nbx::meta_attr::views_object) &&
            !attributeTrue(*meta, nbx::meta_attr::scripts_explorer_object) &&
            !attributeTrue(*meta, nbx::meta_attr::template_explorer_object) &&
            !attributeTrue(*meta, nbx::meta_attr::drawable_template_explorer_object))
            continue;
        if (gShowOnlySelected && std::find(applied.begin(), applied.end(), meta->id()) == applied.end()) continue;
        rows.push_back({QString::fromStdString(nbx::NBXDatabase::metaName(db, *meta)), meta->id()});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    fillingTypes_ = true;
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        check->setData(kMetaIdRole, rows[static_cast<std::size_t>(row)].id);
        grid->setItem(row, 0, check);
        auto* name = new QTableWidgetItem(rows[static_cast<std::size_t>(row)].name);
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(QColor(200, 200, 200));
        name->setData(kMetaIdRole, rows[static_cast<std::size_t>(row)].id);
        grid->setItem(row, 1, name);
    }
    fillingTypes_ = false;
}

void UDPScratchPP::refreshChecks() {
    QTableWidget* grid = typesGrid();
    const opf::object* d = definition();
    if (grid == nullptr || d == nullptr) return;
    const std::vector<std::uint32_t> applied = typesOf(d);
    fillingTypes_ = true;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (QTableWidgetItem* check = grid->item(row, 0)) {
            const auto id = check->data(kMetaIdRole).toUInt();
            const bool on = std::find(applied.begin(), applied.end(), id) != applied.end();
            check->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    fillingTypes_ = false;
}

int UDPScratchPP::rowOfType(std::uint32_t metaType) const {
    QTableWidget* grid = typesGrid();
    for (int row = 0; grid != nullptr && row < grid->rowCount(); ++row)
        if (grid->item(row, 0) != nullptr && grid->item(row, 0)->data(kMetaIdRole).toUInt() == metaType) return row;
    return -1;
}

void UDPScratchPP::typeChecked(QTableWidgetItem* item) {
    opf::object* d = definition();
    if (fillingTypes_ || isRefreshing() || item == nullptr || item->column() != 0 || d == nullptr) return;
    const auto id = item->data(kMetaIdRole).toUInt();
    const std::vector<std::uint32_t> applied = typesOf(d);
    const auto found = std::find(applied.begin(), applied.end(), id);
    const bool on = item->checkState() == Qt::Checked;
    if (on == (found != applied.end())) return;
    // A type that holds the name already would refuse the tick: the user
    // hears why, and no change is begun.
    if (on && warnNameTaken(opf::object_name(d), {id})) {
        refreshChecks();
        return;
    }
    opf::transaction_object change(d->model(), "UDP Type Edit");
    const bool taken = (on ? d->append_vecprop_element(udp::objectTypes, opf::uint_property(id))
                           : d->delete_vecprop_element(udp::objectTypes,
                                                       static_cast<std::uint32_t>(found - applied.begin()))) &&
                       change.commit();
    if (!taken) {
        change.rollback();
        refreshChecks();
        explainRefusal();
    }
}

bool UDPScratchPP::applyControl(int controlId) {
    opf::object* d = definition();
    if (d == nullptr) return CnubixPropPage::applyControl(controlId);
    switch (controlId) {
    case udp::nameEdit: {
        const QString text = qobject_cast<QLineEdit*>(control(controlId))->text();
        if (text.isEmpty()) return false;  // an empty name is never stored
        // A name that a listed type already holds would make a second
        // property of that name there, or none at all.
        if (warnNameTaken(text.toStdString(), typesOf(d))) return false;
        return nbx::NBXObjects::changeProp(objects(), property::name, opf::string_property(text.toStdString()));
    }
    case udp::defaultEdit:
    case udp::defaultText: {
        const bool multiline = nbx::NBXObject::boolProp(d, udp::multiline, false);
        const QString text = multiline ? qobject_cast<QPlainTextEdit*>(control(udp::defaultText))->toPlainText()
                                       : qobject_cast<QLineEdit*>(control(udp::defaultEdit))->text();
        if (text.isEmpty()) return false;  // an empty default is never stored from the edits
        return setDefault(text, "UDP Default Value Changed");
    }
    case udp::multilineBox: {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        opf::transaction_object change(d->model(), "Change UDP Multiline Edit");
        if (d->set_property(udp::multiline, opf::bool_property(box->isChecked())) && change.commit()) return true;
        change.rollback();
        explainRefusal();
        return false;
    }
    case udp::generateBox: {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        return nbx::NBXObjects::changeProp(objects(), udp::generate, opf::bool_property(box->isChecked()));
    }
    case udp::showOnlySelected: {
        gShowOnlySelected = qobject_cast<QCheckBox*>(control(controlId))->isChecked();
        fillTypes();
        refreshChecks();
        return true;
    }
    default: return CnubixPropPage::applyControl(controlId);
    }
}

bool UDPScratchPP::setDefault(const QString& text, const char* changeName) {
    opf::object* d = definition();
    if (d == nullptr) return false;
    opf::transaction_object change(d->model(), changeName);
    if (d->set_property(udp::defaultValue, opf::string_property(text.toStdString())) && change.commit()) return true;
    change.rollback();
    explainRefusal();
    return false;
}

void UDPScratchPP::useEditControl() {
    opf::object* d = definition();
    if (d == nullptr) return;
    if (!choicesOf(d)) return;
    opf::transaction_object change(d->model(), "UDP Default Value Type Changed");
    if (!d->delete_property(udp::choices) || !change.commit()) {
        change.rollback();
        explainRefusal();
        refresh(udp::choices);
    }
}

void UDPScratchPP::useChoicesList() {
    opf::object* d = definition();
    if (d == nullptr || choicesOf(d)) return;  // a list that exists stays as it is
    const std::string value = defaultOf(d);
    opf::transaction_object change(d->model(), "UDP Default Value Type Changed");
    const bool made = value.empty() ? d->set_property(udp::choices, opf::vector_property())
                                    : d->append_vecprop_element(udp::choices, opf::string_property(value));
    if (!made || !change.commit()) {
        change.rollback();
        explainRefusal();
        refresh(udp::choices);
    }
}

void UDPScratchPP::chooseDefault(int index) {
    auto* combo = qobject_cast<QComboBox*>(control(udp::defaultChoice));
    opf::object* d = definition();
    if (combo == nullptr || d == nullptr || index < 0) return;
    const QString text = combo->itemText(index);
    if (text.toStdString() == defaultOf(d)) return;
    if (!setDefault(text, "UDP Default Value Changed")) refresh(udp::defaultValue);
}

void UDPScratchPP::valueEdited(QTreeWidgetItem* item) {
    QTreeWidget* list = valueList();
    if (fillingValues_ || item == nullptr || list == nullptr) return;
    setEditing(false);
    const int index = list->indexOfTopLevelItem(item);
    const QString text = item->text(0);
    if (item->data(0, kMetaIdRole).toBool()) {
        // The row New made: nothing typed leaves nothing behind.
        if (text.isEmpty() || !addChoice(text)) refresh(udp::choices);
        return;
    }
    if (!changeChoice(index, text)) refresh(udp::choices);
}

bool UDPScratchPP::addChoice(const QString& text) {
    opf::object* d = definition();
    if (d == nullptr) return false;
    opf::transaction_object change(d->model(), "UDP Default Value Choice Added");
    if (!d->append_vecprop_element(udp::choices, opf::string_property(text.toStdString())) || !change.commit()) {
        change.rollback();
        explainRefusal();
        return false;
    }
    if (QTreeWidget* list = valueList(); list != nullptr && list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() - 1));
    return true;
}

bool UDPScratchPP::deleteChoice(int index) {
    opf::object* d = definition();
    const auto choices = d != nullptr ? choicesOf(d) : std::nullopt;
    if (!choices || index < 0 || index >= static_cast<int>(choices->size())) return false;
    const std::string removed = (*choices)[static_cast<std::size_t>(index)];
    const bool wasDefault = removed == defaultOf(d);
    opf::transaction_object change(d->model(), "UDP Default Value Choice Deleted");
    bool taken = d->delete_vecprop_element(udp::choices, static_cast<std::uint32_t>(index));
    if (taken && wasDefault) {
        // The first value left becomes the default; none left, none.
        const auto left = choicesOf(d);
        const std::string next = left && !left->empty() ? left->front() : std::string();
        taken = next.empty() ? d->delete_property(udp::defaultValue)
                             : d->set_property(udp::defaultValue, opf::string_property(next));
    }
    if (!taken || !change.commit()) {
        change.rollback();
        explainRefusal();
        refresh(udp::choices);
        return false;
    }
    return true;
}

bool UDPScratchPP::changeChoice(int index, const QString& text) {
    opf::object* d = definition();
    const auto choices = d != nullptr ? choicesOf(d) : std::nullopt;
    if (!choices || index < 0 || index >= static_cast<int>(choices->size())) return false;
    const std::string old = (*choices)[static_cast<std::size_t>(index)];
    if (old == text.toStdString()) return true;
    const bool wasDefault = old == defaultOf(d);
    opf::transaction_object change(d->model(), "UDP Default Value Choice Changed");
    bool taken = d->set_vecprop_element(udp::choices, opf::string_property(text.toStdString()),
                                        static_cast<std::uint32_t>(index));
    if (taken && wasDefault) taken = d->set_property(udp::defaultValue, opf::string_property(text.toStdString()));
    if (!taken || !change.commit()) {
        change.rollback();
        explainRefusal();
        return false;
    }
    if (QTreeWidget* list = valueList(); list != nullptr && index < list->topLevelItemCount())
        list->setCurrentItem(list->topLevelItem(index));
    return true;
}

bool UDPScratchPP::moveChoice(int from, int to) {
    opf::object* d = definition();
    const auto choices = d != nullptr ? choicesOf(d) : std::nullopt;
    const int count = choices ? static_cast<int>(choices->size()) : 0;
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return false;
    opf::transaction_object change(d->model(), "UDP Default Value Choice Order Changed");
    if (!d->move_vecprop_element(udp::choices, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to)) ||
        !change.commit()) {
        change.rollback();
        explainRefusal();
        refresh(udp::choices);
        return false;
    }
    if (QTreeWidget* list = valueList(); list != nullptr && to < list->topLevelItemCount())
        list->setCurrentItem(list->topLevelItem(to));
    return true;
}

bool UDPScratchPP::notify(opf::subject& sender, const opf::message& msg) {
    const opf::property_change_message* change = msg.as_property_change();
    if (change == nullptr || msg.object() != definition() || form() == nullptr)
        return CnubixPropPage::notify(sender, msg);
    const std::uint32_t id = change->property_id();
    if (id == property::name) emit pathChanged();
    if (id == property::name || id == udp::multiline || id == udp::choices || id == udp::defaultValue ||
        id == udp::generate)
        refresh(id);
    // A tick of the grid already shows; undo and redo do not.
    else if (id == udp::objectTypes && !msg.flag_a())
        refresh(id);
    return true;
}

}  // namespace qm::pages::grids
