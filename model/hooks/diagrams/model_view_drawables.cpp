// The drawables of a diagram, found by the object they show.

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_search.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/relations/relation_base.h"
#include "opf/framework.h"
#include "opf/object.h"

namespace nbx::diagrams {
opf::object* NBXModelView::findObjectDrawable(const opf::object* container, const opf::object* o,
                                              bool use_owner_route) {
    if (container == nullptr || o == nullptr) return nullptr;
    if (!use_owner_route) return search::firstShowing(container, o, true, true);
    const opf::object* owner = o->owner();
    if (owner != nullptr && owner->type() != opf::meta_type::model && !relations::NBXRelationBase::isRelationBase(o)) {
        container = findObjectDrawable(container, owner, true);
        if (container == nullptr) return nullptr;
    }
    return search::firstShowing(container, o, false, true);
}

}  // namespace nbx::diagrams
