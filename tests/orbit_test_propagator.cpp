// A propagator is one satellite's value: its fresh-start answers do not depend on what it was asked
// before, its copies and other satellites' propagators run apart from it, also on other threads.
#include <array>
#include <cstddef>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "orbit/front_end.h"
#include "orbit/propagation.h"
#include "orbit/propagator.h"
#include "orbit_test_support.h"
#include "test_case_names.h"

namespace lumok {
namespace {

using orbit_test::ExpectSameState;
using orbit_test::FileElements;
using orbit_test::MakeElementSet;

struct Satellite {
    const char* what;
    FileElements elements;
    ModelFamily family;
};

Propagator Start(const Satellite& s) { return Propagator(MakeElementSet(s.elements), s.family); }

MinutesSinceEpoch Minutes(double minutes) { return MinutesSinceEpoch{minutes}; }

// Resonant deep-space sets, whose running form carries the resonance integrator and the lunar-solar
// periodics from call to call.
class DeepSpacePropagator : public ::testing::TestWithParam<Satellite> {};

INSTANTIATE_TEST_SUITE_P(
    Orbits, DeepSpacePropagator,
    ::testing::Values(Satellite{"Molniya SDP4", orbit_test::kMolniya, ModelFamily::sgp4},
                      Satellite{"Molniya SDP8", orbit_test::kMolniya, ModelFamily::sgp8},
                      Satellite{"geostationary SDP4", orbit_test::kGeostationary, ModelFamily::sgp4},
                      Satellite{"geostationary SDP8", orbit_test::kGeostationary, ModelFamily::sgp8}),
    lumok::test::CaseNameFromWhat());

// After the running form has gone far out and back, At still answers as a fresh start, also within
// 30 minutes of the running form's last time; and it leaves the running form's course alone.
TEST_P(DeepSpacePropagator, AtAnswersAsAFreshStartWhateverWasAskedBefore) {
    Propagator satellite = Start(GetParam());
    Propagator withoutAt = Start(GetParam());
    const Propagator fresh = Start(GetParam());
    for (const double far : {100000.0, -50000.0, 20000.0, 20010.0}) {
        satellite.ContinueTo(Minutes(far));
        withoutAt.ContinueTo(Minutes(far));
        for (const double t : {0.0, 700.0, 20005.0, -3000.0}) {
            ExpectSameState(satellite.At(Minutes(t)), fresh.At(Minutes(t)),
                            std::to_string(far) + " then " + std::to_string(t));
        }
    }
    // Within 30 minutes of its last time the running form answers otherwise: the checks above tell
    // the two apart.
    EXPECT_NE(Propagator(withoutAt).ContinueTo(Minutes(20005.0)).position.x, fresh.At(Minutes(20005.0)).position.x);
    ExpectSameState(satellite.ContinueTo(Minutes(20020.0)), withoutAt.ContinueTo(Minutes(20020.0)), "running form");
}

// A copy takes the history so far and then goes its own way: the times asked of the one do not reach
// the other, though both lie within 30 minutes of the history's last time.
TEST_P(DeepSpacePropagator, ACopyRunsOnIndependentlyOfTheOriginal) {
    const auto started = [] {
        Propagator satellite = Start(GetParam());
        satellite.ContinueTo(Minutes(0.0));
        satellite.ContinueTo(Minutes(5000.0));
        return satellite;
    };
    Propagator original = started();
    Propagator copy = original;
    Propagator originalAlone = started();
    Propagator copyAlone = started();
    const struct {
        double original;
        double copy;
    } steps[] = {{12000.0, 5010.0}, {5015.0, -100.0}, {5016.0, 5020.0}};
    for (const auto& step : steps) {
        ExpectSameState(original.ContinueTo(Minutes(step.original)), originalAlone.ContinueTo(Minutes(step.original)),
                        "original at " + std::to_string(step.original));
        ExpectSameState(copy.ContinueTo(Minutes(step.copy)), copyAlone.ContinueTo(Minutes(step.copy)),
                        "copy at " + std::to_string(step.copy));
    }
}

// After Restart the running form goes on as from a fresh start, not from the periodics of five
// minutes before.
TEST_P(DeepSpacePropagator, RestartMakesTheRunningFormStartAfresh) {
    Propagator satellite = Start(GetParam());
    for (const double t : {-7000.0, 20000.0, 20010.0}) {
        satellite.ContinueTo(Minutes(t));
    }
    Propagator notRestarted = satellite;
    satellite.Restart();
    Propagator fresh = Start(GetParam());
    for (const double t : {20015.0, 20016.0}) {
        ExpectSameState(satellite.ContinueTo(Minutes(t)), fresh.ContinueTo(Minutes(t)), t);
    }
    // Without Restart the answer differs: the check above tells the two apart.
    EXPECT_NE(notRestarted.ContinueTo(Minutes(20015.0)).position.x, Start(GetParam()).At(Minutes(20015.0)).position.x);
}

// Each thread's satellites: a deep-space and a near-earth one on both families, so that both threads
// run every model at once.
using Share = std::array<Satellite, 4>;

constexpr std::array<Share, 2> kShares{{
    {{{"Molniya SDP4", orbit_test::kMolniya, ModelFamily::sgp4},
      {"Molniya SDP8", orbit_test::kMolniya, ModelFamily::sgp8},
      {"report near-earth SGP4", orbit_test::kReportNearEarth, ModelFamily::sgp4},
      {"report near-earth SGP8", orbit_test::kReportNearEarth, ModelFamily::sgp8}}},
    {{{"geostationary SDP4", orbit_test::kGeostationary, ModelFamily::sgp4},
      {"geostationary SDP8", orbit_test::kGeostationary, ModelFamily::sgp8},
      {"low earth SGP4", orbit_test::kLowEarthOrbit, ModelFamily::sgp4},
      {"low earth SGP8", orbit_test::kLowEarthOrbit, ModelFamily::sgp8}}},
}};

constexpr int kSteps = 2000;

// Every satellite of the share started, then at each of kSteps one-minute steps the running form's
// answer and a fresh start's ten hours on: satellite by satellite within a step.
std::vector<Propagation> RunShare(const Share& share) {
    std::vector<Propagator> satellites;
    for (const Satellite& s : share) {
        satellites.push_back(Start(s));
    }
    std::vector<Propagation> states;
    states.reserve(2 * share.size() * kSteps);
    for (int minute = 0; minute < kSteps; ++minute) {
        for (Propagator& satellite : satellites) {
            states.push_back(satellite.ContinueTo(Minutes(minute)));
            states.push_back(satellite.At(Minutes(minute + 600.0)));
        }
    }
    return states;
}

// Two threads, each with satellites of its own, answer to the bit as one thread does: no model keeps
// a satellite's state where another satellite's calls reach it.
TEST(PropagatorThreads, TwoThreadsGiveTheResultsOfOne) {
    std::array<std::vector<Propagation>, kShares.size()> alone;
    for (std::size_t i = 0; i < kShares.size(); ++i) {
        alone[i] = RunShare(kShares[i]);
    }

    std::array<std::vector<Propagation>, kShares.size()> together;
    std::latch ready(kShares.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < kShares.size(); ++i) {
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            together[i] = RunShare(kShares[i]);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    for (std::size_t i = 0; i < kShares.size(); ++i) {
        ASSERT_EQ(together[i].size(), alone[i].size());
        for (std::size_t k = 0; k < alone[i].size(); ++k) {
            const Satellite& s = kShares[i][k / 2 % kShares[i].size()];
            ExpectSameState(together[i][k], alone[i][k],
                            std::string(s.what) + (k % 2 == 0 ? " running form" : " fresh start") + " at step " +
                                std::to_string(k / (2 * kShares[i].size())));
        }
    }
}

}  // namespace
}  // namespace lumok
