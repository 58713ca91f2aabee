#pragma once

#include "app/session/session.h"

namespace lumok {

// "Prediction": a local start (the session's clock, simulated or not) and a number of hours, the search of
// passes (or flares) run by "Predict" with its progress, and the results newest first; the results are the
// session's as soon as they are found. "OK" with a result selected jumps to it: its satellite becomes current
// and selected, and the clock pauses at its time.
void PredictionDialog(Session& session);

}  // namespace lumok
