#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "elements/satellite_catalogue.h"
#include "predict/pass_details.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/observer.h"

namespace lumok {

// What a background run has found since the last look.
struct PredictionNews {
    std::vector<PassDetails> described;  // each result with its details, in the table's order
    std::int32_t satellitesDone = 0;
    std::int32_t tenths = 0;
    // Once, when the run is over (finished or stopped): its table, whose results are those of all the news.
    std::optional<PredictionTable> ended;
};

// A run on a thread of its own, over its own copies of the catalogue and the observer, whose results
// (described) a window takes while it keeps working. Destroying it stops the run and waits for its end.
class BackgroundPrediction {
public:
    BackgroundPrediction(SatelliteCatalogue catalogue, const PredictionRequest& request, const Observer& site,
                         std::int32_t threads);
    ~BackgroundPrediction();
    BackgroundPrediction(const BackgroundPrediction&) = delete;
    BackgroundPrediction& operator=(const BackgroundPrediction&) = delete;

    // Asks the run to end soon, with the satellites done by then; any thread may ask.
    void Stop();

    PredictionNews TakeNews();

    // The copy searched, which the results' indices refer to.
    const SatelliteCatalogue& Catalogue() const { return catalogue_; }

private:
    static PredictionSink SinkOf(BackgroundPrediction& run);

    const SatelliteCatalogue catalogue_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    PredictionNews news_;
    std::jthread thread_;
};

}  // namespace lumok
