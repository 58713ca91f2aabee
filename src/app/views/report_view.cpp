#include "app/views/report_view.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/session/frequency_lookup.h"
#include "app/session/radio_state_text.h"
#include "app/session/simulation_clock.h"
#include "app/views/drawing_resources.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "orbit/angles.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"
#include "platform/window/text.h"
#include "predict/doppler.h"
#include "timecal/integer_helpers.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr std::string_view kClockFormat = "{} {}:{:02d}:{:02d}";
constexpr std::string_view kDateFormat = "{}.{:02d}.{:02d}";
constexpr std::string_view kUtcClockFormat = "UTC {}:{:02d}:{:02d}";
constexpr std::string_view kObserverFormat = "Obs. lat(N) {:3.4f}° lon(E) {:3.4f}°";
constexpr std::string_view kObserverAltitudeFormat = "height {:.0f}m";
constexpr std::string_view kRiseFormat = "AOS in {}";
constexpr std::string_view kSetFormat = "LOS in {}";
constexpr std::string_view kCountdownFormat = "{:02d}:{:02d}";
constexpr std::string_view kLongCountdownFormat = "{}:{:02d}:{:02d}";
constexpr const char* kNoPassText = "No pass within a day";
constexpr const char* kNoFrequencyText = "No listed frequency";
constexpr std::string_view kJulianDateFormat = "JD {:f}";
constexpr std::string_view kAgeOneDayFormat = "TLE {} day old";
constexpr std::string_view kAgeDaysFormat = "TLE {} days old";
constexpr std::string_view kCatalogueNumberFormat = "Cat. nr. {}";
constexpr std::string_view kLatitudeFormat = "lat(N) {:3.4f}°";
constexpr std::string_view kElevationFormat = "elv. {:3.2f}°";
constexpr std::string_view kLongitudeFormat = "lon(E) {:3.4f}°";
constexpr std::string_view kAzimuthFormat = "azm. {:3.2f}°";
constexpr std::string_view kAltitudeFormat = "alt. {:>5.3f}km";
constexpr std::string_view kVelocityFormat = "vel. {:3.3f}km/s";
constexpr const char* kDeepSdp4Text = "Deep Space sat SDP4";
constexpr const char* kDeepSdp8Text = "Deep Space sat SDP8";
constexpr const char* kNearSgp8Text = "Close Earth sat SGP8";
constexpr const char* kNearSgp4Text = "Close Earth sat SGP4";
constexpr std::string_view kPeriodFormat = "Period {:>6.4f} min";
constexpr std::string_view kDownlinkFormat = "Downlink {:>11.5f}MHz ({:3.2f}Hz)";
constexpr std::string_view kUplinkFormat = "Uplink     {:>11.5f}MHz ({:3.2f}Hz)";
constexpr std::string_view kRangeFormat = "Range {:>6.4f} km Delay {:>6.4f} ms";
constexpr const char* kMoonText = "Moon";
constexpr const char* kSunText = "Sun";
constexpr std::string_view kBodyAzimuthFormat = "Azm. {:3.2f}°";
constexpr std::string_view kMoonElevationFormat = "Elv.  {:3.2f}°";
constexpr std::string_view kSunElevationFormat = "Elv. {:3.2f}°";
constexpr std::string_view kGpsTimeFormat = "GPS(UTC) time {}:{:02d}:{:02d}";
constexpr const char* kSearchingGpsText = "Searching GPS";
constexpr std::array<const char*, 4> kFixTexts = {"--", "pos. not fixed", "2D mode", "3D mode"};
constexpr std::string_view kCalcTimeFormat = "Aver. calc. time {:2.3f}ms";

constexpr double kAgeSingularBelow = 2.0;  // days
constexpr double kSecondsPerDay = 86400.0;
constexpr double kJulianDatePrecision = 1e-3;  // seconds
constexpr long kSecondsPerHour = 3600;
constexpr double kMetresPerKilometre = 1000.0;
constexpr double kOldElementSetAge = 30.0;  // days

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

ReportInputs CurrentReportInputs(const Session& session) {
    const TrackingState& tracking = session.tracking;
    const GpsReading reading = CopyGpsReading(session.gps.reading);
    ReportInputs inputs;
    inputs.currentTime = tracking.currentTime;
    inputs.localOffset = tracking.localOffset;
    inputs.clockLabel = ReportClockLabel(tracking.timeMode);
    inputs.realTime = tracking.timeMode == TimeMode::RealTime;
    inputs.currentSatellite = tracking.currentSatellite;
    inputs.family = session.settings.modelFamily;
    inputs.refraction = session.settings.applyRefraction;
    inputs.planets = session.settings.showPlanets;
    inputs.colours = session.settings.lightReportColours;
    const std::optional<RadioFrequencies> frequencies = FrequenciesInUse(session.frequencies, session.settings);
    inputs.frequenciesListed = frequencies.has_value();
    inputs.downlink = frequencies ? frequencies->downlink : 0.0;
    inputs.uplink = frequencies ? frequencies->uplink : 0.0;
    inputs.observer = session.observer;
    inputs.iridiumMode = tracking.iridiumMode;
    inputs.modelComparison = session.settings.modelComparison;
    inputs.gpsTracking = session.gps.gpsTracking == 1;
    inputs.gpsFixMode = reading.fixMode;
    inputs.gpsHour = reading.utcHour;
    inputs.gpsMinute = reading.utcMinute;
    inputs.gpsSecond = reading.utcSecond;
    return inputs;
}

// Whole seconds to go, "12:34", or with the hours "1:02:03" from an hour on.
std::string CountdownText(JulianDate from, JulianDate to) {
    // A Julian date near today holds an instant to some tens of microseconds only.
    const long seconds =
        std::max(0L, static_cast<long>(std::floor((to - from) * kSecondsPerDay + kJulianDatePrecision)));
    const long minutes = seconds / 60 % 60;
    if (seconds < kSecondsPerHour) {
        return fmt::format(kCountdownFormat, minutes, seconds % 60);
    }
    return fmt::format(kLongCountdownFormat, seconds / kSecondsPerHour, minutes, seconds % 60);
}

// The wait for the rise, or while the satellite is up for the set.
std::string PassCountdownLine(const std::optional<PassTimes>& pass, JulianDate now) {
    if (!pass) {
        return kNoPassText;
    }
    if (now < pass->rise) {
        return fmt::format(kRiseFormat, CountdownText(now, pass->rise));
    }
    return fmt::format(kSetFormat, CountdownText(now, pass->set));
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

    // Above the clock: where the observer stands.
    const int clockRow = y;
    y = clockRow - step - 2;
    left(fmt::format(kObserverFormat, DisplayDegrees(inputs.observer.latitude),
                     DisplayDegrees(inputs.observer.longitude)),
         colour(kGreyColour));
    right(fmt::format(kObserverAltitudeFormat, inputs.observer.altitude * kMetresPerKilometre), colour(kGreyColour));
    y = clockRow;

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
    left(fmt::format(kClockFormat, label, hour, minute, second), inputs.realTime ? colour(kGreyColour) : kClockModeRed,
         ReportFont::large);
    right(fmt::format(kDateFormat, year, month, day), colour(kDateColour), ReportFont::large);

    // Between rows 1 and 2: universal time, and the wait for the satellite's pass.
    y = clockRow + (3 * step) / 2 - 10;
    TimeOfDayFromJulianDate(inputs.currentTime, hour, minute, second);
    left(fmt::format(kUtcClockFormat, hour, minute, second), colour(kGreyColour));
    if (inputs.passSearched) {
        satelliteRight(PassCountdownLine(inputs.nextPass, inputs.currentTime), colour(kSatelliteColour));
    }
    y = clockRow;

    // Row 2: the Julian date and the element set's age.
    y += 2 * step;
    const double age = inputs.currentTime - EpochToJulianDate(q.epoch);
    const int wholeDays = IntegerPart(age);
    left(fmt::format(kJulianDateFormat, inputs.currentTime), colour(kGreyColour), ReportFont::large);
    satelliteRight(
        age < kAgeSingularBelow ? fmt::format(kAgeOneDayFormat, wholeDays) : fmt::format(kAgeDaysFormat, wholeDays),
        age > kOldElementSetAge ? kOldAgeRed : colour(kGreyColour), ReportFont::large);

    y += step + 1;
    separate();

    // Rows 3 to 7: the satellite.
    y += step - 10;
    left(q.name, colour(kSatelliteColour), ReportFont::large);
    satelliteRight(fmt::format(kCatalogueNumberFormat, q.catalogueNumber), colour(kSatelliteColour), ReportFont::large);
    y += step + 12;
    satelliteLeft(q.shape, colour(kSatelliteColour));
    y += step + 3;
    satelliteLeft(fmt::format(kLatitudeFormat, DisplayDegrees(q.subPoint.latitude)), colour(kSatelliteColour));
    satelliteRight(fmt::format(kElevationFormat, DisplayDegrees(q.satellite.elevation)), colour(kSatelliteColour));
    y += step + 1;
    satelliteLeft(fmt::format(kLongitudeFormat, DisplayDegrees(q.subPoint.longitude)), colour(kSatelliteColour));
    satelliteRight(fmt::format(kAzimuthFormat, DisplayDegrees(q.satellite.azimuth)), colour(kSatelliteColour));
    y += step + 1;
    satelliteLeft(fmt::format(kAltitudeFormat, q.subPoint.altitude), colour(kSatelliteColour));
    satelliteRight(fmt::format(kVelocityFormat, q.speed), colour(kSatelliteColour));

    // Rows 8 and 9: the model and what can be seen.
    y += step + 1;
    satelliteLeft(ModelLine(q.deep, inputs.family), colour(kModelColour));
    satelliteRight(fmt::format(kPeriodFormat, q.period), colour(kModelColour));
    y += step + 1;
    satelliteLeft(ReportStateLine(inputs, q), colour(kModelColour));

    y += step + 1;
    separate();

    // Rows 10 to 12: Doppler and delay.
    const auto [downlink, uplink] = DopplerShifted(q.satellite.rangeRate, inputs.downlink, inputs.uplink);
    const double delayMs = (q.satellite.range * 1000.0 / kSpeedOfLight) * 1000.0;
    y += step + 1;
    if (inputs.frequenciesListed) {
        satelliteLeft(fmt::format(kDownlinkFormat, downlink, (downlink - inputs.downlink) * 1000000.0),
                      colour(kRadioColour));
    } else {
        satelliteLeft(kNoFrequencyText, colour(kRadioColour));
    }
    y += step + 1;
    if (inputs.frequenciesListed) {
        satelliteLeft(fmt::format(kUplinkFormat, uplink, (uplink - inputs.uplink) * 1000000.0), colour(kRadioColour));
    }
    y += step + 3;
    satelliteLeft(fmt::format(kRangeFormat, q.satellite.range, delayMs), colour(kRadioColour));

    y += step;
    separate();

    // Rows 13 to 15: moon and sun.
    y += step;
    left(kMoonText, colour(kMoonColour));
    right(kSunText, colour(kSunColour));
    y += step + 1;
    left(fmt::format(kBodyAzimuthFormat, DisplayDegrees(q.moon.azimuth)), colour(kMoonColour));
    right(fmt::format(kBodyAzimuthFormat, DisplayDegrees(q.sun.azimuth)), colour(kSunColour));
    y += step + 1;
    left(fmt::format(kMoonElevationFormat, DisplayDegrees(q.moon.elevation)), colour(kMoonColour));
    right(fmt::format(kSunElevationFormat, DisplayDegrees(q.sun.elevation)), colour(kSunColour));

    // Row 16: the GPS state, or the propagation time while tracking is off.
    y += step + 6;
    if (inputs.gpsTracking) {
        // A fix mode outside the receiver's 0 to 3 is shown as no fix.
        const bool known = inputs.gpsFixMode >= 0 && inputs.gpsFixMode < static_cast<int>(kFixTexts.size());
        right(kFixTexts[known ? static_cast<std::size_t>(inputs.gpsFixMode) : 0], colour(kFixColour));
        left(inputs.gpsFixMode != 0 ? fmt::format(kGpsTimeFormat, inputs.gpsHour, inputs.gpsMinute, inputs.gpsSecond)
                                    : std::string(kSearchingGpsText),
             colour(kGpsTimeColour));
    } else {
        left(fmt::format(kCalcTimeFormat, averageCalcTimeMs), colour(kSunColour));
    }
    return page;
}

void AddRadioRow(ReportPage& page, std::string text, std::int32_t colours) {
    if (text.empty() || page.lines.empty()) {
        return;
    }
    const int step = (page.area.bottom - page.area.top) / 25;
    const ReportColour colour = colours == 1 ? kRadioColour.light : kRadioColour.dark;
    page.lines.push_back(
        {std::move(text), ReportAlignment::left, colour, ReportFont::normal, page.lines.back().y + step + 1});
}

ReportPage ReportView::Page(const Session& session) {
    ReportInputs inputs = CurrentReportInputs(session);
    // The satellite is started afresh on copies, so that the repaint leaves the session as it was.
    ElementSet working = session.trackingWorkingSet;
    Observer site = session.observer;
    const ReportQuantities quantities = ComputeReportQuantities(session.catalogue, inputs, working, site);
    inputs.passSearched = quantities.catalogueNumber != 0 && !quantities.geostationary;
    if (inputs.passSearched) {
        inputs.nextPass = nextPass_.At(session.catalogue, inputs.currentSatellite, inputs.family, inputs.currentTime,
                                       session.observer);
    }
    // No sample is taken while the last row shows the GPS state instead.
    const double average =
        inputs.gpsTracking ? 0.0 : AddCalcTimeSample(quantities.propagationMs, working.catnr, calcTime_);
    const platform::Size client = platform::MainWindowClientSize();
    ReportPage page = BuildReportPage(inputs, quantities, average, {0, 0, client.width, client.height});
    AddRadioRow(page, RadioStateText(session), inputs.colours);
    return page;
}

void DrawReportPage(const ReportPage& page, const DrawingResources& fonts) {
    const ReportArea& area = page.area;
    platform::FillRectangle({area.left, area.top, area.right, area.bottom}, {ToRgb(page.background)});
    for (const ReportLine& line : page.lines) {
        const bool large = line.font == ReportFont::large;
        const int height = large ? kLargeFont.height : kNormalFont.height;
        const platform::TextStyle style{
            .font = large ? fonts.large : fonts.normal,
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

void ReportView::Draw(const Session& session) { DrawReportPage(Page(session), resources_.fonts); }

}  // namespace lumok
