#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

#include "elements/satellite_catalogue.h"
#include "orbit/front_end.h"
#include "predict/prediction_step.h"
#include "predict/prediction_table.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

// A local date and time of day.
struct PredictionStart {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A run's inputs besides the observer and the loaded catalogue.
struct PredictionRequest {
    PredictionStart start;                   // local time
    std::uint32_t hours = 0;                 // whole hours; above 100 reads as 1
    double localOffset = 0.0;                // days, local minus universal time
    std::int32_t flares = 0;                 // "flares": 1 predicts Iridium flares instead of passes
    std::int32_t satPredictVisible = 0;      // "SatPredictVisible": 1 keeps visible passes (and faint enough flares)
    double satPredictMag = 20.0;             // "SatPredictMag": with it, only magnitudes below this
    ModelFamily family = ModelFamily::sgp4;  // "s4_s8"
    // 1 marks a satellite to search; without a selection of its own the run searches the catalogue's.
    std::optional<std::span<const std::int32_t>> selection = std::nullopt;
};

struct PassDetails;

// Where a run reports its progress; any callback may be left empty. Every callback runs on the thread that
// called RunPrediction, in the same order whatever the number of threads: satellite by satellite in catalogue
// order, each once every satellite before it is done.
struct PredictionSink {
    void* context = nullptr;
    // Catalogue indices done, selected or not (1 to the catalogue's count).
    void (*satellitesDone)(void* context, std::int32_t done) = nullptr;
    // Tenths of the span done for the satellite being searched: 0 when its search begins, up to 10.
    void (*tenthsDone)(void* context, std::int32_t tenths) = nullptr;
    // A result just appended to the table.
    void (*resultAdded)(void* context, const PredictionResult& result) = nullptr;
    // With it, the threads that search also describe each result, handed on right after resultAdded.
    void (*resultDescribed)(void* context, const PassDetails& details) = nullptr;
};

// How a run goes, which leaves its results as they are.
struct PredictionWorkers {
    std::int32_t threads = 1;  // searching at once; below 1 reads as 1
    // Set from any thread: the run ends soon after, with the satellites committed to the table by then.
    const std::atomic<bool>* stop = nullptr;
};

// As many threads as the machine runs at once.
std::int32_t AllCores();

// The instants a run searches between (universal time) and what it searches for.
struct PredictionSpan {
    JulianDate start = 0.0;
    JulianDate end = 0.0;
};
PredictionSpan SpanOf(const PredictionRequest& request);
PredictionMode ModeOf(const PredictionRequest& request);

// Searches the span for the passes (or flares) of every selected satellite of the catalogue over
// the observer: the results, the passes met and the run's time. Each thread searches whole satellites
// with its own copy of the observer.
PredictionTable RunPrediction(const SatelliteCatalogue& catalogue, const PredictionRequest& request,
                              const Observer& site, const PredictionSink& sink, const PredictionWorkers& workers = {});

}  // namespace lumok
