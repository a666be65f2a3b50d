#include "selection/diagram_places.h"

#include <utility>

namespace qm::shell {
namespace {

DiagramPlaces& slot() {
    static DiagramPlaces places;
    return places;
}

}  // namespace

void registerDiagramPlaces(DiagramPlaces places) { slot() = std::move(places); }

const DiagramPlaces& diagramPlaces() { return slot(); }

}  // namespace qm::shell
