#include "relation_integrity_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <array>

#include "form_rows.h"
#include "nbx/relation_edits.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "relation_form.h"

namespace qm::pages::relations {
namespace {

using form::out;
using form::unnamed;
using nbx::NBXRelationEdits;
using widgets::FormControl;
using widgets::FormKind;

// Properties.
constexpr std::uint32_t kDeleteRule = 330;
constexpr std::uint32_t kUpdateRule = 361;
constexpr std::uint32_t kChildOptionality = 537;
constexpr std::uint32_t kParentOptionality = 538;
constexpr std::uint32_t kChildCardinality = 539;
constexpr std::uint32_t kChildNumber = 540;
constexpr std::uint32_t kChildCondition = 541;
constexpr std::uint32_t kParentCardinality = 542;
constexpr std::uint32_t kParentNumber = 543;
constexpr std::uint32_t kParentCondition = 544;
constexpr std::uint32_t kAggregation = 1194;
constexpr std::uint32_t kComposition = 1195;
constexpr std::uint32_t kRelationType = 1254;

constexpr std::int16_t kOne = 0, kMany = 1, kExact = 2;
constexpr std::int16_t kOptional = 0, kMandatory = 1;
constexpr std::int16_t kNonIdentifying = 1, kIdentifying = 2;

// Controls of IDEF1X.
constexpr int kZeroOrMore = 1108, kOneOrMore = 1107, kZeroOrOne = 1109, kExactlyOne = 1111, kExactly = 1110;
constexpr int kIdefCondition = 1445, kIdefNumber = 1010;
constexpr int kNonIdentifyingRadio = 1106, kIdentifyingRadio = 1105, kNullsAllowed = 1113;
// Controls of IE and Barker.
constexpr int kChildOptional = 1443, kChildMandatory = 1228, kChildInitially = 1229;
constexpr int kChildOne = 1444, kChildMany = 1153, kChildSpecify = 1154, kChildConditionCombo = 1441,
              kChildNumberEdit = 1006;
constexpr int kIdentifyingBox = 1257;
constexpr int kParentOptional = 1230, kParentMandatory = 1231, kParentInitially = 1232;
constexpr int kParentOne = 1155, kParentMany = 1156, kParentSpecify = 1157, kParentConditionCombo = 1442,
              kParentNumberEdit = 1007;
// Controls of UML.
constexpr int kChildLower = 2050, kChildUpper = 2051, kParentLower = 2052, kParentUpper = 2053;
constexpr int kAggregate = 1690, kComposite = 1604;

// The referential actions: value, delete rule radio, update rule radio, caption.
struct RuleRadio {
    std::int32_t value;
    int deleteControl;
    int updateControl;
    const char* caption;
};
constexpr std::array kRules = {
    RuleRadio{0, 1465, 1466, "&No Action"},  RuleRadio{3, 1099, 1094, "&Restrict"},
    RuleRadio{2, 1100, 1095, "C&ascade"},    RuleRadio{1, 1101, 1096, "&Set Null"},
    RuleRadio{4, 1102, 1097, "Set Default"},
};
constexpr int kDeleteGroup = 1175, kUpdateGroup = 1176;

// The IDEF1X radios: child cardinality and child optionality each stands for.
struct CardinalityRadio {
    int control;
    std::int16_t cardinality;
    std::int16_t optionality;
};
constexpr std::array kIdefCardinality = {
    CardinalityRadio{kZeroOrMore, kMany, kOptional}, CardinalityRadio{kOneOrMore, kMany, kMandatory},
    CardinalityRadio{kZeroOrOne, kOne, kOptional},   CardinalityRadio{kExactlyOne, kOne, kMandatory},
    CardinalityRadio{kExactly, kExact, kMandatory},
};

// A radio of IE and Barker: the property it sets and the value.
struct ValueRadio {
    int control;
    std::uint32_t property;
    std::int16_t value;
    const char* transaction;
};
constexpr std::array kValueRadios = {
    ValueRadio{kChildOptional, kChildOptionality, 0, "Change Child Optionality"},
    ValueRadio{kChildMandatory, kChildOptionality, 1, "Change Child Optionality"},
    ValueRadio{kChildInitially, kChildOptionality, 2, "Change Child Optionality"},
    ValueRadio{kChildOne, kChildCardinality, 0, "Change Child Cardinality"},
    ValueRadio{kChildMany, kChildCardinality, 1, "Change Child Cardinality"},
    ValueRadio{kChildSpecify, kChildCardinality, 2, "Change Child Cardinality"},
    ValueRadio{kParentOptional, kParentOptionality, 0, "Change Parent Optionality"},
    ValueRadio{kParentMandatory, kParentOptionality, 1, "Change Parent Optionality"},
    ValueRadio{kParentInitially, kParentOptionality, 2, "Change Parent Optionality"},
    ValueRadio{kParentOne, kParentCardinality, 0, "Change Parent Cardinality"},
    ValueRadio{kParentMany, kParentCardinality, 1, "Change Parent Cardinality"},
    ValueRadio{kParentSpecify, kParentCardinality, 2, "Change Parent Cardinality"},
};

constexpr std::array<const char*, 5> kConditions = {"=", ">", ">=", "<", "<="};

constexpr auto ruleRows(int row) {
    return std::to_array<FormControl>({
        {kUpdateGroup, FormKind::group, "Update Rule", out, row},
        {kRules[0].updateControl, FormKind::radio, kRules[0].caption, kUpdateGroup, 0},
        {kRules[1].updateControl, FormKind::radio, kRules[1].caption, kUpdateGroup, 1},
        {kRules[2].updateControl, FormKind::radio, kRules[2].caption, kUpdateGroup, 2},
        {kRules[3].updateControl, FormKind::radio, kRules[3].caption, kUpdateGroup, 3},
        {kRules[4].updateControl, FormKind::radio, kRules[4].caption, kUpdateGroup, 4},
        {kDeleteGroup, FormKind::group, "Delete Rule", out, row},
        {kRules[0].deleteControl, FormKind::radio, kRules[0].caption, kDeleteGroup, 0},
        {kRules[1].deleteControl, FormKind::radio, kRules[1].caption, kDeleteGroup, 1},
        {kRules[2].deleteControl, FormKind::radio, kRules[2].caption, kDeleteGroup, 2},
        {kRules[3].deleteControl, FormKind::radio, kRules[3].caption, kDeleteGroup, 3},
        {kRules[4].deleteControl, FormKind::radio, kRules[4].caption, kDeleteGroup, 4},
    });
}

constexpr int kIdefCardinalityGroup = 1173, kIdefTypeGroup = 1180;
constexpr auto kIdef1x = joinRows(std::to_array<FormControl>({
                                      {kIdefCardinalityGroup, FormKind::group, "Cardinality", out, 0},
                                      {kZeroOrMore, FormKind::radio, "&Zero or More", kIdefCardinalityGroup, 0},
                                      {kOneOrMore, FormKind::radio, "&One or More (P)", kIdefCardinalityGroup, 1},
                                      {kZeroOrOne, FormKind::radio, "Z&ero or One (Z)", kIdefCardinalityGroup, 2},
                                      {kExactlyOne, FormKind::radio, "E&xactly One (1)", kIdefCardinalityGroup, 3},
                                      {kExactly, FormKind::radio, "&Exactly", kIdefCardinalityGroup, 4},
                                      {kIdefCondition, FormKind::combo, "", kIdefCardinalityGroup, 5},
                                      {kIdefNumber, FormKind::edit, "", kIdefCardinalityGroup, 5},
                                      {kIdefTypeGroup, FormKind::group, "Type", out, 0},
                                      {kNonIdentifyingRadio, FormKind::radio, "Non Iden&tifying", kIdefTypeGroup, 0},
                                      {kIdentifyingRadio, FormKind::radio, "&Identifying", kIdefTypeGroup, 1},
                                      {kNullsAllowed, FormKind::check, "Nulls &Allowed", out, 1},
                                  }),
                                  ruleRows(2));

// One end of the relation on the IE and Barker page: its optionality and
// its cardinality with the condition and number of "Specify".
struct EndRows {
    int group, optionalityGroup, cardinalityGroup;
    int optional, mandatory, initially, one, many, specify, condition, number;
    const char* caption;
    const char* optionalCaption;
    const char* mandatoryCaption;
};
constexpr auto endRows(const EndRows& e, int row) {
    return std::to_array<FormControl>({
        {e.group, FormKind::group, e.caption, out, row},
        {e.optionalityGroup, FormKind::group, "Optionality", e.group, 0},
        {e.optional, FormKind::radio, e.optionalCaption, e.optionalityGroup, 0},
        {e.mandatory, FormKind::radio, e.mandatoryCaption, e.optionalityGroup, 1},
        {e.initially, FormKind::radio, "Initially Optional", e.optionalityGroup, 2},
        {e.cardinalityGroup, FormKind::group, "Cardinality", e.group, 0},
        {e.one, FormKind::radio, "One", e.cardinalityGroup, 0},
        {e.many, FormKind::radio, "Many", e.cardinalityGroup, 1},
        {e.specify, FormKind::radio, "Specify", e.cardinalityGroup, 2},
        {e.condition, FormKind::combo, "", e.cardinalityGroup, 3},
        {e.number, FormKind::edit, "", e.cardinalityGroup, 3},
    });
}
constexpr EndRows kChildEnd = {
    1171,        1172,        1174,          kChildOptional,       kChildMandatory,  kChildInitially,
    kChildOne,   kChildMany,  kChildSpecify, kChildConditionCombo, kChildNumberEdit, "Child",
    "&Optional", "&Mandatory"};
constexpr EndRows kParentEnd = {
    1178,       1446,        1179,           kParentOptional,       kParentMandatory,  kParentInitially,
    kParentOne, kParentMany, kParentSpecify, kParentConditionCombo, kParentNumberEdit, "Parent",
    "Optional", "Mandatory"};
constexpr auto kIeBarker = joinRows(
    endRows(kChildEnd, 0), std::to_array<FormControl>({{kIdentifyingBox, FormKind::check, "&Identifying", out, 1}}),
    endRows(kParentEnd, 2), ruleRows(3));

constexpr int kUmlChildGroup = 1181, kUmlParentGroup = 1182, kUmlConstraints = 1183;
constexpr auto kUml = joinRows(std::to_array<FormControl>({
                                   {kUmlChildGroup, FormKind::group, "Child Cardinality", out, 0},
                                   {unnamed, FormKind::label, "Lower Limit:", kUmlChildGroup, 0},
                                   {kChildLower, FormKind::combo, "", kUmlChildGroup, 0},
                                   {unnamed, FormKind::label, "Upper Limit:", kUmlChildGroup, 1},
                                   {kChildUpper, FormKind::editCombo, "", kUmlChildGroup, 1},
                                   {kUmlParentGroup, FormKind::group, "Parent Cardinality", out, 0},
                                   {unnamed, FormKind::label, "Lower Limit:", kUmlParentGroup, 0},
                                   {kParentLower, FormKind::combo, "", kUmlParentGroup, 0},
                                   {unnamed, FormKind::label, "Upper Limit:", kUmlParentGroup, 1},
                                   {kParentUpper, FormKind::combo, "", kUmlParentGroup, 1},
                                   {kUmlConstraints, FormKind::group, "Additional Constraints", out, 1},
                                   {kAggregate, FormKind::triCheck, "Aggregate", kUmlConstraints, 0},
                                   {kComposite, FormKind::triCheck, "Composite", kUmlConstraints, 0},
                                   {kIdentifyingBox, FormKind::check, "&Identifying", kUmlConstraints, 0},
                               }),
                               ruleRows(2));

void selectText(QComboBox* combo, const QString& text) {
    if (combo == nullptr) return;
    const int index = combo->findText(text);
    if (combo->isEditable() && index < 0) {
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    } else if (combo->currentIndex() != index) {
        combo->setCurrentIndex(index);
    }
}

void selectData(QComboBox* combo, int data) {
    if (combo == nullptr) return;
    const int index = combo->findData(data);
    if (combo->currentIndex() != index) combo->setCurrentIndex(index);
}

}  // namespace

std::span<const FormControl> relationIntegrityForm(int templateId) {
    switch (templateId) {
    case 565: return kIdef1x;
    case 1429: return kIeBarker;
    case 1779: return kUml;
    default: return {};
    }
}

CnubixRelationIntegrityPP::CnubixRelationIntegrityPP(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Integrity") {}

bool CnubixRelationIntegrityPP::accepts(const opf::object* o) const { return NBXRelationEdits::isRelationKind(o); }

std::span<const FormControl> CnubixRelationIntegrityPP::formTemplate() const {
    return relationIntegrityForm(templateId());
}

void CnubixRelationIntegrityPP::bindControls() {
    CnubixPropPage::bindControls();
    for (int id : {kIdefCondition, kChildConditionCombo, kParentConditionCombo})
        if (auto* combo = qobject_cast<QComboBox*>(control(id))) {
            for (const char* text : kConditions) combo->addItem(text);
            combo->setCurrentIndex(-1);
            connect(combo, &QComboBox::activated, this, [this, id] {
                if (!isRefreshing()) onCondition(id);
            });
        }
    const auto fill = [this](int id, std::initializer_list<std::pair<const char*, int>> items) {
        auto* combo = qobject_cast<QComboBox*>(control(id));
        if (combo == nullptr) return;
        for (const auto& [text, data] : items) combo->addItem(text, data);
        connect(combo, &QComboBox::activated, this, [this, id] {
            if (!isRefreshing()) onUmlLimit(id);
        });
    };
    fill(kChildLower, {{"0", 0}, {"1", 1}});
    fill(kChildUpper, {{"1", 1}, {"*", -1}});
    fill(kParentLower, {{"0", 0}, {"1", 1}});
    fill(kParentUpper, {{"1", 1}});
    // A number typed as the child's upper limit is an exact cardinality.
    if (auto* upper = qobject_cast<QComboBox*>(control(kChildUpper)); upper != nullptr && upper->lineEdit() != nullptr)
        connect(upper->lineEdit(), &QLineEdit::editingFinished, this, [this, upper] {
            if (isRefreshing() || upper->findText(upper->currentText()) >= 0) return;
            if (!applyNumber(kChildUpper, upper->currentText())) refresh(0);
        });
    for (const QAbstractButton* button : findChildren<QRadioButton*>()) {
        const int id = button->property("controlId").toInt();
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            if (!isRefreshing()) onRadio(id);
        });
    }
}

bool CnubixRelationIntegrityPP::isChecked(int controlId) const {
    auto* button = qobject_cast<QAbstractButton*>(control(controlId));
    return button != nullptr && button->isChecked();
}

void CnubixRelationIntegrityPP::setChecked(int controlId, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(control(controlId));
    if (button == nullptr || button->isChecked() == checked) return;
    // An exclusive radio cannot be unchecked alone: its group lets go first.
    if (!checked && button->autoExclusive()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        return;
    }
    button->setChecked(checked);
}

void CnubixRelationIntegrityPP::refresh(std::uint32_t propertyId) {
    const opf::object* r = firstObject();
    if (r == nullptr || form() == nullptr) {
        enableControls();
        return;
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const auto on = [propertyId](std::initializer_list<std::uint32_t> ids) {
        if (propertyId == 0) return true;
        for (std::uint32_t id : ids)
            if (id == propertyId) return true;
        return false;
    };
    const bool identifying = NBXRelationEdits::identifying(r);
    const std::int16_t childOpt = NBXRelationEdits::childOptionality(r);
    const std::int16_t parentOpt = NBXRelationEdits::parentOptionality(r);
    const std::int16_t childCard = NBXRelationEdits::childCardinality(r);
    const std::int16_t parentCard = NBXRelationEdits::parentCardinality(r);
    if (on({kRelationType})) {
        setChecked(kIdentifyingRadio, identifying);
        setChecked(kNonIdentifyingRadio, !identifying);
        setChecked(kIdentifyingBox, identifying);
    }
    if (on({kChildOptionality, kChildCardinality})) {
        const bool optional = childOpt != kMandatory;
        for (const CardinalityRadio& radio : kIdefCardinality)
            setChecked(radio.control, radio.cardinality == childCard &&
                                          (childCard == kExact || (radio.optionality == kOptional) == optional));
        selectData(qobject_cast<QComboBox*>(control(kChildLower)), childOpt == kMandatory ? 1 : 0);
    }
    if (on({kParentOptionality})) {
        setChecked(kNullsAllowed, !NBXRelationEdits::notNull(r));
        selectData(qobject_cast<QComboBox*>(control(kParentLower)), parentOpt == kMandatory ? 1 : 0);
    }
    for (const ValueRadio& radio : kValueRadios) {
        if (!on({radio.property})) continue;
        const std::int16_t value = radio.property == kChildOptionality    ? childOpt
                                   : radio.property == kChildCardinality  ? childCard
                                   : radio.property == kParentOptionality ? parentOpt
                                                                          : parentCard;
        setChecked(radio.control, value == radio.value);
    }
    if (on({kChildCardinality, kChildNumber, kChildCondition})) {
        const bool exact = childCard == kExact;
        const QString number = exact ? QString::fromStdString(NBXRelationEdits::childCardinalityNumber(r)) : QString();
        const QString condition =
            exact ? QString::fromStdString(NBXRelationEdits::childCardinalityCondition(r)) : QString();
        for (int id : {kIdefNumber, kChildNumberEdit})
            if (auto* edit = qobject_cast<QLineEdit*>(control(id)); edit != nullptr && edit->text() != number)
                edit->setText(number);
        for (int id : {kIdefCondition, kChildConditionCombo})
            selectText(qobject_cast<QComboBox*>(control(id)), condition);
        auto* upper = qobject_cast<QComboBox*>(control(kChildUpper));
        if (exact)
            selectText(upper, number);
        else
            selectData(upper, childCard == kMany ? -1 : 1);
    }
    if (on({kParentCardinality, kParentNumber, kParentCondition})) {
        const bool exact = parentCard == kExact;
        const QString number = exact ? QString::fromStdString(NBXRelationEdits::parentCardinalityNumber(r)) : QString();
        if (auto* edit = qobject_cast<QLineEdit*>(control(kParentNumberEdit));
            edit != nullptr && edit->text() != number)
            edit->setText(number);
        selectText(qobject_cast<QComboBox*>(control(kParentConditionCombo)),
                   exact ? QString::fromStdString(NBXRelationEdits::parentCardinalityCondition(r)) : QString());
        selectData(qobject_cast<QComboBox*>(control(kParentUpper)), parentCard == kOne ? 1 : -2);
    }
    if (on({kDeleteRule, kUpdateRule}))
        for (const RuleRadio& rule : kRules) {
            setChecked(rule.deleteControl, NBXRelationEdits::deleteRule(r) == rule.value);
            setChecked(rule.updateControl, NBXRelationEdits::updateRule(r) == rule.value);
        }
    if (on({kAggregation})) showBoolProp(kAggregate, kAggregation, false);
    if (on({kComposition})) showBoolProp(kComposite, kComposition, false);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixRelationIntegrityPP::enableControls() {
    const opf::object* r = firstObject();
    if (r == nullptr || form() == nullptr) return;
    const auto enable = [this](int id, bool enabled) {
        if (QWidget* w = control(id)) w->setEnabled(enabled);
    };
    const bool identifying = NBXRelationEdits::identifying(r);
    for (int id : {kNullsAllowed, kParentOptional, kParentMandatory, kParentInitially}) enable(id, !identifying);
    // Identifying would close a cycle of identifying relations, or a REF
    // relation: not offered (an identifying relation may always go back).
    const bool canIdentify =
        identifying || (!NBXRelationEdits::isRefRelation(r) && !NBXRelationEdits::identifyingWouldCloseCycle(r));
    for (int id : {kIdentifyingRadio, kIdentifyingBox}) enable(id, canIdentify);
    enable(kIdefNumber, isChecked(kExactly));
    enable(kIdefCondition, isChecked(kExactly));
    enable(kChildNumberEdit, isChecked(kChildSpecify));
    enable(kChildConditionCombo, isChecked(kChildSpecify));
    enable(kParentNumberEdit, isChecked(kParentSpecify));
    enable(kParentConditionCombo, isChecked(kParentSpecify));
    bool differs = false;
    const bool composition = nbx::NBXObjects::boolProp(objects(), kComposition, differs, nullptr);
    enable(kAggregate, !NBXRelationEdits::isRefRelation(r) && !(composition && !differs));
}

bool CnubixRelationIntegrityPP::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kDeleteRule:
    case kUpdateRule:
    case kChildOptionality:
    case kParentOptionality:
    case kChildCardinality:
    case kChildNumber:
    case kChildCondition:
    case kParentCardinality:
    case kParentNumber:
    case kParentCondition:
    case kAggregation:
    case kComposition:
    case kRelationType: return true;
    default: return CnubixPropPage::showsProperty(propertyId);
    }
}

bool CnubixRelationIntegrityPP::applyToAll(const char* name, const std::function<bool(opf::object*)>& changes,
                                           const std::function<bool(opf::object*)>& step) {
    opf::object* first = firstObject();
    if (first == nullptr) return false;
    opf::transaction_object transaction(first->model(), name);
    bool changed = false;
    for (opf::object* relation : objects()) {
        if (!changes(relation)) continue;
        changed = true;
        if (!step(relation)) return false;
    }
    // Choosing what is in effect already records nothing.
    if (!changed) return true;
    return transaction.commit();
}

void CnubixRelationIntegrityPP::onRadio(int controlId) {
    const QPointer<CnubixRelationIntegrityPP> alive(this);
    bool done = true;
    if (controlId == kIdentifyingRadio || controlId == kNonIdentifyingRadio) {
        const bool identifying = controlId == kIdentifyingRadio;
        done = applyToAll(
            "Change Relation Type", [&](opf::object* r) { return NBXRelationEdits::identifying(r) != identifying; },
            [&](opf::object* r) { return NBXRelationEdits::setIdentifying(r, identifying); });
    }
    for (const CardinalityRadio& radio : kIdefCardinality)
        if (radio.control == controlId)
            done = applyToAll(
                "Change Relation Cardinality",
                [&](opf::object* r) {
                    return NBXRelationEdits::childCardinality(r) != radio.cardinality ||
                           NBXRelationEdits::childOptionality(r) != radio.optionality;
                },
                [&](opf::object* r) {
                    return (NBXRelationEdits::childCardinality(r) == radio.cardinality ||
                            NBXRelationEdits::setChildCardinality(r, radio.cardinality)) &&
                           (NBXRelationEdits::childOptionality(r) == radio.optionality ||
                            NBXRelationEdits::setChildOptionality(r, radio.optionality));
                });
    for (const ValueRadio& radio : kValueRadios)
        if (radio.control == controlId) {
            const auto current = [&](const opf::object* r) {
                switch (radio.property) {
                case kChildOptionality: return NBXRelationEdits::childOptionality(r);
                case kChildCardinality: return NBXRelationEdits::childCardinality(r);
                case kParentOptionality: return NBXRelationEdits::parentOptionality(r);
                default: return NBXRelationEdits::parentCardinality(r);
                }
            };
            done = applyToAll(
                radio.transaction, [&](opf::object* r) { return current(r) != radio.value; },
                [&](opf::object* r) {
                    switch (radio.property) {
                    case kChildOptionality: return NBXRelationEdits::setChildOptionality(r, radio.value);
                    case kChildCardinality: return NBXRelationEdits::setChildCardinality(r, radio.value);
                    case kParentOptionality: return NBXRelationEdits::setParentOptionality(r, radio.value);
                    default: return NBXRelationEdits::setParentCardinality(r, radio.value);
                    }
                });
        }
    for (const RuleRadio& rule : kRules)
        if (rule.deleteControl == controlId || rule.updateControl == controlId) {
            const std::uint32_t property = rule.deleteControl == controlId ? kDeleteRule : kUpdateRule;
            const auto current = [&](const opf::object* r) {
                return property == kDeleteRule ? NBXRelationEdits::deleteRule(r) : NBXRelationEdits::updateRule(r);
            };
            selection changing;
            for (opf::object* r : objects())
                if (current(r) != rule.value) changing.push_back(r);
            done = changing.empty() || nbx::NBXObjects::changeProp(changing, property, opf::int_property(rule.value));
        }
    if (alive.isNull()) return;
    if (!done) refresh(0);
    enableControls();
}

void CnubixRelationIntegrityPP::onCondition(int controlId) {
    auto* combo = qobject_cast<QComboBox*>(control(controlId));
    if (combo == nullptr || combo->currentIndex() < 0) return;
    const std::string text = combo->currentText().toStdString();
    const bool parent = controlId == kParentConditionCombo;
    const bool done = applyToAll(
        parent ? "Change Parent Cardinality Condition" : "Change Child Cardinality Condition",
        [&](opf::object* r) {
            return (parent ? NBXRelationEdits::parentCardinalityCondition(r)
                           : NBXRelationEdits::childCardinalityCondition(r)) != text;
        },
        [&](opf::object* r) {
            return parent ? NBXRelationEdits::setParentCardinalityCondition(r, text)
                          : NBXRelationEdits::setChildCardinalityCondition(r, text);
        });
    if (!done) refresh(0);
}

void CnubixRelationIntegrityPP::onUmlLimit(int controlId) {
    auto* combo = qobject_cast<QComboBox*>(control(controlId));
    if (combo == nullptr || combo->currentIndex() < 0) return;
    const int data = combo->currentData().toInt();
    std::uint32_t property = kChildOptionality;
    std::int16_t value = static_cast<std::int16_t>(data);
    if (controlId == kParentLower) property = kParentOptionality;
    if (controlId == kChildUpper) {
        property = kChildCardinality;
        value = data == -1 ? kMany : kOne;
    }
    if (controlId == kParentUpper) {
        property = kParentCardinality;
        value = kOne;
    }
    selection changing;
    for (opf::object* r : objects()) {
        bool differs = false;
        if (nbx::NBXObjects::shortProp({r}, property, -1, differs) != value) changing.push_back(r);
    }
    if (!changing.empty() && !nbx::NBXObjects::changeProp(changing, property, opf::short_property(value))) refresh(0);
}

bool CnubixRelationIntegrityPP::applyNumber(int controlId, const QString& typed) {
    const std::string text = typed.trimmed().toStdString();
    const bool parent = controlId == kParentNumberEdit;
    if (controlId == kIdefNumber) {
        // IDEF1X keeps the cardinality; an empty number is not taken.
        if (text.empty()) return false;
        return applyToAll(
            "Change Child Cardinality Number",
            [&](opf::object* r) { return NBXRelationEdits::childCardinalityNumber(r) != text; },
            [&](opf::object* r) { return NBXRelationEdits::setChildCardinalityNumber(r, text); });
    }
    if (parent)
        return applyToAll(
            "Change Parent Cardinality Number",
            [&](opf::object* r) { return NBXRelationEdits::parentCardinalityNumber(r) != text; },
            [&](opf::object* r) {
                if (!text.empty()) return NBXRelationEdits::setParentCardinalityNumber(r, text);
                return !r->has_local_property(kParentNumber) || r->delete_property(kParentNumber);
            });
    // The child's number: a number makes the cardinality exact, none makes it many.
    return applyToAll(
        "Change Child Cardinality Number",
        [&](opf::object* r) {
            return text.empty() ? NBXRelationEdits::childCardinality(r) != kMany
                                : (NBXRelationEdits::childCardinality(r) != kExact ||
                                   NBXRelationEdits::childCardinalityNumber(r) != text);
        },
        [&](opf::object* r) {
            if (text.empty())
                return NBXRelationEdits::setChildCardinality(r, kMany) &&
                       (!r->has_local_property(kChildNumber) || r->delete_property(kChildNumber));
            return (NBXRelationEdits::childCardinality(r) == kExact ||
                    NBXRelationEdits::setChildCardinality(r, kExact)) &&
                   NBXRelationEdits::setChildCardinalityNumber(r, text);
        });
}

bool CnubixRelationIntegrityPP::applyControl(int controlId) {
    if (controlId == kIdefNumber || controlId == kChildNumberEdit || controlId == kParentNumberEdit) {
        auto* edit = qobject_cast<QLineEdit*>(control(controlId));
        return edit == nullptr || applyNumber(controlId, edit->text());
    }
    if (controlId == kNullsAllowed) {
        const std::int16_t value = isChecked(kNullsAllowed) ? kOptional : kMandatory;
        return applyToAll(
            "Change Parent Optionality",
            [&](opf::object* r) { return NBXRelationEdits::parentOptionality(r) != value; },
            [&](opf::object* r) { return NBXRelationEdits::setParentOptionality(r, value); });
    }
    if (controlId == kIdentifyingBox) {
        const bool identifying = isChecked(kIdentifyingBox);
        return applyToAll(
            "Change Relation Type", [&](opf::object* r) { return NBXRelationEdits::identifying(r) != identifying; },
            [&](opf::object* r) { return NBXRelationEdits::setIdentifying(r, identifying); });
    }
    if (controlId == kAggregate || controlId == kComposite) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        if (box == nullptr) return true;
        // A click on a mixed box sets the flag on all.
        const bool value = box->checkState() != Qt::Unchecked;
        box->setTristate(false);
        return nbx::NBXObjects::setBoolProp(objects(), controlId == kAggregate ? kAggregation : kComposition, value,
                                            false, false);
    }
    return CnubixPropPage::applyControl(controlId);
}

}  // namespace qm::pages::relations
