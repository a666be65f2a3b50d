#include "column_enum_values.h"

#include <QComboBox>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/prop_page.h"
#include "nbx/column_values.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages::column_enum_values {
namespace {

constexpr std::uint32_t kValidValuesListType = 44;
// The lists are listed once per page, as the page first shows the row.
constexpr const char* kFilled = "listsFilled";

}  // namespace

void bind(CnubixPropPage& page) {
    CnubixHyperlink::attachTo(page.control(link));
    auto* box = qobject_cast<QComboBox*>(page.control(combo));
    if (box == nullptr) return;
    QObject::connect(box, &QComboBox::activated, &page, [&page, box] {
        if (page.isRefreshing() || page.objects().empty()) return;
        if (!nbx::NBXObjects::changeProp(page.objects(), property, opf::reference_property(comboSelectedData(*box))))
            show(page);
    });
}

void show(CnubixPropPage& page) {
    auto* box = qobject_cast<QComboBox*>(page.control(combo));
    opf::object* first = page.firstObject();
    if (box == nullptr || first == nullptr) return;
    bool mixed = false;
    const bool shown = nbx::NBXColumnValues::requiresValidValues(page.objects(), &mixed) && !mixed;
    CnubixHyperlink* label = CnubixHyperlink::attachTo(page.control(link));
    for (QWidget* w : {static_cast<QWidget*>(box), label != nullptr ? static_cast<QWidget*>(&label->label()) : nullptr})
        if (w != nullptr) {
            w->setVisible(shown);
            w->setEnabled(shown);
        }
    if (!shown) return;
    const bool wasRefreshing = page.isRefreshing();
    page.setRefreshing(true);
    opf::object* root = first->model() != nullptr ? first->model()->as_object() : nullptr;
    if (!box->property(kFilled).toBool() && root != nullptr) {
        fillObjectComboOfTypes(*box, root, {kValidValuesListType}, true, true, false);
        box->setProperty(kFilled, true);
    }
    opf::object* list = nbx::NBXColumnValues::validValuesList(first);
    if (list != nullptr)
        selectComboObject(*box, list);
    else
        box->setCurrentIndex(-1);
    if (label != nullptr) {
        label->createType = kValidValuesListType;
        label->createOwner = root;
        label->propertyId = property;
        label->objects = page.objects();
        label->setTargetObject(list);
        label->refreshTipText();
    }
    page.setRefreshing(wasRefreshing);
}

}  // namespace qm::pages::column_enum_values
