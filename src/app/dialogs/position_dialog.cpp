#include "app/dialogs/position_dialog.h"

#include <fmt/core.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/dialog_fields.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "gps/fix_mode.h"
#include "gps/gps_reading.h"
#include "orbit/angles.h"
#include "orbit/vector.h"
#include "platform/message_box.h"
#include "platform/program_directory.h"
#include "platform/window/dialog.h"
#include "sky/city_list.h"
#include "sky/geodetic.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using platform::Control;
using platform::ControlKind;

enum PositionControl : int {
    kLatitudeField = 1000,
    kLongitudeField = 1001,
    kAltitudeField = 1002,
    kXField = 1011,
    kYField = 1013,
    kRadiusField = 1014,
    kZField = 1015,
    kCalcButton = 1016,
    kLocationList = 1044,
};

constexpr std::string_view kFromGpsText = "from GPS";
constexpr std::string_view kRegistryUnreadableText = "Can't read registry entries!";
constexpr int kFromGpsEntry = 0;

constexpr double kMetresPerKilometre = 1000.0;
constexpr double kLatitudeLimit = 90.0;       // degrees
constexpr double kLongitudeLimit = 360.0;     // degrees
constexpr double kLowestAltitude = -2000.0;   // m
constexpr double kHighestAltitude = 20000.0;  // m

platform::DialogDescription Layout() {
    const auto text = [](const char* words) { return Control{.kind = ControlKind::text, .text = words}; };
    const auto edit = [](int id) { return Control{.kind = ControlKind::edit, .id = id}; };
    return {
        .title = "Position",
        .sections =
            {
                {.rows = {{text("Observer location ")},
                          {{.kind = ControlKind::dropDownList, .id = kLocationList}},
                          {text("Lat(N) [deg]"), edit(kLatitudeField)},
                          {text("Lon(E) [deg]"), edit(kLongitudeField)},
                          {text("Alt [m]"), edit(kAltitudeField)},
                          {text("Lat and Lon are in form of 0.0000 deg")}}},
                {.group = "ECI (x, y, z)",
                 .rows = {{text("x ="), edit(kXField)},
                          {text("y ="), edit(kYField)},
                          {text("z ="), edit(kZField)},
                          {text("r ="), edit(kRadiusField)},
                          {{.kind = ControlKind::button, .id = kCalcButton, .text = "Calc"}}}},
            },
        .cancel = platform::CancelPath::offered,
    };
}

void ShowObserver(const Observer& shown) {
    ShowDecimalField(kLatitudeField, shown.latitude / kDegreesToRadians);
    ShowDecimalField(kLongitudeField, shown.longitude / kDegreesToRadians);
    ShowDecimalField(kAltitudeField, shown.altitude * kMetresPerKilometre);
}

void Open(const Observer& shown) {
    platform::AddListEntry(kLocationList, kFromGpsText);
    const std::optional<std::vector<std::string>> cities = ReadCityLines();
    if (!cities) {
        platform::ShowMessageBox(platform::kIncorrectProgramPathText, "", platform::MessageIcon::error);
    } else {
        for (const std::string& line : *cities) {
            platform::AddListEntry(kLocationList, CityName(line));
        }
    }
    std::int32_t city = LoadStoredCity();
    if (city == -1) {
        platform::ShowMessageBox(kRegistryUnreadableText, "", platform::MessageIcon::error);
        city = kFromGpsEntry;
    }
    platform::SelectListEntry(kLocationList, city);
    // A stored city that the list no longer has would select nothing and then be stored as -1, which
    // reads back as an unreadable store.
    if (platform::SelectedListEntry(kLocationList) < 0) {
        platform::SelectListEntry(kLocationList, kFromGpsEntry);
    }
    ShowObserver(shown);
}

void ShowGpsPosition(const Settings& current, const SharedGpsReading& gps) {
    const GpsReading reading = CopyGpsReading(gps);
    if (current.gpsPort < 1 || current.gpsPort > 9 || reading.fixMode != kThreeDimensionalFix) {
        return;
    }
    ShowDecimalField(kLatitudeField, reading.latitude);
    ShowDecimalField(kLongitudeField, reading.longitude);
    ShowDecimalField(kAltitudeField, reading.altitude);
}

void ShowCity(int entry) {
    const std::optional<std::vector<std::string>> cities = ReadCityLines();
    if (!cities || entry > static_cast<int>(cities->size())) {
        return;
    }
    if (const std::optional<CityPlace> place = CityPlaceOf((*cities)[static_cast<std::size_t>(entry - 1)])) {
        platform::SetControlText(kLongitudeField, place->longitude);
        platform::SetControlText(kLatitudeField, place->latitude);
        platform::SetControlText(kAltitudeField, place->altitude);
    }
}

void ChooseEntry(const Settings& current, const SharedGpsReading& gps) {
    const int entry = platform::SelectedListEntry(kLocationList);
    if (entry == kFromGpsEntry) {
        ShowGpsPosition(current, gps);
    } else if (entry > 0) {
        ShowCity(entry);
    }
}

enum class FieldRewrite { none, replacedValues };

// A value outside its range reads as 0 (and so shows, when asked).
double ReadLimitedField(int id, double lowest, double highest, FieldRewrite rewrite) {
    const double value = ReadDecimalField(id);
    if (value >= lowest && value <= highest) {
        return value;
    }
    if (rewrite == FieldRewrite::replacedValues) {
        ShowDecimalField(id, 0.0);
    }
    return 0.0;
}

void TakeObserverFromFields(Observer& edited, FieldRewrite rewrite) {
    const double latitude = ReadLimitedField(kLatitudeField, -kLatitudeLimit, kLatitudeLimit, rewrite);
    const double longitude = ReadLimitedField(kLongitudeField, -kLongitudeLimit, kLongitudeLimit, rewrite);
    const double altitude = ReadLimitedField(kAltitudeField, kLowestAltitude, kHighestAltitude, rewrite);
    edited.latitude = latitude * kDegreesToRadians;
    edited.longitude = longitude * kDegreesToRadians;
    edited.altitude = altitude / kMetresPerKilometre;
}

void Calc(Observer& edited, JulianDate at) {
    TakeObserverFromFields(edited, FieldRewrite::replacedValues);
    Vector position;
    Vector velocity;
    ObserverState(at, edited, position, velocity);
    platform::SetControlText(kRadiusField, fmt::format("{:f}", position.w));
    platform::SetControlText(kXField, fmt::format("{:f}", position.x));
    platform::SetControlText(kYField, fmt::format("{:f}", position.y));
    platform::SetControlText(kZField, fmt::format("{:f}", position.z));
}

// The dialog's run: the observer as "Calc" last took it from the fields, the session's until "OK".
struct PositionRun {
    Session& session;
    Observer edited = session.observer;

    void Accept() {
        TakeObserverFromFields(edited, FieldRewrite::none);
        session.observer = edited;
        SaveLocationSettings(session, SelectedEntryOr(kLocationList, kFromGpsEntry));
    }

    void OnCommand(int control) {
        switch (control) {
            case kLocationList:
                ChooseEntry(session.settings, session.gps.reading);
                return;
            case kCalcButton:
                Calc(edited, session.tracking.currentTime);
                return;
            default:
                return;
        }
    }
};

}  // namespace

void PositionDialog(Session& session) {
    PositionRun run{.session = session};
    platform::RunDialog(Layout(), {.open = [&run] { Open(run.edited); },
                                   .command = [&run](int control) { run.OnCommand(control); },
                                   .accept = [&run] { run.Accept(); }});
}

}  // namespace lumok
