#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "elements/service_address.h"
#include "orbit/front_end.h"
#include "radio/hamlib_address.h"
#include "radio/rotator_kind.h"

namespace lumok {

inline constexpr int kLastOpenUnits = 260;         // UTF-16 units, the terminating zero included
inline constexpr std::size_t kAddressBytes = 512;  // UTF-8, the terminating zero included

// A web address kept in the settings: zero-terminated UTF-8 text.
using AddressSetting = std::array<char, kAddressBytes>;

// The text cut to what the setting holds.
constexpr AddressSetting MakeAddressSetting(std::string_view text) {
    AddressSetting setting{};
    for (std::size_t i = 0; i < text.size() && i + 1 < setting.size(); ++i) {
        setting[i] = text[i];
    }
    return setting;
}

inline std::string_view AddressText(const AddressSetting& setting) {
    return {setting.data(), std::string_view(setting.data(), setting.size()).find('\0')};
}

// The user's settings, at their defaults until the store overrides them. The observer's location
// (sky/observer.h) and the current satellite (app/tracking_state.h) are stored with them but
// live where they are used.
struct Settings {
    std::int32_t gpsPort = 1;                     // "GPSPort": 0 "NONE", 1 to 9 "COM1:" to "COM9:"
    std::int32_t gpsSpeed = 0;                    // "GPSSpeed": index into the serial speeds, 0 is 600 baud
    bool autoCompass = true;                      // "GPSCompass": "Auto Compass"
    bool trackGps = false;                        // "GPSTrack": "Track GPS" as the GPS settings' "OK" left it
    bool swapNorthSouth = false;                  // "SNtoNS": "N-S swap"
    std::int16_t starsMag = 5;                    // "Stars_Mag": faintest stars drawn, magnitude 0 to 5
    std::int32_t satPredictMag = 20;              // "SatPredictMag": faintest visual magnitude predicted, 0 to 20
    bool predictVisibleOnly = false;              // "SatPredictVisible": "Predict vis."
    bool applyRefraction = false;                 // "flag_refraction": "Atm. refraction"
    double uplink = 138.0;                        // "uplink", MHz
    double downlink = 130.0;                      // "downlink", MHz
    bool iridiumFlares = false;                   // "flares": "Iridium flares"
    ModelFamily modelFamily = ModelFamily::sgp4;  // "s4_s8"
    bool showPlanets = false;                     // "Flag_planets": "Planets"
    bool lightReportColours = false;              // "Flag_colors": the report black on light grey, not white on black
    // "Last_Open": the element file opened last, UTF-16 and zero-terminated; empty at first.
    std::array<char16_t, kLastOpenUnits> lastOpen{};
    // "Elements_Service": the download's address, "%s" standing for the category.
    AddressSetting elementService = MakeAddressSetting(kDefaultElementService);
    // "Home_Page": the element-set service's page that "Go to WebSite" opens.
    AddressSetting homePage = MakeAddressSetting(kDefaultServiceHomePage);
    // The radio and the rotator, through Hamlib's rigctld and rotctld; nothing is sent while a switch is off.
    bool rigEnabled = false;                                      // "Rig_On": tunes the radio
    AddressSetting rigHost = MakeAddressSetting("localhost");     // "Rig_Host": rigctld's host
    std::int32_t rigPort = kRigctldDefaultPort;                   // "Rig_Port": 1 to 65535
    bool splitUplink = false;                                     // "Rig_Split": sends the uplink as split
    double rigStep = 10.0;                                        // "Rig_Step": Hz, the smallest retuning sent
    bool rotatorEnabled = false;                                  // "Rot_On": points the rotator
    AddressSetting rotHost = MakeAddressSetting("localhost");     // "Rot_Host": rotctld's host
    std::int32_t rotPort = kRotctldDefaultPort;                   // "Rot_Port": 1 to 65535
    double rotStep = 0.5;                                         // "Rot_Step": degrees, the smallest turn sent
    double rotMinElevation = 0.0;                                 // "Rot_Min_Elv": degrees, below it the rotator parks
    double parkAzimuth = 0.0;                                     // "Park_Azm": degrees
    double parkElevation = 0.0;                                   // "Park_Elv": degrees
    AzimuthRange rotatorAzimuthRange = AzimuthRange::from0To360;  // "Rot_Az_Range": the rotator's azimuth
    ElevationRange rotatorElevationRange = ElevationRange::from0To90;  // "Rot_El_Range": its elevation
    double rotSpeed = kDummyRotatorSpeed;  // "Rot_Speed": degrees a second that it turns either axis
    std::int32_t rotPreposition = 120;     // "Rot_Prepos": seconds before a pass that it turns to the pass's start

    // Beside the stored settings but never stored: each starts at its default with every run. Whether the
    // reader runs is the GPS reader's (gpsReaderControl.gpsTracking, gps/gps_reader.h); what the GPS dialog's
    // "OK" leaves it is stored as trackGps above.
    bool alternativeReading = false;  // "Another reading from GPS"
    bool modelComparison = false;     // the Settings dialog's "test" box

    bool operator==(const Settings&) const = default;
};

// The defaults, the one place that gives them.
inline constexpr Settings kDefaultSettings{};

// "Last_Open" as a file-system path (UTF-8). Bytes that are not UTF-8 travel as the UTF-16
// units U+DC80 to U+DCFF, so any path comes back as it went in. Refuses (and keeps the old
// value) a path of more than 259 units.
bool SetLastOpenPath(Settings& userSettings, std::string_view path);
std::string LastOpenPath(const Settings& userSettings);

}  // namespace lumok
