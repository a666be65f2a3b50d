#include "prop_vis_controls.h"

#include <QBoxLayout>
#include <QWidget>

#include "hyperlink.h"
#include "list_box_editor.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "prop_vis_generic.h"
#include "prop_vis_page.h"

namespace qm::pages {
namespace {

opf::object* firstEditedObject(const nbx::selection& objects) { return objects.empty() ? nullptr : objects.front(); }

// Hides a control, sets its text and shows it again where it was shown.
void resetWindowText(CnubixHyperlink& link, const QString& text) {
    QWidget& label = link.label();
    const bool shown = !label.isHidden();
    label.hide();
    link.setText(text);
    if (shown) label.show();
}

}  // namespace

// --- links ----------------------------------------------------------------------------

CPPPropVis_Hyperlink::CPPPropVis_Hyperlink(std::uint32_t propertyId, int controlId, int targetPageId, int labelId,
                                           bool stretch, bool showTargetName)
    : CPPPropVis(propertyId, controlId), targetPageId(targetPageId), labelId(labelId), showTargetName(showTargetName) {
    stretchRight = stretch;
}

void CPPPropVis_Hyperlink::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* owner = dynamic_cast<CPPPropVisHandler_Hyperlink*>(&handler);
    if (owner == nullptr || owner->link() == nullptr) return;
    CnubixHyperlink& link = *owner->link();
    const nbx::selection& objects = handler.page().objects();
    bool nowApplicable = true;
    if (propertyId != 0) {
        nowApplicable = link.targetObject() != nullptr
                            ? nbx::NBXObject::allowsPropToBeSet(link.targetObject(), propertyId)
                            : nbx::NBXObjects::allowsPropToBeSet(objects, propertyId, handler.page().metaFilter());
    }
    if (!nowApplicable && propertyId != 0) {
        noteApplicability(handler, context, false, 0);
        return;
    }
    if (propertyId == 0 || relevant(handler, context)) {
        // Never hidden by its refresh: only hide() takes it away.
        PropVisRefreshContext placing = context;
        placing.moveOnly = false;
        layoutControlGroup(handler.page(), {labelId, controlId}, true, true, placing);
        context.anchorControlId = placing.anchorControlId;
    }
    link.objects = objects;
    if (showTargetName && propertyId != 0) {
        bool mixed = false;
        opf::object* target = nbx::NBXObjects::referenceProp(objects, propertyId, &mixed);
        QString text = "None";
        if (target != nullptr) text = QString::fromStdString(opf::object_full_path_name(target));
        if (mixed) text = kMultipleText;
        link.setTargetObject(mixed ? nullptr : target);
        resetWindowText(link, text);
    }
    noteApplicability(handler, context, true, 0);
}

void CPPPropVis_Hyperlink::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {labelId, controlId}, false, false);
}

CPPPropVisHandler_Hyperlink::CPPPropVisHandler_Hyperlink(CPPPropVisHandler* parent, PropVisPage& page,
                                                         std::unique_ptr<CPPPropVis> descriptor)
    : CPPPropVisHandler(parent, page, std::move(descriptor)) {
    link_ = CnubixHyperlink::attachTo(window());
    auto* kind = dynamic_cast<CPPPropVis_Hyperlink*>(this->descriptor());
    if (link_ != nullptr && kind != nullptr && kind->targetPageId != 0) link_->pageTemplateId = kind->targetPageId;
}

// --- the list -------------------------------------------------------------------------

void CPPPropVis_ListCtrl::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* owner = dynamic_cast<CPPPropVisHandler_ListCtrl*>(&handler);
    if (owner == nullptr || owner->editor() == nullptr) return;
    const bool nowApplicable = applicable(handler);
    if (!context.moveOnly) {
        owner->editor()->setVisible(nowApplicable);
        owner->editor()->setEnabled(nowApplicable);
        if (nowApplicable) context.anchorControlId = controlId;
    }
    if (nowApplicable && relevant(handler, context)) owner->editor()->fillFromProperty();
    noteApplicability(handler, context, nowApplicable, 3);
}

void CPPPropVis_ListCtrl::hide(CPPPropVisHandler& handler) {
    if (QWidget* editor = handler.window()) {
        editor->hide();
        editor->setEnabled(false);
    }
}

CPPPropVisHandler_ListCtrl::CPPPropVisHandler_ListCtrl(CPPPropVisHandler* parent, PropVisPage& page,
                                                       std::unique_ptr<CPPPropVis> descriptor)
    : CPPPropVisHandler(parent, page, std::move(descriptor)) {
    // The editor takes the template control's place in its layout.
    QWidget* placeholder = page.control(this->descriptor()->controlId);
    if (placeholder == nullptr || placeholder->parentWidget() == nullptr) return;
    editor_ = new CnubixListBoxEditControl(page, placeholder->parentWidget());
    editor_->setProperty("controlId", this->descriptor()->controlId);
    editor_->setObjectName(QString("listEditor%1").arg(this->descriptor()->controlId));
    editor_->setPropertyId(this->descriptor()->propertyId);
    opf::object* first = firstEditedObject(page.objects());
    editor_->setObject(first);
    if (first != nullptr)
        editor_->setCaption(QString::fromStdString(
            opf::property_name(first->type(), this->descriptor()->propertyId, first->model())));
    if (QLayout* layout = placeholder->parentWidget()->layout()) {
        if (QLayoutItem* replaced = layout->replaceWidget(placeholder, editor_)) {
            delete replaced;
            placeholder->hide();
        }
    } else {
        editor_->setGeometry(placeholder->geometry());
        placeholder->hide();
    }
}

CPPPropVisHandler_ListCtrl::~CPPPropVisHandler_ListCtrl() {
    if (editor_ != nullptr) {
        editor_->hide();
        editor_->deleteLater();
    }
}

void CPPPropVisHandler_ListCtrl::setObjects(const nbx::selection& objects) {
    if (editor_ != nullptr) editor_->setObject(firstEditedObject(objects));
    CPPPropVisHandler::setObjects(objects);
}

QWidget* CPPPropVisHandler_ListCtrl::window() const { return editor_; }

}  // namespace qm::pages
