#include "hooks/relations/select_from_stand_ins.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_property_ids.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace nbx::relations::select_from {

namespace {

// Whether `parent` reads, through select-from relations, from `view`: a walk
// from the view to the views that read from it, each visited once, so that
// it ends on any model. The views on the way are collected in `path`.
bool viewIsReadBy(const opf::object* view, const opf::object* parent, std::vector<opf::object*>& path) {
    std::unordered_set<const opf::object*> seen{view};
    std::vector<const opf::object*> pending{view};
    while (!pending.empty()) {
        const opf::object* current = pending.back();
        pending.pop_back();
        for (const opf::object* relation : references(current, prop::parent_to_relations)) {
            if (relation->type() != meta_type::select_from) continue;
            opf::object* reader = NBXRelationBase::childTable(relation);
            if (reader == nullptr || !seen.insert(reader).second) continue;
            path.push_back(reader);
            if (reader == parent) return true;
            pending.push_back(reader);
        }
    }
    return false;
}

}  // namespace

bool checkIllegalCycle(opf::object* parent, opf::object* view) {
    if (parent == nullptr || view == nullptr) return true;
    std::vector<opf::object*> path;
    if (parent != view && !viewIsReadBy(view, parent, path)) return true;
    if (const NBXException::handler tell = NBXException::exceptionHandler(NBXException::RelIllegalCycle)) {
        NBXException::NBXRelIllegalCycleException data(parent, view, path);
        (void)tell(data);  // the host only shows the cycle; the change is refused either way
    }
    return false;
}

bool stopObservingParentTable(opf::object* select_from) {
    opf::object* parent = NBXRelationBase::parentTable(select_from);
    return parent == nullptr || !parent->is_attached(select_from) || parent->remove_observer(select_from);
}

bool onParentTableSet(opf::object* select_from, opf::object* new_parent) {
    if (new_parent != nullptr && !new_parent->is_attached(select_from) && !new_parent->add_observer(select_from))
        return false;
    return NBXRelationBase::registerWithParent(select_from);
}

bool isViewOrMView(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case meta_type::view:
    case meta_type::materialized_view:
    case meta_type::internal_view: return true;
    default: return false;
    }
}

opf::object* selectOf(const opf::object* view) {
    return view != nullptr ? view->child_at(meta_type::select, 0) : nullptr;
}

}  // namespace nbx::relations::select_from
