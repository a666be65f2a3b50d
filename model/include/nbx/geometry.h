#pragma once
// The geometric value records of the domain: points and rectangles of the
// diagrams, and the affine transform of a drawing's coordinates.

#include <array>
#include <cstdint>

namespace nbx {

// Datatype 10 "Point".
struct OPFPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const OPFPoint&) const = default;
};

// Datatype 11 "Rectangle", its fields in the order of the stored form.
struct OPFRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const OPFRect&) const = default;
};

// Datatype 13 "Transform": a 3 x 2 matrix of floats, rows 0 and 1 the linear
// part, row 2 the translation. A new transform is the identity.
class NBXTransform {
public:
    static constexpr int rows = 3;
    static constexpr int columns = 2;

    NBXTransform() = default;

    // Row 0 to 2 and column 0 or 1; outside the matrix, element answers 0
    // and setElement changes nothing.
    float element(int row, int column) const;
    void setElement(int row, int column, float value);

    // Exact comparison of the six floats: a NaN element makes two
    // transforms unequal.
    bool operator==(const NBXTransform& other) const;
    bool operator!=(const NBXTransform& other) const { return !(*this == other); }

private:
    // Row by row: element (row, column) is at row * 2 + column.
    std::array<float, rows * columns> elements_{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
};

}  // namespace nbx
