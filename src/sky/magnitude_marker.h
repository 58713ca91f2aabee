#pragma once

namespace lumok {

// Stands for a missing magnitude: an eclipsed satellite, or one whose standard magnitude is unknown.
inline constexpr double kNoMagnitude = 100.0;

// Displays print a magnitude only below this.
inline constexpr double kPrintedMagnitudeLimit = 90.0;

}  // namespace lumok
