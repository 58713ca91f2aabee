#include "app/prediction_results.h"

namespace lumok {

PredictionResults predictionResults;

}  // namespace lumok
