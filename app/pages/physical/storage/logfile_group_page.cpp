#include "logfile_group_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <array>

#include "framework/binding/accepted_characters.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/property.h"
#include "cluster_engine.h"
#include "size_text.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int outside = widgets::DialogForm::outside;
constexpr int unnamed = widgets::DialogForm::staticId;

constexpr std::uint32_t logfileGroupType = 175;
constexpr std::uint32_t undoFile = 630;
constexpr std::uint32_t initialSize = 633;
constexpr std::uint32_t undoBufferSize = 635;
constexpr std::uint32_t engine = 597;
// A size is a number of bytes, or with M or G of megabytes or gigabytes.
constexpr const char* sizeLetters = "MG";

constexpr auto kLogfileGroupForm = std::to_array<FormControl>({
    {unnamed, FormKind::label, "&Name:", outside, 0},
    {control::name, FormKind::edit, "", outside, 0},
    {unnamed, FormKind::label, "&Undo File:", outside, 1},
    {CPPMySQLLogfileGroup::undoFileEdit, FormKind::edit, "", outside, 1},
    {unnamed, FormKind::label, "&Initial Size:", outside, 2},
    {CPPMySQLLogfileGroup::initialSizeEdit, FormKind::edit, "", outside, 2},
    {unnamed, FormKind::label, "Undo Si&ze:", outside, 3},
    {CPPMySQLLogfileGroup::undoSizeEdit, FormKind::edit, "", outside, 3},
    {1522, FormKind::label, "&Engine:", outside, 4},
    {CPPMySQLLogfileGroup::engineCombo, FormKind::combo, "", outside, 4},
    {control::generate, FormKind::check, "&Generate", outside, 5},
});

}  // namespace

CPPMySQLLogfileGroup::CPPMySQLLogfileGroup(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Logfile Group") {}

bool CPPMySQLLogfileGroup::accepts(const opf::object* o) const { return o != nullptr && o->type() == logfileGroupType; }

std::span<const FormControl> CPPMySQLLogfileGroup::formTemplate() const { return kLogfileGroupForm; }

void CPPMySQLLogfileGroup::bindControls() {
    CnubixPropPage::bindControls();
    for (const int id : {initialSizeEdit, undoSizeEdit})
        if (auto* edit = qobject_cast<QLineEdit*>(control(id)))
            AcceptedCharacters::install(*edit, QString("0123456789") + sizeLetters);
    fillClusterEngines(*this, engineCombo);
    if (auto* combo = qobject_cast<QComboBox*>(control(engineCombo)))
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (!isRefreshing()) applyEngine(combo->itemText(index));
        });
}

void CPPMySQLLogfileGroup::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == undoFile) showStringProp(undoFileEdit, undoFile);
    if (propertyId == 0 || propertyId == initialSize) showCommonText(*this, initialSizeEdit, initialSize);
    if (propertyId == 0 || propertyId == undoBufferSize) showCommonText(*this, undoSizeEdit, undoBufferSize);
    if (propertyId == 0 || propertyId == engine) showClusterEngine(*this, engineCombo);
    setRefreshing(wasRefreshing);
}

bool CPPMySQLLogfileGroup::applyControl(int controlId) {
    switch (controlId) {
    case undoFileEdit: {
        auto* edit = qobject_cast<QLineEdit*>(control(undoFileEdit));
        if (edit == nullptr) return false;
        const std::string text = edit->text().toStdString();
        if (text == multipleText) return true;
        return text.empty() ? nbx::NBXObjects::deleteProp(objects(), undoFile)
                            : nbx::NBXObjects::changeProp(objects(), undoFile, opf::string_property(text));
    }
    case initialSizeEdit: return applySize(initialSizeEdit, initialSize);
    case undoSizeEdit: return applySize(undoSizeEdit, undoBufferSize);
    default: return CnubixPropPage::applyControl(controlId);
    }
}

bool CPPMySQLLogfileGroup::applySize(int controlId, std::uint32_t propertyId) {
    auto* edit = qobject_cast<QLineEdit*>(control(controlId));
    if (edit == nullptr) return false;
    std::string text = edit->text().toStdString();
    if (text == multipleText) return true;
    if (text.empty()) return nbx::NBXObjects::deleteProp(objects(), propertyId);
    // Pasted text passes the edit's filter: it is read whole here.
    if (!isSizeText(text, sizeLetters)) {
        shell::showMessage(QMessageBox::Critical, "Please enter a number, in bytes or followed by M or G.");
        return false;
    }
    return nbx::NBXObjects::setNumericPropFromString(objects(), propertyId, text, true, nbx::NBXObjects::no_limit,
                                                     nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
}

void CPPMySQLLogfileGroup::applyEngine(const QString& text) {
    if (!nbx::NBXObjects::setPropFromTranslatedString(objects(), engine, text.toStdString())) refresh(engine);
}

bool CPPMySQLLogfileGroup::showsProperty(std::uint32_t propertyId) const {
    return propertyId == undoFile || propertyId == initialSize || propertyId == undoBufferSize ||
           propertyId == engine || CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPMySQLLogfileGroup::propertyOfControl(int controlId) const {
    switch (controlId) {
    case undoFileEdit: return undoFile;
    case initialSizeEdit: return initialSize;
    case undoSizeEdit: return undoBufferSize;
    case engineCombo: return engine;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

}  // namespace qm::pages::storage
