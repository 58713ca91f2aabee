#pragma once

#include <array>
#include <string_view>

#include "orbit/vector.h"

// Iridium main mission antennas: flat mirrors whose attitude follows from the satellite's state
// alone. Body frame: x along the velocity, z up along the position, y = x cross z (to the right
// of the direction of flight). Positions in km in one earth-centred frame.
namespace lumok {

struct MainMissionAntenna {
    std::string_view name;
    double azimuth;  // rad, about the body z axis
    double tilt;     // rad, about the body y axis; negative tilts the normal down
};

// Numbered 1 to 3 as the system reports them.
inline constexpr std::array<MainMissionAntenna, 3> kMainMissionAntennas{{
    {"Front", 0.0, -0.6981317007977319},
    {"Left", 2.0943951023931957, -0.6981317007977319},
    {"Right", -2.0943951023931957, -0.6981317007977319},
}};

inline constexpr double kFlareThreshold = 0.08726646259971649;  // 5 degrees

// Marks no flare, as an angle and as a magnitude.
inline constexpr double kNoFlare = 100.0;

// The angle (rad) between the sun's direction and the mirror reflection of the line of sight on
// the antenna of this tilt and azimuth, or kNoFlare when the line of sight meets the antenna's
// back face. phaseAngle (rad, sun-satellite-observer) is written only for the front face.
double MirrorAngle(const Vector& sun, const Vector& satellite, const Vector& velocity, const Vector& observer,
                   double tilt, double azimuth, double& phaseAngle);

// Tests the antennas in the order Front, Left, Right and takes the first within kFlareThreshold:
// its angle, its number (1 to 3) and the flare's magnitude. When none is within, the smallest
// angle and its antenna, and kNoFlare is returned.
double IridiumFlare(const Vector& sun, const Vector& satellite, const Vector& velocity, const Vector& observer,
                    double& phaseAngle, double& flareAngle, int& antenna);

}  // namespace lumok
