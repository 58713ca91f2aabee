#pragma once

#include <cstdint>
#include <string_view>

namespace lumok {

// What one prediction step finds. Any code of AboveHorizon or more means that the satellite is
// above the horizon.
enum class StepStatus : std::int16_t {
    Invisible = 0,     // at or below the horizon
    AboveHorizon = 1,  // never produced: the lowest code of a satellite above the horizon
    Eclipsed = 2,      // up, in the earth's shadow
    InSun = 3,         // up and sunlit, but the sky is too bright (or, predicting flares, no flare)
    Visible = 4,       // up and sunlit against a dark sky (passes only)
    Flare = 5,         // an antenna within the flare threshold (flares only)
};

// The result list's text for a status; empty for Invisible and AboveHorizon, which are never results.
std::string_view StepStatusText(StepStatus status);

}  // namespace lumok
