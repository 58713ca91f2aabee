#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumok {

// How far a rotator turns in azimuth, degrees from north through east: a plain circle with its stop in the north,
// a circle and a quarter (the overlap past the stop), or a circle with its stop in the south.
enum class AzimuthRange : std::uint8_t { from0To360 = 0, from0To450 = 1, fromMinus180To180 = 2 };

// How far it turns in elevation: to the zenith, or on over it to the opposite horizon (a flip).
enum class ElevationRange : std::uint8_t { from0To90 = 0, from0To180 = 1 };

inline constexpr double kDummyRotatorSpeed = 6.0;  // degrees a second: Hamlib's dummy turns a circle a minute

// What the rotator can do, in degrees and degrees a second.
struct RotatorKind {
    AzimuthRange azimuth = AzimuthRange::from0To360;
    ElevationRange elevation = ElevationRange::from0To90;
    double degreesPerSecond = kDummyRotatorSpeed;  // either axis
    friend bool operator==(const RotatorKind&, const RotatorKind&) = default;
};

double LowestAzimuth(AzimuthRange range);
double HighestAzimuth(AzimuthRange range);
double HighestElevation(ElevationRange range);

// "0:360", "0:450", "-180:180"; "0:90", "0:180".
std::string_view AzimuthRangeText(AzimuthRange range);
std::string_view ElevationRangeText(ElevationRange range);
std::optional<AzimuthRange> AzimuthRangeOf(std::string_view text);
std::optional<ElevationRange> ElevationRangeOf(std::string_view text);

// The stored numbers (0, 1, 2 and 0, 1); nothing for another number.
std::optional<AzimuthRange> AzimuthRangeFromNumber(std::int32_t number);
std::optional<ElevationRange> ElevationRangeFromNumber(std::int32_t number);

}  // namespace lumok
