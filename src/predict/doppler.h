#pragma once

namespace lumok {

inline constexpr double kSpeedOfLight = 299792458.0;  // m/s

// The frequencies heard and to be sent, in MHz.
struct DopplerFrequencies {
    double downlink = 0.0;  // the satellite's downlink as received here: f (1 - v/c)
    double uplink = 0.0;    // what to transmit so that the satellite hears its uplink: f (1 + v/c)
};

// For a range rate in km/s (positive when the range grows) and the nominal frequencies in MHz, computed in the
// order the report always computed them.
DopplerFrequencies DopplerShifted(double rangeRate, double downlinkMHz, double uplinkMHz);

}  // namespace lumok
