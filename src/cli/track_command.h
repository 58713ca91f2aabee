#pragma once

namespace lumok {

// lumok-cli track FILE --index N --lat DEG --lon DEG --alt M [--rig HOST:PORT] [--rot HOST:PORT] [--seconds S]
// [--downlink MHZ] [--uplink MHZ] [--rig-step HZ] [--rot-step DEG] [--min-elevation DEG] [--park-az DEG]
// [--park-el DEG]: the window's radio and rotator control without the window. Once a second, at the device
// clock's instant, the satellite's look angles and Doppler-shifted frequencies go to rigctld and rotctld when
// they have changed by a step worth sending, and a CSV row says what was computed and sent; for S seconds,
// else until interrupted. An uplink given is sent as the split's transmit frequency. The rotator follows the
// plan of the satellite's next pass for a plain rotator (0 to 360 and 0 to 90 degrees, 6 degrees a second),
// pre-positioned two minutes before the rise and parked after the set. The links' states go to standard error as
// they change. 1 when the file cannot be read or holds no entry N, 2 for a usage error.
int RunTrackCommand(int argc, char** argv);

}  // namespace lumok
