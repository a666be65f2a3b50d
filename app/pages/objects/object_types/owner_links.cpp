#include "owner_links.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::pages::object_types {
namespace {

constexpr std::uint32_t kOwnerProperty = 54;

opf::object* rootOf(const CnubixPropPage& page) {
    const opf::object* first = page.firstObject();
    return first != nullptr && first->model() != nullptr ? first->model()->as_object() : nullptr;
}

// Selects the common object, "<None>" for none, nothing where they differ.
void selectCommon(QComboBox& combo, opf::object* common, bool differs) {
    if (differs)
        combo.setCurrentIndex(-1);
    else if (common == nullptr)
        combo.setCurrentIndex(findComboItemByText(combo, kNoneItemText));
    else
        selectComboObject(combo, common);
}

}  // namespace

void limitName(CnubixPropPage& page, std::uint32_t metaType) {
    auto* name = qobject_cast<QLineEdit*>(page.control(control::name));
    if (name == nullptr || page.firstObject() == nullptr) return;
    if (const int most = nbx::NBXModel::maxNameLen(page.firstObject()->model(), metaType); most > 0)
        name->setMaxLength(most);
}

void showName(CnubixPropPage& page) {
    auto* name = qobject_cast<QLineEdit*>(page.control(control::name));
    if (name == nullptr) return;
    const bool several = page.objects().size() > 1;
    if (several && name->text() != kMultipleNames) name->setText(kMultipleNames);
    name->setEnabled(!several);
}

void connectOwner(CnubixPropPage& page, int comboId) {
    auto* combo = qobject_cast<QComboBox*>(page.control(comboId));
    if (combo == nullptr) return;
    QObject::connect(combo, &QComboBox::activated, &page, [&page, combo] {
        if (page.isRefreshing()) return;
        if (!nbx::NBXObjects::setReferenceProp(page.objects(), kOwnerProperty, comboSelectedData(*combo)))
            page.refresh(kOwnerProperty);
    });
}

void showOwner(CnubixPropPage& page, int comboId, int linkId) {
    auto* combo = qobject_cast<QComboBox*>(page.control(comboId));
    opf::object* root = rootOf(page);
    if (combo == nullptr || root == nullptr) return;
    fillObjectComboOfTypes(*combo, root, {nbx::meta_type::schema}, false, true, true);
    bool differs = false;
    opf::object* owner = nbx::NBXObjects::referenceProp(page.objects(), kOwnerProperty, &differs);
    selectCommon(*combo, owner, differs);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(page.control(linkId))) {
        link->label().setText("&" + QString::fromStdString(nbx::NBXDatabase::schemaName(page.dbmsType())) + ":");
        link->createType = nbx::meta_type::schema;
        link->createOwner = root;
        link->propertyId = kOwnerProperty;
        link->objects = page.objects();
        link->setTargetObject(differs ? nullptr : owner);
        link->refreshTipText();
    }
}

void connectTemplate(CnubixPropPage& page, int comboId) {
    auto* combo = qobject_cast<QComboBox*>(page.control(comboId));
    if (combo == nullptr) return;
    QObject::connect(combo, &QComboBox::activated, &page, [&page, combo] {
        if (page.isRefreshing()) return;
        opf::object* chosen = comboSelectedData(*combo);
        const bool done = chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(page.objects(), chosen, false)
                                            : nbx::NBXObjects::deleteInheritsFrom(page.objects());
        if (!done) page.refresh(0);
    });
}

void showTemplate(CnubixPropPage& page, int comboId, int linkId, std::uint32_t templateType) {
    auto* combo = qobject_cast<QComboBox*>(page.control(comboId));
    if (combo == nullptr || page.firstObject() == nullptr) return;
    fillComboObjects(*combo, nbx::NBXTemplateChoices::templatesFor(page.objects()), false, true, true);
    bool differs = false;
    opf::object* common = nbx::NBXObjects::domain(page.objects(), &differs);
    selectCommon(*combo, common, differs);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(page.control(linkId))) {
        link->createType = templateType;
        link->createOwner = rootOf(page);
        link->objects = page.objects();
        link->inheritMode = true;
        link->setTargetObject(differs ? nullptr : common);
        link->refreshTipText();
    }
}

void showFlag(CnubixPropPage& page, int boxId, std::uint32_t propertyId) {
    auto* box = qobject_cast<QCheckBox*>(page.control(boxId));
    if (box == nullptr || page.firstObject() == nullptr) return;
    const bool first = nbx::NBXObject::boolProp(page.firstObject(), propertyId, false);
    const bool differs = std::any_of(page.objects().begin(), page.objects().end(), [&](const opf::object* o) {
        return nbx::NBXObject::boolProp(o, propertyId, false) != first;
    });
    box->setCheckState(differs ? Qt::PartiallyChecked : (first ? Qt::Checked : Qt::Unchecked));
}

void connectFlag(CnubixPropPage& page, int boxId, std::uint32_t propertyId) {
    auto* box = qobject_cast<QCheckBox*>(page.control(boxId));
    if (box == nullptr) return;
    QObject::connect(box, &QCheckBox::clicked, &page, [&page, box, propertyId] {
        if (page.isRefreshing()) return;
        if (box->checkState() == Qt::PartiallyChecked) box->setCheckState(Qt::Checked);
        if (!nbx::NBXObjects::setBoolProp(page.objects(), propertyId, box->checkState() == Qt::Checked, false, false))
            page.refresh(propertyId);
    });
}

}  // namespace qm::pages::object_types
