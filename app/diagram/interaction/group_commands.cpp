#include "group_commands.h"

#include <QString>

#include "diagram_commands.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction {
namespace {

using nbx::diagrams::NBXDiagramFigures;

void say(Refusal* refusal, const QString& message) {
    if (refusal != nullptr) refusal->message = message;
}

}  // namespace

std::vector<opf::object*> groupableFigures(opf::object* diagram, const std::vector<opf::object*>& figures) {
    std::vector<opf::object*> out;
    for (opf::object* f : figures)
        if (f != nullptr && f->owner() == diagram && !NBXDiagramFigures::isRelationBase(f->type())) out.push_back(f);
    return out.size() >= 2 ? out : std::vector<opf::object*>{};
}

opf::object* groupFigures(opf::object* diagram, const std::vector<opf::object*>& figures, Refusal* refusal) {
    const std::vector<opf::object*> members = groupableFigures(diagram, figures);
    if (members.empty() || diagram->model() == nullptr) return nullptr;
    opf::transaction_object transaction(diagram->model(), "Group Graphics");
    opf::object* group = opf::framework::instance().create_object(nbx::meta_type::group, diagram);
    bool grouped = group != nullptr;
    for (opf::object* member : members) grouped = grouped && member->set_owner(group);
    if (grouped && transaction.commit()) return group;
    say(refusal, QStringLiteral("The symbols could not be grouped; nothing was changed."));
    return nullptr;
}

bool ungroupFigure(opf::object* group, Refusal* refusal) {
    if (group == nullptr || group->type() != nbx::meta_type::group || group->owner() == nullptr ||
        group->model() == nullptr)
        return false;
    opf::transaction_object transaction(group->model(), "Ungroup Graphics");
    opf::object* owner = group->owner();
    bool ungrouped = true;
    for (opf::object* member : group->children())
        if (nbx::diagrams::NBXDrawableTypes::isDrawable(member)) ungrouped = ungrouped && member->set_owner(owner);
    ungrouped = ungrouped && opf::framework::instance().delete_object(group);
    if (ungrouped && transaction.commit()) return true;
    say(refusal, QStringLiteral("The group could not be taken apart; nothing was changed."));
    return false;
}

}  // namespace qm::diagram::interaction
