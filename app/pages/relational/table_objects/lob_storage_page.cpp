#include "lob_storage_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <array>

#include "framework/page_ids.h"
#include "hyperlink.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_names.h"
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
constexpr std::uint32_t kLobGenerateName = 117;
constexpr int kLobGenerateNameBox = 1073;
constexpr int kLobTemplateCombo = 1877;
constexpr int kItemLabel = 1959;
constexpr int kItemLink = 1305;

// The clause's "Same As" pair is not here: the model keeps no reference to
// another clause for it to apply.
constexpr auto kLobStorageForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", lobOutside, 0},
    {control::name, FormKind::edit, "", lobOutside, 0},
    {kLobGenerateNameBox, FormKind::check, "G&enerate Name", lobOutside, 1},
    {1317, FormKind::label, "&Template:", lobOutside, 2},
    {kLobTemplateCombo, FormKind::combo, "", lobOutside, 2},
    {kItemLabel, FormKind::label, "Lob Item:", lobOutside, 3},
    {kItemLink, FormKind::link, "", lobOutside, 3},
    {control::generate, FormKind::check, "&Generate", lobOutside, 4},
});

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
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixLobStoragePP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    // A template stores no column: its Generate box comes up under the template combo.
    const bool clause = first->type() == kLobStorageType &&
                        nbx::NBXObject::referenceProp(first, kLobItem) != nullptr;
    for (int id : {kItemLabel, kItemLink})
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
    return propertyId == kLobGenerateName || CnubixPropPage::showsProperty(propertyId);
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
