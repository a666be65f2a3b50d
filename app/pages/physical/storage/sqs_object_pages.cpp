#include "sqs_object_pages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "framework/binding/combo_functions.h"
#include "framework/binding/list_box_editor.h"
#include "framework/page_ids.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "sqs_controls.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int sqoOutside = widgets::DialogForm::outside;
constexpr int sqoUnnamed = widgets::DialogForm::staticId;

constexpr std::uint32_t sqoAssemblyType = 188;
constexpr std::uint32_t sqoCatalogType = 191;
constexpr std::uint32_t sqoFilegroupType = 192;
constexpr std::uint32_t sqoPermissionSet = 712;
constexpr std::uint32_t sqoSpecifiersProperty = 713;
constexpr std::uint32_t sqoInPath = 727;
constexpr std::uint32_t sqoAccentSensitivity = 728;
constexpr std::uint32_t sqoAsDefault = 729;
constexpr std::uint32_t sqoAuthorization = 730;
constexpr std::uint32_t sqoCatalogFilegroup = 733;

constexpr std::uint32_t sqoFulltextIndexType = 194;
constexpr std::uint32_t sqoIndexType = 11;
constexpr std::uint32_t sqoCatalog = 726;
constexpr std::uint32_t sqoChangeTracking = 731;
constexpr std::uint32_t sqoNoPopulation = 732;
constexpr std::uint32_t sqoKeyIndex = 736;

constexpr auto kSqoAssemblyForm = std::to_array<FormControl>({
    {sqoUnnamed, FormKind::label, "&Name:", sqoOutside, 0},
    {control::name, FormKind::edit, "", sqoOutside, 0},
    {sqoUnnamed, FormKind::label, "A&uthorization:", sqoOutside, 1},
    {CPPSQSAssembly::authorizationEdit, FormKind::edit, "", sqoOutside, 1},
    {sqoUnnamed, FormKind::label, "&Permission Set:", sqoOutside, 2},
    {CPPSQSAssembly::permissionSetCombo, FormKind::combo, "", sqoOutside, 2},
});

constexpr auto kSqoCatalogForm = std::to_array<FormControl>({
    {sqoUnnamed, FormKind::label, "&Name:", sqoOutside, 0},
    {control::name, FormKind::edit, "", sqoOutside, 0},
    {CPPSQSFulltextCatalog::filegroupLink, FormKind::link, "&Filegroup:", sqoOutside, 1},
    {CPPSQSFulltextCatalog::filegroupCombo, FormKind::combo, "", sqoOutside, 1},
    {sqoUnnamed, FormKind::label, "&In Path:", sqoOutside, 2},
    {CPPSQSFulltextCatalog::inPathEdit, FormKind::edit, "", sqoOutside, 2},
    {CPPSQSFulltextCatalog::accentBox, FormKind::triCheck, "&Accent Sensitivity", sqoOutside, 3},
    {CPPSQSFulltextCatalog::asDefaultBox, FormKind::triCheck, "A&s Default", sqoOutside, 4},
    {sqoUnnamed, FormKind::label, "A&uthorization:", sqoOutside, 5},
    {CPPSQSFulltextCatalog::authorizationEdit, FormKind::edit, "", sqoOutside, 5},
});

constexpr auto kSqoFulltextIndexForm = std::to_array<FormControl>({
    {CPPSQSFulltextIndex::catalogLink, FormKind::link, "&Catalog:", sqoOutside, 0},
    {CPPSQSFulltextIndex::catalogCombo, FormKind::combo, "", sqoOutside, 0},
    {CPPSQSFulltextIndex::keyIndexLink, FormKind::link, "&Key Index:", sqoOutside, 1},
    {CPPSQSFulltextIndex::keyIndexCombo, FormKind::combo, "", sqoOutside, 1},
    {CPPSQSFulltextIndex::trackingGroup, FormKind::group, "Change Tracking", sqoOutside, 2},
    {CPPSQSFulltextIndex::manualButton, FormKind::radio, "&Manual", CPPSQSFulltextIndex::trackingGroup, 0},
    {CPPSQSFulltextIndex::autoButton, FormKind::radio, "&Auto", CPPSQSFulltextIndex::trackingGroup, 0},
    {CPPSQSFulltextIndex::offButton, FormKind::radio, "&Off", CPPSQSFulltextIndex::trackingGroup, 0},
    {CPPSQSFulltextIndex::noPopulationBox, FormKind::triCheck, "No Population", sqoOutside, 3},
    {control::generate, FormKind::triCheck, "&Generate", sqoOutside, 4},
});

// The change tracking each button stands for (1 manual, 2 auto, 3 off).
constexpr std::array<std::pair<int, std::int16_t>, 3> kSqoTracking = {
    {{CPPSQSFulltextIndex::manualButton, 1}, {CPPSQSFulltextIndex::autoButton, 2}, {CPPSQSFulltextIndex::offButton, 3}}};

// The display text of a permission set value, empty when it has none.
std::string sqoPermissionSetText(std::int16_t value, std::uint32_t db) {
    std::string text;
    const opf::short_property stored(value);
    nbx::NBXPropertyTranslator::instance().getStringValue(sqoAssemblyType, sqoPermissionSet, text, &stored, db);
    return text;
}

}  // namespace

// --- assembly --------------------------------------------------------------------------------

CPPSQSAssembly::CPPSQSAssembly(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Assembly") {
    setTabImage(100);
}

bool CPPSQSAssembly::accepts(const opf::object* o) const { return o != nullptr && o->type() == sqoAssemblyType; }

std::span<const FormControl> CPPSQSAssembly::formTemplate() const { return kSqoAssemblyForm; }

void CPPSQSAssembly::bindControls() {
    CnubixPropPage::bindControls();
    limitNameEdit(*this, sqoAssemblyType);
    fillPermissionSets();
    if (auto* combo = qobject_cast<QComboBox*>(control(permissionSetCombo)))
        connect(combo, &QComboBox::activated, this, [this](int) {
            if (!isRefreshing() && !applyControl(permissionSetCombo)) refresh(sqoPermissionSet);
        });
    specifiers_ = addStringListEditor(*this, specifierList, "Specifiers/bits", sqoSpecifiersProperty,
                                      [this] { refresh(sqoSpecifiersProperty); });
}

void CPPSQSAssembly::fillPermissionSets() {
    auto* combo = qobject_cast<QComboBox*>(control(permissionSetCombo));
    if (combo == nullptr || combo->count() > 0) return;
    combo->addItem(kNoneItemText, 0);
    // The values the translator names, from 1 up to the first it does not.
    for (std::int16_t value = 1; value < 100; ++value) {
        const std::string text = sqoPermissionSetText(value, dbmsType());
        if (text.empty()) break;
        combo->addItem(QString::fromStdString(text), static_cast<int>(value));
    }
}

void CPPSQSAssembly::showPermissionSet() {
    auto* combo = qobject_cast<QComboBox*>(control(permissionSetCombo));
    if (combo == nullptr) return;
    bool differs = false;
    const std::string shown = nbx::NBXObjects::propertyAsString(objects(), sqoPermissionSet, &differs);
    // Unset shows "<None>".
    combo->setCurrentIndex(differs ? -1 : shown.empty() ? 0 : combo->findText(QString::fromStdString(shown)));
}

void CPPSQSAssembly::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr || isBeingRemoved()) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == sqoAuthorization) showStringProp(authorizationEdit, sqoAuthorization);
    if (propertyId == 0 || propertyId == sqoPermissionSet) showPermissionSet();
    if ((propertyId == 0 || propertyId == sqoSpecifiersProperty) && specifiers_ != nullptr) {
        // The page may have been given other objects since the list was filled.
        specifiers_->setObject(firstObject());
        specifiers_->fillFromProperty();
        // The list is the first assembly's; several selected edit none of it.
        specifiers_->setEnabled(objects().size() == 1);
    }
    setRefreshing(wasRefreshing);
}

bool CPPSQSAssembly::applyControl(int controlId) {
    if (controlId == authorizationEdit) return applyOptionalText(control(authorizationEdit), objects(), sqoAuthorization);
    if (controlId == permissionSetCombo) {
        auto* combo = qobject_cast<QComboBox*>(control(permissionSetCombo));
        if (combo == nullptr || combo->currentIndex() < 0) return false;
        const int value = combo->currentData().toInt();
        if (value == 0)
            return !nbx::NBXObjects::hasLocalProperty(objects(), sqoPermissionSet) ||
                   nbx::NBXObjects::deleteProp(objects(), sqoPermissionSet);
        return nbx::NBXObjects::changeProp(objects(), sqoPermissionSet,
                                           opf::short_property(static_cast<std::int16_t>(value)));
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CPPSQSAssembly::showsProperty(std::uint32_t propertyId) const {
    return propertyId == sqoAuthorization || propertyId == sqoPermissionSet || propertyId == sqoSpecifiersProperty ||
           CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPSQSAssembly::propertyOfControl(int controlId) const {
    switch (controlId) {
    case authorizationEdit: return sqoAuthorization;
    case permissionSetCombo: return sqoPermissionSet;
    case specifierList: return sqoSpecifiersProperty;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

bool CPPSQSAssembly::notify(opf::subject& sender, const opf::message& msg) {
    const bool answer = CnubixPropPage::notify(sender, msg);
    if (form() == nullptr || !containsObject(msg.object())) return answer;
    const std::uint32_t kind = msg.kind();
    const opf::property_change_message* change = msg.as_property_change();
    // The specifiers follow every change of the list, undo included.
    if (change != nullptr && change->property_id() == sqoSpecifiersProperty &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_set_vec_prop ||
         kind == opf::message_kind::element_position_vec_prop ||
         (kind == opf::message_kind::property_delete_vec_prop && msg.object() == firstObject())))
        refresh(sqoSpecifiersProperty);
    if (kind >= opf::message_kind::inherits_add && kind <= opf::message_kind::inherits_replace) refresh(0);
    return answer;
}

// --- full-text catalog -----------------------------------------------------------------------

CPPSQSFulltextCatalog::CPPSQSFulltextCatalog(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, dialog, "Fulltext Catalog") {
    setTabImage(103);
}

bool CPPSQSFulltextCatalog::accepts(const opf::object* o) const { return o != nullptr && o->type() == sqoCatalogType; }

std::span<const FormControl> CPPSQSFulltextCatalog::formTemplate() const { return kSqoCatalogForm; }

void CPPSQSFulltextCatalog::bindControls() {
    CnubixPropPage::bindControls();
    limitNameEdit(*this, sqoCatalogType);
    attachObjectLink(*this, filegroupLink, sqoCatalogFilegroup, sqoFilegroupType, false);
    if (auto* combo = qobject_cast<QComboBox*>(control(filegroupCombo)))
        connect(combo, &QComboBox::activated, this, [this](int) {
            if (!isRefreshing() && !applyControl(filegroupCombo)) refresh(sqoCatalogFilegroup);
        });
}

void CPPSQSFulltextCatalog::showFilegroup() {
    auto* combo = qobject_cast<QComboBox*>(control(filegroupCombo));
    if (combo == nullptr) return;
    // The model's filegroups by name; a catalog is always on one of them.
    const opf::object* root = firstObject()->model() != nullptr ? firstObject()->model()->as_object() : nullptr;
    fillObjectComboOfTypes(*combo, root, {sqoFilegroupType}, false, true, false);
    bool differs = false;
    const opf::object* current = nbx::NBXObjects::referenceProp(objects(), sqoCatalogFilegroup, &differs);
    if (differs || current == nullptr)
        combo->setCurrentIndex(-1);
    else
        selectComboObject(*combo, current);
    pointObjectLink(*this, filegroupLink, differs ? nullptr : const_cast<opf::object*>(current));
}

void CPPSQSFulltextCatalog::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr || isBeingRemoved()) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == sqoCatalogFilegroup) showFilegroup();
    if (propertyId == 0 || propertyId == sqoInPath) showStringProp(inPathEdit, sqoInPath);
    if (propertyId == 0 || propertyId == sqoAccentSensitivity)
        showTriState(control(accentBox), objects(), sqoAccentSensitivity);
    if (propertyId == 0 || propertyId == sqoAsDefault) showTriState(control(asDefaultBox), objects(), sqoAsDefault);
    if (propertyId == 0 || propertyId == sqoAuthorization) showStringProp(authorizationEdit, sqoAuthorization);
    setRefreshing(wasRefreshing);
}

bool CPPSQSFulltextCatalog::applyControl(int controlId) {
    switch (controlId) {
    case inPathEdit: return applyOptionalText(control(inPathEdit), objects(), sqoInPath);
    case authorizationEdit: return applyOptionalText(control(authorizationEdit), objects(), sqoAuthorization);
    case accentBox: return applyBox(control(accentBox), objects(), sqoAccentSensitivity);
    case asDefaultBox: return applyBox(control(asDefaultBox), objects(), sqoAsDefault);
    case filegroupCombo: {
        auto* combo = qobject_cast<QComboBox*>(control(filegroupCombo));
        if (combo == nullptr) return false;
        return nbx::NBXObjects::setReferenceProp(objects(), sqoCatalogFilegroup, comboSelectedData(*combo));
    }
    default: return CnubixPropPage::applyControl(controlId);
    }
}

bool CPPSQSFulltextCatalog::showsProperty(std::uint32_t propertyId) const {
    return (propertyId >= sqoInPath && propertyId <= sqoAuthorization) || propertyId == sqoCatalogFilegroup ||
           CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPSQSFulltextCatalog::propertyOfControl(int controlId) const {
    switch (controlId) {
    case filegroupCombo: return sqoCatalogFilegroup;
    case inPathEdit: return sqoInPath;
    case accentBox: return sqoAccentSensitivity;
    case asDefaultBox: return sqoAsDefault;
    case authorizationEdit: return sqoAuthorization;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

// --- full-text index ------------------------------------------------------------------------

CPPSQSFulltextIndex::CPPSQSFulltextIndex(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Fulltext Index") {
    setTabImage(104);
}

bool CPPSQSFulltextIndex::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == sqoFulltextIndexType;
}

std::span<const FormControl> CPPSQSFulltextIndex::formTemplate() const { return kSqoFulltextIndexForm; }

void CPPSQSFulltextIndex::bindControls() {
    CnubixPropPage::bindControls();
    attachObjectLink(*this, catalogLink, sqoCatalog, sqoCatalogType, false);
    attachObjectLink(*this, keyIndexLink, sqoKeyIndex, 0, false);
    for (const int id : {catalogCombo, keyIndexCombo})
        if (auto* combo = qobject_cast<QComboBox*>(control(id)))
            connect(combo, &QComboBox::activated, this, [this, id](int) {
                if (!isRefreshing() && !applyControl(id)) refresh(0);
            });
    for (const auto& [id, value] : kSqoTracking)
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, [this, id = id] {
                if (!isRefreshing() && !applyControl(id)) refresh(sqoChangeTracking);
            });
}

void CPPSQSFulltextIndex::showReferences() {
    opf::object* first = firstObject();
    const opf::object* root = first->model() != nullptr ? first->model()->as_object() : nullptr;
    if (auto* catalogs = qobject_cast<QComboBox*>(control(catalogCombo))) {
        fillObjectComboOfTypes(*catalogs, root, {sqoCatalogType}, false, true, false);
        bool differs = false;
        const opf::object* current = nbx::NBXObjects::referenceProp(objects(), sqoCatalog, &differs);
        if (differs || current == nullptr)
            catalogs->setCurrentIndex(-1);
        else
            selectComboObject(*catalogs, current);
        pointObjectLink(*this, catalogLink, differs ? nullptr : const_cast<opf::object*>(current));
    }
    // The key index is one of the indexes of the first index's table.
    if (auto* keys = qobject_cast<QComboBox*>(control(keyIndexCombo))) {
        fillObjectComboOfTypes(*keys, first->owner(), {sqoIndexType}, false, true, false);
        bool differs = false;
        const opf::object* current = nbx::NBXObjects::referenceProp(objects(), sqoKeyIndex, &differs);
        if (differs || current == nullptr)
            keys->setCurrentIndex(-1);
        else
            selectComboObject(*keys, current);
        pointObjectLink(*this, keyIndexLink, differs ? nullptr : const_cast<opf::object*>(current));
    }
}

void CPPSQSFulltextIndex::showTracking() {
    bool differs = false;
    const std::int16_t value = nbx::NBXObjects::shortProp({firstObject()}, sqoChangeTracking, 0, differs);
    for (const auto& [id, stands] : kSqoTracking)
        if (auto* button = qobject_cast<QAbstractButton*>(control(id))) {
            button->setAutoExclusive(false);
            button->setChecked(value == stands);
            button->setAutoExclusive(true);
        }
}

void CPPSQSFulltextIndex::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr || isBeingRemoved()) {
        enableControls();
        return;
    }
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == sqoCatalog || propertyId == sqoKeyIndex) showReferences();
    if (propertyId == 0 || propertyId == sqoChangeTracking) showTracking();
    if (propertyId == 0 || propertyId == sqoNoPopulation)
        showTriState(control(noPopulationBox), objects(), sqoNoPopulation);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPSQSFulltextIndex::enableControls() {
    const opf::object* first = firstObject();
    const auto settable = [first](std::uint32_t propertyId) {
        return first != nullptr && nbx::NBXObject::allowsPropToBeSet(first, propertyId);
    };
    const auto showIf = [this](std::initializer_list<int> ids, bool shown, bool enabled) {
        for (const int id : ids)
            if (QWidget* widget = control(id)) {
                widget->setVisible(shown);
                widget->setEnabled(enabled);
            }
    };
    const bool catalog = settable(sqoCatalog);
    showIf({catalogLink, catalogCombo}, catalog, catalog);
    const bool tracking = settable(sqoChangeTracking);
    showIf({trackingGroup, manualButton, autoButton, offButton}, tracking, tracking);
    // Population can be left out only while change tracking is off (the
    // model's generic answer does not say so for full-text indexes).
    bool differs = false;
    const bool off = first != nullptr &&
                     nbx::NBXObjects::shortProp({const_cast<opf::object*>(first)}, sqoChangeTracking, 0, differs) == 3;
    showIf({noPopulationBox}, tracking, off && settable(sqoNoPopulation));
}

bool CPPSQSFulltextIndex::applyControl(int controlId) {
    for (const auto& [id, value] : kSqoTracking)
        if (id == controlId)
            return nbx::NBXObjects::changeProp(objects(), sqoChangeTracking, opf::short_property(value));
    switch (controlId) {
    case catalogCombo:
    case keyIndexCombo: {
        auto* combo = qobject_cast<QComboBox*>(control(controlId));
        if (combo == nullptr) return false;
        return nbx::NBXObjects::setReferenceProp(objects(), controlId == catalogCombo ? sqoCatalog : sqoKeyIndex,
                                                 comboSelectedData(*combo));
    }
    case noPopulationBox: return applyBox(control(noPopulationBox), objects(), sqoNoPopulation);
    default: return CnubixPropPage::applyControl(controlId);
    }
}

bool CPPSQSFulltextIndex::showsProperty(std::uint32_t propertyId) const {
    return propertyId == sqoCatalog || propertyId == sqoChangeTracking || propertyId == sqoNoPopulation ||
           propertyId == sqoKeyIndex || CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPSQSFulltextIndex::propertyOfControl(int controlId) const {
    switch (controlId) {
    case catalogCombo: return sqoCatalog;
    case keyIndexCombo: return sqoKeyIndex;
    case manualButton:
    case autoButton:
    case offButton: return sqoChangeTracking;
    case noPopulationBox: return sqoNoPopulation;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

bool CPPSQSFulltextIndex::notify(opf::subject& sender, const opf::message& msg) {
    const bool answer = CnubixPropPage::notify(sender, msg);
    const std::uint32_t kind = msg.kind();
    if (form() != nullptr && containsObject(msg.object()) &&
        (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel))
        refresh(0);
    return answer;
}

}  // namespace qm::pages::storage
