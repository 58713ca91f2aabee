#pragma once

namespace lumok {

// What the time dialog shows after the system clock was set from the GPS time.
struct ClockSettingFigures {
    double delaySeconds = 0.0;      // the clock's jump: new time minus the time read before
    double operationSeconds = 0.0;  // how old the GPS time was
};

}  // namespace lumok
