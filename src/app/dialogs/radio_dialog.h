#pragma once

namespace lumok {

// "Radio": the radio's and the rotator's switches and daemons (rigctld and rotctld), the steps worth a
// command, the rotator's minimum elevation and park position. A test of either daemon's address runs off the
// window's thread and shows what the daemon answered; the running links' states are shown as they change.
// "OK" stores the settings and brings the links in line with them.
void RadioDialog();

}  // namespace lumok
