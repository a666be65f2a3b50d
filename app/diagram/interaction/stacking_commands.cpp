#include "stacking_commands.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "core/diagram_ids.h"
#include "diagram_commands.h"
#include "nbx/drawables.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::diagram::interaction {
namespace {

using nbx::diagrams::NBXDiagramFigures;

std::int32_t placeOf(const opf::object* diagram, const opf::object* figure) {
    return NBXDiagramFigures::drawablePosition(diagram, figure);
}

// Whether the diagram's paint order lists the figure. Asked of the
// selection after every change, where the walk through the list would cost
// the figures standing behind it: the place a figure was found at last
// answers at once while the list still holds it there, and only a figure
// gone from that place is looked for again.
bool listed(const opf::object* diagram, const opf::object* figure) {
    thread_local std::unordered_map<const opf::object*, std::uint32_t> lastPlaces;
    if (const auto hint = lastPlaces.find(figure); hint != lastPlaces.end()) {
        const opf::value_ref value = diagram->read_property(diagram_prop::z_order);
        const opf::vector_property* list = value.as_vector();
        const opf::abstract_property* element = list != nullptr ? list->element_at(hint->second) : nullptr;
        const opf::reference_property* reference = element != nullptr ? element->as_reference() : nullptr;
        if (reference != nullptr && reference->value() == figure) return true;
        lastPlaces.erase(hint);
    }
    const std::int32_t at = placeOf(diagram, figure);
    if (at < 0) return false;
    // Kept small: the places of a selection of thousands are not kept for good.
    if (lastPlaces.size() >= 4096) lastPlaces.clear();
    lastPlaces.emplace(figure, static_cast<std::uint32_t>(at));
    return true;
}

// Where one figure goes; its own place when it stays.
std::int32_t targetOf(const opf::object* diagram, const opf::object* figure, Restack how) {
    const std::int32_t at = placeOf(diagram, figure);
    switch (how) {
    case Restack::toFront: return NBXDiagramFigures::frontPosition(diagram, figure);
    case Restack::toBack: return NBXDiagramFigures::backPosition(diagram, figure);
    case Restack::forward: return NBXDiagramFigures::canMoveForward(diagram, figure) ? at + 1 : at;
    case Restack::backward: return NBXDiagramFigures::canMoveBackward(diagram, figure) ? at - 1 : at;
    }
    return at;
}

}  // namespace

const char* restackName(Restack how) {
    switch (how) {
    case Restack::toFront: return "Move to Front";
    case Restack::toBack: return "Move to Back";
    case Restack::forward: return "Move Forward";
    case Restack::backward: return "Move Backward";
    }
    return "";
}

bool canRestack(const opf::object* diagram, const std::vector<opf::object*>& figures) {
    if (diagram == nullptr || figures.empty()) return false;
    return std::all_of(figures.begin(), figures.end(), [diagram](const opf::object* f) {
        return f != nullptr && f->owner() == diagram && listed(diagram, f);
    });
}

bool restackFigures(opf::object* diagram, const std::vector<opf::object*>& figures, Restack how, Refusal* refusal) {
    if (!canRestack(diagram, figures) || diagram->model() == nullptr) return false;
    // Towards the front the front-most goes first, towards the back the
    // back-most: a figure never jumps over another of the selection, so
    // that the selected keep their order among themselves.
    std::vector<opf::object*> order = figures;
    const bool frontwards = how == Restack::toFront || how == Restack::forward;
    std::sort(order.begin(), order.end(), [diagram, frontwards](const opf::object* a, const opf::object* b) {
        return frontwards ? placeOf(diagram, a) > placeOf(diagram, b) : placeOf(diagram, a) < placeOf(diagram, b);
    });
    order.erase(std::unique(order.begin(), order.end()), order.end());
    opf::transaction_object transaction(diagram->model(), restackName(how));
    bool moved = false;
    // Of each layer's front (back), the places the ones moved before took.
    std::map<std::int32_t, std::int32_t> taken;
    for (const opf::object* figure : order) {
        const std::int32_t at = placeOf(diagram, figure);
        const std::int32_t end = targetOf(diagram, figure, how);
        std::int32_t to = end;
        if (how == Restack::toFront) to -= taken[end]++;
        if (how == Restack::toBack) to += taken[end]++;
        // One step lands on a selected neighbour that could not move: it stays.
        if ((how == Restack::forward && to > at) || (how == Restack::backward && to < at)) {
            const opf::object* neighbour = nullptr;
            for (const opf::object* f : figures)
                if (placeOf(diagram, f) == to) neighbour = f;
            if (neighbour != nullptr) to = at;
        }
        if (to < 0 || to == at) continue;
        if (!diagram->move_vecprop_element(diagram_prop::z_order, static_cast<std::uint32_t>(at),
                                           static_cast<std::uint32_t>(to))) {
            if (refusal != nullptr)
                refusal->message = QStringLiteral("The symbols keep their places: the model refused the new order.");
            return false;
        }
        moved = true;
    }
    return moved && transaction.commit();
}

}  // namespace qm::diagram::interaction
