#pragma once

namespace lumok {

// lumok-cli track FILE --index N --lat DEG --lon DEG --alt M [--rig HOST:PORT] [--rot HOST:PORT] [--seconds S]
// [--downlink MHZ] [--uplink MHZ] [--rig-step HZ] [--rot-step DEG] [--min-elevation DEG] [--park-az DEG]
// [--park-el DEG] [--rot-az-range 0:360|0:450|-180:180] [--rot-el-range 0:90|0:180] [--rot-speed DEG_PER_S]
// [--plan [--start 'YYYY-MM-DD HH:MM:SS']]: the window's radio and rotator control without the window. Once a
// second, at the device clock's instant, the satellite's look angles and Doppler-shifted frequencies go to
// rigctld and rotctld when they have changed by a step worth sending, and a CSV row says what was computed and
// sent; for S seconds, else until interrupted. An uplink given is sent as the split's transmit frequency. The
// rotator follows the plan of the satellite's next pass for a rotator of the kind given (by default 0:360, 0:90,
// 6 degrees a second), pre-positioned two minutes before the rise and parked after the set. The links' states
// and each new plan ("rotator plan: overlap, 12:00:05 to 12:10:41", UTC) go to standard error as they change.
// With --plan nothing is sent: the next pass's rotator commands are printed as CSV at one-second steps (time,
// azimuth and elevation as sent, the satellite's azimuth and elevation, the plan's kind, "park" once the pass
// has set), from the start given (UTC, else the device clock's instant) or the pre-positioning, whichever is
// later. 1 when the file cannot be read, holds no entry N, or (--plan) the entry has no pass within a day; 2 for
// a usage error, --start without --plan among them.
int RunTrackCommand(int argc, char** argv);

}  // namespace lumok
