#include "predict/prediction_table.h"

namespace lumok {

PredictionTable predictionTable;

}  // namespace lumok
