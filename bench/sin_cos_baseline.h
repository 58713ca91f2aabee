#pragma once

#include <benchmark/benchmark.h>

// A yardstick measured in the same run as the figures, so that figures from different machines
// (and from a loaded machine) can be compared: the time of one std::sin plus one std::cos of a
// varying argument.
namespace lumok {

// Seconds for one sine plus one cosine: the shortest of many short batches, measured once per
// program.
double SinCosBaselineSeconds();

// Adds the counter "per_sin_cos": the benchmark's time per iteration divided by the baseline.
void ReportBaselineRatio(benchmark::State& state);

}  // namespace lumok
