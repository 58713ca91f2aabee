#pragma once

#include <string>

#include "radio/radio_control.h"

namespace lumok {

// The radio and the rotator that follow the current satellite; the window's thread owns it.
extern RadioControl radioControl;

// The settings' switches, daemons, steps and park position as the control loop takes them; a daemon whose
// stored host or port is no address counts as off.
RadioControlSettings RadioControlSettingsOf();

// Brings the links in line with the settings: at start-up and after the "Radio" dialog's "OK".
void ApplyRadioSettings();

// The tick's part: while the clock runs in real time (a radio follows the sky, not a simulation), the
// current satellite's Doppler-shifted frequencies and look angles go to the switched-on links, when they have
// changed by a step worth sending. Never waits for a daemon.
void FollowCurrentSatelliteWithRadio();

// The report's radio row: each switched-on link's state ("Radio connected", "Rotator no answer"); empty
// while both are off.
std::string RadioStateText();

}  // namespace lumok
