// The object commands of the property editor bar: Create New Object and
// Delete Selected Object(s), which act on the children grid of children
// mode, and Move Object Up and Down, which move the edited objects (or the
// grid's current child) in the order the window lists them: a table's
// columns in its logical order or in the diagram's leaf order lists, other
// objects among their siblings, drawables in their owner's child order.

#include <algorithm>

#include "application/nubix_singleton.h"
#include "children_commands.h"
#include "column_sort.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/column_order.h"
#include "nbx/display_definition.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "prop_edit_bar.h"
#include "prop_page.h"
#include "prop_sheet.h"

namespace qm::pages {
namespace {

using nbx::NBXColumnOrder;

bool isDrawableTarget(const opf::object* o) { return nbx::diagrams::NBXDrawableTypes::isDrawable(o); }

// No model, or a change under way: the buttons stay as they were.
bool leavesButtonsAlone() {
    const opf::model* model = shell::nubixSingleton::instance().currentModel();
    return model == nullptr || model->in_transaction();
}

// The leaf order list the active diagram shows columns by; 0 when it shows
// none (no diagram, or top-level columns only).
std::uint32_t leafOrderProperty() {
    const opf::object* diagram = activeDiagram();
    if (diagram == nullptr || !nbx::diagrams::NBXDisplayDefinition::displayLeafOrder(diagram)) return 0;
    return isLogicalColumnOrder() ? NBXColumnOrder::logical_order : NBXColumnOrder::generation_order;
}

// The table a column moves in, null for any other object.
opf::object* columnTable(const opf::object* o) {
    if (!NBXColumnOrder::isTableOrViewColumn(o) || !NBXColumnOrder::isTableOrView(o->owner())) return nullptr;
    return nbx::NBXObject::tableOwner(o);
}

bool canMoveTarget(const opf::object* o, int direction) {
    if (o == nullptr || o->owner() == nullptr) return false;
    if (opf::object* table = columnTable(o)) {
        if (const std::uint32_t order = leafOrderProperty(); order != 0) {
            const std::int32_t at = NBXColumnOrder::leafPosition(table, o, order);
            if (at >= 0) return direction < 0 ? at != 0 : NBXColumnOrder::canMoveLeafDown(table, o, order);
        } else if (isLogicalColumnOrder()) {
            return direction < 0 ? NBXColumnOrder::canMoveLogicalUp(table, o)
                                 : NBXColumnOrder::canMoveLogicalDown(table, o);
        }
    }
    // The move itself refuses a step past either end.
    return true;
}

bool moveTarget(opf::object* o, int direction) {
    if (opf::object* table = columnTable(o)) {
        if (const std::uint32_t order = leafOrderProperty(); order != 0) {
            if (NBXColumnOrder::leafPosition(table, o, order) < 0)
                return nbx::NBXObject::moveObjectOrderInDirection(o, direction);
            return NBXColumnOrder::moveLeaf(table, o, order, direction);
        }
        if (isLogicalColumnOrder()) return NBXColumnOrder::moveLogical(table, o, direction);
    }
    return nbx::NBXObject::moveObjectOrderInDirection(o, direction);
}

std::string movedTypeName(std::uint32_t type) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    return meta != nullptr ? meta->name() : std::string("Object");
}

}  // namespace

ChildrenCommands* CnubixPropEditControlBar::childrenCommands() const {
    return dynamic_cast<ChildrenCommands*>(sheet_->childrenPage());
}

selection CnubixPropEditControlBar::commandTargets() const {
    if (ChildrenCommands* children = childrenCommands(); children != nullptr && children->hasChildrenGrid())
        if (opf::object* current = children->currentChild()) return {current};
    selection out;
    for (opf::object* o : edited_)
        if (!isDrawableTarget(o)) out.push_back(o);
    return out;
}

void CnubixPropEditControlBar::createNewObject() {
    ChildrenCommands* children = childrenCommands();
    if (children == nullptr) {
        // One object of the model: the bar takes the keys.
        if (edited_.size() == 1 && !isDrawableTarget(edited_.front())) setFocus(Qt::OtherFocusReason);
        return;
    }
    opf::object* current = children->hasChildrenGrid() ? children->currentChild() : nullptr;
    if (current == nullptr) {
        children->reloadGrid();
        return;
    }
    opf::object* created = nullptr;
    {
        opf::transaction_object transaction(current->model(), "Insert Item After");
        created = children->createChildAfterCurrent();
        if (created == nullptr || !transaction.commit()) created = nullptr;
    }
    if (created != nullptr) children->showChild(created);
}

void CnubixPropEditControlBar::deleteSelectedObject() {
    ChildrenCommands* children = childrenCommands();
    if (children == nullptr || !children->hasChildrenGrid()) return;
    if (opf::object* current = children->currentChild()) (void)nbx::NBXObjects::deleteObjs({current});
}

bool CnubixPropEditControlBar::canMoveChild(int direction) const {
    if (edited_.empty()) return false;
    const selection targets = commandTargets();
    const selection& movers = targets.empty() ? edited_ : targets;
    return std::all_of(movers.begin(), movers.end(), [direction](const opf::object* o) { return canMoveTarget(o, direction); });
}

void CnubixPropEditControlBar::moveChild(int direction) {
    if (edited_.empty()) return;
    opf::model* model = edited_.front()->model();
    const selection targets = commandTargets();
    if (targets.empty()) {
        // Drawables only: their place among their owner's children.
        opf::transaction_object transaction(model, "Change Child Order");
        for (opf::object* o : edited_) {
            if (!canMoveTarget(o, direction)) continue;
            const std::int32_t at = o->owner()->child_position(o);
            if (at < 0 || at + direction < 0 ||
                !o->owner()->set_child_order(o, static_cast<std::uint32_t>(at + direction)))
                return;  // the steps made so far roll back
        }
        (void)transaction.commit();
        return;
    }
    opf::object* current = targets.front();
    opf::transaction_object transaction(model,
                                        "Move " + movedTypeName(current->type()) + (direction <= 0 ? " Up" : " Down"));
    for (opf::object* o : targets) {
        if (!canMoveTarget(o, direction)) continue;
        if (!moveTarget(o, direction)) return;  // the steps made so far roll back
    }
    if (!transaction.commit()) return;
    if (ChildrenCommands* children = childrenCommands(); children != nullptr && children->hasChildrenGrid())
        children->showChild(current);
}

void CnubixPropEditControlBar::installCommands() {
    namespace command = shell::command;
    shell::CommandRegistry& commands = frame_.commands();
    commands.setHandler(command::createNewObject, [this] { createNewObject(); });
    commands.setEnabledRule(command::createNewObject, [this, &commands] {
        if (leavesButtonsAlone()) return commands.isEnabled(shell::command::createNewObject);
        if (childrenCommands() != nullptr) return true;
        return edited_.size() == 1 && !isDrawableTarget(edited_.front());
    });
    commands.setHandler(command::deleteSelectedObjects, [this] { deleteSelectedObject(); });
    commands.setEnabledRule(command::deleteSelectedObjects, [this, &commands] {
        const bool before = commands.isEnabled(shell::command::deleteSelectedObjects);
        if (leavesButtonsAlone()) return before;
        ChildrenCommands* children = childrenCommands();
        if (children == nullptr) return false;
        if (!children->hasChildrenGrid() || children->currentChild() == nullptr) return before;
        return true;
    });
    for (const int direction : {-1, 1}) {
        const int id = direction < 0 ? command::moveObjectUp : command::moveObjectDown;
        commands.setHandler(id, [this, direction] { moveChild(direction); });
        commands.setEnabledRule(id, [this, direction] { return canMoveChild(direction); });
    }
}

void CnubixPropEditControlBar::uninstallCommands() {
    namespace command = shell::command;
    shell::CommandRegistry& commands = frame_.commands();
    for (const int id :
         {command::createNewObject, command::deleteSelectedObjects, command::moveObjectUp, command::moveObjectDown}) {
        commands.setHandler(id, {});
        commands.setEnabledRule(id, [] { return false; });
    }
}

}  // namespace qm::pages
