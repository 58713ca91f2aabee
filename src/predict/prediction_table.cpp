#include "predict/prediction_table.h"

namespace lumok {

PredictionTable predictionTable;

void ResetPredictionTable() { predictionTable = PredictionTable{}; }

}  // namespace lumok
