#include "predict/run_prediction.h"

#include <cstddef>

#include "orbit/angles.h"
#include "platform/tick_count.h"
#include "predict/element_set_tests.h"
#include "predict/prediction_step.h"
#include "sky/flare_exclusions.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr double kSecond = 1.0 / 86400.0;       // days
constexpr double kHour = 0.041666666666666664;  // days
constexpr double kMinute = 60.0 / 86400.0;      // days
constexpr std::uint32_t kLongestSpan = 100;     // hours
constexpr std::int32_t kTenths = 10;

// Below the horizon, and the jump after a set, a result and a flare.
constexpr double kInvisibleStep = 50.0 * kSecond;
constexpr double kPassStep = 30.0 * kSecond;
constexpr double kSetSkip = 0.85;     // of the period
constexpr double kResultSkip = 0.75;  // of the period
constexpr double kFlareSkip = 60.0 * kSecond;

// Flare-mode steps by how far the reflection misses the sun.
constexpr double kFarFlareAngle = 30.0 * kDegreesToRadians;
constexpr double kNearFlareAngle = 10.0 * kDegreesToRadians;
constexpr double kFarFlareStep = 32.0 * kSecond;
constexpr double kNearFlareStep = 4.0 * kSecond;
constexpr double kFlareStep = 1.0 * kSecond;

struct Run {
    const SatelliteCatalogue& catalogue;
    const PredictionRequest& request;
    Observer& observer;
    const PredictionSink& sink;
    PredictionTable& table;
    PredictionMode mode;
    StepStatus minimum;
    JulianDate start;
    JulianDate end;
    double progressScale;  // percent per day
};

// Each tenth of the span searched, reported once and in order from 0 when the search begins.
class TenthsProgress {
public:
    explicit TenthsProgress(const PredictionSink& sink) : sink_(sink) { Report(); }

    // At most ten tenths: the last step may overshoot the end, and a span of no hours has an infinite scale.
    void Reach(double percent) {
        while (tenths_ < kTenths && percent >= tenths_ * 10.0 + 10.0) {
            ++tenths_;
            Report();
        }
    }

    // The search is over, though its last step (or a result's jump) may have left the last tenths unreported.
    void Finish() { Reach(100.0); }

private:
    void Report() const {
        if (sink_.tenthsDone != nullptr) {
            sink_.tenthsDone(sink_.context, tenths_);
        }
    }

    const PredictionSink& sink_;
    std::int32_t tenths_ = 0;
};

bool Up(StepStatus status) { return status != StepStatus::Invisible; }

bool SearchesFlares(const Run& run) { return run.mode == PredictionMode::flares; }

bool Searched(const Run& run, const ElementSet& entry) {
    if (SearchesFlares(run)) {
        return PassPossible(entry, run.observer) && !FlareExcluded(entry.catnr);
    }
    return !IsGeostationary(entry) && PassPossible(entry, run.observer);
}

bool IsResult(const Run& run, StepStatus status, double magnitude, double previousMagnitude) {
    const bool visibleOnly = run.request.satPredictVisible == 1;
    if (SearchesFlares(run)) {
        return status == StepStatus::Flare && magnitude != kNoMagnitude && previousMagnitude != kNoMagnitude &&
               magnitude > previousMagnitude && (!visibleOnly || magnitude < run.request.satPredictMag);
    }
    return status >= run.minimum && (!visibleOnly || magnitude < run.request.satPredictMag);
}

void Search(const Run& run, std::int32_t index) {
    PredictionTable& table = run.table;
    const ElementSet& entry = run.catalogue.entries[static_cast<std::size_t>(index)];
    Propagator satellite(entry, run.request.family);
    StepOutputs out;
    StepStatus status = PredictionStep(run.start, satellite, run.observer, run.mode, out);
    if (!Searched(run, entry)) {
        return;
    }
    const double period = satellite.WorkingSet().period * kMinute;  // days
    TenthsProgress progress(run.sink);
    JulianDate t = run.start;
    StepStatus previous = status;
    double previousMagnitude = kNoMagnitude;
    // A pass's result jumps 0.75 of an orbit, past the pass's set. The step found down after
    // that jump is no fresh set, and skipping another 0.85 of an orbit there would pass over
    // the next pass of a low satellite; a flare's 60 s jump leaves the set rule as it is.
    bool resultBeforeStatus = false;  // a result's jump lies between `previous` and `status`
    bool resultAtThisStep = false;
    // Jumps by a fraction of the period pass over no rise only on near-earth orbits: a satellite
    // on a 12-hour orbit can rise again sooner than 0.75 of its period after it rose. On longer
    // orbits the search steps through, and a pass with a result gives no other until it sets.
    const bool jumps = satellite.WorkingSet().deep == 0;
    bool passRecorded = false;
    do {
        if (Up(status)) {
            if (SearchesFlares(run)) {
                t += out.flareAngle >= kFarFlareAngle    ? kFarFlareStep
                     : out.flareAngle >= kNearFlareAngle ? kNearFlareStep
                                                         : kFlareStep;
            } else {
                t += kPassStep;
            }
        } else {
            t += kInvisibleStep;
            if (jumps && Up(previous) && (SearchesFlares(run) || !resultBeforeStatus)) {
                t += kSetSkip * period;
            }
        }
        if (Up(status) && !Up(previous)) {
            ++table.passes;
        }
        progress.Reach((t - run.start) * run.progressScale);

        previous = status;
        resultBeforeStatus = resultAtThisStep;
        resultAtThisStep = false;
        status = PredictionStep(t, satellite, run.observer, run.mode, out);
        passRecorded = passRecorded && Up(status);

        if (!passRecorded && IsResult(run, status, out.magnitude, previousMagnitude)) {
            if (SearchesFlares(run)) {
                // The step before was the brighter one.
                t -= kSecond;
                PredictionStep(t, satellite, run.observer, run.mode, out);
            }
            if (table.count >= kPredictionResults) {
                break;
            }
            PredictionResult& result = table.results[static_cast<std::size_t>(table.count)];
            result = {t, index, status, out.magnitude, out.flareAngle};
            ++table.count;
            if (run.sink.resultAdded != nullptr) {
                run.sink.resultAdded(run.sink.context, result);
            }
            if (SearchesFlares(run)) {
                t += kFlareSkip;
            } else if (jumps) {
                t += kResultSkip * period;
            } else {
                passRecorded = true;
            }
            resultAtThisStep = true;
        }
        previousMagnitude = out.magnitude;
    } while (t < run.end);
    progress.Finish();
}

}  // namespace

PredictionSpan SpanOf(const PredictionRequest& request) {
    const std::uint32_t hours = request.hours > kLongestSpan ? 1 : request.hours;
    const PredictionStart& s = request.start;
    const JulianDate start =
        JulianDateFromCalendar(s.year, s.month, s.day, s.hour, s.minute, s.second) - request.localOffset;
    return {start, start + hours * kHour};
}

PredictionMode ModeOf(const PredictionRequest& request) {
    return request.flares == 1 ? PredictionMode::flares : PredictionMode::passes;
}

PredictionTable RunPrediction(const SatelliteCatalogue& catalogue, const PredictionRequest& request, Observer& site,
                              const PredictionSink& sink) {
    const std::uint32_t began = platform::TickCountMs();
    PredictionTable table;

    const PredictionSpan span = SpanOf(request);
    const Run run{catalogue,
                  request,
                  site,
                  sink,
                  table,
                  ModeOf(request),
                  request.satPredictVisible == 1 ? StepStatus::Visible : StepStatus::AboveHorizon,
                  span.start,
                  span.end,
                  100.0 / (span.end - span.start)};

    const std::span<const std::int32_t> selection = request.selection.value_or(catalogue.selected);
    for (std::int32_t index = 0; index < catalogue.count; ++index) {
        const std::size_t i = static_cast<std::size_t>(index);
        if (i < selection.size() && selection[i] == 1) {
            Search(run, index);
        }
        if (sink.satellitesDone != nullptr) {
            sink.satellitesDone(sink.context, index + 1);
        }
    }
    table.elapsedMs = platform::TickCountMs() - began;
    return table;
}

}  // namespace lumok
