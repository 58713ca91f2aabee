#pragma once

namespace lumok {

// "Time": the simulation clock's mode and instant, and the setting of the system clock from the GPS
// time. Changing a picker pauses the clock at the picked instant at once; "OK" sets the mode of the last
// checked button from the picked instant.
void TimeDialog();

}  // namespace lumok
