#pragma once

namespace lumok {

// lumok-cli ephemeris FILE [--index N] [--model sgp4|sgp8] [--from MIN] [--to MIN] [--step MIN] | [--jd JD]:
// propagates catalogue entry N (from 0; all entries when absent) of FILE with the member of the family
// (SGP4/SDP4 by default, SGP8/SDP8 with --model sgp8) that its period chooses, from --from to --to
// minutes after the epoch in steps of --step (defaults 0, 1440, 360), or to the single instant --jd,
// and prints CSV rows. argv holds the arguments after the subcommand name.
// 1 when the file cannot be opened or holds no entry N, 2 for a usage error, else 0.
int RunEphemerisCommand(int argc, char** argv);

}  // namespace lumok
