#include "radio/rotator_kind.h"

#include <array>
#include <cstddef>

namespace lumok {
namespace {

struct AzimuthLimits {
    AzimuthRange range;
    std::string_view text;
    double lowest;
    double highest;
};

constexpr std::array kAzimuthRanges{
    AzimuthLimits{AzimuthRange::from0To360, "0:360", 0.0, 360.0},
    AzimuthLimits{AzimuthRange::from0To450, "0:450", 0.0, 450.0},
    AzimuthLimits{AzimuthRange::fromMinus180To180, "-180:180", -180.0, 180.0},
};

struct ElevationLimits {
    ElevationRange range;
    std::string_view text;
    double highest;
};

constexpr std::array kElevationRanges{
    ElevationLimits{ElevationRange::from0To90, "0:90", 90.0},
    ElevationLimits{ElevationRange::from0To180, "0:180", 180.0},
};

const AzimuthLimits& Limits(AzimuthRange range) { return kAzimuthRanges[static_cast<std::size_t>(range)]; }
const ElevationLimits& Limits(ElevationRange range) { return kElevationRanges[static_cast<std::size_t>(range)]; }

template <typename Range, std::size_t count, typename Entry>
std::optional<Range> RangeOf(const std::array<Entry, count>& table, std::string_view text) {
    for (const Entry& entry : table) {
        if (entry.text == text) {
            return entry.range;
        }
    }
    return std::nullopt;
}

}  // namespace

double LowestAzimuth(AzimuthRange range) { return Limits(range).lowest; }
double HighestAzimuth(AzimuthRange range) { return Limits(range).highest; }
double HighestElevation(ElevationRange range) { return Limits(range).highest; }

std::string_view AzimuthRangeText(AzimuthRange range) { return Limits(range).text; }
std::string_view ElevationRangeText(ElevationRange range) { return Limits(range).text; }

std::optional<AzimuthRange> AzimuthRangeOf(std::string_view text) {
    return RangeOf<AzimuthRange>(kAzimuthRanges, text);
}

std::optional<ElevationRange> ElevationRangeOf(std::string_view text) {
    return RangeOf<ElevationRange>(kElevationRanges, text);
}

std::optional<AzimuthRange> AzimuthRangeFromNumber(std::int32_t number) {
    if (number < 0 || number >= static_cast<std::int32_t>(kAzimuthRanges.size())) {
        return std::nullopt;
    }
    return static_cast<AzimuthRange>(number);
}

std::optional<ElevationRange> ElevationRangeFromNumber(std::int32_t number) {
    if (number < 0 || number >= static_cast<std::int32_t>(kElevationRanges.size())) {
        return std::nullopt;
    }
    return static_cast<ElevationRange>(number);
}

}  // namespace lumok
