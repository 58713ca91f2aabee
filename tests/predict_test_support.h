#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "elements/element_file.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/propagator.h"
#include "predict/pass_details.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/look_angles.h"
#include "sky/observer.h"
#include "sky/observer_frame.h"
#include "timecal/julian_date.h"

namespace lumok::test {

// The catalogue and the observer are the test's own, the observer at the default location until Place
// moves it.
class PredictionTest : public ::testing::Test {
protected:
    void Place(double latitudeDegrees, double longitudeDegrees, double altitudeMetres) {
        observer_ = ObserverAt(latitudeDegrees * kDegreesToRadians, longitudeDegrees * kDegreesToRadians,
                               altitudeMetres / 1000.0);
    }

    void SelectOnly(std::int32_t index) {
        std::ranges::fill(catalogue_.selected, 0);
        catalogue_.selected[static_cast<std::size_t>(index)] = 1;
    }

    SatelliteCatalogue catalogue_;
    Observer observer_ = DefaultObserver();
};

// What a run told its sink.
struct SinkRecord {
    std::vector<std::int32_t> satellitesDone;
    std::vector<std::int32_t> tenths;
    std::vector<PredictionResult> results;
    // The satellites done when each search began (a tenths report of 0).
    std::vector<std::int32_t> searchesBegun;
    // From DescribingSink only.
    std::vector<PassDetails> details;

    PredictionSink Sink() {
        PredictionSink sink;
        sink.context = this;
        sink.satellitesDone = [](void* context, std::int32_t done) {
            static_cast<SinkRecord*>(context)->satellitesDone.push_back(done);
        };
        sink.tenthsDone = [](void* context, std::int32_t reported) {
            SinkRecord& record = *static_cast<SinkRecord*>(context);
            record.tenths.push_back(reported);
            if (reported == 0) {
                record.searchesBegun.push_back(record.satellitesDone.empty() ? 0 : record.satellitesDone.back());
            }
        };
        sink.resultAdded = [](void* context, const PredictionResult& result) {
            static_cast<SinkRecord*>(context)->results.push_back(result);
        };
        return sink;
    }

    // The same, asking the run to describe each result.
    PredictionSink DescribingSink() {
        PredictionSink sink = Sink();
        sink.resultDescribed = [](void* context, const PassDetails& described) {
            static_cast<SinkRecord*>(context)->details.push_back(described);
        };
        return sink;
    }
};

// Catalogue entry index started for SGP4/SDP4.
inline Propagator Satellite(const SatelliteCatalogue& catalogue, std::int32_t index) {
    return {catalogue.entries[static_cast<std::size_t>(index)], ModelFamily::sgp4};
}

// Whether the satellite stands above the observer's horizon at each of `seconds` seconds from `from`
// on: SGP4 started afresh at `from` and continued second by second, and the plain look angles. The
// searches are checked against this scan, which shares none of their stepping.
inline std::vector<bool> UpEachSecond(const SatelliteCatalogue& catalogue, std::int32_t index, JulianDate from,
                                      std::int64_t seconds, const Observer& site) {
    constexpr double kSecond = 1.0 / 86400.0;
    std::vector<bool> up;
    Propagator satellite = Satellite(catalogue, index);
    for (std::int64_t s = 0; s < seconds; ++s) {
        const JulianDate t = from + static_cast<double>(s) * kSecond;
        const Propagation p = satellite.ContinueTo(t);
        LookAngles look;
        ComputeLookAngles(ObserverFrameAt(t, site), p.position, p.velocity, look, Azimuth::onlyAboveHorizon,
                          Refraction::none);
        up.push_back(look.elevation > 0.0);
    }
    return up;
}

// The table's results as a list.
inline std::vector<PredictionResult> Results(const PredictionTable& table) { return table.results; }

}  // namespace lumok::test
