#include "cli/look_command.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/element_file_input.h"
#include "cli/exit_status.h"
#include "cli/observer_place.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/not_a_number.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "predict/csv_field.h"
#include "sky/geodetic.h"
#include "sky/look_angles.h"
#include "sky/moon.h"
#include "sky/observer.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "sky/sun.h"
#include "sky/view_propagation.h"

namespace lumok {
namespace {

constexpr const char* kHeader =
    "index,catalog,azimuth_deg,elevation_deg,range_km,range_rate_km_s,lat_deg,lon_deg,alt_km\n";

struct LookRequest {
    const char* file = nullptr;
    PlaceArguments place;
    double jd = kNaN;
    bool refraction = false;
};

std::optional<ObserverPlace> ParseRequest(int argc, char** argv, LookRequest& request) {
    std::vector<CommandOption> options{
        JulianDateOption("--jd", request.jd),
        FlagOption("--refraction", [&request] { request.refraction = true; }),
    };
    AddPlaceOptions(options, request.place);
    if (!ParseArguments(argc, argv, options, request.file) || request.file == nullptr || std::isnan(request.jd)) {
        return std::nullopt;
    }
    return GivenPlace(request.place);
}

void PrintRow(const std::string& index, const std::string& catalog, const LookAngles& look, double range,
              double rangeRate, const GeodeticPoint& point) {
    std::printf("%s,%s,%s,%s,%s,%s,%s,%s,%s\n", index.c_str(), catalog.c_str(),
                CsvNumber(look.azimuth * kRadiansToDegrees, "%.6f").c_str(),
                CsvNumber(look.elevation * kRadiansToDegrees, "%.6f").c_str(), CsvNumber(range, "%.3f").c_str(),
                CsvNumber(rangeRate, "%.6f").c_str(), CsvNumber(point.latitude * kRadiansToDegrees, "%.6f").c_str(),
                CsvNumber(point.longitude * kRadiansToDegrees, "%.6f").c_str(),
                CsvNumber(point.altitude, "%.3f").c_str());
}

// The body's name from the planet table, without its padding, in lower case.
std::string BodyName(int body) {
    std::string name(planetElements[body].name.data());
    name.erase(name.find_last_not_of(' ') + 1);
    for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name;
}

// Sun and planets: look angles always with an azimuth, as the sky view computes them; a range
// rate does not apply to their motionless positions.
void PrintBody(const std::string& name, JulianDate jd, const ObserverFrame& frame, const Vector& position,
               std::int32_t refraction) {
    const Vector still{};
    LookAngles look;
    ComputeLookAngles(frame, position, still, look, Azimuth::always, RefractionSwitch(refraction));
    GeodeticPoint point;
    PositionToGeodetic(jd, position, point);
    PrintRow(name, "", look, look.range, kNaN, point);
}

}  // namespace

int RunLookCommand(int argc, char** argv) {
    LookRequest request;
    const std::optional<ObserverPlace> place = ParseRequest(argc, argv, request);
    if (!place) {
        return kUsageError;
    }
    SatelliteCatalogue catalogue;
    if (!ReadCommandElementFile(catalogue, request.file)) {
        return kExitFailure;
    }
    const Observer observer =
        ObserverAt(place->latitude / kRadiansToDegrees, place->longitude / kRadiansToDegrees, place->altitude / 1000.0);
    const JulianDate jd = request.jd;
    const std::int32_t refraction = request.refraction ? 1 : 0;

    std::fputs(kHeader, stdout);
    SkyPlotSettings settings;
    settings.refraction = refraction;
    for (int index = 0; index < catalogue.count; ++index) {
        LookAngles look;
        Vector position;
        Pixel pixel;
        GeodeticPoint point;
        const ElementSet& entry = catalogue.entries[static_cast<std::size_t>(index)];
        const std::string catalog = std::to_string(entry.catnr);
        if (!PropagateToSky(Propagator(entry, ModelFamily::sgp4), observer, look, position, pixel, jd, settings)) {
            PrintRow(std::to_string(index), catalog, LookAngles{kNaN, kNaN, kNaN, kNaN}, kNaN, kNaN,
                     GeodeticPoint{kNaN, kNaN, kNaN, kNaN});
            continue;
        }
        PositionToGeodetic(jd, position, point);
        PrintRow(std::to_string(index), catalog, look, look.range, look.rangeRate, point);
    }

    const ObserverFrame frame = ObserverFrameAt(jd, observer);
    Vector sun;
    SunPosition(jd, sun);
    PrintBody("sun", jd, frame, sun, refraction);

    // The moon's theory gives no range in kilometres and, as in the sky view, no refraction.
    LookAngles moon;
    GeodeticPoint subLunar;
    MoonPosition(jd - kMoonEpoch, observer, moon, subLunar);
    PrintRow("moon", "", moon, kNaN, kNaN, subLunar);

    for (int body = 1; body < kPlanetCount; ++body) {
        Vector planet;
        PlanetGeocentric(jd, body, planet);
        PrintBody(BodyName(body), jd, frame, planet, refraction);
    }
    return kExitSuccess;
}

}  // namespace lumok
