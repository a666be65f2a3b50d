#include "display_links.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "combo_functions.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
#include "hyperlink.h"
#include "nbx/display_definition.h"
#include "nbx/display_settings.h"
#include "nbx/drawables.h"
#include "nbx/model.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "prop_page.h"
#include "prop_vis_generic.h"
#include "prop_vis_page.h"
#include "prop_vis_rows.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t defaultGraphicsTemplate = 1347;
constexpr int templateLinkId = 2477;
constexpr int templateComboId = 2478;
constexpr int perspectivePage = 1768;
constexpr int relationDisplayPage = 1755;
constexpr int diagramPage = 547;
constexpr int rowIndent = 15;
// Set on a page once its display links follow the active diagram window.
constexpr const char* followsActiveDiagram = "followsActiveDiagram";

using nbx::diagrams::NBXDisplaySettings;

// The list of templates is read again as it opens: templates made since
// the page was shown are offered too.
class TemplateCombo : public QComboBox {
public:
    TemplateCombo(QWidget* parent, std::function<void()> refill) : QComboBox(parent), refill_(std::move(refill)) {}
    void showPopup() override {
        refill_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> refill_;
};

opf::object* modelRootOf(const PropVisPage& page) {
    opf::model* m = page.model();
    return m != nullptr ? m->as_object() : nullptr;
}

}  // namespace

std::vector<std::uint32_t>& ownerMetaTypeList() {
    static std::vector<std::uint32_t> list;
    return list;
}

void collectOwnerMetaTypes(const opf::object* object) {
    // From the object up, then reversed onto the list: the path runs from
    // the outermost owner down.
    std::vector<std::uint32_t> path;
    for (const opf::object* o = object; o != nullptr && !nbx::NBXModel::isModel(o); o = o->owner())
        path.push_back(o->type());
    ownerMetaTypeList().insert(ownerMetaTypeList().end(), path.rbegin(), path.rend());
}

opf::object* activeModelView() {
    shell::CMainFrame* frame = shell::mainFrame();
    const shell::CnubixDoc* document = frame != nullptr ? frame->documents().activeDocument() : nullptr;
    return document != nullptr ? document->modelView() : nullptr;
}

QString displayOptionsLabel(const opf::object* anyObjectOfModel, std::uint32_t type, std::uint32_t databaseType) {
    opf::model* m = anyObjectOfModel != nullptr ? anyObjectOfModel->model() : nullptr;
    return QString::fromStdString(nbx::NBXModel::metaNameObj(m, type, databaseType)) + " Display Options";
}

// --- the default graphics template row ----------------------------------------------------

CPPPropVisProp_DefaultGraphicsTemplate::CPPPropVisProp_DefaultGraphicsTemplate()
    : CPPPropVis(defaultGraphicsTemplate, templateComboId) {
    stretchRight = true;
}

void CPPPropVisProp_DefaultGraphicsTemplate::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* row = dynamic_cast<CPPPropVisHandler_DefaultGraphicsTemplate*>(&handler);
    if (row == nullptr || row->combo() == nullptr) return;
    row->rowWidget()->show();
    if (context.changedPropertyId != 0 && !relevant(handler, context)) return;
    row->fillTemplates();
    bool differ = false;
    opf::object* shared = nbx::NBXObjects::referenceProp(handler.page().objects(), propertyId, &differ);
    QComboBox& combo = *row->combo();
    const QSignalBlocker quiet(&combo);
    combo.setPlaceholderText(differ ? QString(kMultipleText) : QString());
    if (differ) {
        combo.setCurrentIndex(-1);
    } else {
        selectComboObject(combo, shared);
    }
    row->link()->setTargetObject(differ ? nullptr : shared);
}

bool CPPPropVisProp_DefaultGraphicsTemplate::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* row = dynamic_cast<CPPPropVisHandler_DefaultGraphicsTemplate*>(&handler);
    if (row == nullptr || row->combo() == nullptr) return false;
    opf::object* chosen = comboSelectedData(*row->combo());
    if (chosen == nullptr) return false;
    opf::transaction_object change(handler.page().model(), "Change Default Graphics Template");
    const bool applied =
        nbx::NBXObjects::setReferenceProp(handler.page().objects(), propertyId, chosen) && change.commit();
    // Refused or taken, the row shows what the model holds.
    PropVisRefreshContext again;
    refresh(handler, again);
    return applied;
}

void CPPPropVisProp_DefaultGraphicsTemplate::hide(CPPPropVisHandler& handler) {
    if (auto* row = dynamic_cast<CPPPropVisHandler_DefaultGraphicsTemplate*>(&handler);
        row != nullptr && row->rowWidget() != nullptr)
        row->rowWidget()->hide();
}

CPPPropVisHandler_DefaultGraphicsTemplate::CPPPropVisHandler_DefaultGraphicsTemplate(
    CPPPropVisHandler* parent, PropVisPage& page, std::unique_ptr<CPPPropVis> descriptor, std::uint32_t templateType)
    : CPPPropVisHandler(parent, page, std::move(descriptor)), templateType_(templateType) {
    QVBoxLayout* host = parent != nullptr ? rowLayoutOf(*parent) : nullptr;
    row_ = new QWidget(host != nullptr ? host->parentWidget() : page.pageWidget());
    row_->setObjectName("defaultGraphicsTemplateRow");
    auto* line = new QHBoxLayout(row_);
    // In line with the group's links.
    line->setContentsMargins(rowIndent, 0, 0, 0);
    link_ = CnubixHyperlink::make("Default Graphics Template:", row_);
    link_->label().setObjectName(QString("control%1").arg(templateLinkId));
    link_->label().setProperty("controlId", templateLinkId);
    link_->createOwner = modelRootOf(page);
    link_->createType = templateType;
    link_->propertyId = defaultGraphicsTemplate;
    link_->objects = page.objects();
    combo_ = new TemplateCombo(row_, [this] { fillTemplates(); });
    combo_->setObjectName(QString("control%1").arg(templateComboId));
    combo_->setProperty("controlId", templateComboId);
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    line->addWidget(&link_->label());
    line->addWidget(combo_, 1);
    if (host != nullptr) host->addWidget(row_);
    fillTemplates();
    connectEdits();
}

CPPPropVisHandler_DefaultGraphicsTemplate::~CPPPropVisHandler_DefaultGraphicsTemplate() {
    // A row may be replaced from inside a click on its own link.
    row_->hide();
    row_->deleteLater();
}

void CPPPropVisHandler_DefaultGraphicsTemplate::setObjects(const nbx::selection& objects) {
    link_->objects = objects;
    CPPPropVisHandler::setObjects(objects);
}

QWidget* CPPPropVisHandler_DefaultGraphicsTemplate::window() const { return combo_; }

QString CPPPropVisHandler_DefaultGraphicsTemplate::name() const { return "Default Graphics Template"; }

void CPPPropVisHandler_DefaultGraphicsTemplate::fillTemplates() {
    const QSignalBlocker quiet(combo_);
    const opf::object* shown = comboSelectedData(*combo_);
    fillObjectComboOfTypes(*combo_, modelRootOf(page()), {templateType_}, false, true, false);
    selectComboObject(*combo_, shown);
}

// --- the group -----------------------------------------------------------------------------

void CnubixPropPage::collectDisplayPath() const { collectOwnerMetaTypes(firstObject()); }

void CnubixPropPage::addDisplayLinks(std::size_t& position, std::uint32_t metaType, bool withDiagramOptions) {
    // Without an active diagram there is nothing to link to; the rows that
    // follow are erased by the caller, so an earlier group goes too.
    if (!property(followsActiveDiagram).toBool())
        if (shell::CMainFrame* frame = shell::mainFrame()) {
            setProperty(followsActiveDiagram, true);
            // Another diagram window, or none: See Also follows once the
            // windows are settled (a closing diagram may be going away).
            connect(&frame->documents(), &shell::CMultDocManager::activeDocumentChanged, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    if (objects_.empty() || isBeingRemoved() || !isInitialized()) return;
                    buildSeeAlso();
                    refreshBoundControls(0);
                });
            });
        }
    opf::object* diagram = activeModelView();
    opf::object* first = firstObject();
    if (diagram == nullptr || first == nullptr) return;
    const std::uint32_t type = metaType != 0 ? metaType : first->type();
    std::size_t groupPosition = 0;
    CPPPropVisHandler* group =
        seeAlsoEntry(position, groupPosition, displayOptionsLabel(first, type, dbmsType()), false);
    if (group == nullptr) return;
    // Lines are drawn as the relation display options say, not by a perspective.
    if (!NBXDisplaySettings::isRelationType(type))
        if (opf::object* perspective = nbx::diagrams::NBXDisplayDefinition::currentPerspective(diagram))
            if (CPPPropVisHandler_Custom* made = seeAlsoObjectLink(perspective, *group, groupPosition, false, "Display")) {
                CnubixHyperlink* link = made->objectLink();
                link->pageTemplateId = perspectivePage;
                // The perspective opens at the path of the edited object's type.
                link->beforeNavigating = [this] {
                    ownerMetaTypeList().clear();
                    collectDisplayPath();
                };
            }
    const opf::object* theme = nbx::diagrams::NBXDiagramFigures::theme(diagram);
    if (opf::object* look = NBXDisplaySettings::themeTemplateForType(theme, type))
        seeAlsoObjectLink(look, *group, groupPosition, false, "Default Font and Color");
    if (withDiagramOptions)
        if (CPPPropVisHandler_Custom* made =
                seeAlsoObjectLink(diagram, *group, groupPosition, false, "Diagram Display Options"))
            made->objectLink()->pageTemplateId =
                NBXDisplaySettings::isTableOrViewRelationType(type) ? relationDisplayPage : diagramPage;
    if (const std::uint32_t templateType = NBXDisplaySettings::graphicsTemplateType(first); templateType != 0) {
        auto* row = dynamic_cast<CPPPropVisHandler_DefaultGraphicsTemplate*>(
            groupPosition < group->children().size() ? group->children()[groupPosition].get() : nullptr);
        if (row != nullptr && row->templateType() == templateType) {
            row->deleteChildren();
        } else {
            group->eraseChildrenFrom(groupPosition);
            new CPPPropVisHandler_DefaultGraphicsTemplate(
                group, *this, std::make_unique<CPPPropVisProp_DefaultGraphicsTemplate>(), templateType);
        }
        ++groupPosition;
    }
    group->eraseChildrenFrom(groupPosition);
}

}  // namespace qm::pages
