#include "partition_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <algorithm>
#include <array>

#include "form_join.h"

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "framework/page_ids.h"
#include "number_edit.h"
#include "object_link.h"
#include "partition_lists.h"
#include "page_edit.h"
#include "partition_grids.h"
#include "partition_page_rules.h"
#include "physical/storage/zos_storage_form.h"
#include "widgets/hyperlink_label.h"

namespace qm::pages::partitioning {
namespace {

using nbx::NBXPartitionable;
using widgets::FormControl;
using widgets::FormKind;
constexpr int kOut = widgets::DialogForm::outside;

namespace id {
inline constexpr int nameLabel = 1169;
inline constexpr int name = 1808;
inline constexpr int generateName = 1073;
inline constexpr int generate = 1573;
inline constexpr int tablePartitionLabel = 1307;
inline constexpr int tablePartition = 1308;
inline constexpr int valueLabel = 1526;
inline constexpr int value = 1471;
inline constexpr int listGrid = 1284;
inline constexpr int addValue = 32938;
inline constexpr int removeValue = 32939;
inline constexpr int up = 2127;
inline constexpr int down = 2128;
inline constexpr int rangeGrid = 1295;
inline constexpr int tablespaceLabel = 1529;
inline constexpr int tablespace = 1528;
inline constexpr int startGroup = 1694;
inline constexpr int startInclusive = 1696;
inline constexpr int startExclusive = 1697;
inline constexpr int endGroup = 1695;
inline constexpr int endInclusive = 1698;
inline constexpr int endExclusive = 1699;
inline constexpr int everyLabel = 1704;
inline constexpr int every = 1670;
inline constexpr int duration = 1633;
inline constexpr int subquantityLabel = 1527;
inline constexpr int subquantity = 1007;
}  // namespace id

namespace partitionProp {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t generate = 76;
inline constexpr std::uint32_t generateName = 117;
inline constexpr std::uint32_t tablespace = 131;
inline constexpr std::uint32_t rangeValue = 472;
inline constexpr std::uint32_t startInclusive = 889;
inline constexpr std::uint32_t endInclusive = 890;
inline constexpr std::uint32_t every = 891;
inline constexpr std::uint32_t duration = 892;
inline constexpr std::uint32_t subquantity = 649;
inline constexpr std::uint32_t storeIn = 613;
}  // namespace partitionProp

constexpr FormControl kName[] = {{id::nameLabel, FormKind::label, "Name:", kOut, 0}, {id::name, FormKind::edit, "", kOut, 0}};
constexpr FormControl kGenerateName = {id::generateName, FormKind::check, "Generate &Name", kOut, 1};
constexpr FormControl kGenerate = {id::generate, FormKind::check, "&Generate", kOut, 1};
constexpr std::array<FormControl, 5> kListRows{{
    {id::addValue, FormKind::button, "&Add Value", kOut, 5},
    {id::removeValue, FormKind::button, "&Remove Value", kOut, 5},
    {id::up, FormKind::button, "&Up", kOut, 5},
    {id::down, FormKind::button, "&Down", kOut, 5},
    {id::listGrid, FormKind::grid, "", kOut, 6},
}};
constexpr std::array<FormControl, 2> kTablespace{{
    {id::tablespaceLabel, FormKind::link, "&Tablespace:", kOut, 8},
    {id::tablespace, FormKind::combo, "", kOut, 8},
}};

constexpr std::array<FormControl, 4> kHead{{kName[0], kName[1], kGenerateName, kGenerate}};

// Oracle, MySQL and every database not listed below.
constexpr auto kGenericPartition = joinRows(kHead,
                                        std::to_array<FormControl>({
                                            {id::tablePartitionLabel, FormKind::label, "Table Part.:", kOut, 2},
                                            {id::tablePartition, FormKind::link, "", kOut, 2},
                                            {id::valueLabel, FormKind::label, "Value:", kOut, 3},
                                            {id::value, FormKind::editCombo, "", kOut, 3},
                                        }),
                                        kListRows,
                                        std::to_array<FormControl>({{id::rangeGrid, FormKind::grid, "", kOut, 7}}),
                                        kTablespace);
constexpr auto kPostgreSqlPartition = kGenericPartition;
// An Oracle partition of a RANGE-HASH owner: its bounds, then how many hash
// subpartitions it has and the tablespaces they are stored in.
constexpr auto kCompositePartition = joinRows(kHead, std::to_array<FormControl>({
                                                         {id::rangeGrid, FormKind::grid, "", kOut, 7},
                                                         {id::subquantityLabel, FormKind::label, "Subpart. Quantity:", kOut, 8},
                                                         {id::subquantity, FormKind::edit, "", kOut, 8},
                                                         {1107, FormKind::button, "&Add >", kOut, 9},
                                                         {2129, FormKind::button, "< &Remove", kOut, 9},
                                                         {2130, FormKind::button, "&Up", kOut, 9},
                                                         {2131, FormKind::button, "&Down", kOut, 9},
                                                         {1252, FormKind::list, "Available Tablespaces", kOut, 10},
                                                         {1253, FormKind::list, "STORE IN Tablespaces", kOut, 10},
                                                     }));
constexpr auto kSubpartition = joinRows(kHead, kListRows, kTablespace);
constexpr auto kDb2Partition = joinRows(kHead,
                                    std::to_array<FormControl>({
                                        {id::rangeGrid, FormKind::grid, "", kOut, 7},
                                        {id::startGroup, FormKind::group, "Start Value", kOut, 9},
                                        {id::startInclusive, FormKind::radio, "&Inclusive", id::startGroup, 0},
                                        {id::startExclusive, FormKind::radio, "&Exclusive", id::startGroup, 0},
                                        {id::endGroup, FormKind::group, "End Value", kOut, 9},
                                        {id::endInclusive, FormKind::radio, "&Inclusive", id::endGroup, 0},
                                        {id::endExclusive, FormKind::radio, "&Exclusive", id::endGroup, 0},
                                    }),
                                    kTablespace,
                                    std::to_array<FormControl>({
                                        {id::everyLabel, FormKind::label, "E&very:", kOut, 10},
                                        {id::every, FormKind::edit, "", kOut, 10},
                                        {id::duration, FormKind::combo, "", kOut, 10},
                                    }));
// A DB2 for z/OS partition: its bound, then its storage, which the binding
// engine binds.
constexpr auto kDb2zOSPartition =
    joinRows(std::to_array<FormControl>({kName[0], kName[1], kGenerate}),
             std::to_array<FormControl>({{id::rangeGrid, FormKind::grid, "", kOut, 7}}), storage::zos::storageRows(8));
constexpr int kDb2zOSTemplate = 1734;

constexpr const char* kDurations[] = {"",        "YEAR",    "YEARS",       "MONTH",       "MONTHS",
                                      "DAY",     "DAYS",    "HOUR",        "HOURS",       "MINUTE",
                                      "MINUTES", "SECOND",  "SECONDS",     "MICROSECOND", "MICROSECONDS"};

opf::object* tablespaceOf(const QComboBox& combo, int row) {
    return reinterpret_cast<opf::object*>(combo.itemData(row).value<quintptr>());
}

}  // namespace

std::span<const FormControl> partitionForm(int templateId) {
    switch (templateId) {
    case 606: return kGenericPartition;
    case 1811: return kPostgreSqlPartition;
    case 1446: return kCompositePartition;
    case 1445: return kSubpartition;
    case 1575: return kDb2Partition;
    case 1734: return kDb2zOSPartition;
    default: return {};
    }
}

CPPPartition::CPPPartition(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Partition") {
    setTabImage(61);
}

void CPPPartition::prepareTab() {
    // A subpartition has its own picture.
    const opf::object* first = firstObject();
    setTabImage(first != nullptr && first->type() == nbx::meta_type::subpartition ? 96 : 61);
}

bool CPPPartition::bindsStorage() const { return templateId() == kDb2zOSTemplate; }

bool CPPPartition::isStorageControl(int controlId) const {
    if (!bindsStorage()) return false;
    for (const FormControl& row : storage::zos::storageRows(0))
        if (row.id == controlId) return row.kind != FormKind::label;
    return false;
}

void CPPPartition::rebind() {
    if (bindsStorage()) rootHandler().setObjects(objects());
    refresh(0);
}

// The grid's windows go with the page's: its column fitting stops first.
CPPPartition::~CPPPartition() {
    if (rangeGrid_ != nullptr) rangeGrid_->stopFitting();
}

bool CPPPartition::accepts(const opf::object* o) const { return NBXPartitionable::isPartition(o); }

std::span<const FormControl> CPPPartition::formTemplate() const { return partitionForm(templateId()); }

bool CPPPartition::showsProperty(std::uint32_t p) const {
    if (bindsStorage() && std::find(storage::zos::storageProperties.begin(), storage::zos::storageProperties.end(),
                                    p) != storage::zos::storageProperties.end())
        return true;
    return p == partitionProp::generateName || p == partitionProp::tablespace || p == partitionProp::rangeValue || p == partitionProp::startInclusive ||
           p == partitionProp::endInclusive || p == partitionProp::every || p == partitionProp::duration || p == partitionProp::subquantity ||
           p == partitionProp::storeIn || CnubixPropPage::showsProperty(p);
}

void CPPPartition::bindControls() {
    CnubixPropPage::bindControls();
    const DatabaseFamily family = databaseFamily(dbmsType());
    if (auto* table = qobject_cast<QTableWidget*>(control(id::rangeGrid))) {
        rangeGrid_ = new CRangePartitionGrid(*table, family);
        connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            if (isRefreshing()) return;
            setRefreshing(true);
            const bool done = rangeGrid_->applyCell(item->row(), item->column(), firstObject());
            setRefreshing(false);
            if (!done) refresh(0);
        });
    }
    if (auto* table = qobject_cast<QTableWidget*>(control(id::listGrid))) {
        listGrid_ = new CListPartitionGrid(*table);
        connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            if (isRefreshing()) return;
            setRefreshing(true);
            const bool done = listGrid_->applyCell(item->row(), item->column(), firstObject());
            setRefreshing(false);
            if (!done) refresh(0);
        });
        connect(table, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    }
    const auto onClick = [this](int controlId, auto action) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(controlId)))
            connect(button, &QAbstractButton::clicked, this, [this, action] {
                if (!isRefreshing()) action();
            });
    };
    if (bindsStorage()) {
        // The storage controls are the engine's: it shows, fills and applies them.
        std::vector<int> ids;
        for (const FormControl& row : storage::zos::storageRows(0))
            if (row.kind != FormKind::label) ids.push_back(row.id);
        BindPropVisControls(rootHandler(), *this, ids);
        rootHandler().setObjects(objects());
    }
    onClick(id::addValue, [this] { addListValue(); });
    onClick(id::removeValue, [this] { removeListValues(); });
    onClick(id::up, [this] { moveListValue(-1); });
    onClick(id::down, [this] { moveListValue(1); });
    // DB2's ends: each button stands for its value.
    struct End {
        int control;
        std::uint32_t property;
        bool value;
    };
    // DB2 for z/OS's template uses some of their ids for its storage.
    if (control(id::startGroup) != nullptr)
        for (const End& end : {End{id::startInclusive, partitionProp::startInclusive, true},
                               End{id::startExclusive, partitionProp::startInclusive, false},
                               End{id::endInclusive, partitionProp::endInclusive, true},
                               End{id::endExclusive, partitionProp::endInclusive, false}})
            onClick(end.control, [this, end] {
                if (!nbx::NBXObjects::setBoolProp(objects(), end.property, end.value, false, false))
                    refresh(end.property);
            });
    if (auto* value = qobject_cast<QComboBox*>(control(id::value))) {
        value->addItem("MAXVALUE");
        connect(value, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyRangeValue(true);
        });
        connect(value->lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (isRefreshing()) return;
            rangeValueTyped_ = true;
            setEditing(true);
        });
        connect(value->lineEdit(), &QLineEdit::editingFinished, this, [this] {
            if (!isRefreshing()) applyRangeValue(false);
        });
    }
    if (auto* tablespace = qobject_cast<QComboBox*>(control(id::tablespace))) {
        fillTablespaces();
        connect(tablespace, &QComboBox::activated, this, [this, tablespace](int row) {
            if (isRefreshing()) return;
            if (!nbx::NBXObjects::setReferenceProp(objects(), partitionProp::tablespace, tablespaceOf(*tablespace, row)))
                refresh(partitionProp::tablespace);
        });
    }
    if (auto* duration = qobject_cast<QComboBox*>(control(id::duration))) {
        for (const char* text : kDurations) duration->addItem(QString::fromUtf8(text));
        connect(duration, &QComboBox::activated, this, [this, duration] {
            if (isRefreshing()) return;
            const QString text = duration->currentText();
            const bool done = text.isEmpty() ? nbx::NBXObjects::deleteProp(objects(), partitionProp::duration)
                                             : applyStringProp(id::duration, partitionProp::duration);
            if (!done) refresh(partitionProp::duration);
        });
    }
    linkToObject(qobject_cast<widgets::HyperlinkLabel*>(control(id::tablePartition)),
                 [this] { return NBXPartitionable::associatedTablePartition(firstObject()); });
    linkToObject(qobject_cast<widgets::HyperlinkLabel*>(control(id::tablespaceLabel)), [this]() -> opf::object* {
        const opf::object* o = firstObject();
        return o != nullptr ? nbx::NBXObject::referenceProp(o, partitionProp::tablespace) : nullptr;
    });
    if (control(partitionStoreInSpec().available) != nullptr) {
        storeIn_ = new PartitionListPair(*this, partitionStoreInSpec());
        connect(storeIn_, &PartitionListPair::changed, this, [this] {
            if (!isRefreshing()) enableControls();
        });
    }
    if (auto* count = qobject_cast<QLineEdit*>(control(id::subquantity)))
        count->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), count));
    if (auto* every = qobject_cast<QLineEdit*>(control(id::every)))
        every->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), every));
}

void CPPPartition::fillTablespaces() {
    auto* combo = qobject_cast<QComboBox*>(control(id::tablespace));
    const opf::object* o = firstObject();
    if (combo == nullptr || o == nullptr || o->model() == nullptr) return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem("<None>", QVariant::fromValue(quintptr{0}));
    std::vector<opf::object*> tablespaces;
    opf::children_by_type(o->model()->as_object(), tablespaces, nbx::meta_type::tablespace);
    std::stable_sort(tablespaces.begin(), tablespaces.end(), [](const opf::object* a, const opf::object* b) {
        return QString::fromStdString(opf::object_name(a))
                   .compare(QString::fromStdString(opf::object_name(b)), Qt::CaseInsensitive) < 0;
    });
    for (opf::object* t : tablespaces)
        combo->addItem(QString::fromStdString(opf::object_name(t)), QVariant::fromValue(reinterpret_cast<quintptr>(t)));
}

void CPPPartition::showRangeValue() {
    auto* value = qobject_cast<QComboBox*>(control(id::value));
    const opf::object* o = firstObject();
    if (value == nullptr || o == nullptr) return;
    rangeValueTyped_ = false;
    bool differs = false;
    const std::string text = nbx::NBXObjects::stringProp(objects(), partitionProp::rangeValue, &differs);
    const QString shown = differs ? QString(multipleText) : QString::fromStdString(text);
    value->setCurrentIndex(value->findText(shown, Qt::MatchExactly));
    value->setEditText(shown);
}

void CPPPartition::refresh(std::uint32_t p) {
    const opf::object* o = firstObject();
    if (o == nullptr || !isInitialized()) {
        enableControls();
        return;
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(p);
    const auto is = [p](std::uint32_t id) { return p == 0 || p == id; };
    if (is(partitionProp::generateName))
        if (auto* box = qobject_cast<QCheckBox*>(control(id::generateName))) {
            bool differs = false;
            const bool value = nbx::NBXObjects::boolProp(objects(), partitionProp::generateName, differs, nullptr);
            box->setTristate(differs);
            box->setCheckState(differs ? Qt::PartiallyChecked : (value ? Qt::Checked : Qt::Unchecked));
        }
    if (is(partitionProp::rangeValue)) {
        if (NBXPartitionable::kindOfPartition(o) == 1) showRangeValue();
    }
    if (p == 0) {
        if (rangeGrid_ != nullptr && NBXPartitionable::kindOfPartition(o) == 1) rangeGrid_->fill(o);
        if (listGrid_ != nullptr) listGrid_->fill(o);
        if (auto* link = qobject_cast<widgets::HyperlinkLabel*>(control(id::tablePartition))) {
            const opf::object* associated = NBXPartitionable::associatedTablePartition(o);
            link->setLinkText(QString::fromStdString(associated != nullptr ? opf::object_name(associated) : ""));
        }
    }
    if (is(partitionProp::tablespace))
        if (auto* combo = qobject_cast<QComboBox*>(control(id::tablespace))) {
            bool differs = false;
            const opf::object* t = nbx::NBXObjects::referenceProp(objects(), partitionProp::tablespace, &differs);
            combo->setCurrentIndex(differs ? -1 : combo->findData(QVariant::fromValue(reinterpret_cast<quintptr>(t))));
        }
    const auto showEnds = [this](std::uint32_t property, int inclusive, int exclusive) {
        auto* on = qobject_cast<QRadioButton*>(control(inclusive));
        auto* off = qobject_cast<QRadioButton*>(control(exclusive));
        if (on == nullptr || off == nullptr) return;
        bool differs = false;
        const bool value = nbx::NBXObjects::boolProp(objects(), property, differs, nullptr);
        // Neither when the objects differ.
        for (QRadioButton* r : {on, off}) r->setAutoExclusive(false);
        on->setChecked(!differs && value);
        off->setChecked(!differs && !value);
        for (QRadioButton* r : {on, off}) r->setAutoExclusive(true);
    };
    if (is(partitionProp::startInclusive) && control(id::startGroup) != nullptr) showEnds(partitionProp::startInclusive, id::startInclusive, id::startExclusive);
    if (is(partitionProp::endInclusive)) showEnds(partitionProp::endInclusive, id::endInclusive, id::endExclusive);
    if (is(partitionProp::every)) showStringProp(id::every, partitionProp::every);
    if (is(partitionProp::storeIn) && storeIn_ != nullptr) storeIn_->refill();
    if (is(partitionProp::subquantity))
        if (auto* count = qobject_cast<QLineEdit*>(control(id::subquantity))) {
            const QString shown = numberText(objects(), partitionProp::subquantity);
            if (count->text() != shown) count->setText(shown);
        }
    if (is(partitionProp::duration))
        if (auto* combo = qobject_cast<QComboBox*>(control(id::duration))) {
            bool differs = false;
            const std::string text = nbx::NBXObjects::stringProp(objects(), partitionProp::duration, &differs);
            combo->setCurrentIndex(differs ? -1 : combo->findText(QString::fromStdString(text), Qt::MatchFixedString));
        }
    setRefreshing(wasRefreshing);
    // One storage value decides whether others apply (the USING kind the
    // catalog or the storage group): a control that comes into view shows
    // its value too.
    if (bindsStorage()) refreshBoundControls(0);
    enableControls();
}

void CPPPartition::enableControls() {
    const opf::object* o = firstObject();
    if (o == nullptr || !isInitialized()) return;
    PartitionFacts f;
    f.family = databaseFamily(dbmsType());
    f.kind = NBXPartitionable::kindOfPartition(o);
    f.associated = o->type() == nbx::meta_type::partition && NBXPartitionable::associatedTablePartition(o) != nullptr;
    f.allowsGenerateName = NBXPartitionable::partitionAllows(o, partitionProp::generateName);
    f.allowsTablespace = NBXPartitionable::partitionAllowsTablespace(o);
    f.allowsEvery = NBXPartitionable::partitionAllows(o, partitionProp::every);
    f.allowsDuration = NBXPartitionable::partitionAllows(o, partitionProp::duration);
    if (listGrid_ != nullptr) {
        f.selectedListRow = listGrid_->singleSelectedRow();
        f.listRows = listGrid_->table().rowCount();
    }
    const PartitionVisibility v = partitionVisibilityFor(f);
    const auto apply = [this](std::initializer_list<int> ids, Shown s) {
        for (int id : ids)
            if (QWidget* w = control(id)) {
                w->setVisible(s.shown);
                w->setEnabled(s.enabled);
            }
    };
    if (QWidget* w = control(id::generateName)) w->setEnabled(v.generateNameEnabled);
    apply({id::rangeGrid}, v.rangeGrid);
    apply({id::listGrid, id::addValue, id::removeValue, id::up, id::down}, v.listGrid);
    if (QWidget* w = control(id::up)) w->setEnabled(v.upEnabled);
    if (QWidget* w = control(id::down)) w->setEnabled(v.downEnabled);
    if (QWidget* w = control(id::removeValue); w != nullptr && listGrid_ != nullptr)
        w->setEnabled(v.listGrid.enabled && listGrid_->table().currentRow() >= 0);
    apply({id::tablePartitionLabel, id::tablePartition}, v.tablePartition);
    apply({id::valueLabel, id::value}, v.rangeValue);
    apply({id::tablespaceLabel, id::tablespace}, v.tablespace);
    apply({id::everyLabel, id::every}, v.every);
    apply({id::duration}, v.duration);
    if (storeIn_ != nullptr) storeIn_->updateButtons(false);
    // The partitions of a tablespace are not renamed on their page.
    if (bindsStorage()) {
        const bool named = o->owner() == nullptr || o->owner()->type() != nbx::meta_type::tablespace;
        for (const int id : {id::nameLabel, id::name})
            if (QWidget* w = control(id)) w->setEnabled(named);
    }
}

bool CPPPartition::applyControl(int controlId) {
    // The engine has applied it already.
    if (isStorageControl(controlId)) return true;
    if (controlId == id::generateName) {
        const auto* box = qobject_cast<QCheckBox*>(control(controlId));
        applyGenerateName(box != nullptr && box->checkState() != Qt::Unchecked);
        return true;
    }
    if (controlId == id::subquantity) {
        const auto* count = qobject_cast<QLineEdit*>(control(controlId));
        return count != nullptr && applyNumber(objects(), count->text(), partitionProp::subquantity);
    }
    if (controlId == id::every) {
        auto* edit = qobject_cast<QLineEdit*>(control(controlId));
        if (edit == nullptr) return false;
        const bool done = edit->text().isEmpty()
                              ? (!nbx::NBXObjects::hasLocalProperty(objects(), partitionProp::every) ||
                                 nbx::NBXObjects::deleteProp(objects(), partitionProp::every))
                              : applyStringProp(controlId, partitionProp::every);
        enableControls();
        return done;
    }
    return CnubixPropPage::applyControl(controlId);
}

void CPPPartition::applyGenerateName(bool generate) {
    opf::object* o = firstObject();
    if (o == nullptr) return;
    if (!editInTransaction(o->model(), "Set Generate Name",
                           [&] { return o->set_property(partitionProp::generateName, opf::bool_property(generate)); }))
        refresh(partitionProp::generateName);
}

void CPPPartition::applyRangeValue(bool picked) {
    auto* value = qobject_cast<QComboBox*>(control(id::value));
    opf::object* o = firstObject();
    if (value == nullptr || o == nullptr) return;
    if (picked) {
        rangeValueTyped_ = false;
        setEditing(false);
        if (value->currentIndex() < 0) return;
        if (!opf::framework::instance().set_property_in_transaction(
                o, partitionProp::rangeValue, opf::string_property(value->currentText().toStdString())))
            refresh(partitionProp::rangeValue);
        return;
    }
    if (!rangeValueTyped_) return;
    rangeValueTyped_ = false;
    setEditing(false);
    // The bound goes into the script as typed.
    if (!nbx::NBXObjects::setStringProp(objects(), partitionProp::rangeValue, value->currentText().toStdString(), true, false))
        refresh(partitionProp::rangeValue);
}

void CPPPartition::selectListRow(int row) {
    if (listGrid_ == nullptr || row < 0 || row >= listGrid_->table().rowCount()) return;
    QTableWidget& table = listGrid_->table();
    table.clearSelection();
    table.setCurrentCell(row, 0);
    if (QTableWidgetItem* item = table.item(row, 0)) item->setSelected(true);
    enableControls();
}

void CPPPartition::addListValue() {
    opf::object* o = firstObject();
    if (o == nullptr || listGrid_ == nullptr) return;
    if (!editInTransaction(o->model(), "Add List Value",
                           [&] { return o->append_vecprop_element(kListValues, opf::string_property(std::string())); }))
        return;
    // The new value's cell opens for typing.
    QTableWidget& table = listGrid_->table();
    const int row = table.rowCount() - 1;
    selectListRow(row);
    if (QTableWidgetItem* item = table.item(row, 0)) {
        table.scrollToItem(item);
        table.editItem(item);
    }
}

void CPPPartition::removeListValues() {
    opf::object* o = firstObject();
    if (o == nullptr || listGrid_ == nullptr) return;
    QTableWidget& table = listGrid_->table();
    std::vector<int> rows;
    for (const QTableWidgetItem* item : table.selectedItems()) rows.push_back(item->row());
    if (rows.empty() && table.currentRow() >= 0) rows.push_back(table.currentRow());
    if (rows.empty()) return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    (void)editInTransaction(o->model(), "Remove List Value", [&] {
        for (auto r = rows.rbegin(); r != rows.rend(); ++r)
            if (!o->delete_vecprop_element(kListValues, static_cast<std::uint32_t>(*r))) return false;
        return true;
    });
}

void CPPPartition::moveListValue(int step) {
    opf::object* o = firstObject();
    if (o == nullptr || listGrid_ == nullptr) return;
    const int row = listGrid_->singleSelectedRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= listGrid_->table().rowCount()) return;
    if (!editInTransaction(o->model(), step < 0 ? "Move List Value Up" : "Move List Value Down", [&] {
            return o->move_vecprop_element(kListValues, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(to));
        }))
        return;
    selectListRow(to);
}

bool CPPPartition::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = firstObject();
    if (msg.object() != o || o == nullptr || !isInitialized()) return CnubixPropPage::notify(sender, msg);
    if (const auto* set = msg.as_property_set_vec_prop()) {
        const std::uint32_t vector = set->property_id();
        const opf::property_ptr_shared element = set->new_element();
        const auto* text = opf::value_as<opf::string_property>(element.get());
        const QString value = text != nullptr ? QString::fromStdString(text->value()) : QString();
        QTableWidget* table = vector == kListValues ? (listGrid_ != nullptr ? &listGrid_->table() : nullptr)
                                                    : (rangeGrid_ != nullptr ? &rangeGrid_->table() : nullptr);
        const int column = vector == kListValues ? 0 : (vector == kRangeEndValues ? 2 : 1);
        if (table != nullptr && (vector == kListValues || vector == kRangeValues || vector == kRangeEndValues))
            if (QTableWidgetItem* item = table->item(set->position(), column)) {
                const bool wasRefreshing = isRefreshing();
                setRefreshing(true);
                item->setText(value);
                item->setToolTip(value);
                setRefreshing(wasRefreshing);
            }
        return true;
    }
    const std::uint32_t kind = msg.kind();
    if (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
        kind == opf::message_kind::element_position_vec_prop) {
        const auto* change = msg.as_property_change();
        const std::uint32_t vector = change != nullptr ? change->property_id() : 0;
        if (vector == partitionProp::storeIn && storeIn_ != nullptr) {
            // One tablespace moves between the lists; a new order refills the chosen one.
            if (const auto* inserted = msg.as_property_insert_vec_prop()) {
                if (const auto* ref = opf::value_as<opf::reference_property>(inserted->element_ptr()))
                    storeIn_->joined(ref->value());
            } else if (const auto* deleted = msg.as_property_delete_vec_prop()) {
                const opf::property_ptr_shared element = deleted->element();
                if (const auto* ref = opf::value_as<opf::reference_property>(element.get())) storeIn_->left(ref->value());
            } else {
                storeIn_->refillChosen();
            }
            return true;
        }
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        if (vector == kListValues && listGrid_ != nullptr) listGrid_->fill(o);
        if ((vector == kRangeValues || vector == kRangeEndValues) && rangeGrid_ != nullptr) rangeGrid_->fill(o);
        setRefreshing(wasRefreshing);
        enableControls();
        return true;
    }
    if (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) {
        const auto* change = msg.as_property_change();
        const std::uint32_t p = change != nullptr ? change->property_id() : 0;
        // A whole vector set or deleted refills its grid.
        if (p == kListValues || p == kRangeValues || p == kRangeEndValues) {
            refresh(0);
            return true;
        }
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages::partitioning
