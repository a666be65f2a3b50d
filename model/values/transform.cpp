#include "nbx/geometry.h"

#include <cstddef>

namespace nbx {
namespace {

bool inside(int row, int column) {
    return row >= 0 && row < NBXTransform::rows && column >= 0 && column < NBXTransform::columns;
}

std::size_t position(int row, int column) { return static_cast<std::size_t>(row * NBXTransform::columns + column); }

}  // namespace

float NBXTransform::element(int row, int column) const {
    return inside(row, column) ? elements_[position(row, column)] : 0.0f;
}

void NBXTransform::setElement(int row, int column, float value) {
    if (inside(row, column)) elements_[position(row, column)] = value;
}

bool NBXTransform::operator==(const NBXTransform& other) const {
    // Element by element as floats, so that a NaN never equals itself.
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (!(elements_[i] == other.elements_[i])) return false;
    return true;
}

}  // namespace nbx
