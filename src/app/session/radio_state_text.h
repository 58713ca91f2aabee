#pragma once

#include <string>

#include "app/session/session.h"

namespace lumok {

// The report's radio row: each switched-on link's state ("Radio connected", "Rotator no answer"), the rotator's
// with the plan while one is in use ("Rotator connected, overlap"); while the clock is paused or runs faster,
// that the links are idle ("Radio idle (simulated time)"); empty while both are off.
std::string RadioStateText(const Session& session);

}  // namespace lumok
