#include "template_combo.h"

#include <QComboBox>

#include "combo_functions.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::pages::template_combo {

void fill(QComboBox& combo, const opf::object* first, std::uint32_t templateType) {
    if (first == nullptr || first->model() == nullptr) return;
    const opf::object* root = first->model()->as_object();
    std::vector<opf::object*> templates;
    const std::size_t count = root->num_children_of_type(templateType);
    for (std::size_t i = 0; i < count; ++i)
        if (opf::object* candidate = root->child_at(templateType, static_cast<std::uint32_t>(i)); candidate != first)
            templates.push_back(candidate);
    fillComboObjects(combo, templates, false, true, true);
    const opf::object* current = nbx::NBXObject::inheritsFromFirst(first);
    if (current != nullptr)
        selectComboObject(combo, current);
    else
        combo.setCurrentIndex(0);
}

bool apply(const std::vector<opf::object*>& objects, const QComboBox& combo, int index) {
    if (objects.empty() || index < 0) return true;
    opf::object* chosen = comboItemObject(combo, index);
    if (nbx::NBXObject::inheritsFromFirst(objects.front()) == chosen) return true;
    return chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(objects, chosen, false)
                             : nbx::NBXObjects::deleteInheritsFrom(objects);
}

}  // namespace qm::pages::template_combo
