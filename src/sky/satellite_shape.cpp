#include "sky/satellite_shape.h"

#include <array>
#include <cstdio>

#include "sky/satellite_size.h"

namespace lumok {
namespace {

constexpr double kUnknownShapeLength = 0.2;  // m, with width and depth 0

}  // namespace

ShapeDescription SatelliteShape(std::int32_t catnr) {
    const SatelliteSizeRow* row = FindSatelliteSize(catnr);
    if (row == nullptr) {
        return {};
    }
    ShapeDescription shape{ShapeKind::unknown, (*row)[1], (*row)[2], (*row)[3]};
    if (shape.depth != 0.0) {
        shape.kind = ShapeKind::box;
    } else if (shape.width != 0.0) {
        shape.kind = ShapeKind::cylinder;
    } else if (shape.length != kUnknownShapeLength) {
        shape.kind = ShapeKind::sphere;
    }
    return shape;
}

std::string ShapeText(const ShapeDescription& shape) {
    std::array<char, 96> text{};
    switch (shape.kind) {
        case ShapeKind::box:
            std::snprintf(text.data(), text.size(), kBoxShapeFormat, shape.length, shape.width, shape.depth);
            break;
        case ShapeKind::cylinder:
            std::snprintf(text.data(), text.size(), kCylinderShapeFormat, shape.length, shape.width);
            break;
        case ShapeKind::sphere:
            std::snprintf(text.data(), text.size(), kSphereShapeFormat, shape.length);
            break;
        case ShapeKind::unknown:
            return kUnknownShapeText;
    }
    return text.data();
}

}  // namespace lumok
