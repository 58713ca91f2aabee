#pragma once

#include "predict/pass_details_table.h"
#include "predict/prediction_table.h"

namespace lumok {

// What the "Prediction" dialog lists and exports: the last run's results and their details, kept from
// run to run and across the dialog's openings until the next run replaces them.
struct PredictionResults {
    PredictionTable table;
    PassDetailsTable details;
};

}  // namespace lumok
