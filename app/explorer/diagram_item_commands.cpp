#include "diagram_item_commands.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTimer>
#include <QTreeView>

#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::explorer {
namespace {

// The display a diagram shows ("Displayed Contents").
constexpr std::uint32_t kDiagramDisplayedContents = 1180;

QAction* addDiagramEntry(QMenu& menu, const QString& text, int id, bool enabled = true) {
    QAction* action = menu.addAction(text);
    action->setData(id);
    action->setEnabled(enabled);
    return action;
}

shell::CnubixDoc* openDocumentOf(const opf::object* diagram) {
    shell::CMainFrame* frame = shell::mainFrame();
    if (frame == nullptr || diagram == nullptr) return nullptr;
    shell::CnubixDoc* document = frame->documents().findDiagramDocument(diagram->id());
    return document != nullptr && document->frame() != nullptr ? document : nullptr;
}

bool showDiagram(opf::object* diagram) {
    shell::CMainFrame* frame = shell::mainFrame();
    return frame != nullptr && frame->documents().showModelViewDiagram(diagram) != nullptr;
}

}  // namespace

bool newModelSubset(opf::object* modelObject) {
    if (modelObject == nullptr) return false;
    if (shell::modelSubsetWizardRuns()) return shell::runModelSubsetWizard(modelObject->model(), nullptr);
    return DiagramItemCommands::createUnder(modelObject, nbx::meta_type::model_subset);
}

DiagramItemCommands::DiagramItemCommands(QTreeView* view, shell::ExplorerTreeModel* model)
    : QObject(view), view_(view), model_(model) {
    // A diagram opened (double click; Return renames, as in every tree) is the
    // window manager's; a display is this tree's.
    connect(view_, &QAbstractItemView::activated, this, &DiagramItemCommands::displayActivated);
}

bool DiagramItemCommands::isCurrentDisplay(const opf::object* display) {
    const opf::object* diagram = display != nullptr ? display->owner() : nullptr;
    if (diagram == nullptr) return false;
    const auto value = diagram->get_property(kDiagramDisplayedContents);
    const auto* current = dynamic_cast<const opf::reference_property*>(value.get());
    return current != nullptr && current->value() == display;
}

opf::object* DiagramItemCommands::selectedObject() const {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || !view_->selectionModel()->isSelected(current)) return nullptr;
    return model_->objectAt(current);
}

std::unique_ptr<QMenu> DiagramItemCommands::buildMenu(const QModelIndex& item) {
    auto menu = std::make_unique<QMenu>(view_);
    menu->setObjectName("diagramItemMenu");
    addOwnEntries(*menu, item);
    if (menu->actions().isEmpty()) return nullptr;
    return menu;
}

void DiagramItemCommands::addOwnEntries(QMenu& menu, const QModelIndex& item) {
    const opf::object* object = model_->objectAt(item);
    if (object == nullptr) return;
    switch (object->type()) {
    case opf::meta_type::model:
        addDiagramEntry(menu, "&New Model Subset", diagram_command::newModelSubset);
        addDiagramEntry(menu, "New &Model Source", diagram_command::newModelSource, shell::modelSourceSheetRegistered());
        break;
    case nbx::meta_type::model_subset:
        addDiagramEntry(menu, "&New Diagram", diagram_command::newDiagram);
        menu.addSeparator();
        addDiagramEntry(menu, "&Edit Using Wizard", diagram_command::editUsingWizard, shell::modelSubsetWizardRegistered());
        break;
    case nbx::meta_type::diagram:
        addDiagramEntry(menu, "&Open", diagram_command::open);
        if (openDocumentOf(object) != nullptr) addDiagramEntry(menu, "&Close", diagram_command::close);
        menu.addSeparator();
        addDiagramEntry(menu, "&New Display", diagram_command::newDisplay);
        break;
    case nbx::meta_type::perspective:
        if (!isCurrentDisplay(object)) addDiagramEntry(menu, "&Activate Display", diagram_command::activateDisplay);
        break;
    default: break;
    }
}

bool DiagramItemCommands::createUnder(opf::object* owner, std::uint32_t type) {
    opf::model* model = owner->model();
    opf::transaction_object transaction(model, "Create New " + nbx::NBXModel::metaNameObj(model, type, 0));
    // A refusal rolls back: nothing shows.
    return opf::framework::instance().create_object(type, owner) != nullptr && transaction.commit();
}

bool DiagramItemCommands::run(int command) {
    opf::object* object = selectedObject();
    if (object == nullptr) return false;
    const std::uint32_t type = object->type();
    switch (command) {
    case diagram_command::open: return type == nbx::meta_type::diagram && showDiagram(object);
    case diagram_command::close: {
        shell::CnubixDoc* document = type == nbx::meta_type::diagram ? openDocumentOf(object) : nullptr;
        return document != nullptr && document->frame()->close();
    }
    case diagram_command::newModelSubset:
        return type == opf::meta_type::model && newModelSubset(object);
    case diagram_command::newModelSource:
        return type == opf::meta_type::model && shell::runCreateModelSource(object->model());
    case diagram_command::editUsingWizard:
        return type == nbx::meta_type::model_subset && shell::runModelSubsetWizard(object->model(), object);
    case diagram_command::newDiagram:
        return type == nbx::meta_type::model_subset && createUnder(object, nbx::meta_type::diagram);
    case diagram_command::newDisplay:
        return type == nbx::meta_type::diagram && createUnder(object, nbx::meta_type::perspective);
    case diagram_command::activateDisplay: return activateDisplay(object);
    default: return false;
    }
}

bool DiagramItemCommands::activateDisplay(opf::object* display) {
    if (display->type() != nbx::meta_type::perspective || display->owner() == nullptr || isCurrentDisplay(display))
        return false;
    opf::object* diagram = display->owner();
    opf::model* model = diagram->model();
    opf::transaction_object transaction(
        model, "Change " + nbx::NBXModel::metaNameProp(model, diagram->type(), kDiagramDisplayedContents, 0));
    return diagram->set_property(kDiagramDisplayedContents, opf::reference_property(display)) && transaction.commit();
}

void DiagramItemCommands::displayActivated(const QModelIndex& item) {
    const opf::object* object = model_->objectAt(item);
    if (object == nullptr || object->type() != nbx::meta_type::perspective || object->owner() == nullptr) return;
    // A display opens its diagram and becomes the one it shows, once the
    // view's other handlers of this activation are done with its item: the
    // change makes the tree's items again. Queued by model and id.
    const opf::model* model = object->model();
    const std::uint32_t id = object->id();
    QTimer::singleShot(0, this, [this, model, id] {
        opf::model* shown = model_->model();
        opf::object* display = shown == model ? shown->find_object(id) : nullptr;
        if (display == nullptr || !showDiagram(display->owner())) return;
        (void)activateDisplay(display);
    });
}

}  // namespace qm::explorer
