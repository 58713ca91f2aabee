#include "app/views/report_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "app/views/calc_time_average.h"
#include "app/views/drawing_resources.h"
#include "app/session/file_name_rule.h"
#include "app/views/format_text.h"
#include "app/session/observer_in_use.h"
#include "app/devices/radio_tracking.h"
#include "app/session/settings.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "orbit/angles.h"
#include "platform/window/main_window.h"
#include "predict/doppler.h"
#include "platform/window/shapes.h"
#include "platform/window/text.h"
#include "timecal/integer_helpers.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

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

constexpr double kAgeSingularBelow = 2.0;      // days
constexpr double kOldElementSetAge = 30.0;     // days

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

const char* ModelLine(std::int32_t deep, ModelFamily family) {
    if (deep != 0) {
        return family == ModelFamily::sgp8 ? kDeepSdp8Text : kDeepSdp4Text;
    }
    return family == ModelFamily::sgp8 ? kNearSgp8Text : kNearSgp4Text;
}

ReportInputs CurrentReportInputs() {
    const GpsReading reading = CopyGpsReading();
    ReportInputs inputs;
    inputs.currentTime = trackingState.currentTime;
    inputs.localOffset = trackingState.localOffset;
    inputs.clockLabel = ReportClockLabel(programSession.tracking.timeMode);
    inputs.realTime = trackingState.timeMode == TimeMode::RealTime;
    inputs.currentSatellite = trackingState.currentSatellite;
    inputs.family = settings.s4s8 == 1 ? ModelFamily::sgp8 : ModelFamily::sgp4;
    inputs.refraction = settings.flagRefraction;
    inputs.planets = settings.flagPlanets;
    inputs.colours = settings.flagColors;
    inputs.downlink = settings.downlink;
    inputs.uplink = settings.uplink;
    inputs.iridiumMode = trackingState.iridiumMode;
    inputs.modelComparison = settings.modelComparison != 0;
    inputs.gpsTracking = gpsReaderControl.gpsTracking == 1;
    inputs.gpsFixMode = reading.fixMode;
    inputs.gpsHour = reading.utcHour;
    inputs.gpsMinute = reading.utcMinute;
    inputs.gpsSecond = reading.utcSecond;
    return inputs;
}

platform::Rgb ToRgb(ReportColour colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace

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
    left(FormatText(kClockFormat, label.c_str(), hour, minute, second),
         inputs.realTime ? colour(kGreyColour) : kClockModeRed, ReportFont::large);
    right(FormatText(kDateFormat, year, month, day), colour(kDateColour), ReportFont::large);

    // Row 2: the Julian date and the element set's age.
    y += 2 * step;
    const double age = inputs.currentTime - EpochToJulianDate(q.epoch);
    const int wholeDays = IntegerPart(age);
    left(FormatText(kJulianDateFormat, inputs.currentTime), colour(kGreyColour), ReportFont::large);
    satelliteRight(FormatText(age < kAgeSingularBelow ? kAgeOneDayFormat : kAgeDaysFormat, wholeDays),
                   age > kOldElementSetAge ? kOldAgeRed : colour(kGreyColour), ReportFont::large);

    y += step + 1;
    separate();

    // Rows 3 to 7: the satellite.
    y += step - 10;
    left(q.name, colour(kSatelliteColour), ReportFont::large);
    satelliteRight(FormatText(kCatalogueNumberFormat, q.catalogueNumber), colour(kSatelliteColour), ReportFont::large);
    y += step + 12;
    satelliteLeft(q.shape, colour(kSatelliteColour));
    y += step + 3;
    satelliteLeft(FormatText(kLatitudeFormat, DisplayDegrees(q.subPoint.latitude)), colour(kSatelliteColour));
    satelliteRight(FormatText(kElevationFormat, DisplayDegrees(q.satellite.elevation)), colour(kSatelliteColour));
    y += step + 1;
    satelliteLeft(FormatText(kLongitudeFormat, DisplayDegrees(q.subPoint.longitude)), colour(kSatelliteColour));
    satelliteRight(FormatText(kAzimuthFormat, DisplayDegrees(q.satellite.azimuth)), colour(kSatelliteColour));
    y += step + 1;
    satelliteLeft(FormatText(kAltitudeFormat, q.subPoint.altitude), colour(kSatelliteColour));
    satelliteRight(FormatText(kVelocityFormat, q.speed), colour(kSatelliteColour));

    // Rows 8 and 9: the model and what can be seen.
    y += step + 1;
    satelliteLeft(ModelLine(q.deep, inputs.family), colour(kModelColour));
    satelliteRight(FormatText(kPeriodFormat, q.period), colour(kModelColour));
    y += step + 1;
    satelliteLeft(ReportStateLine(inputs, q), colour(kModelColour));

    y += step + 1;
    separate();

    // Rows 10 to 12: Doppler and delay.
    const auto [downlink, uplink] = DopplerShifted(q.satellite.rangeRate, inputs.downlink, inputs.uplink);
    const double delayMs = (q.satellite.range * 1000.0 / kSpeedOfLight) * 1000.0;
    y += step + 1;
    satelliteLeft(FormatText(kDownlinkFormat, downlink, (downlink - inputs.downlink) * 1000000.0),
                  colour(kRadioColour));
    y += step + 1;
    satelliteLeft(FormatText(kUplinkFormat, uplink, (uplink - inputs.uplink) * 1000000.0), colour(kRadioColour));
    y += step + 3;
    satelliteLeft(FormatText(kRangeFormat, q.satellite.range, delayMs), colour(kRadioColour));

    y += step;
    separate();

    // Rows 13 to 15: moon and sun.
    y += step;
    left(kMoonText, colour(kMoonColour));
    right(kSunText, colour(kSunColour));
    y += step + 1;
    left(FormatText(kBodyAzimuthFormat, DisplayDegrees(q.moon.azimuth)), colour(kMoonColour));
    right(FormatText(kBodyAzimuthFormat, DisplayDegrees(q.sun.azimuth)), colour(kSunColour));
    y += step + 1;
    left(FormatText(kMoonElevationFormat, DisplayDegrees(q.moon.elevation)), colour(kMoonColour));
    right(FormatText(kSunElevationFormat, DisplayDegrees(q.sun.elevation)), colour(kSunColour));

    // Row 16: the GPS state, or the propagation time while tracking is off.
    y += step + 6;
    if (inputs.gpsTracking) {
        // A fix mode outside the receiver's 0 to 3 is shown as no fix.
        const bool known = inputs.gpsFixMode >= 0 && inputs.gpsFixMode < static_cast<int>(kFixTexts.size());
        right(kFixTexts[known ? static_cast<std::size_t>(inputs.gpsFixMode) : 0], colour(kFixColour));
        left(inputs.gpsFixMode != 0 ? FormatText(kGpsTimeFormat, inputs.gpsHour, inputs.gpsMinute, inputs.gpsSecond)
                                    : std::string(kSearchingGpsText),
             colour(kGpsTimeColour));
    } else {
        left(FormatText(kCalcTimeFormat, averageCalcTimeMs), colour(kSunColour));
    }
    return page;
}

void AddRadioRow(ReportPage& page, std::string text, std::int32_t colours) {
    if (text.empty() || page.lines.empty()) {
        return;
    }
    const int step = (page.area.bottom - page.area.top) / 25;
    const ReportColour colour = colours == 1 ? kRadioColour.light : kRadioColour.dark;
    page.lines.push_back({std::move(text), ReportAlignment::left, colour, ReportFont::normal,
                          page.lines.back().y + step + 1});
}

ReportPage MakeSatelliteReportPage() {
    const ReportInputs inputs = CurrentReportInputs();
    const ReportQuantities quantities = ComputeReportQuantities(inputs, trackingWorkingSet, observer);
    // No sample is taken while the last row shows the GPS state instead.
    const double average =
        inputs.gpsTracking ? 0.0 : AddCalcTimeSample(quantities.propagationMs);
    const platform::Size client = platform::MainWindowClientSize();
    ReportPage page = BuildReportPage(inputs, quantities, average, {0, 0, client.width, client.height});
    AddRadioRow(page, RadioStateText(programSession), inputs.colours);
    return page;
}

void DrawReportPage(const ReportPage& page) {
    const ReportArea& area = page.area;
    platform::FillRectangle({area.left, area.top, area.right, area.bottom}, {ToRgb(page.background)});
    for (const ReportLine& line : page.lines) {
        const bool large = line.font == ReportFont::large;
        const int height = large ? kLargeFont.height : kNormalFont.height;
        const platform::TextStyle style{
            .font = large ? drawingResources.large : drawingResources.normal,
            .colour = ToRgb(line.colour),
            .alignment = line.alignment == ReportAlignment::right ? platform::TextAlignment::right
                                                                  : platform::TextAlignment::left,
        };
        platform::DrawTextInRect(line.text, {area.left, line.y, area.right, line.y + height}, style);
    }
    for (const int y : page.separators) {
        const std::array<platform::Point, 2> ends{platform::Point{area.left, y}, platform::Point{area.right, y}};
        platform::DrawPolyline(ends, kGreyPen);
    }
}

void DrawSatelliteReport() { DrawReportPage(MakeSatelliteReportPage()); }

}  // namespace lumok

namespace lumok {

void ReportView::Draw(const Session&) { DrawSatelliteReport(); }

}  // namespace lumok
