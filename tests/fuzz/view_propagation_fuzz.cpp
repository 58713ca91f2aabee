// The views' propagations over any element text and any numbers: the time, the observer, the client
// area, the swap and refraction switches and the view's turn. A propagation that answers true has
// put its point on integer pixels; every conversion on the way is checked by the sanitizers.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "fuzz_input.h"
#include "orbit/propagator.h"
#include "sky/observer.h"
#include "sky/view_propagation.h"
#include "timecal/julian_date.h"

namespace {

using namespace lumok;

constexpr int kSatellitesPropagated = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const double offsetDays = input.TakeDouble();
    Observer observer;
    observer.latitude = input.TakeDouble();
    observer.longitude = input.TakeDouble();
    observer.altitude = input.TakeDouble();
    SkyPlotSettings settings;
    for (const std::size_t element : {0, 1, 4, 5}) {
        settings.transformation[element] = input.TakeDouble();
    }
    const std::uint8_t switches = input.TakeByte();
    settings.refraction = switches & 1;
    settings.swap = (switches >> 1) & 1;
    settings.radius = input.TakeByte() * 4;
    const int width = input.TakeByte() * 4;
    const int height = input.TakeByte() * 4;
    SatelliteCatalogue catalogue;
    LoadElementText(catalogue, input.Rest());

    const int shown = std::clamp(catalogue.count, 1, kSatellitesPropagated);
    for (std::int32_t index = 0; index < shown; ++index) {
        const JulianDate jd = EpochToJulianDate(catalogue.entries[static_cast<std::size_t>(index)].epoch) + offsetDays;
        for (const ModelFamily family : {ModelFamily::sgp4, ModelFamily::sgp8}) {
            Propagator satellite(catalogue.entries[static_cast<std::size_t>(index)], family);
            GeodeticPoint point;
            Vector position;
            Vector velocity;
            Pixel pixel;
            PropagateToGround(satellite, point, position, velocity, pixel, jd, width, height);
            GroundOf(satellite.ContinueTo(jd + 0.01), point, position, velocity, pixel, jd + 0.01, width, height);
            LookAngles look;
            PropagateToSky(satellite, observer, look, position, pixel, jd, settings);
            SkyOf(satellite.ContinueTo(jd - 0.01), observer, look, position, pixel, jd - 0.01, settings);
        }
    }
    return 0;
}
