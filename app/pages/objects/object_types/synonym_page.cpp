#include "synonym_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/synonyms.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/property.h"
#include "owner_links.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int synonymOutside = widgets::DialogForm::outside;

constexpr int kSynonymOwnerLink = 1217, kSynonymOwnerCombo = 1018;
constexpr int kSynonymTemplateLink = 1317, kSynonymTemplateCombo = 1877;
constexpr int kPublicBox = 1449;
constexpr std::uint32_t kSynonymOwner = 54;
constexpr std::uint32_t kReference = 135;
constexpr std::uint32_t kReferenceText = 555;
constexpr std::uint32_t kPublic = 554;

constexpr FormControl kSynonymNameLabel = {1169, FormKind::label, "&Name:", synonymOutside, 0};
constexpr FormControl kSynonymNameEdit = {control::name, FormKind::edit, "", synonymOutside, 0};
constexpr FormControl kOwnerLinkRow = {kSynonymOwnerLink, FormKind::link, "&Owner:", synonymOutside, 1};
constexpr FormControl kOwnerComboRow = {kSynonymOwnerCombo, FormKind::combo, "", synonymOutside, 1};
constexpr FormControl kTemplateLinkRow = {kSynonymTemplateLink, FormKind::link, "&Template:", synonymOutside, 2};
constexpr FormControl kTemplateComboRow = {kSynonymTemplateCombo, FormKind::combo, "", synonymOutside, 2};
constexpr FormControl kReferenceComboRow = {CnubixSynonymPP::referenceCombo, FormKind::editCombo, "", synonymOutside,
                                            3};
constexpr FormControl kSynonymGenerateBox = {control::generate, FormKind::check, "&Generate", synonymOutside, 5};

constexpr auto kOtherSynonym = std::to_array<FormControl>({
    kSynonymNameLabel, kSynonymNameEdit, kOwnerLinkRow, kOwnerComboRow, kTemplateLinkRow, kTemplateComboRow,
    {CnubixSynonymPP::referenceLink, FormKind::link, "Referenced Object:", synonymOutside, 3},
    kReferenceComboRow,
    {kPublicBox, FormKind::check, "Public", synonymOutside, 4},
    kSynonymGenerateBox,
});
constexpr auto kSqlServerSynonym = std::to_array<FormControl>({
    kSynonymNameLabel, kSynonymNameEdit, kOwnerLinkRow, kOwnerComboRow, kTemplateLinkRow, kTemplateComboRow,
    {CnubixSynonymPP::referenceLink, FormKind::link, "On Object:", synonymOutside, 3},
    kReferenceComboRow, kSynonymGenerateBox,
});
constexpr auto kDb2Synonym = std::to_array<FormControl>({
    kSynonymNameLabel, kSynonymNameEdit, kOwnerLinkRow, kOwnerComboRow, kTemplateLinkRow, kTemplateComboRow,
    {CnubixSynonymPP::referenceLink, FormKind::link, "Referenced Object:", synonymOutside, 3},
    kReferenceComboRow, kSynonymGenerateBox,
});
// DB2 for z/OS: an alias of a table or view, without owner or template.
constexpr auto kDb2zOSSynonym = std::to_array<FormControl>({
    kSynonymNameLabel, kSynonymNameEdit,
    {CnubixSynonymPP::referenceLink, FormKind::link, "&Table/View:", synonymOutside, 3},
    kReferenceComboRow, kSynonymGenerateBox,
});

// How an object shows in the list, as it may be typed.
QString referenceText(const opf::object* o) { return QString::fromStdString(nbx::NBXObject::qualifiedDbName(o)); }

}  // namespace

std::span<const FormControl> synonymForm(int templateId) {
    switch (templateId) {
    case CnubixSynonymPP::otherTemplate: return kOtherSynonym;
    case CnubixSynonymPP::sqlServerTemplate: return kSqlServerSynonym;
    case CnubixSynonymPP::db2Template: return kDb2Synonym;
    case CnubixSynonymPP::db2zOSTemplate: return kDb2zOSSynonym;
    default: return {};
    }
}

CnubixSynonymPP::CnubixSynonymPP(CnubixPropSheet* sheet, int templateId, const QString& caption)
    : CnubixPropPage(sheet, templateId, caption) {}

bool CnubixSynonymPP::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    switch (o->type()) {
    case nbx::meta_type::synonym:
    case nbx::meta_type::synonym_template:
    case nbx::meta_type::alias: return true;
    default: return false;
    }
}

std::uint32_t CnubixSynonymPP::domainType() const { return nbx::meta_type::synonym_template; }

std::span<const FormControl> CnubixSynonymPP::formTemplate() const { return synonymForm(templateId()); }

bool CnubixSynonymPP::isTemplate() const {
    return firstObject() != nullptr && firstObject()->type() == nbx::meta_type::synonym_template;
}

void CnubixSynonymPP::bindControls() {
    CnubixPropPage::bindControls();
    if (firstObject() != nullptr) object_types::limitName(*this, firstObject()->type());
    setTabImageOfFirstType();
    object_types::connectOwner(*this, kSynonymOwnerCombo);
    object_types::connectTemplate(*this, kSynonymTemplateCombo);
    auto* reference = qobject_cast<QComboBox*>(control(referenceCombo));
    if (reference == nullptr) return;
    // A typed name is not a new item of the list.
    reference->setInsertPolicy(QComboBox::NoInsert);
    connect(reference, &QComboBox::activated, this, [this, reference](int row) {
        if (isRefreshing()) return;
        if (opf::object* chosen = comboItemObject(*reference, row); chosen != nullptr && !applyChosenReference(chosen))
            refresh(kReference);
    });
    if (QLineEdit* typed = reference->lineEdit()) {
        connect(typed, &QLineEdit::textEdited, this, [this] {
            if (!isRefreshing() && !isEditing()) setEditing(true);
        });
        connect(typed, &QLineEdit::editingFinished, this, [this] {
            if (!isRefreshing() && isEditing() && !applyTypedReference()) refresh(0);
        });
    }
}

void CnubixSynonymPP::refresh(std::uint32_t propertyId) {
    if (firstObject() == nullptr || form() == nullptr) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == property::name) object_types::showName(*this);
    if (auto* box = qobject_cast<QCheckBox*>(control(kPublicBox)); box != nullptr && (propertyId == 0 || propertyId == kPublic))
        box->setChecked(nbx::NBXObject::boolProp(firstObject(), kPublic, false));
    if (propertyId == 0) object_types::showTemplate(*this, kSynonymTemplateCombo, kSynonymTemplateLink, nbx::meta_type::synonym_template);
    showReference(propertyId);
    if (propertyId == 0 || propertyId == kSynonymOwner) object_types::showOwner(*this, kSynonymOwnerCombo, kSynonymOwnerLink);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixSynonymPP::showReference(std::uint32_t propertyId) {
    auto* combo = qobject_cast<QComboBox*>(control(referenceCombo));
    if (combo == nullptr) return;
    const bool shown = !isTemplate();
    for (int id : {referenceCombo, referenceLink})
        if (QWidget* w = control(id)) {
            w->setVisible(shown);
            w->setEnabled(shown);
        }
    if (!shown || (propertyId != 0 && propertyId != kReference && propertyId != kReferenceText)) return;
    opf::object* first = firstObject();
    // The list is of one synonym's candidates; with several it stays empty.
    combo->clear();
    opf::object* target = nbx::NBXObject::referenceProp(first, kReference);
    if (objects().size() == 1) {
        for (opf::object* candidate : nbx::NBXSynonyms::allPossibleRefObjects(first))
            combo->addItem(referenceText(candidate), QVariant::fromValue(static_cast<void*>(candidate)));
        combo->setCurrentIndex(target != nullptr ? findComboItemByData(*combo, target) : -1);
    }
    // A name typed for an object outside the model shows as it was typed.
    if (target == nullptr && first->has_local_property(kReferenceText))
        combo->setEditText(QString::fromStdString(nbx::NBXObject::stringProp(first, kReferenceText)));
    else if (target == nullptr)
        combo->setEditText({});
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(referenceLink))) {
        link->setTargetObject(objects().size() == 1 ? target : nullptr);
        link->refreshTipText();
    }
}

void CnubixSynonymPP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    if (QWidget* name = control(control::name)) name->setEnabled(objects().size() == 1);
    if (QWidget* templates = control(kSynonymTemplateCombo))
        templates->setEnabled(nbx::NBXModel::defaultDomain(first->model(), first->type()) != first);
}

void CnubixSynonymPP::rebind() {
    CnubixPropPage::rebind();
    if (firstObject() != nullptr) object_types::limitName(*this, firstObject()->type());
}

bool CnubixSynonymPP::applyChosenReference(opf::object* chosen) {
    opf::object* first = firstObject();
    if (first == nullptr || chosen == nbx::NBXObject::referenceProp(first, kReference)) return true;
    return nbx::NBXObjects::changeProp(objects(), kReference, opf::reference_property(chosen));
}

bool CnubixSynonymPP::applyTypedReference() {
    setEditing(false);
    auto* combo = qobject_cast<QComboBox*>(control(referenceCombo));
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr) return false;
    const std::string typed = combo->currentText().trimmed().toStdString();
    if (typed.empty()) return true;  // an emptied field changes nothing
    if (opf::object* found = nbx::NBXSynonyms::refObjectOfText(first, typed)) return applyChosenReference(found);
    if (first->has_local_property(kReferenceText) && nbx::NBXObject::stringProp(first, kReferenceText) == typed)
        return true;
    return nbx::NBXObjects::changeProp(objects(), kReferenceText, opf::string_property(typed));
}

bool CnubixSynonymPP::applyControl(int controlId) {
    if (controlId == referenceCombo) return applyTypedReference();
    if (controlId == kPublicBox) {
        auto* box = qobject_cast<QCheckBox*>(control(kPublicBox));
        return box != nullptr && nbx::NBXObjects::changeProp(objects(), kPublic, opf::bool_property(box->isChecked()));
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixSynonymPP::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kSynonymOwner:
    case kReference:
    case kReferenceText:
    case kPublic: return true;
    default: return CnubixPropPage::showsProperty(propertyId);
    }
}

std::uint32_t CnubixSynonymPP::propertyOfControl(int controlId) const {
    switch (controlId) {
    case kSynonymOwnerCombo: return kSynonymOwner;
    case referenceCombo: return kReference;
    case kPublicBox: return kPublic;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

bool CnubixSynonymPP::notify(opf::subject& sender, const opf::message& msg) {
    // A template given or taken changes what the synonym inherits.
    if (containsObject(msg.object()) && form() != nullptr &&
        (msg.kind() == opf::message_kind::inherits_add || msg.kind() == opf::message_kind::inherits_cancel ||
         msg.kind() == opf::message_kind::inherits_insert || msg.kind() == opf::message_kind::property_set_not_inheritable)) {
        refresh(0);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages
