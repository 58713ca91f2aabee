#pragma once

#include <cstdint>
#include <string>

namespace lumok {

enum class ShapeKind { box, cylinder, sphere, unknown };

// A satellite's shape with the table's dimensions (metres).
struct ShapeDescription {
    ShapeKind kind = ShapeKind::unknown;
    double length = 0.0;
    double width = 0.0;
    double depth = 0.0;
};

// The report's texts for the four shapes.
inline constexpr const char* kBoxShapeFormat = "l.=%3.1fm w.=%3.1fm d.=%3.1fm";
inline constexpr const char* kCylinderShapeFormat = "Cylindrical shape l.=%2.1fm r.=%2.1fm";
inline constexpr const char* kSphereShapeFormat = "Spherical satellite r.=%2.1fm ";
inline constexpr const char* kUnknownShapeText = "Shape not known. ";

// The shape from the size table; a number not in the table has an unknown shape, as has a row
// with the marker length 0.2 and neither width nor depth.
ShapeDescription SatelliteShape(std::int32_t catnr);

// The report's text for a shape.
std::string ShapeText(const ShapeDescription& shape);

}  // namespace lumok
