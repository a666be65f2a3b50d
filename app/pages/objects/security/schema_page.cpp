#include "schema_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <array>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "grant_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int schemaOutside = widgets::DialogForm::outside;

constexpr int kCharSetCombo = 1050;
constexpr int kCollationCombo = 1051;
constexpr int kOwnerCombo = 1905;
constexpr std::uint32_t kCharSet = 620;
constexpr std::uint32_t kCollation = 621;
constexpr std::uint32_t kOwner = 928;
constexpr std::uint32_t kCharSetType = 174;
constexpr std::uint32_t kCollationType = 173;

constexpr FormControl kSchemaNameLabel = {1169, FormKind::label, "&Name:", schemaOutside, 0};
constexpr FormControl kSchemaNameEdit = {1808, FormKind::edit, "", schemaOutside, 0};
constexpr FormControl kSchemaGenerate = {1573, FormKind::check, "&Generate", schemaOutside, 3};

constexpr auto kGenericSchema = std::to_array<FormControl>({
    kSchemaNameLabel,
    kSchemaNameEdit,
    {1173, FormKind::label, "Char Set:", schemaOutside, 1},
    {kCharSetCombo, FormKind::combo, "", schemaOutside, 1},
    {1174, FormKind::label, "Collate:", schemaOutside, 2},
    {kCollationCombo, FormKind::combo, "", schemaOutside, 2},
});
constexpr auto kSqlServerSchema = std::to_array<FormControl>({
    kSchemaNameLabel,
    kSchemaNameEdit,
    {1318, FormKind::link, "&Owner:", schemaOutside, 1},
    {kOwnerCombo, FormKind::combo, "", schemaOutside, 1},
    kSchemaGenerate,
});
constexpr auto kOracleSchema = std::to_array<FormControl>({kSchemaNameLabel, kSchemaNameEdit, kSchemaGenerate});

}  // namespace

std::span<const FormControl> schemaForm(int templateId) {
    switch (templateId) {
    case 1431: return kGenericSchema;
    case 1540: return kSqlServerSchema;
    case 1555: return kOracleSchema;
    default: return {};
    }
}

CPPSchema::CPPSchema(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Schema") {}

bool CPPSchema::accepts(const opf::object* o) const { return o != nullptr && o->type() == nbx::meta_type::schema; }

std::span<const FormControl> CPPSchema::formTemplate() const { return schemaForm(templateId()); }

bool CPPSchema::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kCharSet || propertyId == kCollation || propertyId == kOwner ||
           CnubixPropPage::showsProperty(propertyId);
}

void CPPSchema::bindControls() {
    CnubixPropPage::bindControls();
    for (int id : {kCharSetCombo, kCollationCombo, kOwnerCombo})
        if (auto* combo = qobject_cast<QComboBox*>(control(id)))
            connect(combo, &QComboBox::activated, this, [this, id] { applyReference(id); });
    if (auto* name = qobject_cast<QLineEdit*>(control(control::name)); name != nullptr && firstObject() != nullptr)
        if (const int most = nbx::NBXModel::maxNameLen(firstObject()->model(), nbx::meta_type::schema); most > 0)
            name->setMaxLength(most);
    fillCharacterSets();
    if (auto* owners = qobject_cast<QComboBox*>(control(kOwnerCombo)); owners != nullptr && firstObject() != nullptr) {
        const opf::object* root = firstObject()->model()->as_object();
        std::vector<opf::object*> listed;
        opf::children_by_type(root, listed, nbx::meta_type::user);
        std::vector<opf::object*> roles;
        opf::children_by_type(root, roles, nbx::meta_type::role);
        listed.insert(listed.end(), roles.begin(), roles.end());
        fillComboObjects(*owners, listed, false, true, false);
    }
}

void CPPSchema::fillCharacterSets() {
    auto* combo = qobject_cast<QComboBox*>(control(kCharSetCombo));
    if (combo == nullptr || firstObject() == nullptr) return;
    std::vector<opf::object*> sets;
    opf::children_by_type(firstObject()->model()->as_object(), sets, kCharSetType);
    if (comboHoldsObjects(*combo, sets)) return;
    combo->clear();
    // Each character set by its definition, which says what it is.
    for (opf::object* set : sets) {
        std::string label = nbx::NBXObject::definition(set);
        if (label.empty()) label = opf::value_of<std::string>(*set, property::name);
        combo->addItem(QString::fromStdString(label), QVariant::fromValue(static_cast<void*>(set)));
    }
}

void CPPSchema::fillCollations() {
    auto* combo = qobject_cast<QComboBox*>(control(kCollationCombo));
    if (combo == nullptr || firstObject() == nullptr) return;
    std::vector<opf::object*> collations;
    if (const opf::object* set = opf::value_of<opf::object*>(*firstObject(), kCharSet, nullptr))
        opf::children_by_type(set, collations, kCollationType);
    fillComboObjects(*combo, collations, false, true, false);
}

void CPPSchema::refresh(std::uint32_t p) {
    if (firstObject() == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    CnubixPropPage::refresh(p);
    setRefreshing(true);
    if ((p == 0 || p == property::name) && objects().size() > 1)
        if (auto* name = qobject_cast<QLineEdit*>(control(control::name))) name->setText("multiple names");
    if (nbx::NBXObject::isMySQL(firstObject())) {
        bool differs = false;
        if (auto* sets = qobject_cast<QComboBox*>(control(kCharSetCombo)); sets != nullptr && (p == 0 || p == kCharSet)) {
            fillCharacterSets();
            opf::object* set = nbx::NBXObjects::referenceProp(objects(), kCharSet, &differs);
            selectComboObject(*sets, differs ? nullptr : set);
        }
        if (auto* collations = qobject_cast<QComboBox*>(control(kCollationCombo));
            collations != nullptr && (p == 0 || p == kCharSet || p == kCollation)) {
            fillCollations();
            opf::object* collation = nbx::NBXObjects::referenceProp(objects(), kCollation, &differs);
            selectComboObject(*collations, differs ? nullptr : collation);
        }
    }
    if (auto* owners = qobject_cast<QComboBox*>(control(kOwnerCombo)); owners != nullptr && (p == 0 || p == kOwner)) {
        bool differs = false;
        opf::object* owner = nbx::NBXObjects::referenceProp(objects(), kOwner, &differs);
        selectComboObject(*owners, differs ? nullptr : owner);
        // The link shows the owner; Ctrl+click makes a new user as the owner.
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(1318))) {
            link->propertyId = kOwner;
            link->createType = nbx::meta_type::user;
            link->createOwner = firstObject()->model()->as_object();
            link->objects = objects();
            link->setTargetObject(differs ? nullptr : owner);
        }
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPSchema::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const bool builtin = nbx::NBXObject::builtin(first);
    for (int id : {control::name, 1169})
        if (QWidget* w = control(id)) w->setEnabled(objects().size() == 1 && !builtin);
    if (control(1173) != nullptr) {
        const bool mySql = nbx::NBXObject::isMySQL(first);
        for (int id : {1173, 1174, kCharSetCombo, kCollationCombo}) {
            control(id)->setVisible(mySql);
            control(id)->setEnabled(mySql);
        }
    }
    if (builtin)
        if (QWidget* generate = control(control::generate)) generate->setEnabled(false);
}

void CPPSchema::applyReference(int controlId) {
    auto* combo = qobject_cast<QComboBox*>(control(controlId));
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr || isRefreshing()) return;
    opf::object* chosen = comboSelectedData(*combo);
    bool ok = true;
    if (controlId == kOwnerCombo) {
        if (chosen == nullptr) return;
        ok = inTransaction(first, "Set Schema Owner", "The model refused the owner.", [&] {
            return nbx::NBXObjects::changeProp(objects(), kOwner, opf::reference_property(chosen));
        });
    } else {
        ok = nbx::NBXObjects::setReferenceProp(objects(), controlId == kCharSetCombo ? kCharSet : kCollation, chosen);
        if (!ok) reportRefusal("The model refused the change.");
    }
    if (!ok) refresh(0);
}

}  // namespace qm::pages
