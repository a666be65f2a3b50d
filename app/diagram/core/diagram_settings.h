#pragma once
// The few diagram settings that the view, the canvas and the settings pages
// read with one default each: the grid's spacing in inches and the print
// scale. A diagram without the value (or no diagram at all) gets the
// default, so that every reader agrees on what an unset diagram means.

#include <cstdint>

namespace opf {
class object;
}

namespace qm::diagram {

inline constexpr float kDefaultGridSpacingInches = 0.125f;
inline constexpr float kDefaultPrintScale = 1.0f;
// The print scales a diagram takes: a page from a hundredth to a hundred times its paper.
inline constexpr double kMinPrintScale = 0.01;
inline constexpr double kMaxPrintScale = 100.0;

// False for a null object or one without a value (local, inherited or the
// meta default); `out` is then left as it was.
bool getDoubleProp(const opf::object* o, std::uint32_t propertyId, double& out);
bool getShortProp(const opf::object* o, std::uint32_t propertyId, std::int16_t& out);

// "Horizontal Grid Spacing" and "Vertical Grid Spacing" in inches, and
// "Print Scale", in single precision as the pages compare them.
float horizontalGridSpacing(const opf::object* diagram);
float verticalGridSpacing(const opf::object* diagram);
float printScale(const opf::object* diagram);

// The grid's spacing in diagram units (96 to the inch) across and down: the
// inches the Grid page stores, or a whole number of units a diagram may hold
// instead; 16 where the diagram gives neither.
struct GridSpacing {
    int across = 16;
    int down = 16;
};
GridSpacing gridSpacingUnits(const opf::object* diagram);

float absFloat(float value);

}  // namespace qm::diagram
