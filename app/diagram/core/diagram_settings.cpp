#include "diagram_settings.h"

#include <algorithm>
#include <cmath>

#include "core/diagram_ids.h"
#include "opf/object.h"
#include "opf/value_read.h"

namespace qm::diagram {
namespace {

template <class T>
bool readValue(const opf::object* o, std::uint32_t propertyId, T& out) {
    if (o == nullptr) return false;
    const opf::value_ref held = o->read_property(propertyId);  // keeps the value alive while read
    const T* value = held.template as<T>();
    if (value == nullptr) return false;
    out = *value;
    return true;
}

float doubleOr(const opf::object* o, std::uint32_t propertyId, float fallback) {
    double value = 0;
    return getDoubleProp(o, propertyId, value) ? static_cast<float>(value) : fallback;
}

}  // namespace

bool getDoubleProp(const opf::object* o, std::uint32_t propertyId, double& out) {
    return readValue(o, propertyId, out);
}

bool getShortProp(const opf::object* o, std::uint32_t propertyId, std::int16_t& out) {
    return readValue(o, propertyId, out);
}

float horizontalGridSpacing(const opf::object* diagram) {
    return doubleOr(diagram, diagram_prop::horizontal_grid_spacing, kDefaultGridSpacingInches);
}

float verticalGridSpacing(const opf::object* diagram) {
    return doubleOr(diagram, diagram_prop::vertical_grid_spacing, kDefaultGridSpacingInches);
}

float printScale(const opf::object* diagram) {
    return doubleOr(diagram, diagram_prop::print_scale, kDefaultPrintScale);
}

GridSpacing gridSpacingUnits(const opf::object* diagram) {
    GridSpacing spacing;
    if (diagram == nullptr) return spacing;
    // A spacing that is not a positive number keeps the plain one.
    const auto units = [diagram](std::uint32_t id, int& out) {
        double inches = 0;
        std::int32_t whole = 0;
        if (getDoubleProp(diagram, id, inches)) {
            if (inches > 0) out = std::max(1, static_cast<int>(std::lround(inches * 96.0)));
        } else if (readValue(diagram, id, whole) && whole > 0) {
            out = whole;
        }
    };
    units(diagram_prop::horizontal_grid_spacing, spacing.across);
    units(diagram_prop::vertical_grid_spacing, spacing.down);
    return spacing;
}

float absFloat(float value) { return std::fabs(value); }

}  // namespace qm::diagram
