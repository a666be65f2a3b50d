#include "diagram_settings.h"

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

float absFloat(float value) { return std::fabs(value); }

}  // namespace qm::diagram
