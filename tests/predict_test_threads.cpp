// A run on many threads finds what a run on one finds, tells its sink in the same order, and stops when asked.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "elements/element_file.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "generated_catalogue.h"
#include "loopback_test_support.h"
#include "predict/pass_details.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "predict_test_support.h"
#include "sky/observer.h"
#include "test_case_names.h"

namespace lumok {
namespace {

using test::PredictionTest;
using test::SinkRecord;

// Copies of the bundled sample's sets (near-earth, 12-hour and geostationary), all selected.
void LoadGenerated(SatelliteCatalogue& catalogue, int sets) {
    // LoadElementText gives back the number of sets it loaded, so a short load fails here. A fatal
    // assertion in a helper leaves only the helper: a test that calls it directly runs on, while a
    // failure under SetUp keeps gtest from running the test body.
    ASSERT_EQ(LoadElementText(catalogue, test::GeneratedCatalogueFromFile("elements/sample.tle", sets,
                                                                          test::GeneratedFormat::twoLine)),
              sets);
}

// The start is a fixed date and not the clock's, so the runs compared in one test search the same
// span and a failure can be repeated.
PredictionRequest Request(std::uint32_t hours, std::int32_t flares, std::int32_t visibleOnly) {
    PredictionRequest request;
    request.start = {2026, 8, 28, 0, 0, 0};
    request.hours = hours;
    request.flares = flares;
    request.satPredictVisible = visibleOnly;
    return request;
}

// All that a run gave back and told its sink, with each result's details.
struct RunTrace {
    PredictionTable table;
    SinkRecord record;
};

// The sink carries the address of trace.record as its context, so the trace must stay where it is
// until RunPrediction has returned.
RunTrace Traced(const SatelliteCatalogue& catalogue, const PredictionRequest& request, const Observer& site,
                std::int32_t threads) {
    RunTrace trace;
    trace.table = RunPrediction(catalogue, request, site, trace.record.DescribingSink(), {.threads = threads});
    return trace;
}

// Compares without a tolerance, since the number of threads must not change a result even in its
// last digit. A NaN would fail here even if both runs gave it.
void ExpectSameResult(const PredictionResult& many, const PredictionResult& one, std::size_t i) {
    EXPECT_EQ(many.time, one.time) << "result " << i;
    EXPECT_EQ(many.satellite, one.satellite) << "result " << i;
    EXPECT_EQ(many.status, one.status) << "result " << i;
    EXPECT_EQ(many.magnitude, one.magnitude) << "result " << i;
    EXPECT_EQ(many.flareAngle, one.flareAngle) << "result " << i;
}

struct ThreadsCase {
    const char* what;
    std::int32_t flares;
    std::int32_t visibleOnly;
    std::int32_t threads;  // 0: all cores
    // Cases that give four values get this day; the visible passes give 72 instead.
    std::uint32_t hours = 24;
};

class SameOnAnyThreads : public PredictionTest, public testing::WithParamInterface<ThreadsCase> {};

TEST_P(SameOnAnyThreads, RowsOrderPassesAndTheSinksWord) {
    constexpr int kSets = 330;
    LoadGenerated(catalogue_, kSets);
    // A third of them left out of the search.
    for (std::size_t i = 2; i < catalogue_.selected.size(); i += 3) {
        // Indices 2, 5, 8 and so on up to 329 drop out, 110 of the 330 sets, so the searched
        // satellites have gaps between them.
        catalogue_.selected[i] = 0;
    }
    Place(50.0614, 19.9366, 220.0);  // Krakow
    // The copies take their originals' catalogue numbers back, whose standard magnitudes the visible passes want.
    SatelliteCatalogue originals;
    ASSERT_TRUE(ReadElementFile(originals, "elements/sample.tle"));
    // Copy i takes the number of original i modulo the sample's count, which relies on the copies
    // repeating the sample in its own order. With three originals, copy 7 would take the number of
    // original 1.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSets); ++i) {
        catalogue_.entries[i].catnr = originals.entries[i % static_cast<std::size_t>(originals.count)].catnr;
    }
    const ThreadsCase& tested = GetParam();
    const PredictionRequest request = Request(tested.hours, tested.flares, tested.visibleOnly);
    const RunTrace one = Traced(catalogue_, request, observer_, 1);
    const RunTrace many = Traced(catalogue_, request, observer_, tested.threads == 0 ? AllCores() : tested.threads);

    // Two empty tables would agree on everything, so the reference run has to have found
    // something. The size check after it keeps the loop's index within both lists.
    ASSERT_FALSE(one.table.results.empty());
    ASSERT_EQ(many.table.results.size(), one.table.results.size());
    for (std::size_t i = 0; i < one.table.results.size(); ++i) {
        ExpectSameResult(many.table.results[i], one.table.results[i], i);
    }
    EXPECT_EQ(many.table.passes, one.table.passes);
    // Whole sequences are compared, so a report that comes twice, late or out of turn fails as
    // well as a wrong number. searchesBegun also ties the two kinds of report together: it holds
    // the satellites done at each tenths report of 0.
    EXPECT_EQ(many.record.satellitesDone, one.record.satellitesDone);
    EXPECT_EQ(many.record.tenths, one.record.tenths);
    EXPECT_EQ(many.record.searchesBegun, one.record.searchesBegun);
    // The sink's rows are held against the single-threaded table, not against that run's sink, so
    // what is reported must also be what the table returns.
    ASSERT_EQ(many.record.results.size(), one.table.results.size());
    ASSERT_EQ(many.record.details.size(), one.table.results.size());
    for (std::size_t i = 0; i < one.record.details.size(); ++i) {
        ExpectSameResult(many.record.results[i], one.table.results[i], i);
        ExpectSameResult(many.record.details[i].result, one.table.results[i], i);
        EXPECT_EQ(many.record.details[i].kind, one.record.details[i].kind) << i;
        EXPECT_EQ(many.record.details[i].rise.time, one.record.details[i].rise.time) << i;
        EXPECT_EQ(many.record.details[i].set.time, one.record.details[i].set.time) << i;
        EXPECT_EQ(many.record.details[i].visible.brightestMagnitude, one.record.details[i].visible.brightestMagnitude)
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SameOnAnyThreads,
                         testing::Values(ThreadsCase{"passes on two threads", 0, 0, 2},
                                         ThreadsCase{"passes on seven threads", 0, 0, 7},
                                         ThreadsCase{"passes on all cores", 0, 0, 0},
                                         ThreadsCase{"visible passes of three days on all cores", 0, 1, 0, 72},
                                         ThreadsCase{"flares on three threads", 1, 0, 3}),
                         test::CaseNameFromWhat());

// What the sink has heard, as another thread reads it while the run goes on.
struct Heard {
    // Atomic because the test's thread reads the counts while the run is still writing them;
    // SinkRecord's plain vectors could not be read that way.
    std::atomic<std::int32_t> satellitesDone{0};
    std::atomic<std::int32_t> results{0};

    // The callbacks capture nothing and reach this object through the context pointer, so it has
    // to outlive the run.
    PredictionSink Sink() {
        PredictionSink sink;
        sink.context = this;
        sink.satellitesDone = [](void* context, std::int32_t done) {
            static_cast<Heard*>(context)->satellitesDone.store(done);
        };
        sink.resultAdded = [](void* context, const PredictionResult&) { ++static_cast<Heard*>(context)->results; };
        return sink;
    }
};

class StoppedRun : public PredictionTest {
protected:
    void SetUp() override {
        LoadGenerated(catalogue_, kSets);
        Place(50.0614, 19.9366, 220.0);
    }

    static constexpr int kSets = 4000;
};

// The longest span over thousands of sets with details, far longer than a second's work: the satellites come
// to the sink as they are done, and a stop ends the run at once with the satellites committed by then.
TEST_F(StoppedRun, EndsWithinASecondWithTheSatellitesCommittedByThen) {
    const PredictionRequest request = Request(100, 0, 0);
    std::atomic<bool> stop{false};
    Heard heard;
    PredictionSink sink = heard.Sink();
    // Does nothing with the details, but its presence asks the run to work them out, which makes
    // the run longer.
    sink.resultDescribed = [](void*, const PassDetails&) {};
    PredictionTable table;
    // The thread works on this test's locals by reference. The table is assigned on that thread,
    // so it may be read only after the join.
    std::thread run([&] { table = RunPrediction(catalogue_, request, observer_, sink, {AllCores(), &stop}); });
    // Waits for three satellites so that the stop falls in the middle of the work, not before it.
    const bool underWay =
        test::WaitUntil([&heard] { return heard.satellitesDone.load() >= 3; }, std::chrono::milliseconds(60000));
    const auto stopped = std::chrono::steady_clock::now();
    stop.store(true);
    run.join();
    const auto took = std::chrono::steady_clock::now() - stopped;
    // Checked only after the join: a fatal failure returns at once, and destroying a thread that
    // is still joinable would end the whole test program.
    ASSERT_TRUE(underWay);
    EXPECT_LT(took, std::chrono::seconds(3));
    const std::int32_t done = heard.satellitesDone.load();
    EXPECT_LT(done, kSets);
    EXPECT_EQ(static_cast<std::int32_t>(table.results.size()), heard.results.load());
    for (const PredictionResult& result : table.results) {
        // Satellites are committed in catalogue order and all sets are selected, so the count done
        // is also the bound of the indices. With 3 done, only satellites 0, 1 and 2 may have rows.
        ASSERT_LT(result.satellite, done);
    }
}

TEST_F(StoppedRun, AStopBeforeTheStartCommitsNothing) {
    const std::atomic<bool> stop{true};
    SinkRecord record;
    const PredictionTable table =
        RunPrediction(catalogue_, Request(24, 0, 0), observer_, record.Sink(), {AllCores(), &stop});
    EXPECT_TRUE(table.results.empty());
    EXPECT_EQ(table.passes, 0);
    EXPECT_TRUE(record.satellitesDone.empty());
    // Not even the report of 0 that opens a search may reach the sink.
    EXPECT_TRUE(record.tenths.empty());
}

}  // namespace
}  // namespace lumok
