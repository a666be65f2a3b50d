#include "frame/selection_edit_commands.h"

#include <algorithm>
#include <vector>

#include "application/nubix_singleton.h"
#include "controls/wait_cursor.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"

namespace qm::shell {
namespace {

// What the commands act on: the selected objects that are not drawables.
std::vector<opf::object*> selectionEditTargets(const CMainFrame& frame) {
    std::vector<opf::object*> targets;
    for (opf::object* o : frame.observedSelection())
        if (!nbx::diagrams::NBXDrawableTypes::isDrawable(o)) targets.push_back(o);
    return targets;
}

// The sibling before (after) the object in the order its type is listed in.
opf::object* siblingOf(const opf::object* o, int direction) {
    if (o->owner() == nullptr) return nullptr;
    return nbx::NBXObject::nextSelection(o, nullptr, nbx::NBXObject::objectSorter(o->type()), direction < 0);
}

// The command goes from the first target; only whether it has a sibling on
// that side is asked (every update pass, after every change, asks it).
bool firstTargetHasSibling(const CMainFrame& frame, int direction) {
    const std::vector<opf::object*> targets = selectionEditTargets(frame);
    if (targets.empty() || targets.front()->owner() == nullptr) return false;
    const opf::object* o = targets.front();
    return nbx::NBXObject::hasNextSelection(o, nullptr, nbx::NBXObject::objectSorter(o->type()), direction < 0);
}

void selectSibling(CMainFrame& frame, int direction) {
    const std::vector<opf::object*> targets = selectionEditTargets(frame);
    if (targets.empty()) return;
    opf::object* sibling = siblingOf(targets.front(), direction);
    if (sibling == nullptr) return;
    const std::vector<opf::object*> chosen{sibling};
    SelectionRequest request;
    request.objects = &chosen;
    request.source = SelectionSource::singleObject;
    frame.SelectObjects(request);
}

bool everyTargetCanMove(const CMainFrame& frame) {
    const std::vector<opf::object*> targets = selectionEditTargets(frame);
    // An object without owner has no siblings to move among; the move
    // itself refuses a step past either end.
    return !targets.empty() &&
           std::all_of(targets.begin(), targets.end(), [](const opf::object* o) { return o->owner() != nullptr; });
}

// One change, "Move <type> Up" or "Move <type> Down"; a refused step undoes
// the steps made before it.
void moveTargets(const CMainFrame& frame, int direction) {
    const std::vector<opf::object*> targets = selectionEditTargets(frame);
    if (targets.empty()) return;
    opf::model* model = nubixSingleton::instance().currentModel();
    if (model == nullptr) return;
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(targets.front()->type());
    const std::string typeName = meta != nullptr ? meta->name() : std::string("Object");
    WaitCursor wait;
    opf::transaction_object change(model, "Move " + typeName + (direction <= 0 ? " Up" : " Down"));
    for (opf::object* o : targets) {
        if (o->owner() == nullptr) continue;
        if (!nbx::NBXObject::moveObjectOrderInDirection(o, direction)) {
            change.rollback();
            return;
        }
    }
    if (!change.commit()) {
        // A hook refused the change at its end: it was undone whole.
    }
}

}  // namespace

void installSelectionEditCommands(CMainFrame& frame) {
    CommandRegistry& commands = frame.commands();
    CMainFrame* f = &frame;
    for (int direction : {-1, 1}) {
        const int move = direction < 0 ? command::moveObjectUp : command::moveObjectDown;
        commands.setHandler(move, [f, direction] { moveTargets(*f, direction); });
        commands.setEnabledRule(move, [f] { return everyTargetCanMove(*f); });
        const int sibling = direction < 0 ? command::selectPreviousSibling : command::selectNextSibling;
        commands.setHandler(sibling, [f, direction] { selectSibling(*f, direction); });
        commands.setEnabledRule(sibling, [f, direction] { return firstTargetHasSibling(*f, direction); });
    }
    // Both act on the property browser's grid of children, not on the
    // selection: without the browser there is nothing to act on.
    for (int id : {command::createNewObject, command::deleteSelectedObjects})
        commands.setEnabledRule(id, [] { return false; });
}

}  // namespace qm::shell
