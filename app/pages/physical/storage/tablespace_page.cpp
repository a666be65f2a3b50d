#include "tablespace_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "framework/binding/accepted_characters.h"
#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/binding/prop_vis_rows.h"
#include "framework/page_ids.h"
#include "grids/page_body.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "partitioning/form_join.h"
#include "cluster_engine.h"
#include "tablespace_rows.h"
#include "zos_storage_form.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int tsOutside = widgets::DialogForm::outside;
constexpr int tsUnnamed = widgets::DialogForm::staticId;
constexpr int typeGroup = 1312;

constexpr std::uint32_t tablespaceType = 37;
constexpr std::uint32_t tablespaceTemplateType = 26;
constexpr std::uint32_t defaultStorageType = 203;
constexpr std::uint32_t kind = 126;
constexpr std::uint32_t extentManagement = 128;
constexpr std::uint32_t allocationType = 129;
constexpr std::uint32_t tablespaceProperty = 131;
constexpr std::uint32_t defaultTablespace = 426;
constexpr std::uint32_t builtIn = 471;
constexpr std::uint32_t tsEngine = clusterEngineProperty;
constexpr std::uint32_t extentSize = 631;
constexpr std::uint32_t logfileGroup = 637;
constexpr std::uint32_t tsLogfileGroupType = 175;
constexpr const char* physicalCategory = "Physical Properties";
constexpr std::uint32_t zosUsing = 990;
// The model's database page, where its default database parameters are.
constexpr int modelDatabasePage = 550;

constexpr auto kOtherForm = std::to_array<FormControl>({
    {tsUnnamed, FormKind::label, "&Name:", tsOutside, 0},
    {control::name, FormKind::edit, "", tsOutside, 0},
    {control::generate, FormKind::check, "&Generate", tsOutside, 1},
    {CPPTablespace::defaultBox, FormKind::check, "&Default", tsOutside, 1},
    {typeGroup, FormKind::group, "Type", tsOutside, 2},
    {CPPTablespace::permanentButton, FormKind::radio, "&Permanent", typeGroup, 0},
    {CPPTablespace::temporaryButton, FormKind::radio, "&Temporary", typeGroup, 0},
    {CPPTablespace::undoButton, FormKind::radio, "&Undo", typeGroup, 0},
});

constexpr auto kDb2Form = std::to_array<FormControl>({
    {tsUnnamed, FormKind::label, "&Name:", tsOutside, 0},
    {control::name, FormKind::edit, "", tsOutside, 0},
    {control::generate, FormKind::check, "&Generate", tsOutside, 1},
    {CPPTablespace::defaultBox, FormKind::check, "&Default", tsOutside, 1},
});

constexpr auto kMySqlForm = std::to_array<FormControl>({
    {tsUnnamed, FormKind::label, "&Name:", tsOutside, 0},
    {control::name, FormKind::edit, "", tsOutside, 0},
    {CPPTablespace::templateLink, FormKind::link, "&Template:", tsOutside, 1},
    {CPPTablespace::templateCombo, FormKind::combo, "", tsOutside, 1},
    {CPPTablespace::logfileLink, FormKind::link, "&Logfile:", tsOutside, 2},
    {CPPTablespace::logfileCombo, FormKind::combo, "", tsOutside, 2},
    {tsUnnamed, FormKind::label, "E&xtent:", tsOutside, 3},
    {CPPTablespace::extentEdit, FormKind::edit, "", tsOutside, 3},
    {1522, FormKind::label, "&Engine:", tsOutside, 4},
    {CPPTablespace::engineCombo, FormKind::combo, "", tsOutside, 4},
    {control::generate, FormKind::check, "&Generate", tsOutside, 5},
    {CPPTablespace::defaultBox, FormKind::check, "&Default", tsOutside, 5},
});

// Every control is bound by the binding engine, which knows each one's property.
constexpr auto kPostgreSqlForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", tsOutside, 0},
    {control::name, FormKind::edit, "", tsOutside, 0},
    {CPPTablespace::templateLink, FormKind::link, "&Template:", tsOutside, 1},
    {CPPTablespace::templateCombo, FormKind::combo, "", tsOutside, 1},
    {1318, FormKind::label, "&Owner:", tsOutside, 2},
    {CPPTablespace::ownerCombo, FormKind::combo, "", tsOutside, 2},
    {1907, FormKind::label, "Location:", tsOutside, 3},
    {CPPTablespace::locationEdit, FormKind::edit, "", tsOutside, 3},
    {control::generate, FormKind::check, "&Generate", tsOutside, 4},
    {CPPTablespace::defaultBox, FormKind::check, "&Default", tsOutside, 4},
});

// DB2 for z/OS: every control is bound by the binding engine, which knows
// each one's property, limits and accepted characters.
constexpr int zosTypeGroup = 1954;
constexpr int zosLockSizeGroup = 1805;
constexpr auto kDb2zOSHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", tsOutside, 0},
    {control::name, FormKind::edit, "", tsOutside, 0},
    {CPPTablespace::templateLink, FormKind::link, "&Template:", tsOutside, 1},
    {CPPTablespace::templateCombo, FormKind::combo, "", tsOutside, 1},
    {1810, FormKind::label, "&Database:", tsOutside, 2},
    {1784, FormKind::combo, "", tsOutside, 2},
    {1769, FormKind::label, "&Bufferpool:", tsOutside, 3},
    {1770, FormKind::combo, "", tsOutside, 3},
    {zosTypeGroup, FormKind::group, "Type", tsOutside, 4},
    {1955, FormKind::radio, "Large", zosTypeGroup, 0},
    {1956, FormKind::radio, "LOB", zosTypeGroup, 0},
    {1976, FormKind::label, "&DS Size:", tsOutside, 5},
    {1813, FormKind::edit, "", tsOutside, 5},
    {1794, FormKind::label, "G", tsOutside, 5},
    {1804, FormKind::label, "Num Partitions:", tsOutside, 6},
    {1876, FormKind::edit, "", tsOutside, 6},
    {1803, FormKind::label, "Max Partitions:", tsOutside, 7},
    {1875, FormKind::edit, "", tsOutside, 7},
    {1807, FormKind::label, "Seg Size:", tsOutside, 8},
    {1818, FormKind::edit, "", tsOutside, 8},
    {1806, FormKind::label, "Max Rows:", tsOutside, 9},
    {1817, FormKind::edit, "", tsOutside, 9},
    {1974, FormKind::label, "Lock Max:", tsOutside, 10},
    {1975, FormKind::editCombo, "", tsOutside, 10},
    {zosLockSizeGroup, FormKind::group, "Lock Size", tsOutside, 11},
    {1795, FormKind::radio, "Any", zosLockSizeGroup, 0},
    {1796, FormKind::radio, "Table", zosLockSizeGroup, 0},
    {1798, FormKind::radio, "Tablespace", zosLockSizeGroup, 0},
    {1797, FormKind::radio, "Row", zosLockSizeGroup, 1},
    {1799, FormKind::radio, "Page", zosLockSizeGroup, 1},
    {1800, FormKind::radio, "Lob", zosLockSizeGroup, 1},
    {1815, FormKind::label, "&Encoding Scheme:", tsOutside, 12},
    {1816, FormKind::combo, "", tsOutside, 12},
});
constexpr auto kDb2zOSTail = std::to_array<FormControl>({
    {1767, FormKind::check, "Define", tsOutside, 20},
    {1811, FormKind::check, "&Logged", tsOutside, 20},
    {1814, FormKind::check, "Member Cluster", tsOutside, 21},
    {1771, FormKind::check, "&Close", tsOutside, 21},
    {control::generate, FormKind::check, "&Generate", tsOutside, 22},
    {CPPTablespace::defaultBox, FormKind::check, "&Default", tsOutside, 22},
});
constexpr auto kDb2zOSForm = partitioning::joinRows(kDb2zOSHead, zos::storageRows(13), kDb2zOSTail);

constexpr std::array<std::pair<int, std::int32_t>, 3> kTypeButtons{
    {{CPPTablespace::permanentButton, 0}, {CPPTablespace::temporaryButton, 1}, {CPPTablespace::undoButton, 2}}};

std::int32_t intOf(const opf::object* o, std::uint32_t propertyId, std::int32_t fallback) {
    return o != nullptr ? opf::value_of<std::int32_t>(*o, propertyId, fallback) : fallback;
}

}  // namespace

CPPTablespace::CPPTablespace(CnubixPropSheet* sheet, int templateId)
    : grids::COraclePhysPropsPP(sheet, templateId, "Tablespace") {}

CPPTablespace::~CPPTablespace() {
    if (root_ != nullptr) (void)root_->detach(this);
}

bool CPPTablespace::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == tablespaceType || o->type() == tablespaceTemplateType);
}

std::uint32_t CPPTablespace::domainType() const { return tablespaceTemplateType; }

std::span<const FormControl> CPPTablespace::formTemplate() const {
    if (db2()) return kDb2Form;
    if (mySql()) return kMySqlForm;
    if (templateId() == postgreSqlTemplate) return kPostgreSqlForm;
    if (templateId() == db2zOSTemplate) return kDb2zOSForm;
    return kOtherForm;
}

// A label goes with the control it names; the engine binds that control.
bool CPPTablespace::bindsThroughEngine(int controlId) const {
    for (const FormControl& row : formTemplate())
        if (row.id == controlId) return row.kind != FormKind::label;
    return true;
}

void CPPTablespace::bindControls() {
    grids::COraclePhysPropsPP::bindControls();
    if (mySql()) bindMySqlControls();
    // The grid goes below the form's rows.
    if (QVBoxLayout* top = grids::pageBodyLayout(*this); top != nullptr && grid() != nullptr) {
        top->removeWidget(grid());
        const int last = top->count() - 1;
        if (last >= 0 && top->itemAt(last)->spacerItem() != nullptr)
            top->insertWidget(last, grid(), 1);
        else
            top->addWidget(grid(), 1);
    }
    for (const auto& [id, value] : kTypeButtons)
        if (auto* button = qobject_cast<QRadioButton*>(control(id)))
            connect(button, &QRadioButton::clicked, this, [this, type = value] {
                if (!isRefreshing()) applyType(type);
            });
}

void CPPTablespace::bindMySqlControls() {
    if (auto* edit = qobject_cast<QLineEdit*>(control(extentEdit)))
        AcceptedCharacters::install(*edit, QStringLiteral("0123456789"));
    fillClusterEngines(*this, engineCombo);
    if (auto* combo = qobject_cast<QComboBox*>(control(templateCombo)))
        connect(combo, &QComboBox::activated, this, [this, combo] {
            if (isRefreshing()) return;
            opf::object* chosen = comboSelectedData(*combo);
            const bool done = chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)
                                                : nbx::NBXObjects::deleteInheritsFrom(objects());
            if (!done) refresh(0);
        });
    if (auto* combo = qobject_cast<QComboBox*>(control(logfileCombo)))
        connect(combo, &QComboBox::activated, this, [this, combo] {
            if (isRefreshing()) return;
            if (!nbx::NBXObjects::setReferenceProp(objects(), logfileGroup, comboSelectedData(*combo)))
                refresh(logfileGroup);
        });
    if (auto* combo = qobject_cast<QComboBox*>(control(engineCombo)))
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (isRefreshing()) return;
            if (!nbx::NBXObjects::setPropFromTranslatedString(objects(), tsEngine, combo->itemText(index).toStdString()))
                refresh(tsEngine);
        });
}

void CPPTablespace::showTemplate() {
    auto* combo = qobject_cast<QComboBox*>(control(templateCombo));
    if (combo == nullptr || firstObject() == nullptr) return;
    fillComboObjects(*combo, nbx::NBXTemplateChoices::templatesFor(objects()), false, true, true);
    bool differs = false;
    opf::object* common = nbx::NBXObjects::domain(objects(), &differs);
    if (differs)
        combo->setCurrentIndex(-1);
    else if (common == nullptr)
        combo->setCurrentIndex(findComboItemByText(*combo, kNoneItemText));
    else
        selectComboObject(*combo, common);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(templateLink))) {
        link->createType = tablespaceTemplateType;
        link->createOwner = root_;
        link->objects = objects();
        link->inheritMode = true;
        link->setTargetObject(differs ? nullptr : common);
        link->refreshTipText();
    }
}

void CPPTablespace::showLogfileGroup() {
    auto* combo = qobject_cast<QComboBox*>(control(logfileCombo));
    if (combo == nullptr) return;
    fillObjectComboOfTypes(*combo, root_, {tsLogfileGroupType}, false, true, false);
    bool differs = false;
    opf::object* common = nbx::NBXObjects::referenceProp(objects(), logfileGroup, &differs);
    if (differs || common == nullptr)
        combo->setCurrentIndex(-1);
    else
        selectComboObject(*combo, common);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(logfileLink))) {
        link->createType = tsLogfileGroupType;
        link->createOwner = root_;
        link->propertyId = logfileGroup;
        link->objects = objects();
        link->setTargetObject(differs ? nullptr : common);
        link->refreshTipText();
    }
}

bool CPPTablespace::applyExtent() {
    auto* edit = qobject_cast<QLineEdit*>(control(extentEdit));
    if (edit == nullptr) return false;
    std::string text = edit->text().trimmed().toStdString();
    if (text == multipleText) return true;
    if (text.empty()) return nbx::NBXObjects::deleteProp(objects(), extentSize);
    return nbx::NBXObjects::setNumericPropFromString(objects(), extentSize, text, true, nbx::NBXObjects::no_limit,
                                                     nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
}

std::string CPPTablespace::defaultStorageCaption() const {
    for (const auto& row : rows().rows())
        if (row->kind == grids::GridPropRow::category && row->typeId == defaultStorageType) return row->caption;
    return {};
}

void CPPTablespace::buildRows() {
    grids::GridPropHolder& rows = holder();
    if (const int existing = rows.findCategory(physicalCategory); existing != -1) {
        rows.assignObjects(existing, objects());
        if (!db2()) rows.build(objects(), defaultStorageType, "");
    } else {
        rows.beginCategory(physicalCategory, objects(), 0,
                           db2() ? "relate to the treatment of the storage characteristics of the tablespace"
                                 : "relate to the treatment of extents and segments and to the storage characteristics "
                                   "of the tablespace");
        for (const std::uint32_t id : tablespaceRows(db2())) rows.addProperty(id, objects());
        rows.endCategory();
        if (!db2()) rows.build(objects(), defaultStorageType, "");
    }
    rows.addObjectProperties(objects(), "");
}

void CPPTablespace::observeRoot() {
    opf::object* first = firstObject();
    opf::object* root = first != nullptr && first->model() != nullptr ? first->model()->as_object() : nullptr;
    if (root == root_) return;
    if (root_ != nullptr) (void)root_->detach(this);
    root_ = root;
    if (root_ != nullptr && !root_->attach(this)) root_ = nullptr;
}

void CPPTablespace::refresh(std::uint32_t propertyId) {
    // On DB2 for z/OS one value decides whether others apply (the USING kind
    // the catalog or the storage group, the partitions the data set size): a
    // control that comes into view shows its value too, so all of them are
    // shown again.
    grids::COraclePhysPropsPP::refresh(templateId() == db2zOSTemplate ? 0 : propertyId);
    opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    observeRoot();
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == kind) {
        const std::int32_t type = intOf(first, kind, 0);
        for (const auto& [id, value] : kTypeButtons)
            if (auto* button = qobject_cast<QRadioButton*>(control(id))) button->setChecked(value == type);
    }
    if (propertyId == 0 || propertyId == tablespaceProperty || propertyId == defaultTablespace)
        if (auto* box = qobject_cast<QCheckBox*>(control(defaultBox)))
            box->setChecked(root_ != nullptr && nbx::NBXObject::referenceProp(root_, defaultTablespace) == first);
    if (mySql()) {
        if (propertyId == 0 || propertyId == property::templateRef) showTemplate();
        if (propertyId == 0 || propertyId == logfileGroup) showLogfileGroup();
        if (propertyId == 0 || propertyId == tsEngine) showClusterEngine(*this, engineCombo);
        if (propertyId == 0 || propertyId == extentSize) showCommonText(*this, extentEdit, extentSize);
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPTablespace::enableControls() {
    grids::COraclePhysPropsPP::enableControls();
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    const bool tablespace = first->type() == tablespaceType;
    const bool builtin = opf::value_of<bool>(*first, builtIn, false);
    for (const auto& [id, value] : kTypeButtons)
        if (QWidget* button = control(id)) button->setEnabled(!builtin);
    // The model's default template of the type inherits from no other.
    const bool defaultTemplate = nbx::NBXModel::defaultDomain(first->model(), first->type()) == first;
    for (const int id : {templateCombo, templateLink})
        if (QWidget* widget = control(id)) widget->setEnabled(!defaultTemplate);
    if (QWidget* generate = control(control::generate)) generate->setEnabled(tablespace && !builtin);
    if (QWidget* box = control(defaultBox)) {
        box->setVisible(tablespace);
        box->setEnabled(tablespace);
    }
    // A partition-by-growth tablespace takes no VCAT: it is not offered.
    if (QWidget* vcat = control(zos::vcatButton);
        vcat != nullptr && !nbx::NBXObjects::allowsPropToHaveValue(objects(), zosUsing, opf::short_property(1)))
        vcat->setEnabled(false);
    if (grid() == nullptr || db2()) return;
    const std::string storage = defaultStorageCaption();
    for (const TablespaceRowState& state :
         tablespaceRowStates(intOf(first, kind, 0), intOf(first, extentManagement, 0), intOf(first, allocationType, 0))) {
        if (state.propertyId == defaultStorageCategory) {
            if (!storage.empty()) grid()->showCategory(storage, state.shown.value_or(true), state.editable);
            continue;
        }
        QTreeWidgetItem* item = grid()->findItemByPropId(state.propertyId);
        if (item == nullptr) continue;
        // A row the model does not let be set stays read-only whatever the type.
        const bool allowed = nbx::NBXObjects::allowsPropToBeSet(objects(), state.propertyId, nullptr);
        grid()->showPropertyRow(state.shown.value_or(!item->isHidden()), state.propertyId, allowed && state.editable);
    }
}

void CPPTablespace::applyType(std::int32_t type) {
    opf::object* first = firstObject();
    if (first == nullptr || intOf(first, kind, 0) == type) return;
    {
        // Committed only when the tablespace took the type; rolled back otherwise.
        opf::transaction_object transaction(first->model(), "Change Tablespace Type");
        if (first->set_property(kind, opf::int_property(type)) && transaction.commit()) return;
    }
    refresh(kind);
}

bool CPPTablespace::applyControl(int controlId) {
    if (controlId == extentEdit) return applyExtent();
    if (controlId != defaultBox) return grids::COraclePhysPropsPP::applyControl(controlId);
    auto* box = qobject_cast<QCheckBox*>(control(defaultBox));
    opf::object* first = firstObject();
    if (box == nullptr || first == nullptr || first->model() == nullptr) return false;
    opf::object* root = first->model()->as_object();
    opf::transaction_object transaction(first->model(), "Change Default Tablespace");
    const bool done = box->isChecked() ? root->set_property(defaultTablespace, opf::reference_property(first))
                                       : root->delete_property(defaultTablespace);
    return done && transaction.commit();
}

bool CPPTablespace::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    if (o != nullptr && o == root_) {
        const std::uint32_t k = msg.kind();
        // The model closes (or its root goes): nothing is left to observe.
        if (k == opf::message_kind::model_close || k == opf::message_kind::obj_pre_delete ||
            k == opf::message_kind::obj_delete) {
            root_ = nullptr;
            return true;
        }
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && (change->property_id() == defaultTablespace ||
                                  change->property_id() == tablespaceProperty))
            refresh(defaultTablespace);
        return true;
    }
    // A change of the type or of a grid row (extent management, allocation
    // type) refreshes it, and with it which rows show.
    return grids::COraclePhysPropsPP::notify(sender, msg);
}

void CPPTablespace::addExtraSeeAlso(std::size_t& position) {
    const opf::object* first = firstObject();
    opf::object* root = first != nullptr && first->model() != nullptr ? first->model()->as_object() : nullptr;
    if (!bound() || root == nullptr || seeAlsoCategory() == nullptr) return;
    CPPPropVisHandler_Custom* made =
        seeAlsoObjectLink(root, *seeAlsoCategory(), position, false, "Default Database Parameters");
    if (made != nullptr && made->objectLink() != nullptr) made->objectLink()->pageTemplateId = modelDatabasePage;
}

bool CPPTablespace::showsProperty(std::uint32_t propertyId) const {
    if (mySql() && (propertyId == logfileGroup || propertyId == tsEngine || propertyId == extentSize ||
                    propertyId == property::templateRef))
        return true;
    return propertyId == kind || grids::COraclePhysPropsPP::showsProperty(propertyId);
}

std::uint32_t CPPTablespace::propertyOfControl(int controlId) const {
    for (const auto& [id, value] : kTypeButtons)
        if (id == controlId) return kind;
    if (controlId == defaultBox) return defaultTablespace;
    if (mySql()) switch (controlId) {
        case logfileCombo: return logfileGroup;
        case engineCombo: return tsEngine;
        case extentEdit: return extentSize;
        default: break;
        }
    return grids::COraclePhysPropsPP::propertyOfControl(controlId);
}

}  // namespace qm::pages::storage
