#pragma once

#include "platform/window/drawing_types.h"

#include <span>

namespace lumok::platform {

// Filled shapes and lines on the back buffer, without smoothing, clipped to its edges.

void FillRectangle(Rect rect, Brush brush);

// The ellipse that touches the inside of the bounds, filled with the brush and outlined with the pen.
void DrawEllipse(Rect bounds, Brush brush, Pen pen);

// Closed from the last point back to the first; overlapping parts alternate between filled and empty.
void DrawPolygon(std::span<const Point> points, Brush brush, Pen pen);

// Joins the points in order; the last point itself is not drawn.
void DrawPolyline(std::span<const Point> points, Pen pen);

}  // namespace lumok::platform
