#pragma once

#include <string_view>

#include "platform/window/drawing_types.h"
#include "sky/pixel.h"

namespace lumok {

// A filled circle of the radius about the centre, outlined with the pen.
void FillCircle(Pixel centre, int radius, platform::Brush brush, platform::Pen pen);

// How the sky view and the earth-centred view draw the planets, bodies 1 (Mercury) to 8 (Pluto).
struct PlanetMark {
    std::string_view name;
    platform::Brush brush;
    int radius;  // 0 for Saturn: its ring, 16 by 6, and over it a circle of radius 5
};

const PlanetMark& PlanetMarkOf(int body);

// The body's disc (and Saturn's ring) about the centre, outlined with the pen.
void DrawPlanetMark(Pixel centre, int body, platform::Pen pen);

}  // namespace lumok
