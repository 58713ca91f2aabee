#pragma once

#include <string>

#include "app/session/session.h"
#include "radio/pass_plan.h"
#include "radio/radio_control.h"

namespace lumok {

// The settings' switches, daemons, steps, park position and rotator as the control loop takes them; a daemon
// whose stored host or port is no address counts as off; a stored range that is none of the kinds, or a speed
// that is none, counts as the plain rotator's (0:360, 0:90, 6 degrees a second), a negative pre-positioning as
// none.
RadioControlSettings RadioControlSettingsOf(const Settings& userSettings);

// Brings the links in line with the settings: at start-up and after the "Radio" dialog's "OK".
void ApplyRadioSettings(Session& session);

// The tick's part: while the clock runs in real time (a radio follows the sky, not a simulation), the
// current satellite's Doppler-shifted frequencies go to the radio, and the rotator follows the plan of the
// satellite's next pass (made once, before the pass), when they have changed by a step worth sending. Never
// waits for a daemon.
void FollowCurrentSatelliteWithRadio(Session& session);

// The rotator's plan for the dialog: "overlap, 12:00:05 to 12:10:41" (local times of the followed part of the
// pass), or "none".
std::string RadioPlanText(const Session& session);

}  // namespace lumok
