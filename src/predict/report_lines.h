#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/front_end.h"
#include "predict/next_pass.h"
#include "sky/illumination.h"
#include "sky/iridium_flare.h"
#include "sky/magnitude_marker.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

// The satellite report: what one repaint computes for the current satellite, and the line that says
// what can be seen of it. The page's layout is the report view's (app/views/report_view.h).
namespace lumok {

// What the report is computed and written for, read at the repaint.
struct ReportInputs {
    JulianDate currentTime = 0.0;   // UT
    double localOffset = 0.0;       // days
    std::string_view clockLabel{};  // the clock mode's name as the report prints it
    bool realTime = true;           // the label's colour tells the other modes apart
    std::int32_t currentSatellite = 0;
    ModelFamily family = ModelFamily::sgp4;  // "s4_s8"
    std::int32_t refraction = 0;             // "flag_refraction", for the sun
    std::uint8_t planets = 0;                // "Flag_planets": the sun from the planetary theory
    std::int32_t colours = 0;                // "Flag_colors": 0 dark, 1 light scheme
    double downlink = 0.0;                   // MHz
    double uplink = 0.0;                     // MHz
    bool frequenciesListed = true;           // false: none known for the satellite, the Doppler rows say so
    GeodeticPoint observer{};
    // The satellite's pass under way or next, when one was searched for (not for the empty entry or a
    // geostationary satellite).
    bool passSearched = false;
    std::optional<PassTimes> nextPass{};
    bool iridiumMode = false;
    bool modelComparison = false;
    bool gpsTracking = false;
    std::int32_t gpsFixMode = 0;
    std::int16_t gpsHour = 0;  // UTC
    std::int16_t gpsMinute = 0;
    std::int16_t gpsSecond = 0;
};

// What one repaint computes. With the model comparison switch the satellite's look angles, its
// sub-satellite point and speed are the first family's values less the other's.
struct ReportQuantities {
    LookAngles satellite{};
    GeodeticPoint subPoint{};
    double speed = 0.0;  // km/s
    double magnitude = kNoMagnitude;
    SatelliteVisibilityState visibility{};
    std::uint32_t propagationMs = 0;  // the model's time, for the calc-time average
    LookAngles moon{};
    Vector sunPosition{};  // km
    LookAngles sun{};
    bool geostationary = false;
    bool passPossible = false;
    double flareMagnitude = kNoFlare;
    double flareAngle = 0.0;  // rad
    int antenna = 0;          // 1 Front, 2 Left, 3 Right
    // From the working set after the propagation.
    std::string name{};  // display text
    std::int32_t catalogueNumber = 0;
    double epoch = 0.0;   // yyddd.dddddddd
    double period = 0.0;  // minutes
    std::int32_t deep = 0;
    std::string shape{};
};

// Starts the current satellite afresh and propagates it (twice with the comparison switch), leaving
// its working set in working, and computes everything the page shows for the observer.
ReportQuantities ComputeReportQuantities(const SatelliteCatalogue& catalogue, const ReportInputs& inputs,
                                         ElementSet& working, Observer& site);

// The line that says what the observer can see of the satellite.
std::string ReportStateLine(const ReportInputs& inputs, const ReportQuantities& quantities);

// The shown part of a catalogue name (single bytes as in the file) as display text: UTF-8 as it
// stands, anything else read as Latin-1.
std::string SatelliteDisplayName(const std::array<char, kNameBytes>& name);

}  // namespace lumok
