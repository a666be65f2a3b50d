#include "check_constraint_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "constraints/check_constraint_forms.h"
#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/prop_edit_bar.h"
#include "framework/page_factory.h"
#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/deep_inheritance.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "relational/form_rows.h"
#include "widgets/expression_edit/expression_edit.h"

namespace qm::pages {
namespace {

namespace form = check_form;

constexpr std::uint32_t kEnabled = 7;
constexpr std::uint32_t kSchema = 54;
constexpr std::uint32_t kGenerateName = 117;
constexpr std::uint32_t kOracleEnable = 197;
constexpr std::uint32_t kDeferrable = 198;
constexpr std::uint32_t kDeferred = 199;
constexpr std::uint32_t kValidate = 200;
constexpr std::uint32_t kRely = 203;
constexpr std::uint32_t kKind = 567;
constexpr std::uint32_t kMinValue = 568;
constexpr std::uint32_t kMinCondition = 569;
constexpr std::uint32_t kMaxValue = 570;
constexpr std::uint32_t kMaxCondition = 571;
constexpr std::uint32_t kValidValues = 573;
constexpr std::uint32_t kSearchCondition = 574;
constexpr std::uint32_t kNotForReplication = 684;
constexpr std::uint32_t kGenerateAsRule = 722;
constexpr std::uint32_t kQueryOptimization = 852;
constexpr std::uint32_t kValidValuesListType = 44;

enum Kind : int { expressionKind = 0, scriptKind = 1, minMaxKind = 2, validValuesKind = 3 };

// The kind each radio stands for.
struct KindButton {
    int control;
    int kind;
};
constexpr KindButton kKindButtons[] = {{form::expressionKind, expressionKind},
                                       {form::scriptKind, scriptKind},
                                       {form::minMaxKind, minMaxKind},
                                       {form::validValuesKind, validValuesKind}};

// A status box: the property it edits, the value it stands for when
// checked, and the value an object without one has.
struct StatusBox {
    int control;
    std::uint32_t property;
    bool checkedValue;
    bool fallback;
};
constexpr StatusBox kStatusBoxes[] = {{status::validate, kValidate, true, true},
                                      {status::rely, kRely, true, false},
                                      {form::deferrable, kDeferrable, true, false},
                                      {form::deferred, kDeferred, true, false}};

// The plain option boxes that set a flag of every selected constraint.
struct FlagBox {
    int control;
    std::uint32_t property;
};
constexpr FlagBox kFlagBoxes[] = {{form::notForReplication, kNotForReplication},
                                  {form::queryOptimization, kQueryOptimization},
                                  {form::enforced, kEnabled},
                                  {form::generateAsRule, kGenerateAsRule}};

bool isCheckType(std::uint32_t type) {
    return type == nbx::meta_type::table_check_constraint || type == nbx::meta_type::column_check_constraint ||
           type == nbx::meta_type::table_check_constraint_template ||
           type == nbx::meta_type::column_check_constraint_template;
}

bool isColumnCheck(std::uint32_t type) {
    return type == nbx::meta_type::column_check_constraint ||
           type == nbx::meta_type::column_check_constraint_template;
}

bool boolOf(const opf::object* o, std::uint32_t property, bool fallback) {
    return o->has_property(property) ? opf::value_of<bool>(*o, property) : fallback;
}

void setShown(QWidget* w, bool shown, bool enabled) {
    if (w == nullptr) return;
    w->setVisible(shown);
    w->setEnabled(shown && enabled);
}

}  // namespace

CnubixCheckConstraintPP::CnubixCheckConstraintPP(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Check Constraint"),
      expression_(*this, form::expressionEditor, form::expressionLabel, form::expressionTree),
      script_(*this, kSearchCondition) {}

bool CnubixCheckConstraintPP::accepts(const opf::object* o) const { return o != nullptr && isCheckType(o->type()); }

std::span<const widgets::FormControl> CnubixCheckConstraintPP::formTemplate() const {
    return check_form::checkConstraintForm(templateId());
}

bool CnubixCheckConstraintPP::oracle() const { return databaseFamily(dbmsType()) == DatabaseFamily::oracle; }

int CnubixCheckConstraintPP::kind() const {
    const opf::object* first = firstObject();
    if (first == nullptr || !first->has_property(kKind)) return expressionKind;
    return opf::value_of<std::int32_t>(*first, kKind);
}

void CnubixCheckConstraintPP::bindControls() {
    CnubixPropPage::bindControls();
    for (const KindButton& button : kKindButtons)
        if (auto* radio = qobject_cast<QAbstractButton*>(control(button.control)))
            connect(radio, &QAbstractButton::clicked, this, [this, kind = button.kind] {
                if (!isRefreshing()) applyKind(kind);
            });
    if (auto* combo = qobject_cast<QComboBox*>(control(form::minCondition))) combo->addItems({">", ">=", "="});
    if (auto* combo = qobject_cast<QComboBox*>(control(form::maxCondition))) combo->addItems({"<", "<="});
    for (int id : {form::minCondition, form::maxCondition, form::templateCombo, form::validValuesCombo,
                   form::schemaCombo})
        if (auto* combo = qobject_cast<QComboBox*>(control(id)))
            connect(combo, &QComboBox::activated, this, [this, id] {
                if (!isRefreshing() && !applyControl(id)) refresh(0);
            });
    for (int id : {form::templateLabel, form::validValuesLabel, form::schemaLabel}) CnubixHyperlink::attachTo(control(id));
    if (auto* button = qobject_cast<QPushButton*>(control(form::createValidValues)))
        connect(button, &QPushButton::clicked, this, [this] {
            if (!createValidValues()) refresh(0);
        });
    expression_.create();
    if (auto* host = qobject_cast<QGroupBox*>(control(form::scriptEditor))) {
        host->setFlat(true);
        auto* layout = qobject_cast<QVBoxLayout*>(host->layout());
        if (layout == nullptr) layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        script_.createWindows(*layout);
    }
}

bool CnubixCheckConstraintPP::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kEnabled:
    case kSchema:
    case kGenerateName:
    case kOracleEnable:
    case kDeferrable:
    case kDeferred:
    case kValidate:
    case kRely:
    case kKind:
    case kMinValue:
    case kMinCondition:
    case kMaxValue:
    case kMaxCondition:
    case kValidValues:
    case kSearchCondition:
    case kNotForReplication:
    case kGenerateAsRule:
    case kQueryOptimization: return true;
    default: return CnubixPropPage::showsProperty(propertyId);
    }
}

std::uint32_t CnubixCheckConstraintPP::propertyOfControl(int controlId) const {
    switch (controlId) {
    case form::generateName: return kGenerateName;
    case form::minValue: return kMinValue;
    case form::maxValue: return kMaxValue;
    case form::minCondition: return kMinCondition;
    case form::maxCondition: return kMaxCondition;
    case form::validValuesCombo: return kValidValues;
    case form::expressionEditor: return CnubixExpressionControl::sqlDdl;
    default: break;
    }
    for (const StatusBox& box : kStatusBoxes)
        if (box.control == controlId) return box.property;
    for (const FlagBox& box : kFlagBoxes)
        if (box.control == controlId) return box.property;
    return CnubixPropPage::propertyOfControl(controlId);
}

void CnubixCheckConstraintPP::bindExpression() {
    const opf::object* first = firstObject();
    expression_.setObject(first != nullptr ? first->child_at(nbx::meta_type::table_based_expression, 0) : nullptr);
}

void CnubixCheckConstraintPP::fillColumnTree() {
    const opf::object* bound = expression_.object();
    expression_.fillColumns(bound != nullptr ? nbx::NBXObject::ownerTable(bound) : nullptr, nullptr);
}

// The narrower forms need less room than the ones with the status boxes.
int CnubixCheckConstraintPP::layoutMinWidth() const {
    if (firstObject() == nullptr) return 360;
    if (templateId() == 1434 && !oracle()) return 260;
    if (templateId() == 1486 || templateId() == 1487) return 300;
    return 360;
}

void CnubixCheckConstraintPP::prepareTab() {
    setTabImageOfFirstType();
    if (isInitialized() && kind() == expressionKind) fillColumnTree();
}

void CnubixCheckConstraintPP::rebind() {
    bindExpression();
    if (kind() == expressionKind) fillColumnTree();
    CnubixPropPage::rebind();
}

void CnubixCheckConstraintPP::clearObjects() {
    expression_.setObject(nullptr);
    CnubixPropPage::clearObjects();
}

void CnubixCheckConstraintPP::hideEvent(QHideEvent* event) {
    // Leaving the page applies what was typed into the expression or the script.
    (void)expression_.apply();
    (void)script_.applyEditedText();
    CnubixPropPage::hideEvent(event);
}

void CnubixCheckConstraintPP::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == kKind) {
        const opf::object* before = expression_.object();
        bindExpression();
        if (propertyId == 0 && before == nullptr && expression_.object() != nullptr) fillColumnTree();
    }
    if (propertyId == 0 || propertyId == kGenerateName) showBoolProp(form::generateName, kGenerateName, false);
    if (propertyId == 0 || propertyId == kSchema) {
        if (auto* combo = qobject_cast<QComboBox*>(control(form::schemaCombo))) {
            if (combo->count() == 0 && first->model() != nullptr)
                fillObjectComboOfTypes(*combo, first->model()->as_object(), {nbx::meta_type::schema}, false, true,
                                       true);
            selectComboObject(*combo, opf::value_of<opf::object*>(*first, kSchema, nullptr));
        }
    }
    for (const FlagBox& box : kFlagBoxes)
        if ((propertyId == 0 || propertyId == box.property) && box.control != form::enforced)
            showBoolProp(box.control, box.property, false);
    script_.refresh(propertyId);
    showStatus();
    if (propertyId == 0) showTemplate();
    showKind();
    pointLinks();
    expression_.refresh();
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixCheckConstraintPP::showTemplate() {
    auto* combo = qobject_cast<QComboBox*>(control(form::templateCombo));
    if (combo == nullptr) return;
    fillComboObjects(*combo, nbx::NBXTemplateChoices::templatesFor(objects()), false, true, true);
    bool differs = false;
    opf::object* chosen = nbx::NBXObjects::domain(objects(), &differs);
    if (differs)
        combo->setCurrentIndex(-1);
    else
        selectComboObject(*combo, chosen);
}

void CnubixCheckConstraintPP::pointLinks() {
    opf::object* first = firstObject();
    opf::object* root = first->model() != nullptr ? first->model()->as_object() : nullptr;
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(form::templateLabel))) {
        const bool tableLevel = first->type() == nbx::meta_type::table_check_constraint ||
                                first->type() == nbx::meta_type::table_check_constraint_template;
        link->createType = tableLevel ? nbx::meta_type::table_check_constraint_template
                                      : nbx::meta_type::column_check_constraint_template;
        link->createOwner = root;
        link->propertyId = 0;
        link->inheritMode = true;
        link->objects = objects();
        bool differs = false;
        opf::object* common = nbx::NBXObjects::domain(objects(), &differs);
        link->setTargetObject(differs ? nullptr : common);
        link->refreshTipText();
    }
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(form::validValuesLabel))) {
        link->createType = kValidValuesListType;
        link->createOwner = root;
        link->propertyId = kValidValues;
        link->inheritMode = false;
        link->objects = objects();
        link->setTargetObject(opf::value_of<opf::object*>(*first, kValidValues, nullptr));
        link->refreshTipText();
    }
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(form::schemaLabel))) {
        // A caption with its mnemonic: the database's word for schemas.
        link->label().setText("&" + QString::fromStdString(nbx::NBXDatabase::schemaName(dbmsType())) + ":");
        link->createType = nbx::meta_type::schema;
        link->createOwner = root;
        link->propertyId = kSchema;
        link->inheritMode = false;
        link->objects = objects();
        link->setTargetObject(opf::value_of<opf::object*>(*first, kSchema, nullptr));
        link->refreshTipText();
    }
}

void CnubixCheckConstraintPP::showStatus() {
    const opf::object* first = firstObject();
    // Disabled: Oracle's Enable, elsewhere Enabled, shown inverted; DB2
    // shows Enabled as Enforced.
    const bool enabled = boolOf(first, oracle() ? kOracleEnable : kEnabled, true);
    if (auto* box = qobject_cast<QCheckBox*>(control(status::disabled))) box->setChecked(!enabled);
    if (auto* box = qobject_cast<QCheckBox*>(control(form::enforced))) box->setChecked(enabled);
    for (const StatusBox& s : kStatusBoxes)
        if (auto* box = qobject_cast<QCheckBox*>(control(s.control))) {
            // Several constraints that differ show the box mixed.
            bool differs = false;
            for (const opf::object* o : objects())
                differs = differs || boolOf(o, s.property, s.fallback) != boolOf(first, s.property, s.fallback);
            box->setCheckState(differs ? Qt::PartiallyChecked
                                       : (boolOf(first, s.property, s.fallback) ? Qt::Checked : Qt::Unchecked));
        }
}

void CnubixCheckConstraintPP::showKind() {
    const opf::object* first = firstObject();
    const int k = kind();
    for (const KindButton& button : kKindButtons)
        if (auto* radio = qobject_cast<QRadioButton*>(control(button.control))) {
            radio->setAutoExclusive(false);
            radio->setChecked(button.kind == k);
            radio->setAutoExclusive(true);
        }
    if (k == minMaxKind) {
        showStringProp(form::minValue, kMinValue);
        showStringProp(form::maxValue, kMaxValue);
        for (auto [id, property] : {std::pair{form::minCondition, kMinCondition}, {form::maxCondition, kMaxCondition}})
            if (auto* combo = qobject_cast<QComboBox*>(control(id)))
                combo->setCurrentIndex(
                    combo->findText(QString::fromStdString(opf::value_of<std::string>(*first, property))));
    }
    if (k == validValuesKind) {
        if (auto* combo = qobject_cast<QComboBox*>(control(form::validValuesCombo))) {
            if (!validValuesFilled_ && first->model() != nullptr) {
                fillObjectComboOfTypes(*combo, first->model()->as_object(), {kValidValuesListType}, true, true, false);
                validValuesFilled_ = true;
            }
            selectComboObject(*combo, opf::value_of<opf::object*>(*first, kValidValues, nullptr));
        }
    }
}

void CnubixCheckConstraintPP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const DatabaseFamily family = databaseFamily(dbmsType());
    const int k = kind();
    const bool locked = family == DatabaseFamily::postgreSql && nbx::NBXDeepInh::isDeepInhDependent(first);
    setShown(control(form::templateCombo), true,
             !nbx::NBXObject::isExistenceDependent(first) &&
                 (first->model() == nullptr || nbx::NBXModel::defaultDomain(first->model(), first->type()) != first));
    for (const KindButton& button : kKindButtons)
        if (QWidget* radio = control(button.control)) radio->setEnabled(!locked);
    for (int id : {form::validValuesLabel, form::validValuesCombo, form::createValidValues})
        setShown(control(id), k == validValuesKind, !locked);
    for (int id : {form::minLabel, form::minCondition, form::minValue, form::maxLabel, form::maxCondition,
                   form::maxValue})
        setShown(control(id), k == minMaxKind, !locked);
    expression_.layout(k == expressionKind && !locked, k == expressionKind);
    setShown(control(form::scriptEditor), k == scriptKind, true);
    script_.enable(k == scriptKind);
    const bool generatedAsRule = boolOf(first, kGenerateAsRule, false);
    setShown(control(form::schemaLabel), true, generatedAsRule);
    setShown(control(form::schemaCombo), true, generatedAsRule);
    if (control(status::group) != nullptr) {
        setShown(control(status::group), family == DatabaseFamily::oracle, true);
        const bool deferrable = boolOf(first, kDeferrable, false);
        if (QWidget* w = control(form::deferred)) w->setEnabled(deferrable);
        if (QWidget* w = control(status::rely)) w->setEnabled(!isColumnCheck(first->type()) || deferrable);
    } else {
        for (auto [id, property] : {std::pair{form::deferrable, kDeferrable}, {form::deferred, kDeferred}}) {
            const bool settable = nbx::NBXObjects::allowsPropToBeSet(objects(), property, nullptr);
            setShown(control(id), settable, settable);
        }
    }
    setShown(control(form::notForReplication), family == DatabaseFamily::sqlServer,
             !generatedAsRule && nbx::NBXObjects::allowsPropToBeSet(objects(), kNotForReplication, nullptr));
    setShown(control(form::generateAsRule), family == DatabaseFamily::sqlServer, true);
    for (int id : {form::queryOptimization, form::enforced})
        setShown(control(id), family == DatabaseFamily::db2 || family == DatabaseFamily::db2zOS, true);
}

bool CnubixCheckConstraintPP::applyControl(int controlId) {
    switch (controlId) {
    case control::name: return rename();
    case form::generateName: {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        return box != nullptr &&
               nbx::NBXObjects::changeProp(objects(), kGenerateName, opf::bool_property(box->isChecked()));
    }
    case form::expressionEditor: return expression_.apply();
    case form::minValue: return applyStringProp(controlId, kMinValue);
    case form::maxValue: return applyStringProp(controlId, kMaxValue);
    case form::minCondition: return applyCondition(controlId, kMinCondition);
    case form::maxCondition: return applyCondition(controlId, kMaxCondition);
    case form::templateCombo: return applyTemplate();
    case form::validValuesCombo: return applyValidValues();
    case form::schemaCombo: {
        auto* combo = qobject_cast<QComboBox*>(control(controlId));
        opf::object* schema = combo != nullptr ? comboSelectedData(*combo) : nullptr;
        if (schema != nullptr) return nbx::NBXObjects::changeProp(objects(), kSchema, opf::reference_property(schema));
        return !nbx::NBXObjects::hasLocalProperty(objects(), kSchema) ||
               nbx::NBXObjects::deleteProp(objects(), kSchema);
    }
    case status::disabled: return applyStatus(controlId);
    default: break;
    }
    for (const StatusBox& box : kStatusBoxes)
        if (box.control == controlId) return applyStatus(controlId);
    for (const FlagBox& flag : kFlagBoxes)
        if (flag.control == controlId) {
            auto* box = qobject_cast<QCheckBox*>(control(controlId));
            if (box == nullptr) return false;
            // Generate as RULE off resets the property rather than storing false.
            const bool reset = flag.property == kGenerateAsRule;
            return nbx::NBXObjects::setBoolProp(objects(), flag.property, box->isChecked(), reset, false);
        }
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixCheckConstraintPP::rename() {
    const QString text = controlText(control::name);
    opf::object* first = firstObject();
    // A name names one constraint: typed over several it is refused, and
    // the page shows their names again.
    if (text.isEmpty() || first == nullptr || objects().size() != 1) return false;
    if (opf::value_of<std::string>(*first, property::name) == text.toStdString()) return true;
    opf::transaction_object transaction(first->model(), "Set Name");
    if (!first->set_property(property::name, opf::string_property(text.toStdString()))) return false;
    // A name the user gave is written into the DDL.
    if (!first->set_property(kGenerateName, opf::bool_property(true))) return false;
    return transaction.commit();
}

QString CnubixCheckConstraintPP::controlText(int controlId) const {
    QWidget* w = control(controlId);
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    return {};
}

bool CnubixCheckConstraintPP::applyStatus(int controlId) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    if (box == nullptr) return false;
    const bool checked = box->checkState() != Qt::Unchecked;
    std::uint32_t property = oracle() ? kOracleEnable : kEnabled;
    bool value = !checked;
    for (const StatusBox& s : kStatusBoxes)
        if (s.control == controlId) {
            property = s.property;
            value = checked == s.checkedValue;
        }
    // Every selected constraint takes the state, in one transaction.
    return nbx::NBXObjects::changeProp(objects(), property, opf::bool_property(value));
}

void CnubixCheckConstraintPP::applyKind(int newKind) {
    if (kind() == newKind && nbx::NBXObjects::hasLocalProperty(objects(), kKind)) return;
    if (!nbx::NBXObjects::changeProp(objects(), kKind, opf::int_property(newKind))) {
        refresh(kKind);
        return;
    }
    refresh(kKind);
}

bool CnubixCheckConstraintPP::applyCondition(int comboId, std::uint32_t propertyId) {
    auto* combo = qobject_cast<QComboBox*>(control(comboId));
    if (combo == nullptr || combo->currentIndex() < 0) return false;
    return nbx::NBXObjects::setStringProp(objects(), propertyId, combo->currentText().toStdString(), true, false);
}

bool CnubixCheckConstraintPP::applyTemplate() {
    auto* combo = qobject_cast<QComboBox*>(control(form::templateCombo));
    if (combo == nullptr) return false;
    opf::object* chosen = comboSelectedData(*combo);
    bool differs = false;
    if (!differs && chosen == nbx::NBXObjects::domain(objects(), &differs) && !differs) return true;
    if (chosen == nullptr) return nbx::NBXObjects::deleteInheritsFrom(objects());
    return nbx::NBXObjects::setInheritsFrom(objects(), chosen, false);
}

bool CnubixCheckConstraintPP::applyValidValues() {
    auto* combo = qobject_cast<QComboBox*>(control(form::validValuesCombo));
    if (combo == nullptr) return false;
    return nbx::NBXObjects::changeProp(objects(), kValidValues, opf::reference_property(comboSelectedData(*combo)));
}

bool CnubixCheckConstraintPP::createValidValues() {
    opf::object* first = firstObject();
    opf::model* m = first != nullptr ? first->model() : nullptr;
    if (m == nullptr) return false;
    opf::transaction_object transaction(m, "Create " + nbx::NBXModel::metaNameObj(m, kValidValuesListType, 0));
    opf::object* list = opf::framework::instance().create_object(kValidValuesListType, m->as_object());
    if (list == nullptr || !first->set_property(kValidValues, opf::reference_property(list))) return false;
    if (!transaction.commit()) return false;
    validValuesFilled_ = false;
    refresh(kKind);
    // The new list is selected, so the sheet shows its page.
    postSelectObject(m, list->id());
    return true;
}

bool CnubixCheckConstraintPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    // A new expression of the first constraint (its kind became an expression).
    const bool childChange =
        msg.kind() == opf::message_kind::child_add || msg.kind() == opf::message_kind::child_remove;
    if (childChange && o != nullptr && firstObject() != nullptr &&
        (o == firstObject() || o->owner() == firstObject()) && isInitialized()) {
        bindExpression();
        expression_.refresh();
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages
