#include "model_general_page.h"

#include <QLineEdit>
#include <array>
#include <vector>

#include "framework/binding/prop_vis_rows.h"
#include "framework/page_ids.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/meta_model.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int generalOutside = widgets::DialogForm::outside;
constexpr std::uint32_t kGeneralModelType = 1;

// The texts of the page and the model's properties they edit.
struct GeneralField {
    int control;
    std::uint32_t property;
};
constexpr GeneralField kGeneralFields[] = {
    {control::name, property::name},
    {1010, 40},  // Author
    {1011, 41},  // Company
    {1012, 42},  // Version
};

constexpr auto kGeneralForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name: ", generalOutside, 0},
    {control::name, FormKind::edit, "", generalOutside, 0},
    {1170, FormKind::label, "&Author:", generalOutside, 1},
    {1010, FormKind::edit, "", generalOutside, 1},
    {1171, FormKind::label, "&Company: ", generalOutside, 2},
    {1011, FormKind::edit, "", generalOutside, 2},
    {1172, FormKind::label, "&Version: ", generalOutside, 3},
    {1012, FormKind::edit, "", generalOutside, 3},
});

const GeneralField* fieldOf(int controlId) {
    for (const GeneralField& f : kGeneralFields)
        if (f.control == controlId) return &f;
    return nullptr;
}

}  // namespace

CnubixModelGeneralPP::CnubixModelGeneralPP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 553, "Model") {}

bool CnubixModelGeneralPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == kGeneralModelType;
}

std::span<const FormControl> CnubixModelGeneralPP::formTemplate() const { return kGeneralForm; }

bool CnubixModelGeneralPP::showsProperty(std::uint32_t propertyId) const {
    for (const GeneralField& f : kGeneralFields)
        if (f.property == propertyId) return true;
    return CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CnubixModelGeneralPP::propertyOfControl(int controlId) const {
    const GeneralField* f = fieldOf(controlId);
    return f != nullptr ? f->property : CnubixPropPage::propertyOfControl(controlId);
}

void CnubixModelGeneralPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const bool one = objects().size() == 1;
    for (const GeneralField& f : kGeneralFields) {
        if (propertyId != 0 && propertyId != f.property) continue;
        auto* edit = qobject_cast<QLineEdit*>(control(f.control));
        if (edit == nullptr) continue;
        // Several models show that they are several, and nothing else.
        const QString text = one ? QString::fromStdString(nbx::NBXObjects::stringProp(objects(), f.property, nullptr))
                             : f.property == property::name ? QString("multiple names")
                                                            : QString();
        if (edit->text() != text) edit->setText(text);
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixModelGeneralPP::enableControls() {
    for (const GeneralField& f : kGeneralFields)
        if (QWidget* edit = control(f.control)) edit->setEnabled(objects().size() == 1);
}

void CnubixModelGeneralPP::addChildrenLinks(std::size_t& position) {
    opf::object* first = firstObject();
    if (first == nullptr) return;
    std::vector<opf::meta_object*> types;
    nbx::NBXObject::displayChildMetatypes(first, types, nullptr);
    CPPPropVisHandler* group = nullptr;
    std::size_t groupPosition = 0;
    for (const opf::meta_object* type : types) {
        // What the Model Explorer lists under the model (whatever the
        // attribute's value), never the singleton property holders or Default.
        if (type->find_attribute(nbx::meta_attr::model_explorer_object) == nullptr) continue;
        if (type->id() == nbx::meta_type::default_type || type->id() == nbx::meta_type::singleton_property_holder ||
            type->inherits_from(nbx::meta_type::singleton_property_holder, true))
            continue;
        if (group == nullptr) {
            group = seeAlsoEntry(position, groupPosition, "Model Objects", true);
            if (group == nullptr) return;
        }
        auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(
            groupPosition < group->children().size() ? group->children()[groupPosition].get() : nullptr);
        if (row != nullptr && row->childType() == type->id()) {
            row->deleteChildren();
        } else {
            group->eraseChildrenFrom(groupPosition);
            addCustomCategory(*group, *type, 2, false, true);
        }
        ++groupPosition;
    }
    if (group != nullptr) group->eraseChildrenFrom(groupPosition);
}

bool CnubixModelGeneralPP::applyControl(int controlId) {
    const GeneralField* f = fieldOf(controlId);
    auto* edit = qobject_cast<QLineEdit*>(control(controlId));
    if (f == nullptr || edit == nullptr) return CnubixPropPage::applyControl(controlId);
    // An emptied field is never stored: the model keeps its text.
    if (edit->text().isEmpty() || objects().size() != 1) return false;
    return nbx::NBXObjects::changeProp(objects(), f->property, opf::string_property(edit->text().toStdString()));
}

}  // namespace qm::pages
