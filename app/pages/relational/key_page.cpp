#include "key_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <array>

#include "form_rows.h"
#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "nbx/index_edits.h"
#include "nbx/key_constraint_members.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int keyOutside = widgets::DialogForm::outside;

constexpr int kUniqueButton = 1220;
constexpr int kPrimaryButton = 1221;
constexpr int kDisabledBox = status::disabled;
constexpr int kValidateBox = status::validate;
constexpr int kRelyBox = status::rely;
constexpr std::uint32_t kKeyType = 311;
constexpr std::uint32_t kEnable = 197;
constexpr std::uint32_t kValidate = 200;
constexpr std::uint32_t kRely = 203;

constexpr auto kKeyHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", keyOutside, 0},
    {1808, FormKind::edit, "", keyOutside, 0},
    {1073, FormKind::check, "G&enerate Name", keyOutside, 1},
    {1219, FormKind::group, "Key Type", keyOutside, 2},
    {kUniqueButton, FormKind::radio, "&Unique", 1219, 0},
    {kPrimaryButton, FormKind::radio, "&Primary", 1219, 0},
});
constexpr auto kKeyGenerate = std::to_array<FormControl>({{1573, FormKind::check, "&Generate", keyOutside, 5}});
// The index that implements the key; its label links to it.
constexpr int kIndexLink = 1223;
constexpr int kIndexCombo = 1222;
constexpr auto kKeyIndex = std::to_array<FormControl>({
    {kIndexLink, FormKind::link, "&Index:", keyOutside, 4},
    {kIndexCombo, FormKind::combo, "", keyOutside, 4},
});
constexpr std::uint32_t kKeyIndexProperty = 308;
constexpr std::uint32_t kKeyColumns = 312;

constexpr auto kGenericKey = joinRows(kKeyHead, kKeyIndex, kKeyGenerate);

// Oracle's status of the constraint.
constexpr auto kOracleKey = joinRows(kKeyHead, kKeyIndex, status::rows(3), kKeyGenerate);

// PostgreSQL defers the check of a key.
constexpr auto kPostgreSqlKey = joinRows(kKeyHead,
                                         std::to_array<FormControl>({
                                             {1448, FormKind::check, "Deferrable", keyOutside, 3},
                                             {1450, FormKind::check, "Initally Deferred", keyOutside, 4},
                                         }),
                                         kKeyIndex, kKeyGenerate);

// A logical model's keys: no generated name, no Generate.
constexpr auto kLogicalKey = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", keyOutside, 0},
    {1808, FormKind::edit, "", keyOutside, 0},
    {1219, FormKind::group, "Key Type", keyOutside, 2},
    {kUniqueButton, FormKind::radio, "&Unique", 1219, 0},
    {kPrimaryButton, FormKind::radio, "&Primary", 1219, 0},
    {2224, FormKind::check, "&Logical Only", keyOutside, 3},
});

bool boolOf(const opf::object* o, std::uint32_t property, bool fallback) {
    if (!nbx::NBXObjects::hasLocalProperty({const_cast<opf::object*>(o)}, property)) return fallback;
    return opf::value_of<bool>(*o, property);
}

}  // namespace

std::span<const FormControl> keyForm(int templateId) {
    switch (templateId) {
    case 590:
    case 1448:
    case 1488: return kGenericKey;
    case 1544: return kOracleKey;
    case 1747: return kPostgreSqlKey;
    case 1785: return kLogicalKey;
    default: return {};
    }
}

CnubixKeyPP::CnubixKeyPP(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Key") {
    setTabImage(41);
}

bool CnubixKeyPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::key_constraint;
}

std::span<const FormControl> CnubixKeyPP::formTemplate() const { return keyForm(templateId()); }

void CnubixKeyPP::bindControls() {
    CnubixPropPage::bindControls();
    for (int id : {kUniqueButton, kPrimaryButton})
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, [this, id] {
                if (!isRefreshing()) applyKeyType(id == kPrimaryButton);
            });
    for (int id : {kDisabledBox, kValidateBox, kRelyBox})
        if (auto* box = qobject_cast<QCheckBox*>(control(id)))
            connect(box, &QCheckBox::clicked, this, [this, id](bool checked) {
                if (!isRefreshing()) applyStatus(id, checked);
            });
    CnubixHyperlink::attachTo(control(kIndexLink));
    if (auto* combo = qobject_cast<QComboBox*>(control(kIndexCombo)))
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (!isRefreshing()) applyIndex(comboItemObject(*combo, index));
        });
}

bool CnubixKeyPP::bindsThroughEngine(int controlId) const {
    return controlId != kIndexCombo && controlId != kIndexLink && CnubixPropPage::bindsThroughEngine(controlId);
}

void CnubixKeyPP::showIndex() {
    auto* combo = qobject_cast<QComboBox*>(control(kIndexCombo));
    opf::object* key = firstObject();
    if (combo == nullptr || key == nullptr) return;
    bool keyItself = false;
    std::vector<opf::object*> choices = nbx::NBXKeyConstraintMembers::indexChoices(key, keyItself);
    // A key of a view has no index.
    const opf::object* table = nbx::NBXKeyConstraintMembers::ownerTable(key);
    const bool shown = table != nullptr && table->type() == nbx::meta_type::table;
    for (QWidget* w : {control(kIndexCombo), control(kIndexLink)})
        if (w != nullptr) {
            w->setVisible(shown);
            w->setEnabled(shown);
        }
    // The key itself, last: choosing it gives the key its own index again.
    if (keyItself) choices.push_back(key);
    fillComboObjects(*combo, choices, false, true, false);
    opf::object* current = nbx::NBXKeyConstraintMembers::index(key);
    combo->setCurrentIndex(current != nullptr ? findComboItemByData(*combo, current) : -1);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kIndexLink))) link->setTargetObject(current);
}

void CnubixKeyPP::applyIndex(opf::object* chosen) {
    opf::object* key = firstObject();
    if (key == nullptr || chosen == nullptr || key->model() == nullptr) return;
    opf::transaction_object change(key->model(), "Change Key's Index");
    const bool done =
        nbx::NBXKeyConstraintMembers::setIndex(key, nbx::NBXIndexEdits::isIndex(chosen) ? chosen : nullptr);
    // A refused change leaves the key as it was.
    if (done && !change.commit()) {
        // Nothing committed; the list shows the key's index again.
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    showIndex();
    setRefreshing(wasRefreshing);
}

bool CnubixKeyPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kKeyType || propertyId == kEnable || propertyId == kValidate || propertyId == kRely ||
           propertyId == kKeyIndexProperty || propertyId == kKeyColumns || CnubixPropPage::showsProperty(propertyId);
}

void CnubixKeyPP::refreshBoundControls(std::uint32_t propertyId) {
    CnubixPropPage::refreshBoundControls(propertyId);
    const opf::object* key = firstObject();
    if (key == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == kKeyType) {
        const bool primary = opf::value_of<std::int16_t>(*key, kKeyType) == 1;
        if (auto* button = qobject_cast<QAbstractButton*>(control(kPrimaryButton))) button->setChecked(primary);
        if (auto* button = qobject_cast<QAbstractButton*>(control(kUniqueButton))) button->setChecked(!primary);
    }
    const auto show = [&](int id, std::uint32_t property, bool checkedWhen, bool fallback) {
        auto* box = qobject_cast<QCheckBox*>(control(id));
        if (box != nullptr && (propertyId == 0 || propertyId == property))
            box->setChecked(boolOf(key, property, fallback) == checkedWhen);
    };
    // The index list follows the key's index, its columns and its name.
    if (propertyId == 0 || propertyId == 1 || propertyId == kKeyIndexProperty || propertyId == kKeyColumns)
        showIndex();
    // Disabled shows an Enable of false; Validate and Rely their values.
    show(kDisabledBox, kEnable, false, true);
    show(kValidateBox, kValidate, true, true);
    show(kRelyBox, kRely, true, false);
    setRefreshing(wasRefreshing);
}

void CnubixKeyPP::applyKeyType(bool primary) {
    if (!nbx::NBXObjects::changeProp(objects(), kKeyType, opf::short_property(primary ? 1 : 0)))
        refreshBoundControls(kKeyType);
}

void CnubixKeyPP::applyStatus(int controlId, bool checked) {
    // Each flag is stored only where it differs from its default: Disabled
    // stores an Enable of false, a cleared Validate a Validate of false, Rely
    // a Rely of true; the other state deletes the flag.
    struct Flag {
        std::uint32_t property;
        bool storedWhenChecked;
        bool value;
    };
    const Flag flag = controlId == kDisabledBox   ? Flag{kEnable, true, false}
                      : controlId == kValidateBox ? Flag{kValidate, false, false}
                                                  : Flag{kRely, true, true};
    const bool store = checked == flag.storedWhenChecked;
    const bool result = store ? nbx::NBXObjects::changeProp(objects(), flag.property, opf::bool_property(flag.value))
                              : (!nbx::NBXObjects::hasLocalProperty(objects(), flag.property) ||
                                 nbx::NBXObjects::deleteProp(objects(), flag.property));
    if (!result) refreshBoundControls(flag.property);
}

}  // namespace qm::pages
