#include "db2_organization_edits.h"

#include <QMessageBox>
#include <QRadioButton>
#include <algorithm>

#include "host/modal_runner.h"
#include "framework/page_ids.h"
#include "framework/prop_page.h"
#include "nbx/selection.h"

namespace qm::pages::storage::db2 {

QString numberText(const std::vector<opf::object*>& objects, std::uint32_t propertyId) {
    bool differs = false, hasValue = false;
    const std::string text = nbx::NBXObjects::numericPropString(objects, propertyId, differs, hasValue, false);
    return differs ? QString(multipleText) : QString::fromStdString(hasValue ? text : "");
}

bool applyWholeNumber(const std::vector<opf::object*>& objects, const QString& typed, std::uint32_t propertyId) {
    const QString trimmed = typed.trimmed();
    if (trimmed == multipleText) return true;
    if (trimmed.isEmpty())
        return !nbx::NBXObjects::hasLocalProperty(objects, propertyId) ||
               nbx::NBXObjects::deleteProp(objects, propertyId);
    // A pasted "12abc" is no 12.
    const bool digits = std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        shell::showMessage(QMessageBox::Critical, "Please enter a number.");
        return false;
    }
    std::string text = trimmed.toStdString();
    return nbx::NBXObjects::setNumericPropFromString(objects, propertyId, text, false, nbx::NBXObjects::no_limit,
                                                     nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
}

void checkOneOf(const CnubixPropPage& page, std::initializer_list<std::pair<int, bool>> buttons) {
    for (const auto& [id, on] : buttons) {
        auto* radio = qobject_cast<QRadioButton*>(page.control(id));
        if (radio == nullptr || radio->isChecked() == on) continue;
        // An exclusive group keeps one button on: let go of it for a moment.
        radio->setAutoExclusive(false);
        radio->setChecked(on);
        radio->setAutoExclusive(true);
    }
}

}  // namespace qm::pages::storage::db2
