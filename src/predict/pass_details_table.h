#pragma once

#include <vector>

#include "predict/pass_details.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/observer.h"

namespace lumok {

// The details of a run's results, entry i of result i of its table.
struct PassDetailsTable {
    std::vector<PassDetails> entries;
};

// The details of every result of the table, which the run of this request for this observer filled.
PassDetailsTable DescribePredictionTable(const SatelliteCatalogue& catalogue, const PredictionTable& table,
                                         const PredictionRequest& request, const Observer& site);

}  // namespace lumok
