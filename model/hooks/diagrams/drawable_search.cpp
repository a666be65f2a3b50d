#include "hooks/diagrams/drawable_search.h"

#include <utility>
#include <vector>

#include "hooks/diagrams/drawable.h"
#include "opf/object.h"

namespace nbx::diagrams::search {
namespace {

// The child of the container that holds x: x itself, or with
// `through_groups` the outermost group around it; null when x lies elsewhere.
const opf::object* placeIn(const opf::object* container, const opf::object* x, bool through_groups) {
    const opf::object* at = x;
    for (const opf::object* owner = at->owner(); owner != nullptr; at = owner, owner = owner->owner()) {
        if (owner == container) return at;
        if (!through_groups || !NBXDrawable::isGroup(owner)) return nullptr;
    }
    return nullptr;
}

}  // namespace

opf::object* firstShowing(const opf::object* container, const opf::object* o, bool through_groups,
                          bool drawables_only) {
    if (container == nullptr || o == nullptr) return nullptr;
    // Each candidate with the child of the container that holds it.
    std::vector<std::pair<opf::object*, const opf::object*>> found;
    if (!drawables_only || NBXDrawable::isDrawable(o))
        if (const opf::object* place = placeIn(container, o, through_groups))
            found.emplace_back(const_cast<opf::object*>(o), place);  // handed out as the lookups do
    for (opf::object* r : o->referencing_objects()) {
        if (!NBXDrawable::isModelObjectDrawable(r) || NBXDrawable::modelObject(r) != o) continue;
        if (const opf::object* place = placeIn(container, r, through_groups)) found.emplace_back(r, place);
    }
    if (found.size() <= 1) return found.empty() ? nullptr : found.front().first;
    // Several: the one whose place comes first among the children, and
    // inside a group the first within it.
    std::vector<opf::object*> children;
    container->children(children);
    for (const opf::object* child : children) {
        for (const auto& [candidate, place] : found) {
            if (place != child) continue;
            if (candidate == child) return candidate;
            return firstShowing(child, o, true, drawables_only);
        }
    }
    return nullptr;
}

}  // namespace nbx::diagrams::search
