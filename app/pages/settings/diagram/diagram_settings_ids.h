#pragma once
// The dialog templates of the diagram settings pages and the diagram
// properties they edit that the canvas does not name already.

#include <cstdint>

#include "core/diagram_ids.h"

namespace opf {
class object;
}

namespace qm::pages::settings {

namespace dialog {
inline constexpr int diagram = 547;
inline constexpr int relationDisplay = 1755;
inline constexpr int header = 1426;
inline constexpr int grid = 1435;
}  // namespace dialog

namespace prop {
using namespace qm::diagram::diagram_prop;
inline constexpr std::uint32_t canvas_size = 156;
inline constexpr std::uint32_t display_rel_cardinality = 88;
inline constexpr std::uint32_t rollover_border_color = 1030;
inline constexpr std::uint32_t rollover_fill_color = 1031;
inline constexpr std::uint32_t rollover_highlighting = 1032;
}  // namespace prop

// Diagrams (5) and diagram templates (124): what these pages edit.
bool isModelViewDomain(const opf::object* o);

}  // namespace qm::pages::settings
