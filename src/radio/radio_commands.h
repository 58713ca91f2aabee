#pragma once

#include <cstdint>
#include <optional>

namespace lumok {

// What the radio is told: the receive frequency and, when an uplink is known, the transmit frequency of the
// split, in Hz.
struct RigCommand {
    std::int64_t downlinkHz = 0;
    std::optional<std::int64_t> uplinkHz{};
    friend bool operator==(const RigCommand&, const RigCommand&) = default;
};

// Where the rotator is told to point, in degrees: azimuth from north through east, elevation above the horizon.
struct RotatorCommand {
    double azimuth = 0.0;
    double elevation = 0.0;
    friend bool operator==(const RotatorCommand&, const RotatorCommand&) = default;
};

}  // namespace lumok
