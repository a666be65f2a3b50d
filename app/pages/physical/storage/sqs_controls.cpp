#include "sqs_controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QAbstractItemDelegate>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/binding/hyperlink.h"
#include "framework/binding/list_box_editor.h"
#include "framework/page_ids.h"
#include "framework/prop_page.h"
#include "grids/page_body.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::pages::storage {

void showTriState(QWidget* control, const sqsSelection& objects, std::uint32_t propertyId) {
    auto* box = qobject_cast<QCheckBox*>(control);
    if (box == nullptr) return;
    bool differs = false;
    const bool value = nbx::NBXObjects::boolProp(objects, propertyId, differs, nullptr);
    box->setCheckState(differs ? Qt::PartiallyChecked : (value ? Qt::Checked : Qt::Unchecked));
}

bool applyBox(QWidget* control, const sqsSelection& objects, std::uint32_t propertyId) {
    auto* box = qobject_cast<QCheckBox*>(control);
    if (box == nullptr) return false;
    // A click on a mixed box sets the value on every object.
    if (box->checkState() == Qt::PartiallyChecked) box->setCheckState(Qt::Checked);
    return nbx::NBXObjects::setBoolProp(objects, propertyId, box->checkState() == Qt::Checked, false, false);
}

sqsSelection rootChildren(const opf::object* o, std::uint32_t type) {
    sqsSelection out;
    opf::model* model = o != nullptr ? o->model() : nullptr;
    if (model != nullptr && model->as_object() != nullptr) nbx::NBXObject::childObjs(model->as_object(), out, type);
    return out;
}

bool applyOptionalText(QWidget* control, const sqsSelection& objects, std::uint32_t propertyId) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) return false;
    const QString text = edit->text();
    if (text == QLatin1String(multipleText)) return true;
    if (text.isEmpty())
        return !nbx::NBXObjects::hasLocalProperty(objects, propertyId) ||
               nbx::NBXObjects::deleteProp(objects, propertyId);
    return nbx::NBXObjects::setStringProp(objects, propertyId, text.toStdString(), false, false);
}

void attachObjectLink(CnubixPropPage& page, int linkId, std::uint32_t propertyId, std::uint32_t createType,
                      bool appends) {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page.control(linkId));
    if (link == nullptr) return;
    link->propertyId = propertyId;
    link->createType = createType;
    link->appendToVector = appends;
}

void pointObjectLink(CnubixPropPage& page, int linkId, opf::object* target) {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page.control(linkId));
    const opf::object* first = page.firstObject();
    if (link == nullptr || first == nullptr || first->model() == nullptr) return;
    link->objects = page.objects();
    link->createOwner = first->model()->as_object();
    link->setTargetObject(target);
}

void limitNameEdit(CnubixPropPage& page, std::uint32_t type) {
    auto* name = qobject_cast<QLineEdit*>(page.control(control::name));
    const opf::object* first = page.firstObject();
    if (name == nullptr || first == nullptr) return;
    if (const int most = nbx::NBXModel::maxNameLen(first->model(), type); most > 0) name->setMaxLength(most);
}

void placeBelowForm(QWidget& page, QWidget* widget) {
    QVBoxLayout* body = grids::pageBodyLayout(page);
    if (body == nullptr) return;
    // Before the body's closing stretch, when it has one.
    const int last = body->count() - 1;
    if (last >= 0 && body->itemAt(last)->spacerItem() != nullptr)
        body->insertWidget(last, widget, 1);
    else
        body->addWidget(widget, 1);
}

CnubixListBoxEditControl* addStringListEditor(CnubixPropPage& page, int controlId, const QString& caption,
                                              std::uint32_t propertyId, std::function<void()> showStored) {
    auto* editor = new CnubixListBoxEditControl(page, &page);
    editor->setObjectName(QString("control%1").arg(controlId));
    editor->setProperty("controlId", controlId);
    editor->setCaption(caption);
    editor->setPropertyId(propertyId);
    editor->setObject(page.firstObject());
    const auto later = [&page, showStored] { QMetaObject::invokeMethod(&page, showStored, Qt::QueuedConnection); };
    for (QToolButton* button : {editor->deleteButton(), editor->upButton(), editor->downButton()})
        QObject::connect(button, &QToolButton::clicked, &page, later);
    // An in-place edit (a new item named, an item renamed) ends when its
    // editor closes, whether the model took the text or not.
    QObject::connect(editor->list()->itemDelegate(), &QAbstractItemDelegate::closeEditor, &page, later);
    placeBelowForm(page, editor);
    return editor;
}

}  // namespace qm::pages::storage
