#include "small_pages.h"

#include <array>

#include "nbx/object.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "page_ids.h"
#include "prop_sheet.h"

namespace qm::pages {
namespace {

using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;

constexpr auto kTextTemplate = std::to_array<FormControl>({
    {control::text, FormKind::textEdit, "", DialogForm::outside, 0},
});

constexpr auto kTypeTableTemplate = std::to_array<FormControl>({
    {DialogForm::staticId, FormKind::label, "&Name:", DialogForm::outside, 0},
    {control::name, FormKind::edit, "", DialogForm::outside, 0},
});

constexpr std::uint32_t typeTableType = 302;

}  // namespace

CnubixTextPropertyPage::CnubixTextPropertyPage(CnubixPropSheet* sheet, int templateId, const QString& caption,
                                               std::uint32_t propertyId)
    : CnubixPropPage(sheet, templateId, caption), propertyId_(propertyId) {}

bool CnubixTextPropertyPage::accepts(const opf::object* o) const {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    return meta != nullptr && meta->has_property(propertyId_);
}

void CnubixTextPropertyPage::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (objects().empty() || !isInitialized()) return;
    if (propertyId != 0 && propertyId != propertyId_) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    showStringProp(control::text, propertyId_);
    setRefreshing(wasRefreshing);
}

std::span<const FormControl> CnubixTextPropertyPage::formTemplate() const { return kTextTemplate; }

bool CnubixTextPropertyPage::applyControl(int controlId) {
    if (controlId == control::text) return applyStringProp(control::text, propertyId_);
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixTextPropertyPage::showsProperty(std::uint32_t propertyId) const {
    return propertyId == propertyId_ || CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CnubixTextPropertyPage::propertyOfControl(int controlId) const {
    return controlId == control::text ? propertyId_ : CnubixPropPage::propertyOfControl(controlId);
}

CPPRTFText::CPPRTFText(CnubixPropSheet* sheet, std::uint32_t propertyId, const QString& caption, int templateId)
    : CnubixTextPropertyPage(sheet, templateId, caption, propertyId) {}

CPPNote::CPPNote(CnubixPropSheet* sheet) : CPPRTFText(sheet, property::note, "Note", dialog::richText) {
    setObjectName(QString("page%1").arg(dialog::note));
}

int CPPNote::dialogId() const { return dialog::note; }

CPPComment::CPPComment(CnubixPropSheet* sheet)
    : CnubixTextPropertyPage(sheet, dialog::comment, "Comment", property::comment) {
    setTabImage(25);
}

CPPTypeTable::CPPTypeTable(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog::typeTable, "Type Table") {}

bool CPPTypeTable::accepts(const opf::object* o) const { return o != nullptr && o->type() == typeTableType; }

std::span<const FormControl> CPPTypeTable::formTemplate() const { return kTypeTableTemplate; }

CnubixTempPropPage::CnubixTempPropPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QString("page%1").arg(dialog::placeholder));
}

void registerFrameworkPages() {
    registerPageClass("CPPRTFText", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        // The diagram note's own page edits the rich note of the note
        // drawable, which the graphics pages bring; only text properties here.
        if (spec.propertyId == 0) return nullptr;
        return new CPPRTFText(sheet, spec.propertyId, spec.caption, spec.dialogId);
    });
    registerPageClass("CPPComment", [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPComment(sheet); });
    registerPageClass("CPPNote", [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPNote(sheet); });
    registerPageClass("CPPTypeTable", [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPTypeTable(sheet); });
}

}  // namespace qm::pages
