#pragma once

#include <array>
#include <cstdint>

#include "predict/pass_details.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/observer.h"

namespace lumok {

// The details of a run's results, entry i of result i of its table.
struct PassDetailsTable {
    std::array<PassDetails, kPredictionResults> entries{};
    std::int32_t count = 0;
};

// The details of every result of the table, which the run of this request for this observer filled.
PassDetailsTable DescribePredictionTable(const SatelliteCatalogue& catalogue, const PredictionTable& table,
                                         const PredictionRequest& request, Observer& site);

}  // namespace lumok
