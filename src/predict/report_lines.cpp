#include "predict/report_lines.h"

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <optional>

#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "predict/element_set_tests.h"
#include "sky/geodetic.h"
#include "sky/iridium_flare.h"
#include "sky/look_angles.h"
#include "sky/magnitude_marker.h"
#include "sky/moon.h"
#include "sky/planets.h"
#include "sky/satellite_shape.h"
#include "sky/sun.h"
#include "timecal/integer_helpers.h"

namespace lumok {
namespace {

// The state line's texts, tried in this order; the last that applies stands.
constexpr const char* kPassingInvisibleText = "Sat passing but invisible.";
constexpr const char* kGeostationaryInvisibleText = "Sat geostationay invisible.";
constexpr const char* kAlwaysUnderHorizonText = "Satellite always under horizon.";
constexpr const char* kBelowHorizonText = "Passing possible satellite below horizon.";
constexpr const char* kMagnitudeFormat = "Mag %2.1f Illum. %3.2f%% Angle %3.2f°";
constexpr const char* kUnknownMagnitudeFormat = "Mag ? Illum. %3.0f%% Angle %3.0f°";
constexpr const char* kEclipsedFormat = "Satellite eclipsed depth %3.0f%%";
constexpr const char* kGeostationaryVisibleText = "Sat geostationary visible.";
constexpr const char* kEnterAtmosphereText = "Sat enter atmosphere.";
constexpr const char* kReachedGroundText = "Sat reached ground.";
// A propagation that gives no orbit (below the earth's surface, or not finite): nothing else holds.
constexpr const char* kDecayedText = "Satellite decayed.";
constexpr const char* kSgp8LessSgp4Text = "SxP8-SxP4";
constexpr const char* kSgp4LessSgp8Text = "SxP4-SxP8";
// By antenna 1 to 3; the blank after "Left" keeps the three lines equally long.
constexpr std::array<const char*, 3> kFlareFormats = {"Ir. flare Mag.%2.1f angle %2.2f° MMA Front",
                                                      "Ir. flare Mag.%2.1f angle %2.2f° MMA Left ",
                                                      "Ir. flare Mag.%2.1f angle %2.2f° MMA Right"};
constexpr std::array<const char*, 3> kFlareAngleFormats = {"Ir. flare  angle %2.2f° MMA Front",
                                                           "Ir. flare  angle %2.2f° MMA Left ",
                                                           "Ir. flare  angle %2.2f° MMA Right"};

constexpr const char* kClockFormat = "%s %d:%2.2d:%2.2d";
constexpr const char* kDateFormat = "%d.%2.2d.%2.2d";
constexpr const char* kJulianDateFormat = "JD %f";
constexpr const char* kAgeOneDayFormat = "TLE %d day old";
constexpr const char* kAgeDaysFormat = "TLE %d days old";
constexpr const char* kCatalogueNumberFormat = "Cat. nr. %d";
constexpr const char* kLatitudeFormat = "lat(N) %3.4f°";
constexpr const char* kElevationFormat = "elv. %3.2f°";
constexpr const char* kLongitudeFormat = "lon(E) %3.4f°";
constexpr const char* kAzimuthFormat = "azm. %3.2f°";
constexpr const char* kAltitudeFormat = "alt. %5.3fkm";
constexpr const char* kVelocityFormat = "vel. %3.3fkm/s";
constexpr const char* kDeepSdp4Text = "Deep Space sat SDP4";
constexpr const char* kDeepSdp8Text = "Deep Space sat SDP8";
constexpr const char* kNearSgp8Text = "Close Earth sat SGP8";
constexpr const char* kNearSgp4Text = "Close Earth sat SGP4";
constexpr const char* kPeriodFormat = "Period %6.4f min";
constexpr const char* kDownlinkFormat = "Downlink %11.5fMHz (%3.2fHz)";
constexpr const char* kUplinkFormat = "Uplink     %11.5fMHz (%3.2fHz)";
constexpr const char* kRangeFormat = "Range %6.4f km Delay %6.4f ms";
constexpr const char* kMoonText = "Moon";
constexpr const char* kSunText = "Sun";
constexpr const char* kBodyAzimuthFormat = "Azm. %3.2f°";
constexpr const char* kMoonElevationFormat = "Elv.  %3.2f°";
constexpr const char* kSunElevationFormat = "Elv. %3.2f°";
constexpr const char* kGpsTimeFormat = "GPS(UTC) time %d:%2.2d:%2.2d";
constexpr const char* kSearchingGpsText = "Searching GPS";
constexpr std::array<const char*, 4> kFixTexts = {"--", "pos. not fixed", "2D mode", "3D mode"};
constexpr const char* kCalcTimeFormat = "Aver. calc. time %2.3fms";

constexpr double kSunElevationForMagnitude = 0.21;  // rad: above it the sky is too bright
constexpr double kAtmosphereAltitude = 122.0;        // km
constexpr double kAgeSingularBelow = 2.0;            // days
constexpr double kOldElementSetAge = 30.0;           // days
constexpr double kSpeedOfLight = 299792458.0;        // m/s

struct SchemeColour {
    ReportColour dark;
    ReportColour light;
};

constexpr ReportColour kBlack{0, 0, 0};
constexpr ReportColour kLightBackground{250, 250, 250};
constexpr ReportColour kClockModeRed{250, 0, 0};
constexpr ReportColour kOldAgeRed{255, 0, 0};
constexpr SchemeColour kDateColour{{250, 250, 250}, kBlack};
constexpr SchemeColour kGreyColour{{200, 200, 200}, kBlack};
constexpr SchemeColour kSatelliteColour{{250, 250, 0}, kBlack};
constexpr SchemeColour kModelColour{{0, 250, 0}, kBlack};
constexpr SchemeColour kRadioColour{{100, 150, 250}, kBlack};
constexpr SchemeColour kMoonColour{{200, 200, 220}, kBlack};
constexpr SchemeColour kSunColour{{250, 250, 0}, {150, 100, 0}};
constexpr SchemeColour kFixColour{{110, 110, 110}, kBlack};
constexpr SchemeColour kGpsTimeColour{{200, 100, 100}, kBlack};

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    std::array<char, 160> buffer{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    return buffer.data();
}

double Degrees(double radians) { return radians / kDegreesToRadians; }

double Speed(const Vector& velocity) {
    Vector copy = velocity;
    return Magnitude(copy);
}

// Steps 1 and 2 for one model family.
void ComputeSatellite(const ReportInputs& inputs, ModelFamily family, ElementSet& working, Observer& site,
                      ReportQuantities& q) {
    q.magnitude = SatelliteVisibility(inputs.currentTime, working, inputs.currentSatellite, site, family, q.visibility);
    q.satellite = q.visibility.look;
    PositionToGeodetic(inputs.currentTime, q.visibility.position, q.subPoint);
    q.speed = Speed(q.visibility.velocity);
}

ModelFamily OtherFamily(ModelFamily family) {
    return family == ModelFamily::sgp8 ? ModelFamily::sgp4 : ModelFamily::sgp8;
}

void SubtractSecondFamily(const ReportInputs& inputs, ElementSet& working, Observer& site, ReportQuantities& q) {
    const LookAngles first = q.satellite;
    const GeodeticPoint firstPoint = q.subPoint;
    const double firstSpeed = q.speed;
    ComputeSatellite(inputs, OtherFamily(inputs.family), working, site, q);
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
    const double angle = Degrees(q.flareAngle);
    if (q.flareMagnitude != kNoFlare) {
        return Format(kFlareFormats[index], q.flareMagnitude, angle);
    }
    return Format(kFlareAngleFormats[index], angle);
}

const char* ModelLine(std::int32_t deep, ModelFamily family) {
    if (deep != 0) {
        return family == ModelFamily::sgp8 ? kDeepSdp8Text : kDeepSdp4Text;
    }
    return family == ModelFamily::sgp8 ? kNearSgp8Text : kNearSgp4Text;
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

ReportQuantities ComputeReportQuantities(const ReportInputs& inputs, ElementSet& working, Observer& site) {
    ReportQuantities q;
    ComputeSatellite(inputs, inputs.family, working, site, q);
    if (inputs.modelComparison) {
        SubtractSecondFamily(inputs, working, site, q);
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
    ComputeLookAngles(inputs.currentTime, q.sunPosition, Vector{}, site, q.sun, Azimuth::always,
                      RefractionSwitch(inputs.refraction));
    if (inputs.currentSatellite >= 0 && inputs.currentSatellite < kMaxSatellites) {
        const ElementSet& entry = catalogue.entries[static_cast<std::size_t>(inputs.currentSatellite)];
        q.passPossible = PassPossible(entry, site);
        q.geostationary = IsGeostationary(entry);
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
    if (q.visibility.propagationMs == kNoPropagation) {
        line = kDecayedText;
    }
    return line;
}

ReportPage BuildReportPage(const ReportInputs& inputs, const ReportQuantities& q, double averageCalcTimeMs,
                           ReportArea area) {
    const bool light = inputs.colours == 1;
    const auto colour = [light](const SchemeColour& scheme) { return light ? scheme.light : scheme.dark; };
    ReportPage page;
    page.area = area;
    page.background = light ? kLightBackground : kBlack;

    const int height = area.bottom - area.top;
    const int step = height / 25;
    int y = area.top + (2 * height) / 27;
    std::size_t separator = 0;
    const auto left = [&](std::string text, ReportColour c, ReportFont font = ReportFont::normal) {
        page.lines.push_back({std::move(text), ReportAlignment::left, c, font, y});
    };
    const auto right = [&](std::string text, ReportColour c, ReportFont font = ReportFont::normal) {
        page.lines.push_back({std::move(text), ReportAlignment::right, c, font, y});
    };
    const auto separate = [&] { page.separators[separator++] = y + step / 2; };
    // The empty entry (catalogue number 0: nothing loaded) shows its name and no numbers, which
    // would only be those of an element set of zeros.
    const bool satellite = q.catalogueNumber != 0;
    const auto satelliteLeft = [&](std::string text, ReportColour c, ReportFont font = ReportFont::normal) {
        if (satellite) {
            left(std::move(text), c, font);
        }
    };
    const auto satelliteRight = [&](std::string text, ReportColour c, ReportFont font = ReportFont::normal) {
        if (satellite) {
            right(std::move(text), c, font);
        }
    };

    // Row 1: the clock.
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const JulianDate local = inputs.currentTime + inputs.localOffset;
    CalendarFromJulianDate(local, year, month, day);
    TimeOfDayFromJulianDate(local, hour, minute, second);
    const std::string label(inputs.clockLabel);
    left(Format(kClockFormat, label.c_str(), hour, minute, second),
         inputs.realTime ? colour(kGreyColour) : kClockModeRed, ReportFont::large);
    right(Format(kDateFormat, year, month, day), colour(kDateColour), ReportFont::large);

    // Row 2: the Julian date and the element set's age.
    y += 2 * step;
    const double age = inputs.currentTime - EpochToJulianDate(q.epoch);
    const int wholeDays = IntegerPart(age);
    left(Format(kJulianDateFormat, inputs.currentTime), colour(kGreyColour), ReportFont::large);
    satelliteRight(Format(age < kAgeSingularBelow ? kAgeOneDayFormat : kAgeDaysFormat, wholeDays),
                   age > kOldElementSetAge ? kOldAgeRed : colour(kGreyColour), ReportFont::large);

    y += step + 1;
    separate();

    // Rows 3 to 7: the satellite.
    y += step - 10;
    left(q.name, colour(kSatelliteColour), ReportFont::large);
    satelliteRight(Format(kCatalogueNumberFormat, q.catalogueNumber), colour(kSatelliteColour), ReportFont::large);
    y += step + 12;
    satelliteLeft(q.shape, colour(kSatelliteColour));
    y += step + 3;
    satelliteLeft(Format(kLatitudeFormat, Degrees(q.subPoint.latitude)), colour(kSatelliteColour));
    satelliteRight(Format(kElevationFormat, Degrees(q.satellite.elevation)), colour(kSatelliteColour));
    y += step + 1;
    satelliteLeft(Format(kLongitudeFormat, Degrees(q.subPoint.longitude)), colour(kSatelliteColour));
    satelliteRight(Format(kAzimuthFormat, Degrees(q.satellite.azimuth)), colour(kSatelliteColour));
    y += step + 1;
    satelliteLeft(Format(kAltitudeFormat, q.subPoint.altitude), colour(kSatelliteColour));
    satelliteRight(Format(kVelocityFormat, q.speed), colour(kSatelliteColour));

    // Rows 8 and 9: the model and what can be seen.
    y += step + 1;
    satelliteLeft(ModelLine(q.deep, inputs.family), colour(kModelColour));
    satelliteRight(Format(kPeriodFormat, q.period), colour(kModelColour));
    y += step + 1;
    satelliteLeft(ReportStateLine(inputs, q), colour(kModelColour));

    y += step + 1;
    separate();

    // Rows 10 to 12: Doppler and delay.
    const double k = (q.satellite.rangeRate * 1000.0 / kSpeedOfLight) * -100000000.0;
    const double downlink = k * inputs.downlink * 1e-08 + inputs.downlink;
    const double uplink = k * inputs.uplink * -1e-08 + inputs.uplink;
    const double delayMs = (q.satellite.range * 1000.0 / kSpeedOfLight) * 1000.0;
    y += step + 1;
    satelliteLeft(Format(kDownlinkFormat, downlink, (downlink - inputs.downlink) * 1000000.0), colour(kRadioColour));
    y += step + 1;
    satelliteLeft(Format(kUplinkFormat, uplink, (uplink - inputs.uplink) * 1000000.0), colour(kRadioColour));
    y += step + 3;
    satelliteLeft(Format(kRangeFormat, q.satellite.range, delayMs), colour(kRadioColour));

    y += step;
    separate();

    // Rows 13 to 15: moon and sun.
    y += step;
    left(kMoonText, colour(kMoonColour));
    right(kSunText, colour(kSunColour));
    y += step + 1;
    left(Format(kBodyAzimuthFormat, Degrees(q.moon.azimuth)), colour(kMoonColour));
    right(Format(kBodyAzimuthFormat, Degrees(q.sun.azimuth)), colour(kSunColour));
    y += step + 1;
    left(Format(kMoonElevationFormat, Degrees(q.moon.elevation)), colour(kMoonColour));
    right(Format(kSunElevationFormat, Degrees(q.sun.elevation)), colour(kSunColour));

    // Row 16: the GPS state, or the propagation time while tracking is off.
    y += step + 6;
    if (inputs.gpsTracking) {
        // A fix mode outside the receiver's 0 to 3 is shown as no fix.
        const bool known = inputs.gpsFixMode >= 0 && inputs.gpsFixMode < static_cast<int>(kFixTexts.size());
        right(kFixTexts[known ? static_cast<std::size_t>(inputs.gpsFixMode) : 0], colour(kFixColour));
        left(inputs.gpsFixMode != 0 ? Format(kGpsTimeFormat, inputs.gpsHour, inputs.gpsMinute, inputs.gpsSecond)
                                    : std::string(kSearchingGpsText),
             colour(kGpsTimeColour));
    } else {
        left(Format(kCalcTimeFormat, averageCalcTimeMs), colour(kSunColour));
    }
    return page;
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
