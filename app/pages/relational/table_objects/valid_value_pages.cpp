#include "valid_value_pages.h"

#include <QCheckBox>
#include <array>

#include "framework/page_ids.h"
#include "hyperlink.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages {
namespace {

using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;
constexpr int valueOutside = DialogForm::outside;

constexpr std::uint32_t kValidValueType = 38;
constexpr std::uint32_t kValidValuesListType = 44;
constexpr int kListQuoteBox = 1469;
constexpr int kValuesLink = 1474;
constexpr std::uint32_t kListQuote = 572;

constexpr auto kValidValueForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", valueOutside, 0},
    {control::name, FormKind::edit, "", valueOutside, 0},
    {control::generate, FormKind::check, "&Generate", valueOutside, 1},
});

constexpr auto kValidValueListForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", valueOutside, 0},
    {control::name, FormKind::edit, "", valueOutside, 0},
    {kListQuoteBox, FormKind::check, "&Quote Values", valueOutside, 1},
    {kValuesLink, FormKind::link, "Valid Values", valueOutside, 2},
});

// The name edit is for one object: a name is never copied onto several.
void enableName(CnubixPropPage& page) {
    if (QWidget* name = page.control(control::name)) name->setEnabled(page.objects().size() == 1);
}

}  // namespace

CPPValidValue::CPPValidValue(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1432, "Valid Value") {
    setTabImage(63);
}

bool CPPValidValue::accepts(const opf::object* o) const { return o != nullptr && o->type() == kValidValueType; }

std::span<const FormControl> CPPValidValue::formTemplate() const { return kValidValueForm; }

void CPPValidValue::enableControls() { enableName(*this); }

CPPValidValueList::CPPValidValueList(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1433, "Valid Value List") {
    setTabImage(62);
}

bool CPPValidValueList::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == kValidValuesListType;
}

std::span<const FormControl> CPPValidValueList::formTemplate() const { return kValidValueListForm; }

void CPPValidValueList::bindControls() {
    CnubixPropPage::bindControls();
    // The link always targets the edited list, and shows its values' page.
    valuesLink_ = CnubixHyperlink::attachTo(control(kValuesLink));
    if (valuesLink_ == nullptr) return;
    valuesLink_->childCategoryType = kValidValueType;
    valuesLink_->label().setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CPPValidValueList::refresh(std::uint32_t propertyId) {
    if (!isInitialized() || objects().empty()) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == kListQuote) showBoolProp(kListQuoteBox, kListQuote, false);
    if (propertyId == 0 && valuesLink_ != nullptr) {
        valuesLink_->setTargetObject(firstObject());
        valuesLink_->refreshTipText();
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPValidValueList::enableControls() { enableName(*this); }

bool CPPValidValueList::applyControl(int controlId) {
    if (controlId != kListQuoteBox) return CnubixPropPage::applyControl(controlId);
    auto* box = qobject_cast<QCheckBox*>(control(kListQuoteBox));
    if (box == nullptr) return false;
    box->setTristate(false);
    return nbx::NBXObjects::changeProp(objects(), kListQuote, opf::bool_property(box->checkState() != Qt::Unchecked));
}

bool CPPValidValueList::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kListQuote || CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPValidValueList::propertyOfControl(int controlId) const {
    return controlId == kListQuoteBox ? kListQuote : CnubixPropPage::propertyOfControl(controlId);
}

}  // namespace qm::pages
