#include "app/views/planet_marks.h"

#include <array>
#include <cstddef>

#include "app/views/drawing_resources.h"
#include "platform/window/shapes.h"

namespace lumok {
namespace {

constexpr int kSaturnRingHalfWidth = 8;
constexpr int kSaturnRingHalfHeight = 3;
constexpr int kSaturnRadius = 5;

constexpr std::array<PlanetMark, 8> kPlanetMarks{{{"Mercury", kYellowBrush, 3},
                                                  {"Venus", kSilverBrush, 4},
                                                  {"Mars", kOrangeBrush, 4},
                                                  {"Jupiter", kOrangeBrush, 8},
                                                  {"Saturn", kYellowBrush, 0},
                                                  {"Uranus", kLightBlueBrush, 5},
                                                  {"Neptune", kBlueBrush, 4},
                                                  {"Pluto", kRedBrush, 3}}};

}  // namespace

void FillCircle(Pixel centre, int radius, platform::Brush brush, platform::Pen pen) {
    platform::DrawEllipse({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, brush, pen);
}

// Bodies outside 1 to 8 are taken as Pluto's neighbours at either end.
const PlanetMark& PlanetMarkOf(int body) {
    const int index = body < 1 ? 0 : (body > 8 ? 7 : body - 1);
    return kPlanetMarks[static_cast<std::size_t>(index)];
}

void DrawPlanetMark(Pixel centre, int body, platform::Pen pen) {
    const PlanetMark& mark = PlanetMarkOf(body);
    if (mark.radius != 0) {
        FillCircle(centre, mark.radius, mark.brush, pen);
        return;
    }
    platform::DrawEllipse({centre.x - kSaturnRingHalfWidth, centre.y - kSaturnRingHalfHeight,
                           centre.x + kSaturnRingHalfWidth, centre.y + kSaturnRingHalfHeight},
                          mark.brush, pen);
    FillCircle(centre, kSaturnRadius, mark.brush, pen);
}

}  // namespace lumok
