#include "predict/report_lines.h"

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <optional>

#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/not_a_number.h"
#include "orbit/propagator.h"
#include "orbit/timed_propagation.h"
#include "predict/element_set_tests.h"
#include "sky/geodetic.h"
#include "sky/iridium_flare.h"
#include "sky/look_angles.h"
#include "sky/magnitude_marker.h"
#include "sky/moon.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "sky/satellite_shape.h"
#include "sky/sun.h"

namespace lumok {
namespace {

// The state line's texts, tried in this order; the last that applies stands.
constexpr char kPassingInvisibleText[] = "Sat passing but invisible.";
constexpr char kGeostationaryInvisibleText[] = "Sat geostationary invisible.";
constexpr char kAlwaysUnderHorizonText[] = "Satellite always under horizon.";
constexpr char kBelowHorizonText[] = "Passing possible satellite below horizon.";
constexpr char kMagnitudeFormat[] = "Mag %2.1f Illum. %3.2f%% Angle %3.2f°";
constexpr char kUnknownMagnitudeFormat[] = "Mag ? Illum. %3.0f%% Angle %3.0f°";
constexpr char kEclipsedFormat[] = "Satellite eclipsed depth %3.0f%%";
constexpr char kGeostationaryVisibleText[] = "Sat geostationary visible.";
constexpr char kEnterAtmosphereText[] = "Sat enter atmosphere.";
constexpr char kReachedGroundText[] = "Sat reached ground.";
// A propagation that gives no orbit (below the earth's surface, or not finite): nothing else holds.
constexpr char kDecayedText[] = "Satellite decayed.";
constexpr char kSgp8LessSgp4Text[] = "SxP8-SxP4";
constexpr char kSgp4LessSgp8Text[] = "SxP4-SxP8";
// By antenna 1 to 3; the blank after "Left" keeps the three lines equally long.
constexpr std::array<const char*, 3> kFlareFormats = {"Ir. flare Mag.%2.1f angle %2.2f° MMA Front",
                                                      "Ir. flare Mag.%2.1f angle %2.2f° MMA Left ",
                                                      "Ir. flare Mag.%2.1f angle %2.2f° MMA Right"};
constexpr std::array<const char*, 3> kFlareAngleFormats = {
    "Ir. flare  angle %2.2f° MMA Front", "Ir. flare  angle %2.2f° MMA Left ", "Ir. flare  angle %2.2f° MMA Right"};

constexpr double kSunElevationForMagnitude = 0.21;  // rad: above it the sky is too bright
constexpr double kAtmosphereAltitude = 122.0;       // km

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    std::array<char, 160> buffer{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    return buffer.data();
}

double Speed(const Vector& velocity) {
    Vector copy = velocity;
    return Magnitude(copy);
}

// Steps 1 and 2 for one model family: a fresh start of the current satellite, timed for the page's
// calc-time average. No current entry (an empty catalogue) gives no model, and the working set
// stays as it was.
void ComputeSatellite(const SatelliteCatalogue& catalogue, const ReportInputs& inputs, ModelFamily family,
                      ElementSet& working, Observer& site, ReportQuantities& q) {
    const ElementSet* entry = CatalogueEntry(catalogue, inputs.currentSatellite);
    TimedPropagation timed{{{kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN}, PropagationError::noSuchModel}};
    if (entry != nullptr) {
        const Propagator satellite(*entry, family);
        timed = TimedAt(satellite, inputs.currentTime);
        working = satellite.WorkingSet();
    }
    // A propagation that gave no orbit is counted as taking no time.
    q.propagationMs = timed.propagation.Succeeded() ? timed.milliseconds : 0;
    q.magnitude = SatelliteVisibility(inputs.currentTime, timed.propagation, working.catnr, site, q.visibility);
    q.satellite = q.visibility.look;
    PositionToGeodetic(inputs.currentTime, q.visibility.position, q.subPoint);
    q.speed = Speed(q.visibility.velocity);
}

ModelFamily OtherFamily(ModelFamily family) {
    return family == ModelFamily::sgp8 ? ModelFamily::sgp4 : ModelFamily::sgp8;
}

void SubtractSecondFamily(const SatelliteCatalogue& catalogue, const ReportInputs& inputs, ElementSet& working,
                          Observer& site, ReportQuantities& q) {
    const LookAngles first = q.satellite;
    const GeodeticPoint firstPoint = q.subPoint;
    const double firstSpeed = q.speed;
    ComputeSatellite(catalogue, inputs, OtherFamily(inputs.family), working, site, q);
    q.satellite.azimuth = first.azimuth - q.satellite.azimuth;
    q.satellite.elevation = first.elevation - q.satellite.elevation;
    q.satellite.range = first.range - q.satellite.range;
    q.satellite.rangeRate = first.rangeRate - q.satellite.rangeRate;
    q.subPoint.latitude = firstPoint.latitude - q.subPoint.latitude;
    q.subPoint.longitude = firstPoint.longitude - q.subPoint.longitude;
    q.subPoint.altitude = firstPoint.altitude - q.subPoint.altitude;
    q.speed = firstSpeed - q.speed;
}

// An antenna outside 1 to 3 names no line, and the line before stands.
std::string FlareLine(const ReportQuantities& q, const std::string& otherwise) {
    if (q.antenna < 1 || q.antenna > static_cast<int>(kFlareFormats.size())) {
        return otherwise;
    }
    const std::size_t index = static_cast<std::size_t>(q.antenna - 1);
    const double angle = DisplayDegrees(q.flareAngle);
    if (q.flareMagnitude != kNoFlare) {
        return Format(kFlareFormats[index], q.flareMagnitude, angle);
    }
    return Format(kFlareAngleFormats[index], angle);
}

// The length of the UTF-8 sequence that a lead byte starts, or 0 for a byte that starts none.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The bytes of text that are whole UTF-8 sequences, the last one allowed to be cut short by the end of
// the text (the name's 24 bytes cut it); nothing when the text is no UTF-8.
std::optional<std::size_t> Utf8Length(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0) {
            return std::nullopt;
        }
        for (std::size_t k = i + 1; k < i + length && k < text.size(); ++k) {
            if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
                return std::nullopt;
            }
        }
        if (i + length > text.size()) {
            return i;
        }
        i += length;
    }
    return i;
}

}  // namespace

ReportQuantities ComputeReportQuantities(const SatelliteCatalogue& catalogue, const ReportInputs& inputs,
                                         ElementSet& working, Observer& site) {
    ReportQuantities q;
    ComputeSatellite(catalogue, inputs, inputs.family, working, site, q);
    if (inputs.modelComparison) {
        SubtractSecondFamily(catalogue, inputs, working, site, q);
    }
    GeodeticPoint subLunar;
    MoonPosition(inputs.currentTime - kMoonEpoch, site, q.moon, subLunar);
    if (inputs.planets != 0) {
        Vector earth;
        PlanetHeliocentric(inputs.currentTime, 0, earth);
        ScalarMultiply(-1.0, earth, q.sunPosition);
    } else {
        SunPosition(inputs.currentTime, q.sunPosition);
    }
    ComputeLookAngles(ObserverFrameAt(inputs.currentTime, site), q.sunPosition, Vector{}, q.sun, Azimuth::always,
                      RefractionSwitch(inputs.refraction));
    if (const ElementSet* entry = CatalogueEntry(catalogue, inputs.currentSatellite)) {
        q.passPossible = PassPossible(*entry, site);
        q.geostationary = IsGeostationary(*entry);
    }
    if (inputs.iridiumMode) {
        double phase = 0.0;
        q.flareMagnitude = IridiumFlare(q.sunPosition, q.visibility.position, q.visibility.velocity,
                                        q.visibility.observerPosition, phase, q.flareAngle, q.antenna);
    }
    q.name = SatelliteDisplayName(working.name);
    q.catalogueNumber = working.catnr;
    q.epoch = working.epoch;
    q.period = working.period;
    q.deep = working.deep;
    q.shape = ShapeText(SatelliteShape(working.catnr));
    return q;
}

std::string ReportStateLine(const ReportInputs& inputs, const ReportQuantities& q) {
    const double el = q.satellite.elevation;
    const bool geo = q.geostationary;
    const bool pass = q.passPossible;
    const bool ecl = q.visibility.eclipsed;
    std::string line = kPassingInvisibleText;
    if (geo && el < 0.0) {
        line = kGeostationaryInvisibleText;
    }
    if (!pass && !geo) {
        line = kAlwaysUnderHorizonText;
    }
    if (pass && el < 0.0 && !geo) {
        line = kBelowHorizonText;
    }
    if (q.sun.elevation < kSunElevationForMagnitude && el > 0.0 && !geo && !ecl) {
        line = q.magnitude != kNoMagnitude
                   ? Format(kMagnitudeFormat, q.magnitude, q.visibility.illuminated, q.visibility.phaseAngle)
                   : Format(kUnknownMagnitudeFormat, q.visibility.illuminated, q.visibility.phaseAngle);
    }
    if (ecl && !geo) {
        line = Format(kEclipsedFormat, q.visibility.depth * 100.0);
    }
    if (geo && el > 0.0) {
        line = kGeostationaryVisibleText;
    }
    if (q.subPoint.altitude < kAtmosphereAltitude) {
        line = kEnterAtmosphereText;
    }
    if (q.subPoint.altitude <= 0.0) {
        line = kReachedGroundText;
    }
    if (inputs.iridiumMode && !ecl && el > 0.0) {
        line = FlareLine(q, line);
    }
    if (inputs.modelComparison) {
        line = inputs.family == ModelFamily::sgp8 ? kSgp8LessSgp4Text : kSgp4LessSgp8Text;
    }
    if (q.visibility.propagation != PropagationError::none) {
        line = kDecayedText;
    }
    return line;
}

std::string SatelliteDisplayName(const std::array<char, kNameBytes>& name) {
    std::size_t length = 0;
    while (length < kDisplayedNameBytes && name[length] != '\0') {
        ++length;
    }
    const std::string_view bytes(name.data(), length);
    if (const std::optional<std::size_t> whole = Utf8Length(bytes)) {
        return std::string(bytes.substr(0, *whole));
    }
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

}  // namespace lumok
