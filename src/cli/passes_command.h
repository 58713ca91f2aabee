#pragma once

namespace lumok {

// lumok-cli passes FILE --lat DEG --lon DEG --alt M --start 'YYYY-MM-DD HH:MM:SS' --hours N
// [--utc-offset H] [--visible] [--max-mag M] [--flares] [--details] [--format csv|ics] [--threads T]:
// loads FILE as the program does (every satellite selected) and runs the pass (or, with --flares, the
// flare) prediction from the start, local time at H hours ahead of universal time, for N hours, on T
// threads (all cores unless given). Prints CSV rows time_utc,index,catalog,name,status,magnitude,
// flare_angle_deg (with --details followed by the pass details' columns) as each satellite is done, in
// catalogue order, and a last line passes,N,elapsed_ms,T; with --format ics an iCalendar file of the
// passes and their details instead, at the end. Ctrl+C ends the search: what was found is printed, and
// the status is 1. argv holds the arguments after the subcommand name. 1 when the file cannot be
// opened or the search was interrupted, 2 for a usage error, else 0.
int RunPassesCommand(int argc, char** argv);

}  // namespace lumok
