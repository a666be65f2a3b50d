#pragma once
// Where a selection was made on a diagram: the diagram's model view, the
// zoom and the scroll position of its window. The selection history keeps
// it with each entry, and Previous and Next Selection take the user back
// there. The diagram windows, which stand above the shell, register how a
// place is read from a window and shown again.

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace qm::shell {

struct DiagramPlace {
    std::uint32_t modelViewId = 0;
    std::int32_t magnification = 100;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
};

struct DiagramPlaces {
    // The place a diagram window's view shows now; none for another widget.
    std::function<std::optional<DiagramPlace>(QWidget* view)> read;
    // Activates the window of the place's diagram, zooms and scrolls it as
    // the place says and answers its view; null when no window shows that
    // diagram.
    std::function<QWidget*(const DiagramPlace& place)> show;
};

void registerDiagramPlaces(DiagramPlaces places);
const DiagramPlaces& diagramPlaces();

}  // namespace qm::shell
