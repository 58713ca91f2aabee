#pragma once

#include <functional>
#include <string>

#include "app/session/session.h"

namespace lumok {

// What the dialog asks of the running radio and rotator links.
struct RadioLinkActions {
    // Brings the links in line with the session's settings.
    std::function<void()> applySettings;
    // The rotator's plan: "overlap, 12:00:05 to 12:10:41", or "none".
    std::function<std::string()> planText;
};

// "Radio": the radio's and the rotator's switches and daemons (rigctld and rotctld), the steps worth a
// command, the rotator's minimum elevation and park position. A test of either daemon's address runs off the
// window's thread and shows what the daemon answered; the running links' states are shown as they change.
// "OK" sets the settings in the session, stores them and brings the links in line with them.
void RadioDialog(Session& session, const RadioLinkActions& links);

}  // namespace lumok
