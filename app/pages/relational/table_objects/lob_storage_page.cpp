#include "lob_storage_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <array>
#include <string>
#include <vector>

#include "framework/page_ids.h"
#include "hyperlink.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "template_combo.h"

namespace qm::pages {
namespace {

using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;
constexpr int lobOutside = DialogForm::outside;

constexpr std::uint32_t kLobStorageType = 64;
constexpr std::uint32_t kLobStorageTemplateType = 207;
constexpr std::uint32_t kLobItem = 398;
constexpr std::uint32_t kLobSameAs = 399;
constexpr std::uint32_t kLobGenerateName = 117;
constexpr int kLobGenerateNameBox = 1073;
constexpr int kLobTemplateCombo = 1877;
constexpr int kItemLabel = 1959;
constexpr int kItemLink = 1305;
constexpr int kSameAsLink = 1306;
constexpr int kSameAsCombo = 1296;
constexpr auto kLobStorageForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", lobOutside, 0},
    {control::name, FormKind::edit, "", lobOutside, 0},
    {kLobGenerateNameBox, FormKind::check, "G&enerate Name", lobOutside, 1},
    {1317, FormKind::label, "&Template:", lobOutside, 2},
    {kLobTemplateCombo, FormKind::combo, "", lobOutside, 2},
    {kItemLabel, FormKind::label, "Lob Item:", lobOutside, 3},
    {kItemLink, FormKind::link, "", lobOutside, 3},
    {kSameAsLink, FormKind::link, "&Same As:", lobOutside, 4},
    {kSameAsCombo, FormKind::combo, "", lobOutside, 4},
    {control::generate, FormKind::check, "&Generate", lobOutside, 5},
});

// The clauses of the other columns (or attributes) of the clause's table (or
// type): what it may repeat the storage of.
std::vector<opf::object*> otherClauses(const opf::object* clause) {
    std::vector<opf::object*> others;
    const opf::object* item = clause != nullptr ? clause->owner() : nullptr;
    const opf::object* table = item != nullptr ? item->owner() : nullptr;
    if (table == nullptr) return others;
    std::vector<opf::object*> items;
    opf::children_by_type(table, items, item->type());
    for (const opf::object* sibling : items) {
        std::vector<opf::object*> clauses;
        opf::children_by_type(sibling, clauses, kLobStorageType);
        for (opf::object* other : clauses)
            if (other != clause) others.push_back(other);
    }
    return others;
}

// Each column names its first clause alike: the column tells them apart.
std::string clauseText(const opf::object& clause) {
    const opf::object* item = clause.owner();
    return item != nullptr ? opf::object_name(item) + "." + opf::object_name(&clause) : opf::object_name(&clause);
}

}  // namespace

CnubixLobStoragePP::CnubixLobStoragePP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 597, "Lob Storage") {}

void CnubixLobStoragePP::prepareTab() { setTabImageOfFirstType(); }

bool CnubixLobStoragePP::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == kLobStorageType || o->type() == kLobStorageTemplateType);
}

std::span<const FormControl> CnubixLobStoragePP::formTemplate() const { return kLobStorageForm; }

void CnubixLobStoragePP::bindControls() {
    CnubixPropPage::bindControls();
    itemLink_ = CnubixHyperlink::attachTo(control(kItemLink));
    if (itemLink_ != nullptr) itemLink_->label().setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (auto* combo = qobject_cast<QComboBox*>(control(kLobTemplateCombo)))
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (!isRefreshing() && !template_combo::apply(objects(), *combo, index)) refresh(0);
        });
    sameAsLink_ = CnubixHyperlink::attachTo(control(kSameAsLink));
    if (auto* combo = qobject_cast<QComboBox*>(control(kSameAsCombo)))
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (!isRefreshing()) applySameAs(*combo, index);
        });
}

void CnubixLobStoragePP::fillSameAs() {
    auto* combo = qobject_cast<QComboBox*>(control(kSameAsCombo));
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr) return;
    opf::object* chosen = nbx::NBXObject::referenceProp(first, kLobSameAs);
    combo->clear();
    combo->addItem("<None>", QVariant::fromValue<quint32>(0));
    for (opf::object* other : otherClauses(first))
        combo->addItem(QString::fromStdString(clauseText(*other)), QVariant::fromValue<quint32>(other->id()));
    const int at = chosen != nullptr ? combo->findData(QVariant::fromValue<quint32>(chosen->id())) : 0;
    combo->setCurrentIndex(at >= 0 ? at : 0);
    if (sameAsLink_ != nullptr) sameAsLink_->setTargetObject(chosen);
}

// The choice is the first clause's: the others of the selection have other
// siblings to repeat.
void CnubixLobStoragePP::applySameAs(const QComboBox& combo, int index) {
    opf::object* first = firstObject();
    if (first == nullptr || index < 0) return;
    const auto id = combo.itemData(index).value<quint32>();
    opf::object* target = nullptr;
    for (opf::object* other : otherClauses(first))
        if (other->id() == id) target = other;
    if (id != 0 && target == nullptr) {
        fillSameAs();  // the clause went while the list was open
        return;
    }
    if (!nbx::NBXObject::setReferenceProp(first, kLobSameAs, target, false)) fillSameAs();
}

void CnubixLobStoragePP::refresh(std::uint32_t propertyId) {
    if (!isInitialized() || objects().empty()) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == kLobGenerateName) showBoolProp(kLobGenerateNameBox, kLobGenerateName, false);
    if (propertyId == 0) {
        if (auto* combo = qobject_cast<QComboBox*>(control(kLobTemplateCombo)))
            template_combo::fill(*combo, firstObject(), kLobStorageTemplateType);
        // The column (or attribute) the clause stores, by its name.
        opf::object* item = nbx::NBXObject::referenceProp(firstObject(), kLobItem);
        if (itemLink_ != nullptr) {
            itemLink_->setTargetObject(item);
            itemLink_->setText(item != nullptr ? QString::fromStdString(opf::object_name(item)) : QString());
        }
    }
    if (propertyId == 0 || propertyId == kLobSameAs) fillSameAs();
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixLobStoragePP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    // A template stores no column: its Generate box comes up under the template combo.
    const bool clause = first->type() == kLobStorageType &&
                        nbx::NBXObject::referenceProp(first, kLobItem) != nullptr;
    for (int id : {kItemLabel, kItemLink, kSameAsLink, kSameAsCombo})
        if (QWidget* w = control(id)) w->setVisible(clause);
    if (QWidget* name = control(control::name)) name->setEnabled(objects().size() == 1);
}

bool CnubixLobStoragePP::applyControl(int controlId) {
    if (controlId != kLobGenerateNameBox) return CnubixPropPage::applyControl(controlId);
    auto* box = qobject_cast<QCheckBox*>(control(kLobGenerateNameBox));
    opf::object* first = firstObject();
    if (box == nullptr || first == nullptr) return false;
    box->setTristate(false);
    // Of the first object alone, as the page names it.
    return nbx::NBXObjects::setBoolProp({first}, kLobGenerateName, box->checkState() != Qt::Unchecked, false, false);
}

bool CnubixLobStoragePP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kLobGenerateName || propertyId == kLobSameAs || CnubixPropPage::showsProperty(propertyId);
}

bool CnubixLobStoragePP::notify(opf::subject& sender, const opf::message& msg) {
    const std::uint32_t kind = msg.kind();
    if (isInitialized() && containsObject(msg.object()) &&
        (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel)) {
        refresh(0);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages
