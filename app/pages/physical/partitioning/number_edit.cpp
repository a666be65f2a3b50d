#include "number_edit.h"

#include "framework/page_ids.h"
#include "nbx/selection.h"

namespace qm::pages::partitioning {

QString numberText(const std::vector<opf::object*>& objects, std::uint32_t id) {
    bool differs = false, hasValue = false;
    const std::string text = nbx::NBXObjects::numericPropString(objects, id, differs, hasValue, false);
    return differs ? QString(multipleText) : QString::fromStdString(hasValue ? text : "");
}

bool applyNumber(const std::vector<opf::object*>& objects, const QString& typed, std::uint32_t id) {
    std::string text = typed.trimmed().toStdString();
    if (text == multipleText) return true;
    if (text.empty()) return !nbx::NBXObjects::hasLocalProperty(objects, id) || nbx::NBXObjects::deleteProp(objects, id);
    return nbx::NBXObjects::setNumericPropFromString(objects, id, text, false, nbx::NBXObjects::no_limit,
                                                     nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
}

}  // namespace qm::pages::partitioning
