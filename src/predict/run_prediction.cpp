#include "predict/run_prediction.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "orbit/angles.h"
#include "platform/tick_count.h"
#include "predict/element_set_tests.h"
#include "predict/pass_details.h"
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
    PredictionMode mode;
    StepStatus minimum;
    JulianDate start;
    JulianDate end;
    double progressScale;  // percent per day
    const std::atomic<bool>* stop;
    bool describes;
};

bool Stopped(const Run& run) { return run.stop != nullptr && run.stop->load(std::memory_order_relaxed); }

// A result and the tenths of the span its satellite's search had reached when it was found.
struct FoundResult {
    PredictionResult result;
    std::int32_t tenthsBefore = 0;
};

// What the search of one satellite found, kept until every satellite before it is committed, so that the sink
// hears of it as a one-thread run would tell it.
struct SatelliteFindings {
    bool searched = false;
    std::int32_t tenths = 0;  // the last tenth reached
    std::int32_t passes = 0;
    std::vector<FoundResult> results;
    std::vector<PassDetails> details;  // of each result, when the run describes them
};

// Each tenth of the span searched, counted once and in order from 0 when the search begins.
class TenthsProgress {
public:
    explicit TenthsProgress(SatelliteFindings& findings) : findings_(findings) {
        findings_.searched = true;
        findings_.tenths = 0;
    }

    // At most ten tenths: the last step may overshoot the end, and a span of no hours has an infinite scale.
    void Reach(double percent) {
        while (findings_.tenths < kTenths && percent >= findings_.tenths * 10.0 + 10.0) {
            ++findings_.tenths;
        }
    }

    // The search is over, though its last step (or a result's jump) may have left the last tenths uncounted.
    void Finish() { Reach(100.0); }

private:
    SatelliteFindings& findings_;
};

bool Up(StepStatus status) { return status != StepStatus::Invisible; }

bool SearchesFlares(const Run& run) { return run.mode == PredictionMode::flares; }

bool Searched(const Run& run, const ElementSet& entry, const Observer& observer) {
    if (SearchesFlares(run)) {
        return PassPossible(entry, observer) && !FlareExcluded(entry.catnr);
    }
    return !IsGeostationary(entry) && PassPossible(entry, observer);
}

bool IsResult(const Run& run, StepStatus status, double magnitude, double previousMagnitude) {
    const bool visibleOnly = run.request.satPredictVisible == 1;
    if (SearchesFlares(run)) {
        return status == StepStatus::Flare && magnitude != kNoMagnitude && previousMagnitude != kNoMagnitude &&
               magnitude > previousMagnitude && (!visibleOnly || magnitude < run.request.satPredictMag);
    }
    return status >= run.minimum && (!visibleOnly || magnitude < run.request.satPredictMag);
}

enum class SearchEnd : std::uint8_t { finished, stopped };

SearchEnd Search(const Run& run, std::int32_t index, Observer& observer, SatelliteFindings& findings) {
    const ElementSet& entry = run.catalogue.entries[static_cast<std::size_t>(index)];
    Propagator satellite(entry, run.request.family);
    StepOutputs out;
    StepStatus status = PredictionStep(run.start, satellite, observer, run.mode, out);
    if (!Searched(run, entry, observer)) {
        return SearchEnd::finished;
    }
    const double period = satellite.WorkingSet().period * kMinute;  // days
    TenthsProgress progress(findings);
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
        if (Stopped(run)) {
            return SearchEnd::stopped;
        }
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
            ++findings.passes;
        }
        progress.Reach((t - run.start) * run.progressScale);

        previous = status;
        resultBeforeStatus = resultAtThisStep;
        resultAtThisStep = false;
        status = PredictionStep(t, satellite, observer, run.mode, out);
        passRecorded = passRecorded && Up(status);

        if (!passRecorded && IsResult(run, status, out.magnitude, previousMagnitude)) {
            if (SearchesFlares(run)) {
                // The step before was the brighter one.
                t -= kSecond;
                PredictionStep(t, satellite, observer, run.mode, out);
            }
            findings.results.push_back({{t, index, status, out.magnitude, out.flareAngle}, findings.tenths});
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
    if (run.describes) {
        const PassDetailsRequest details{{run.start, run.end}, run.mode, run.request.family};
        for (const FoundResult& found : findings.results) {
            if (Stopped(run)) {
                return SearchEnd::stopped;
            }
            findings.details.push_back(DescribeResult(run.catalogue, found.result, details, observer));
        }
    }
    return SearchEnd::finished;
}

// The satellites' findings as the threads leave them, taken in catalogue order.
class FindingsShelf {
public:
    explicit FindingsShelf(std::int32_t satellites) : slots_(static_cast<std::size_t>(satellites)) {}

    void Put(std::int32_t index, SatelliteFindings findings, SearchEnd end) {
        {
            const std::lock_guard lock(mutex_);
            Slot& slot = slots_[static_cast<std::size_t>(index)];
            slot.findings = std::move(findings);
            slot.end = end;
            slot.put = true;
        }
        put_.notify_one();
    }

    bool IsPut(std::int32_t index) {
        const std::lock_guard lock(mutex_);
        return slots_[static_cast<std::size_t>(index)].put;
    }

    // The satellite's findings once they are put; nothing when its search was stopped.
    std::optional<SatelliteFindings> TakeWhenPut(std::int32_t index) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[static_cast<std::size_t>(index)];
        put_.wait(lock, [&slot] { return slot.put; });
        if (slot.end == SearchEnd::stopped) {
            return std::nullopt;
        }
        return std::move(slot.findings);
    }

private:
    struct Slot {
        SatelliteFindings findings;
        SearchEnd end = SearchEnd::finished;
        bool put = false;
    };
    std::mutex mutex_;
    std::condition_variable put_;
    std::vector<Slot> slots_;
};

// Adds the satellites' findings to the table and tells the sink of them, in catalogue order, up to the first
// satellite whose search was stopped. The shelf holds the searched satellites' findings in the same order.
class OrderedCommit {
public:
    OrderedCommit(const PredictionSink& sink, PredictionTable& table, FindingsShelf& shelf,
                  const std::vector<std::int32_t>& searched, std::int32_t satellites)
        : sink_(sink), table_(table), shelf_(shelf), searched_(searched), satellites_(satellites) {}

    // Without waiting: up to the first searched satellite whose findings are not there yet.
    void CommitReady() {
        while (next_ < satellites_ && !ended_ && (!NextIsSearched() || shelf_.IsPut(nextSearched_))) {
            CommitNext();
        }
    }

    void CommitAll() {
        while (next_ < satellites_ && !ended_) {
            CommitNext();
        }
    }

private:
    bool NextIsSearched() const {
        return nextSearched_ < static_cast<std::int32_t>(searched_.size()) &&
               searched_[static_cast<std::size_t>(nextSearched_)] == next_;
    }

    void CommitNext() {
        if (NextIsSearched()) {
            const std::optional<SatelliteFindings> findings = shelf_.TakeWhenPut(nextSearched_);
            if (!findings) {
                ended_ = true;
                return;
            }
            Report(*findings);
            ++nextSearched_;
        }
        ++next_;
        if (sink_.satellitesDone != nullptr) {
            sink_.satellitesDone(sink_.context, next_);
        }
    }

    void Report(const SatelliteFindings& findings) {
        table_.passes += findings.passes;
        if (!findings.searched) {
            return;
        }
        std::int32_t tenths = 0;
        ReportTenths(tenths);
        for (std::size_t i = 0; i < findings.results.size(); ++i) {
            const FoundResult& found = findings.results[i];
            while (tenths < found.tenthsBefore) {
                ReportTenths(++tenths);
            }
            table_.results.push_back(found.result);
            if (sink_.resultAdded != nullptr) {
                sink_.resultAdded(sink_.context, found.result);
            }
            if (sink_.resultDescribed != nullptr) {
                sink_.resultDescribed(sink_.context, findings.details[i]);
            }
        }
        while (tenths < findings.tenths) {
            ReportTenths(++tenths);
        }
    }

    void ReportTenths(std::int32_t tenths) const {
        if (sink_.tenthsDone != nullptr) {
            sink_.tenthsDone(sink_.context, tenths);
        }
    }

    const PredictionSink& sink_;
    PredictionTable& table_;
    FindingsShelf& shelf_;
    const std::vector<std::int32_t>& searched_;
    const std::int32_t satellites_;
    std::int32_t next_ = 0;          // catalogue index
    std::int32_t nextSearched_ = 0;  // place in searched_
    bool ended_ = false;
};

// The catalogue indices the run searches, in order.
std::vector<std::int32_t> SelectedIndices(std::int32_t satellites, std::span<const std::int32_t> selection) {
    std::vector<std::int32_t> selected;
    for (std::int32_t index = 0; index < satellites && static_cast<std::size_t>(index) < selection.size(); ++index) {
        if (selection[static_cast<std::size_t>(index)] == 1) {
            selected.push_back(index);
        }
    }
    return selected;
}

}  // namespace

std::int32_t AllCores() { return std::max(1, static_cast<std::int32_t>(std::thread::hardware_concurrency())); }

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

PredictionTable RunPrediction(const SatelliteCatalogue& catalogue, const PredictionRequest& request,
                              const Observer& site, const PredictionSink& sink, const PredictionWorkers& workers) {
    const std::uint32_t began = platform::TickCountMs();
    PredictionTable table;

    const PredictionSpan span = SpanOf(request);
    const Run run{catalogue,
                  request,
                  ModeOf(request),
                  request.satPredictVisible == 1 ? StepStatus::Visible : StepStatus::AboveHorizon,
                  span.start,
                  span.end,
                  100.0 / (span.end - span.start),
                  workers.stop,
                  sink.resultDescribed != nullptr};

    const std::vector<std::int32_t> searched =
        SelectedIndices(catalogue.count, request.selection.value_or(catalogue.selected));
    const std::int32_t count = static_cast<std::int32_t>(searched.size());
    FindingsShelf shelf(count);
    OrderedCommit commit(sink, table, shelf, searched, catalogue.count);
    std::atomic<std::int32_t> untaken{0};
    // Each thread takes the next satellite nobody has taken; a stopped search ends its thread. The calling
    // thread searches too, and commits what is ready after each of its satellites.
    const auto searchSatellites = [&](Observer observer, OrderedCommit* committing) {
        for (std::int32_t place = untaken++; place < count; place = untaken++) {
            SatelliteFindings findings;
            const SearchEnd end = Stopped(run)
                                      ? SearchEnd::stopped
                                      : Search(run, searched[static_cast<std::size_t>(place)], observer, findings);
            shelf.Put(place, std::move(findings), end);
            if (committing != nullptr) {
                committing->CommitReady();
            }
            if (end == SearchEnd::stopped) {
                return;
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::int32_t helper = 1; helper < workers.threads; ++helper) {
            helpers.emplace_back([&searchSatellites, &site] { searchSatellites(site, nullptr); });
        }
        searchSatellites(site, &commit);
        commit.CommitAll();
    }
    table.elapsedMs = platform::TickCountMs() - began;
    return table;
}

}  // namespace lumok
