#include "cli/track_command.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/arguments.h"
#include "cli/calendar_start.h"
#include "cli/element_file_input.h"
#include "cli/exit_status.h"
#include "cli/observer_place.h"
#include "cli/option_ranges.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/not_a_number.h"
#include "orbit/propagator.h"
#include "predict/csv_field.h"
#include "predict/radio_sky.h"
#include "radio/hamlib_address.h"
#include "radio/pass_plan.h"
#include "radio/pointing_decision.h"
#include "radio/radio_control.h"
#include "radio/rotator_kind.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"
#include "timecal/local_time_offset.h"

namespace lumok {
namespace {

constexpr const char* kHeader = "time_utc,azimuth_deg,elevation_deg,downlink_mhz,uplink_mhz,sent\n";
constexpr const char* kPlanHeader =
    "time_utc,rotator_azimuth_deg,rotator_elevation_deg,satellite_azimuth_deg,satellite_elevation_deg,plan\n";
constexpr const char* kParkText = "park";
constexpr double kSecond = 1.0 / 86400.0;      // days
constexpr double kDefaultDownlinkMHz = 145.0;  // as the frequency lookup's default
constexpr NumberRange kSecondsRange{1.0, 1e9, LowestBound::included, NumberKind::whole};
constexpr NumberRange kRigStepRange{0.0, 1e6};           // Hz
constexpr NumberRange kRotatorStepRange{0.0, 90.0};      // degrees
constexpr NumberRange kElevationRange{-90.0, 90.0};      // degrees
constexpr NumberRange kParkAzimuthRange{-360.0, 360.0};  // degrees, as the rotator's azimuth range may reach
constexpr NumberRange kRotatorSpeedRange{0.0, 360.0, LowestBound::excluded};  // degrees a second

struct TrackRequest {
    const char* file = nullptr;
    int index = 0;
    PlaceArguments place;
    double seconds = kNaN;  // none: until interrupted
    double downlink = kDefaultDownlinkMHz;
    double uplink = kNaN;  // none: no uplink
    std::optional<HamlibAddress> rig{};
    std::optional<HamlibAddress> rotator{};
    double rigStep = 10.0;
    PointingSettings pointing{};
    bool plan = false;                  // print the next pass's commands instead of sending any
    std::optional<JulianDate> start{};  // the plan's search from this instant, else the device clock's
};

template <typename Range>
CommandOption RangeOption(std::string_view name, std::optional<Range> (*parse)(std::string_view), Range& value) {
    return {name, [&value, parse](const char* text) {
                const std::optional<Range> range = parse(text);
                value = range.value_or(value);
                return range.has_value();
            }};
}

CommandOption StartOption(std::optional<JulianDate>& value) {
    return {"--start", [&value](const char* text) {
                PredictionStart start;
                if (!ParseCalendarStart(text, start)) {
                    return false;
                }
                value =
                    JulianDateFromCalendar(start.year, start.month, start.day, start.hour, start.minute, start.second);
                return true;
            }};
}

CommandOption AddressOption(std::string_view name, std::uint16_t defaultPort, std::optional<HamlibAddress>& value) {
    return {name, [&value, defaultPort](const char* text) {
                value = HamlibAddressOf(text, defaultPort);
                return value.has_value();
            }};
}

std::optional<ObserverPlace> ParseRequest(int argc, char** argv, TrackRequest& request) {
    std::vector<CommandOption> options{
        NumberOption("--index", request.index, kCatalogueIndexRange),
        NumberOption("--seconds", request.seconds, kSecondsRange),
        NumberOption("--downlink", request.downlink, kFrequencyRange),
        NumberOption("--uplink", request.uplink, kFrequencyRange),
        AddressOption("--rig", kRigctldDefaultPort, request.rig),
        AddressOption("--rot", kRotctldDefaultPort, request.rotator),
        NumberOption("--rig-step", request.rigStep, kRigStepRange),
        NumberOption("--rot-step", request.pointing.stepDegrees, kRotatorStepRange),
        NumberOption("--min-elevation", request.pointing.minimumElevation, kElevationRange),
        NumberOption("--park-az", request.pointing.parkAzimuth, kParkAzimuthRange),
        NumberOption("--park-el", request.pointing.parkElevation, kElevationRange),
        RangeOption("--rot-az-range", AzimuthRangeOf, request.pointing.rotator.azimuth),
        RangeOption("--rot-el-range", ElevationRangeOf, request.pointing.rotator.elevation),
        NumberOption("--rot-speed", request.pointing.rotator.degreesPerSecond, kRotatorSpeedRange),
        FlagOption("--plan", [&request] { request.plan = true; }),
        StartOption(request.start),
    };
    AddPlaceOptions(options, request.place);
    if (!ParseArguments(argc, argv, options, request.file) || request.file == nullptr) {
        return std::nullopt;
    }
    if (request.start && !request.plan) {
        std::fputs("lumok-cli: --start goes with --plan only\n", stderr);
        return std::nullopt;
    }
    return GivenPlace(request.place);
}

std::string TimeText(JulianDate jd) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    CalendarFromJulianDate(jd, year, month, day);
    TimeOfDayFromJulianDate(jd, hour, minute, second);
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text.data();
}

// A link's state on standard error when it changed since the last row.
void SayChangedState(const char* device, const LinkStatus& status, std::optional<LinkState>& said) {
    if (said == status.state) {
        return;
    }
    said = status.state;
    std::fprintf(stderr, "%s %.*s: %s\n", device, static_cast<int>(LinkStateText(status.state).size()),
                 LinkStateText(status.state).data(), status.answer.c_str());
}

// The plan of the next pass at one-second steps, from the rotator parked at the plan's pre-positioning (or at the
// start, when that is later) to the rotator parked again after the set.
int PrintPlan(const SatelliteCatalogue& catalogue, const TrackRequest& request, std::int32_t index,
              Observer& observer) {
    const JulianDate from = request.start.value_or(CurrentUniversalJulianDate());
    const PassPlanRequest planned{index, ModelFamily::sgp4, request.pointing};
    const std::optional<PassPlan> plan = PlanNextPass(catalogue, planned, from, observer);
    if (!plan) {
        std::fprintf(stderr, "lumok-cli: entry %d has no pass within a day of the start\n", index);
        return kExitFailure;
    }
    const Propagator satellite(catalogue.entries[static_cast<std::size_t>(index)], ModelFamily::sgp4);
    const std::string kind = PlanText(*plan, 0.0);
    const RotatorCommand park = ParkPosition(request.pointing);
    // Whole seconds, as the rows print them.
    const JulianDate first = std::ceil(std::max(from, plan->prepositionFrom) / kSecond - 1e-6) * kSecond;
    RotatorFollower follower;
    follower.Next(park, request.pointing);
    std::fputs(kPlanHeader, stdout);
    for (double second = 0.0;; ++second) {
        const JulianDate jd = first + second * kSecond;
        const RadioSky sky = ComputeRadioSky(jd, satellite, observer, 0.0, 0.0);
        const double azimuth = sky.look.azimuth * kRadiansToDegrees;
        const double elevation = sky.look.elevation * kRadiansToDegrees;
        const std::optional<RotatorCommand> wanted = PointingFor(plan, jd, azimuth, elevation, request.pointing);
        if (wanted) {
            follower.Next(*wanted, request.pointing);
        }
        const RotatorCommand& sent = *follower.Sent();
        const bool parked = !PlanInUse(plan, jd);
        std::printf("%s,%s,%s,%s,%s,%s\n", TimeText(jd).c_str(), CsvNumber(sent.azimuth, "%.2f").c_str(),
                    CsvNumber(sent.elevation, "%.2f").c_str(), CsvNumber(azimuth, "%.2f").c_str(),
                    CsvNumber(elevation, "%.2f").c_str(), parked ? kParkText : kind.c_str());
        // Within a step of the park position the rotator is sent nothing more.
        if (parked && std::abs(sent.azimuth - park.azimuth) < std::max(request.pointing.stepDegrees, 0.01) &&
            std::abs(sent.elevation - park.elevation) < std::max(request.pointing.stepDegrees, 0.01)) {
            break;
        }
    }
    return kExitSuccess;
}

}  // namespace

int RunTrackCommand(int argc, char** argv) {
    TrackRequest request;
    const std::optional<ObserverPlace> place = ParseRequest(argc, argv, request);
    if (!place) {
        return kUsageError;
    }
    SatelliteCatalogue catalogue;
    if (!ReadCommandElementFile(catalogue, request.file)) {
        return kExitFailure;
    }
    const std::int32_t index = request.index;
    if (index >= catalogue.count) {
        std::fprintf(stderr, "lumok-cli: %s holds no entry %d\n", request.file, index);
        return kExitFailure;
    }
    Observer observer =
        ObserverAt(place->latitude / kRadiansToDegrees, place->longitude / kRadiansToDegrees, place->altitude / 1000.0);
    if (request.plan) {
        return PrintPlan(catalogue, request, index, observer);
    }
    const bool uplink = !std::isnan(request.uplink);
    RadioControl control;
    PassPlanner planner;
    control.Apply({.rig = request.rig,
                   .split = uplink,
                   .rigStepHz = request.rigStep,
                   .rotator = request.rotator,
                   .pointing = request.pointing});

    std::fputs(kHeader, stdout);
    std::fflush(stdout);
    const Propagator satellite(catalogue.entries[static_cast<std::size_t>(index)], ModelFamily::sgp4);
    std::optional<LinkState> rigSaid;
    std::optional<LinkState> rotatorSaid;
    std::optional<PassPlan> planSaid;
    auto next = std::chrono::steady_clock::now();
    for (double row = 0; std::isnan(request.seconds) || row < request.seconds; ++row) {
        const JulianDate jd = CurrentUniversalJulianDate();
        const RadioSky sky = ComputeRadioSky(jd, satellite, observer, request.downlink, uplink ? request.uplink : 0.0);
        const double azimuth = sky.look.azimuth * kRadiansToDegrees;
        const double elevation = sky.look.elevation * kRadiansToDegrees;
        const std::optional<PassPlan> none;
        const std::optional<PassPlan>& plan =
            request.rotator ? planner.PlanAt(catalogue, {index, ModelFamily::sgp4, request.pointing}, jd, observer)
                            : none;
        const SentCommands sent = control.Follow({.time = jd,
                                                  .azimuth = azimuth,
                                                  .elevation = elevation,
                                                  .downlinkMHz = sky.doppler.downlink,
                                                  .uplinkMHz = sky.doppler.uplink},
                                                 plan);
        std::printf("%s,%s,%s,%s,%s,%s\n", TimeText(jd).c_str(), CsvNumber(azimuth, "%.2f").c_str(),
                    CsvNumber(elevation, "%.2f").c_str(), CsvNumber(sky.doppler.downlink, "%.6f").c_str(),
                    uplink ? CsvNumber(sky.doppler.uplink, "%.6f").c_str() : "", SentCommandsText(sent).c_str());
        std::fflush(stdout);
        if (request.rig) {
            SayChangedState("rig", control.RigStatus(), rigSaid);
        }
        if (request.rotator) {
            SayChangedState("rotator", control.RotatorStatus(), rotatorSaid);
            if (plan && plan != planSaid) {
                planSaid = plan;
                std::fprintf(stderr, "rotator plan: %s\n", PlanWithTimesText(*plan, 0.0).c_str());
            }
        }
        next += std::chrono::seconds(1);
        std::this_thread::sleep_until(next);
    }
    control.Stop();
    return kExitSuccess;
}

}  // namespace lumok
