// The drawables of a diagram, found by the object they show: a plain read of
// the diagram's children and their "Model Object" for the object services,
// until the diagram semantics own it.

#include <cstdint>
#include <vector>

#include "hooks/diagrams/model_view.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t model_object = 36;  // of every drawable (Graphics)

// Depth-first through the drawables under `at`, in child order.
opf::object* findAmong(const opf::object* at, const opf::object* o, bool direct) {
    std::vector<opf::object*> children;
    at->children(children);
    for (opf::object* child : children)
        if (opf::value_of<opf::object*>(*child, model_object, nullptr) == o) return child;
    if (direct) return nullptr;
    for (const opf::object* child : children)
        if (opf::object* found = findAmong(child, o, false)) return found;
    return nullptr;
}

}  // namespace

opf::object* NBXModelView::findObjectDrawable(const opf::object* diagram, const opf::object* o, bool direct) {
    if (diagram == nullptr || o == nullptr) return nullptr;
    return findAmong(diagram, o, direct);
}

}  // namespace nbx::diagrams
