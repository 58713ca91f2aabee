#include <array>
#include <cstdio>
#include <string_view>

#include "cli/download_command.h"
#include "cli/elements_command.h"
#include "cli/ephemeris_command.h"
#include "cli/exit_status.h"
#include "cli/look_command.h"
#include "cli/nmea_command.h"
#include "cli/passes_command.h"
#include "cli/track_command.h"
#include "platform/program_version.h"

namespace {

struct Subcommand {
    std::string_view name;
    std::string_view summary;
    std::string_view usage;             // the arguments after the name
    int (*run)(int argc, char** argv);  // lumok::kUsageError asks for the usage line
};

constexpr std::array kSubcommands{
    Subcommand{"download",
               "fetch a category of element sets (or all of them) from the element-set service and save the copies",
               "CATEGORY|all [--service TEMPLATE] [--documents DIR]", lumok::RunDownloadCommand},
    Subcommand{"elements", "load an element file as the program does and print its catalogue as CSV", "FILE",
               lumok::RunElementsCommand},
    Subcommand{"ephemeris",
               "propagate catalogue entries with SGP4/SDP4 or SGP8/SDP8 and print position and velocity as CSV",
               "FILE [--index N] [--model sgp4|sgp8] [--from MIN] [--to MIN] [--step MIN] | FILE [--index N] "
               "[--model sgp4|sgp8] --jd JD",
               lumok::RunEphemerisCommand},
    Subcommand{"look", "print look angles and sub-points of the satellites, sun, moon and planets as CSV",
               "FILE {--city CITY | --lat DEG --lon DEG --alt M} --jd JD [--refraction]", lumok::RunLookCommand},
    Subcommand{"nmea", "decode NMEA sentences from a file, standard input or a live port and print CSV rows",
               "[FILE|-] | --port COMn: --speed BAUD | --gpsd HOST:PORT[/DEVICE]", lumok::RunNmeaCommand},
    Subcommand{"passes",
               "predict passes (or Iridium flares) of every satellite over an observer and print them as CSV or "
               "iCalendar",
               "FILE {--city CITY | --lat DEG --lon DEG --alt M} [--start 'YYYY-MM-DD HH:MM:SS'] [--hours N] "
               "[--utc-offset H] [--visible] [--max-mag M] [--flares] [--details] [--format csv|ics] [--threads N]",
               lumok::RunPassesCommand},
    Subcommand{"track",
               "tune a radio through rigctld and point a rotator through rotctld at a satellite, once a second, "
               "printing CSV rows",
               "FILE --index N {--city CITY | --lat DEG --lon DEG --alt M} [--rig HOST:PORT] [--rot HOST:PORT] "
               "[--seconds S] [--downlink MHZ] [--uplink MHZ] [--rig-step HZ] [--rot-step DEG] [--min-elevation DEG] "
               "[--park-az DEG] [--park-el DEG] [--rot-az-range 0:360|0:450|-180:180] [--rot-el-range 0:90|0:180] "
               "[--rot-speed DEG_PER_S] [--plan [--start 'YYYY-MM-DD HH:MM:SS']]",
               lumok::RunTrackCommand},
};

void PrintUsage(std::FILE* out, const Subcommand& command) {
    std::fprintf(out, "usage: lumok-cli %.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.usage.size()), command.usage.data());
}

void PrintHelp(std::FILE* out) {
    std::fputs(
        "usage: lumok-cli COMMAND [ARGUMENTS]\n"
        "       lumok-cli COMMAND --help\n"
        "       lumok-cli --version\n\n"
        "Lumok's computations without the window.\n\ncommands:\n",
        out);
    for (const Subcommand& command : kSubcommands) {
        std::fprintf(out, "  %.*s %.*s\n      %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                     static_cast<int>(command.usage.size()), command.usage.data(),
                     static_cast<int>(command.summary.size()), command.summary.data());
    }
}

const Subcommand* FindSubcommand(std::string_view name) {
    for (const Subcommand& command : kSubcommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintHelp(stderr);
        return lumok::kUsageError;
    }
    if (IsHelp(argv[1])) {
        PrintHelp(stdout);
        return lumok::kExitSuccess;
    }
    if (std::string_view(argv[1]) == "--version") {
        std::printf("lumok-cli %.*s\n", static_cast<int>(lumok::platform::kProgramVersion.size()),
                    lumok::platform::kProgramVersion.data());
        return lumok::kExitSuccess;
    }
    const Subcommand* command = FindSubcommand(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "lumok-cli: unknown command '%s'\n\n", argv[1]);
        PrintHelp(stderr);
        return lumok::kUsageError;
    }
    if (argc == 3 && IsHelp(argv[2])) {
        PrintUsage(stdout, *command);
        std::printf("%.*s\n", static_cast<int>(command->summary.size()), command->summary.data());
        return lumok::kExitSuccess;
    }
    const int status = command->run(argc - 2, argv + 2);
    if (status == lumok::kUsageError) {
        PrintUsage(stderr, *command);
    }
    return status;
}
