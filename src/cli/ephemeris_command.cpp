#include "cli/ephemeris_command.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cli/arguments.h"
#include "cli/element_file_input.h"
#include "cli/exit_status.h"
#include "cli/option_ranges.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/not_a_number.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr const char* kHeader = "index,catalog,model,tsince_min,x_km,y_km,z_km,xdot_km_s,ydot_km_s,zdot_km_s,error\n";
// The error column of a row whose propagation gave no orbit; its numbers are left empty.
constexpr const char* kDecayedError = "decayed";
// More rows than this in one run is a mistyped step, not a request.
constexpr double kMostRows = 10000000.0;
// Minutes since the epoch, and the steps between them.
constexpr NumberRange kTimeSinceEpochRange{-kLongestTimeSinceEpoch, kLongestTimeSinceEpoch};

struct EphemerisRequest {
    const char* file = nullptr;
    int index = -1;  // all entries
    double from = kNaN;
    double to = kNaN;
    double step = kNaN;
    double jd = kNaN;
    ModelFamily family = ModelFamily::sgp4;
};

bool ParseFamily(std::string_view text, ModelFamily& family) {
    if (text == "sgp4" || text == "sgp8") {
        family = text == "sgp8" ? ModelFamily::sgp8 : ModelFamily::sgp4;
        return true;
    }
    return false;
}

bool ParseRequest(int argc, char** argv, EphemerisRequest& request) {
    const std::array options{
        NumberOption("--index", request.index, kCatalogueIndexRange),
        NumberOption("--from", request.from, kTimeSinceEpochRange),
        NumberOption("--to", request.to, kTimeSinceEpochRange),
        NumberOption("--step", request.step, kTimeSinceEpochRange),
        JulianDateOption("--jd", request.jd),
        CommandOption{"--model", [&request](const char* value) { return ParseFamily(value, request.family); }},
    };
    if (!ParseArguments(argc, argv, options, request.file) || request.file == nullptr) {
        return false;
    }
    if (!std::isnan(request.jd)) {
        // The instant replaces the times.
        return std::isnan(request.from) && std::isnan(request.to) && std::isnan(request.step);
    }
    request.from = std::isnan(request.from) ? 0.0 : request.from;
    request.to = std::isnan(request.to) ? 1440.0 : request.to;
    request.step = std::isnan(request.step) ? 360.0 : request.step;
    // The steps must lead from --from to --to, in a number of rows that can be printed.
    return request.step != 0.0 && (request.to - request.from) * request.step >= 0.0 &&
           (request.to - request.from) / request.step < kMostRows;
}

// Whole steps from --from; the last one may fall a rounding error beyond --to.
std::int64_t StepCount(const EphemerisRequest& request) {
    return static_cast<std::int64_t>(std::floor((request.to - request.from) / request.step + 1e-9));
}

void PrintRow(int index, const Propagator& satellite, double tsince, const Propagation& propagated) {
    const ElementSet& working = satellite.WorkingSet();
    const std::string_view model = ModelName(satellite.Family(), working.deep);
    std::printf("%d,%d,%.*s,%.9f,", index, working.catnr, static_cast<int>(model.size()), model.data(), tsince);
    if (!propagated.Succeeded()) {
        std::printf(",,,,,,%s\n", kDecayedError);
        return;
    }
    const Vector& position = propagated.position;
    const Vector& velocity = propagated.velocity;
    std::printf("%.9f,%.9f,%.9f,%.9f,%.9f,%.9f,\n", position.x, position.y, position.z, velocity.x, velocity.y,
                velocity.z);
}

void PrintEntry(const SatelliteCatalogue& catalogue, int index, const EphemerisRequest& request) {
    Propagator satellite(catalogue.entries[static_cast<std::size_t>(index)], request.family);
    if (!std::isnan(request.jd)) {
        PrintRow(index, satellite, (request.jd - satellite.Epoch()) * 1440.0, satellite.At(request.jd));
        return;
    }
    const std::int64_t steps = StepCount(request);
    for (std::int64_t k = 0; k <= steps; ++k) {
        const double tsince = request.from + static_cast<double>(k) * request.step;
        PrintRow(index, satellite, tsince, satellite.ContinueTo(MinutesSinceEpoch{tsince}));
    }
}

}  // namespace

int RunEphemerisCommand(int argc, char** argv) {
    EphemerisRequest request;
    if (!ParseRequest(argc, argv, request)) {
        return kUsageError;
    }
    SatelliteCatalogue catalogue;
    if (!ReadCommandElementFile(catalogue, request.file)) {
        return kExitFailure;
    }
    if (request.index >= catalogue.count) {
        std::fprintf(stderr, "lumok-cli ephemeris: %s holds %d satellites, no entry %d\n", request.file,
                     catalogue.count, request.index);
        return kExitFailure;
    }
    const int first = request.index < 0 ? 0 : request.index;
    const int last = request.index < 0 ? catalogue.count - 1 : request.index;
    const double rowsPerSatellite = std::isnan(request.jd) ? static_cast<double>(StepCount(request) + 1) : 1.0;
    const double rows = rowsPerSatellite * (last - first + 1);
    if (rows > kMostRows) {
        std::fprintf(stderr,
                     "lumok-cli ephemeris: %.0f rows for %d satellites is more than the %.0f of one run; "
                     "choose a longer --step, a shorter span or one --index\n",
                     rows, last - first + 1, kMostRows);
        return kUsageError;
    }
    std::fputs(kHeader, stdout);
    for (int index = first; index <= last; ++index) {
        PrintEntry(catalogue, index, request);
    }
    return kExitSuccess;
}

}  // namespace lumok
