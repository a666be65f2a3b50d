// The paint order of a diagram ("Z Order"): every drawable child once, in
// three layers from back to front: notes, shapes and groups, then relation
// lines, then table symbols. A drawable moves only inside its own layer.

#include <algorithm>
#include <string>
#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_view.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t absent = static_cast<std::uint32_t>(-1);

enum class layer { bottom, relations, tables };

layer layerOf(const opf::object* drawable) {
    if (NBXDrawableDomain::isTableBase(drawable)) return layer::tables;
    if (NBXDrawableDomain::isRelationBase(drawable)) return layer::relations;
    return layer::bottom;
}

// Hands each drawable "Z Order" lists to `each` in order (null for an empty
// element) until it answers false.
template <class Each>
void readZOrder(const opf::object* diagram, Each&& each) {
    const opf::value_ref value = diagram->read_property(NBXModelView::z_order);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return;
    for (const opf::abstract_property* element : list->elements()) {
        // Asked of thousands of elements: no run-time cast for each.
        const opf::reference_property* reference = element != nullptr ? element->as_reference() : nullptr;
        if (!each(reference != nullptr ? reference->value() : nullptr)) return;
    }
}

// The drawables "Z Order" lists, in order (null for an empty element).
std::vector<opf::object*> zOrder(const opf::object* diagram) {
    std::vector<opf::object*> order;
    readZOrder(diagram, [&order](opf::object* drawable) {
        order.push_back(drawable);
        return true;
    });
    return order;
}

std::uint32_t positionIn(const std::vector<opf::object*>& order, const opf::object* drawable) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == drawable) return static_cast<std::uint32_t>(i);
    return absent;
}

std::size_t drawableChildren(const opf::object* diagram) {
    return diagram->num_children(NBXDrawable::drawables_filter());
}

}  // namespace

std::uint32_t NBXModelView::drawablePosition(const opf::object* diagram, const opf::object* drawable) {
    if (diagram == nullptr || drawable == nullptr) return absent;
    // Read in place up to the drawable: asked of the selected figure after
    // every change, the whole list copied first would cost its every element.
    std::uint32_t at = 0;
    bool found = false;
    readZOrder(diagram, [&](const opf::object* listed) {
        found = listed == drawable;
        if (!found) ++at;
        return !found;
    });
    return found ? at : absent;
}

// The layers stand in order in the list, so the place of a new drawable is
// found by halving: in front of every table, or of every line and table.
bool NBXModelView::insertIntoZOrder(opf::object* diagram, opf::object* drawable) {
    const opf::reference_property element(drawable);
    if (!diagram->has_local_property(z_order)) {
        opf::vector_property order;
        order.push_back(element.clone());
        return diagram->set_property(z_order, order);
    }
    const layer own = layerOf(drawable);
    if (own != layer::tables) {
        const opf::value_ref value = diagram->read_property(z_order);
        const opf::vector_property* list = value.as_vector();
        const std::vector<opf::abstract_property*> empty;
        const std::vector<opf::abstract_property*>& elements = list != nullptr ? list->elements() : empty;
        const layer before = own == layer::bottom ? layer::relations : layer::tables;
        const auto first =
            std::partition_point(elements.begin(), elements.end(), [before](const opf::abstract_property* e) {
                const auto* reference = dynamic_cast<const opf::reference_property*>(e);
                const opf::object* o = reference != nullptr ? reference->value() : nullptr;
                return o == nullptr || layerOf(o) < before;
            });
        if (first != elements.end())
            return diagram->insert_vecprop_element(z_order, element,
                                                   static_cast<std::uint32_t>(first - elements.begin()));
    }
    return diagram->append_vecprop_element(z_order, element);
}

bool NBXModelView::zOrderIsConsistent(const opf::object* diagram, std::string* reason) {
    const auto fail = [reason](const std::string& why) {
        if (reason != nullptr) *reason = why;
        return false;
    };
    const std::vector<opf::object*> order = zOrder(diagram);
    std::vector<opf::object*> children;
    diagram->children(children, NBXDrawable::drawables_filter());
    for (const opf::object* child : children)
        if (positionIn(order, child) == absent) return fail("a drawable of the diagram is not in its Z Order");
    layer seen = layer::bottom;
    for (const opf::object* element : order) {
        if (element == nullptr) return fail("the Z Order of the diagram has an empty element");
        const layer at = layerOf(element);
        if (at < seen) return fail("the Z Order of the diagram has its layers out of order");
        seen = at;
    }
    return true;
}

bool NBXModelView::canMoveDrawableForward(const opf::object* diagram, const opf::object* drawable) {
    const std::vector<opf::object*> order = zOrder(diagram);
    const std::uint32_t at = positionIn(order, drawable);
    if (at == absent || at + 1 >= drawableChildren(diagram)) return false;
    const layer own = layerOf(drawable);
    if (own == layer::tables) return true;
    if (at + 1 >= order.size() || order[at + 1] == nullptr) return false;
    return own == layer::bottom && layerOf(order[at + 1]) == layer::bottom;
}

bool NBXModelView::canMoveDrawableBackward(const opf::object* diagram, const opf::object* drawable) {
    const std::vector<opf::object*> order = zOrder(diagram);
    const std::uint32_t at = positionIn(order, drawable);
    if (at == absent || at == 0 || order[at - 1] == nullptr) return false;
    const layer own = layerOf(drawable);
    if (own == layer::tables) return layerOf(order[at - 1]) == layer::tables;
    return own != layer::relations;
}

std::uint32_t NBXModelView::drawableFrontPosition(const opf::object* diagram, const opf::object* drawable) {
    const std::vector<opf::object*> order = zOrder(diagram);
    const std::uint32_t at = positionIn(order, drawable);
    const layer own = layerOf(drawable);
    if (own == layer::tables) return static_cast<std::uint32_t>(drawableChildren(diagram) - 1);
    if (at == absent) return absent;
    std::uint32_t last = at;
    for (std::size_t i = at + 1; i < order.size(); ++i) {
        const layer next = order[i] != nullptr ? layerOf(order[i]) : layer::bottom;
        if (next == layer::tables || (own == layer::bottom && next == layer::relations)) break;
        last = static_cast<std::uint32_t>(i);
    }
    return last;
}

std::uint32_t NBXModelView::drawableBackPosition(const opf::object* diagram, const opf::object* drawable) {
    const layer own = layerOf(drawable);
    if (own == layer::bottom) return 0;
    const std::vector<opf::object*> order = zOrder(diagram);
    std::uint32_t at = positionIn(order, drawable);
    if (at == absent) return absent;
    while (at > 0 && order[at - 1] != nullptr && layerOf(order[at - 1]) == own) --at;
    return at;
}

// --- hooks that keep the order ---------------------------------------------

bool NBXModelView::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    if (!NBXDrawable::isDrawable(child)) return true;
    return insertIntoZOrder(owner, child);
}

// A drawable that is not listed is let go; one that is leaves the list, and
// the list goes with its last element.
bool NBXModelView::ns_pre_remove_child::do_it(opf::object* owner, opf::object* child) {
    if (!NBXDrawable::isDrawable(child)) return true;
    const std::vector<opf::object*> order = zOrder(owner);
    const std::uint32_t at = positionIn(order, child);
    if (at == absent) return true;
    if (order.size() == 1) return owner->delete_property(z_order);
    return owner->delete_vecprop_element(z_order, at);
}

bool NBXModelView::ns_validate::do_it(opf::object* o, std::string& report) {
    std::string reason;
    if (zOrderIsConsistent(o, &reason)) return true;
    report += reason;
    return false;
}

}  // namespace nbx::diagrams
