#include "default_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "combo_functions.h"
#include "form_rows.h"
#include "framework/page_factory.h"
#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "template_combo.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages {
namespace {

using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;
constexpr int defaultOutside = DialogForm::outside;

constexpr int kNameEdit = 1808;
constexpr int kTemplateCombo = 1877;
constexpr int kSchemaLabel = 1217;
constexpr int kSchemaCombo = 1018;
constexpr int kValueEdit = 1554;
constexpr int kQuoteBox = 1630;
constexpr int kAsDefaultBox = 1556;
constexpr int kGenerateNameBox = 1073;

constexpr std::uint32_t kDefaultTemplateType = 73;
constexpr std::uint32_t kDefaultType = 206;
constexpr std::uint32_t kSchemaType = 9;
constexpr std::uint32_t kSchema = 54;
constexpr std::uint32_t kDefaultValue = 55;
constexpr std::uint32_t kQuote = 572;
constexpr std::uint32_t kGenerateAsDefault = 723;
constexpr std::uint32_t kGenerateName = 117;
constexpr std::uint32_t kGenerate = 76;

constexpr auto kHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", defaultOutside, 0},
    {kNameEdit, FormKind::edit, "", defaultOutside, 0},
    {1317, FormKind::label, "&Template:", defaultOutside, 1},
    {kTemplateCombo, FormKind::combo, "", defaultOutside, 1},
});
constexpr auto kSchemaRow = std::to_array<FormControl>({
    {kSchemaLabel, FormKind::label, "&Schema:", defaultOutside, 2},
    {kSchemaCombo, FormKind::combo, "", defaultOutside, 2},
});
constexpr auto kValueRow = std::to_array<FormControl>({
    {1555, FormKind::label, "&Value:", defaultOutside, 3},
    {kValueEdit, FormKind::edit, "", defaultOutside, 3},
});
constexpr auto kGenerateRow = std::to_array<FormControl>({{1573, FormKind::check, "&Generate", defaultOutside, 8}});

// Every database but SQL Server.
constexpr auto kGenericDefault =
    joinRows(kHead, kValueRow, std::to_array<FormControl>({{kQuoteBox, FormKind::check, "&Quote Value", defaultOutside, 4}}),
             kGenerateRow);
// SQL Server's Default object.
constexpr auto kSqlServerDefault = joinRows(kHead, kValueRow,
                                            std::to_array<FormControl>({
                                                {kQuoteBox, FormKind::check, "&Quote Default Value", defaultOutside, 4},
                                                {kGenerateNameBox, FormKind::check, "G&enerate Name", defaultOutside, 6},
                                            }),
                                            kGenerateRow);
// SQL Server's default template: also its schema and whether it is generated as a DEFAULT.
constexpr auto kSqlServerDefaultTemplate =
    joinRows(kHead, kSchemaRow, kValueRow,
             std::to_array<FormControl>({
                 {kQuoteBox, FormKind::check, "&Quote Default Value", defaultOutside, 4},
                 {kAsDefaultBox, FormKind::check, "Generate as DEFAULT", defaultOutside, 5},
                 {kGenerateNameBox, FormKind::check, "G&enerate Name", defaultOutside, 6},
             }),
             kGenerateRow);

bool isDefaultDomain(const opf::object* o) {
    return o != nullptr && (o->type() == kDefaultTemplateType || o->type() == kDefaultType);
}

}  // namespace

std::span<const FormControl> defaultForm(int templateId) {
    switch (templateId) {
    case 1485: return kGenericDefault;
    case 1567: return kSqlServerDefault;
    case 1581: return kSqlServerDefaultTemplate;
    default: return {};
    }
}

int CPPDefaultDomain::dialogIdFor(std::uint32_t databaseType, std::uint32_t metaType) {
    if (databaseFamily(databaseType) != DatabaseFamily::sqlServer) return 1485;
    return metaType == kDefaultTemplateType ? 1581 : 1567;
}

CPPDefaultDomain::CPPDefaultDomain(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Default") {}

void CPPDefaultDomain::prepareTab() { setTabImageOfFirstType(); }

bool CPPDefaultDomain::accepts(const opf::object* o) const { return isDefaultDomain(o); }

std::span<const FormControl> CPPDefaultDomain::formTemplate() const { return defaultForm(templateId()); }

void CPPDefaultDomain::bindControls() {
    CnubixPropPage::bindControls();
    if (auto* label = qobject_cast<QLabel*>(control(kSchemaLabel)))
        label->setText("&" + QString::fromStdString(nbx::NBXDatabase::schemaName(dbmsType())) + ":");
    if (auto* combo = qobject_cast<QComboBox*>(control(kTemplateCombo)))
        connect(combo, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) applyTemplate(index);
        });
    if (auto* combo = qobject_cast<QComboBox*>(control(kSchemaCombo)))
        connect(combo, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) applySchema(index);
        });
}

void CPPDefaultDomain::fillCombos() {
    const opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return;
    const opf::object* root = first->model()->as_object();
    if (auto* combo = qobject_cast<QComboBox*>(control(kTemplateCombo)))
        template_combo::fill(*combo, first, kDefaultTemplateType);
    if (auto* combo = qobject_cast<QComboBox*>(control(kSchemaCombo))) {
        fillObjectComboOfTypes(*combo, root, {kSchemaType}, false, false, true);
        bool differs = false;
        opf::object* schema = nbx::NBXObjects::referenceProp(objects(), kSchema, &differs);
        if (differs)
            combo->setCurrentIndex(-1);
        else if (schema == nullptr)
            combo->setCurrentIndex(0);
        else
            selectComboObject(*combo, schema);
    }
}

void CPPDefaultDomain::refresh(std::uint32_t propertyId) {
    if (!isInitialized() || objects().empty()) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == property::name) {
        if (auto* edit = qobject_cast<QLineEdit*>(control(kNameEdit)))
            edit->setText(objects().size() == 1 ? QString::fromStdString(nbx::NBXObject::stringProp(firstObject(), 1))
                                                : QString("<multiple names>"));
    }
    if (propertyId == 0 || propertyId == kDefaultValue) showStringProp(kValueEdit, kDefaultValue);
    if (propertyId == 0 || propertyId == kQuote) showBoolProp(kQuoteBox, kQuote, false);
    if (propertyId == 0 || propertyId == kGenerateAsDefault) showBoolProp(kAsDefaultBox, kGenerateAsDefault, false);
    if (propertyId == 0 || propertyId == kGenerateName) showBoolProp(kGenerateNameBox, kGenerateName, false);
    if (propertyId == 0 || propertyId == kSchema) fillCombos();
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPDefaultDomain::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    if (QWidget* name = control(kNameEdit)) name->setEnabled(objects().size() == 1);
    // The model's own default template (what new columns use) inherits from nothing.
    const bool ownTemplate = nbx::NBXModel::defaultDomain(first->model(), first->type()) == first;
    if (QWidget* combo = control(kTemplateCombo))
        combo->setEnabled(!nbx::NBXObject::isExistenceDependent(first) && !ownTemplate);
    // Generate as DEFAULT only where the model lets the value be set.
    if (QWidget* box = control(kAsDefaultBox)) {
        const bool allowed = nbx::NBXObject::allowsPropToBeSet(first, kGenerateAsDefault);
        box->setVisible(allowed);
        box->setEnabled(allowed);
    }
}

bool CPPDefaultDomain::applyControl(int controlId) {
    auto checked = [this](int id) {
        auto* box = qobject_cast<QCheckBox*>(control(id));
        return box != nullptr && box->checkState() != Qt::Unchecked;
    };
    switch (controlId) {
    case kValueEdit: {
        auto* edit = qobject_cast<QLineEdit*>(control(kValueEdit));
        if (edit == nullptr || edit->text() == QLatin1String("<multiple>")) return true;
        // An empty value is refused by the model with its reason.
        return nbx::NBXObjects::setStringProp(objects(), kDefaultValue, edit->text().toStdString(), false, false);
    }
    case kQuoteBox: return nbx::NBXObjects::changeProp(objects(), kQuote, opf::bool_property(checked(kQuoteBox)));
    case kAsDefaultBox:
        return nbx::NBXObjects::setBoolProp(objects(), kGenerateAsDefault, checked(kAsDefaultBox), false, false);
    case kGenerateNameBox:
        return nbx::NBXObjects::setBoolProp(objects(), kGenerateName, checked(kGenerateNameBox), false, false);
    default: return CnubixPropPage::applyControl(controlId);
    }
}

void CPPDefaultDomain::applyTemplate(int index) {
    auto* combo = qobject_cast<QComboBox*>(control(kTemplateCombo));
    if (combo != nullptr && !template_combo::apply(objects(), *combo, index)) refresh(0);
}

void CPPDefaultDomain::applySchema(int index) {
    auto* combo = qobject_cast<QComboBox*>(control(kSchemaCombo));
    if (combo == nullptr) return;
    // "<None>" (or no item) clears the schema.
    opf::object* chosen = comboItemObject(*combo, index);
    const bool taken = chosen != nullptr ? nbx::NBXObjects::changeProp(objects(), kSchema, opf::reference_property(chosen))
                       : nbx::NBXObjects::hasLocalProperty(objects(), kSchema) ? nbx::NBXObjects::deleteProp(objects(), kSchema)
                                                                              : true;
    if (!taken) refresh(kSchema);
}

bool CPPDefaultDomain::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kSchema:
    case kDefaultValue:
    case kGenerate:
    case kGenerateName:
    case kQuote:
    case kGenerateAsDefault: return true;
    default: return CnubixPropPage::showsProperty(propertyId);
    }
}

std::uint32_t CPPDefaultDomain::propertyOfControl(int controlId) const {
    switch (controlId) {
    case kValueEdit: return kDefaultValue;
    case kQuoteBox: return kQuote;
    case kAsDefaultBox: return kGenerateAsDefault;
    case kGenerateNameBox: return kGenerateName;
    case kSchemaCombo: return kSchema;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

bool CPPDefaultDomain::notify(opf::subject& sender, const opf::message& msg) {
    const std::uint32_t kind = msg.kind();
    if (isInitialized() && containsObject(msg.object()) &&
        (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel)) {
        refresh(0);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages
