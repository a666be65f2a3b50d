#include "model_notation_page.h"

#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <array>

#include "host/modal_runner.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;

constexpr std::uint32_t kNotationModelType = 1;
constexpr std::uint32_t kNotationProperty = 1197;
constexpr int kNotationBox = 1432;

// The buttons by notation value, in the order a click reads them.
struct NotationButton {
    int control;
    nbx::NBXModel::NOTATION notation;
};
constexpr NotationButton kNotationButtons[] = {
    {1153, nbx::NBXModel::Barker},
    {1433, nbx::NBXModel::IE},
    {1156, nbx::NBXModel::IDEF1X},
    {1154, nbx::NBXModel::UML},
};

constexpr auto kNotationForm = std::to_array<FormControl>({
    {kNotationBox, FormKind::group, "Notation", widgets::DialogForm::outside, 0},
    {1156, FormKind::radio, "IDEF1&X - Integration Definition for Information Modeling", kNotationBox, 0},
    {1433, FormKind::radio, "&IE - Information Engineering", kNotationBox, 1},
    {1153, FormKind::radio, "&Barker - Oracle CASE", kNotationBox, 2},
    {1154, FormKind::radio, "&UML - Unified Modeling Language", kNotationBox, 3},
});

}  // namespace

CnubixModelNotationPP::CnubixModelNotationPP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 552, "Notation") {}

bool CnubixModelNotationPP::accepts(const opf::object* o) const { return o != nullptr && o->type() == kNotationModelType; }

std::span<const FormControl> CnubixModelNotationPP::formTemplate() const { return kNotationForm; }

bool CnubixModelNotationPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kNotationProperty || CnubixPropPage::showsProperty(propertyId);
}

void CnubixModelNotationPP::bindControls() {
    CnubixPropPage::bindControls();
    for (const NotationButton& b : kNotationButtons)
        if (auto* button = qobject_cast<QRadioButton*>(control(b.control)))
            connect(button, &QRadioButton::clicked, this, [this] {
                if (!isRefreshing()) chooseNotation();
            });
}

void CnubixModelNotationPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    if (propertyId != 0 && propertyId != kNotationProperty) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const nbx::NBXModel::NOTATION notation = nbx::NBXModel::notation(firstObject());
    for (const NotationButton& b : kNotationButtons)
        if (auto* button = qobject_cast<QRadioButton*>(control(b.control)); button != nullptr && b.notation == notation)
            button->setChecked(true);
    setRefreshing(wasRefreshing);
}

void CnubixModelNotationPP::chooseNotation() {
    opf::object* model = firstObject();
    if (model == nullptr || model->model() == nullptr) return;
    const NotationButton* chosen = nullptr;
    for (const NotationButton& b : kNotationButtons)
        if (auto* button = qobject_cast<QRadioButton*>(control(b.control)); button != nullptr && button->isChecked()) {
            chosen = &b;
            break;
        }
    if (chosen == nullptr || chosen->notation == nbx::NBXModel::notation(model)) return;
    const QPointer<CnubixModelNotationPP> alive(this);
    opf::transaction_object change(model->model(), "Change Notation");
    const bool taken = nbx::NBXModel::setNotation(model, chosen->notation) && change.commit();
    if (!taken) {
        if (change.is_open()) change.rollback();
        // The user's default follows only a notation the model took: a
        // refused change leaves no trace, neither in the model nor here.
        shell::showMessage(QMessageBox::Warning, "The model's notation could not be changed.");
        if (!alive.isNull()) refresh(kNotationProperty);
        return;
    }
    shell::settings().writeInt("Settings", "Notation", chosen->notation);
}

}  // namespace qm::pages
