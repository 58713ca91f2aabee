// The element reader over any bytes (two-line or OMM, as the text shows), each loaded satellite
// propagated by both model families around its epoch, and the report page computed and laid out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/views/report_view.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "orbit/propagator.h"
#include "predict/report_lines.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace {

using namespace lumok;

// Enough to reach the entries after a damaged one; all 400 would only slow the search.
constexpr int kSatellitesPropagated = 4;
constexpr double kOffsetsDays[] = {0.0, 0.37, -3.0, 45.0};
constexpr JulianDate kSomeDay = 2461281.0;  // for an epoch that names no year

void ShowReport(const SatelliteCatalogue& catalogue, std::int32_t index, ModelFamily family, JulianDate jd) {
    ReportInputs inputs;
    inputs.currentTime = jd;
    inputs.currentSatellite = index;
    inputs.family = family;
    inputs.downlink = 437.8;
    inputs.uplink = 145.8;
    inputs.iridiumMode = (index % 2) == 1;
    inputs.modelComparison = family == ModelFamily::sgp8;
    ElementSet working;
    Observer site = DefaultObserver();
    const ReportQuantities quantities = ComputeReportQuantities(catalogue, inputs, working, site);
    BuildReportPage(inputs, quantities, 1.0, {0, 0, 480, 640});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SatelliteCatalogue catalogue;
    LoadElementText(catalogue, std::string_view(reinterpret_cast<const char*>(data), size));
    // An empty catalogue still shows entry 0 in the report.
    const int shown = std::clamp(catalogue.count, 1, kSatellitesPropagated);
    for (std::int32_t index = 0; index < shown; ++index) {
        const JulianDate epoch = EpochToJulianDate(catalogue.entries[static_cast<std::size_t>(index)].epoch);
        const JulianDate around = epoch == kRefusedDate ? kSomeDay : epoch;
        for (const ModelFamily family : {ModelFamily::sgp4, ModelFamily::sgp8}) {
            Propagator satellite(catalogue.entries[static_cast<std::size_t>(index)], family);
            for (const double offset : kOffsetsDays) {
                satellite.ContinueTo(around + offset);
            }
            ShowReport(catalogue, index, family, around + 1.0);
        }
    }
    return 0;
}
