#pragma once

#include <functional>
#include <optional>

#include "app/session/clock_setting_figures.h"
#include "app/session/session.h"

namespace lumok {

// "Set GPS time": sets the system clock from the GPS time and says how that went; nothing unless it was set.
using SetClockFromGpsAction = std::function<std::optional<ClockSettingFigures>()>;

// "Time": the simulation clock's mode and instant in local time (the zone shown above the pickers), and the
// setting of the system clock from the GPS time. Changing a picker pauses the dialog's clock at the picked
// instant; "OK" sets the session's clock to the mode of the last checked button from the picked instant.
// "Cancel" and every other way of closing it leave the session's clock as it was.
void TimeDialog(Session& session, const SetClockFromGpsAction& setClockFromGps);

}  // namespace lumok
