#pragma once

#include <array>
#include <cstdint>

#include "predict/pass_details.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/observer.h"

namespace lumok {

// The details of the last described run's results, entry i of result i of predictionTable then.
struct PassDetailsTable {
    std::array<PassDetails, kPredictionResults> entries{};
    std::int32_t count = 0;
};

extern PassDetailsTable passDetailsTable;

// No details, as before the first description.
void ResetPassDetailsTable();

// Replaces passDetailsTable with the details of every result of predictionTable, which the run of
// this request for this observer has just filled.
void DescribePredictionTable(const PredictionRequest& request, Observer& site);

}  // namespace lumok
