#include "app/dialogs/position_dialog.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

constexpr std::string_view kTitle = "Position";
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
        .title = std::string(kTitle),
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

// The cities as the list offers them, sorted by name after "from GPS". The store keeps the chosen city as its
// line in the file plus one (0 for "from GPS"), as it always has, whatever the list's order.
struct CityEntries {
    std::vector<std::string> lines;
    std::vector<std::size_t> lineOfEntry = LinesByName(lines);  // of each entry after "from GPS"

    std::int32_t StoredCity(int entry) const {
        if (entry <= kFromGpsEntry || entry > static_cast<int>(lineOfEntry.size())) {
            return kFromGpsEntry;
        }
        return static_cast<std::int32_t>(lineOfEntry[static_cast<std::size_t>(entry - 1)] + 1);
    }

    // "from GPS" for a stored city that the file no longer has.
    int EntryOfStoredCity(std::int32_t city) const {
        const auto found = std::ranges::find(lineOfEntry, static_cast<std::size_t>(city - 1));
        return city <= kFromGpsEntry || found == lineOfEntry.end() ? kFromGpsEntry
                                                                   : static_cast<int>(found - lineOfEntry.begin()) + 1;
    }

    const std::string& LineOfEntry(int entry) const { return lines[lineOfEntry[static_cast<std::size_t>(entry - 1)]]; }
};

void ShowObserver(const Observer& shown) {
    ShowDecimalField(kLatitudeField, shown.latitude / kDegreesToRadians);
    ShowDecimalField(kLongitudeField, shown.longitude / kDegreesToRadians);
    ShowDecimalField(kAltitudeField, shown.altitude * kMetresPerKilometre);
}

CityEntries ReadCityEntries() {
    std::optional<std::vector<std::string>> lines = ReadCityLines();
    if (!lines) {
        platform::ShowMessageBox(platform::kIncorrectProgramPathText, "", platform::MessageIcon::error);
        return {};
    }
    return {.lines = std::move(*lines)};
}

void Open(CityEntries& cities, const Observer& shown) {
    cities = ReadCityEntries();
    platform::AddListEntry(kLocationList, kFromGpsText);
    for (std::size_t line : cities.lineOfEntry) {
        platform::AddListEntry(kLocationList, CityName(cities.lines[line]));
    }
    const std::int32_t city = LoadStoredCity();
    if (city == -1) {
        platform::ShowMessageBox(kRegistryUnreadableText, "", platform::MessageIcon::error);
    }
    platform::SelectListEntry(kLocationList, cities.EntryOfStoredCity(city));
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

void ShowCity(const std::string& line) {
    if (const std::optional<CityPlace> place = CityPlaceOf(line)) {
        platform::SetControlText(kLongitudeField, place->longitude);
        platform::SetControlText(kLatitudeField, place->latitude);
        platform::SetControlText(kAltitudeField, place->altitude);
    }
}

// The place as typed: degrees north and east, metres.
struct TypedPlace {
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
};

struct PlaceField {
    int id;
    double TypedPlace::*value;
    const char* name;
    double lowest;
    double highest;
    const char* unit;
};

constexpr std::array<PlaceField, 3> kPlaceFields{{
    {kLatitudeField, &TypedPlace::latitude, "Latitude", -kLatitudeLimit, kLatitudeLimit, ""},
    {kLongitudeField, &TypedPlace::longitude, "Longitude", -kLongitudeLimit, kLongitudeLimit, ""},
    {kAltitudeField, &TypedPlace::altitude, "Altitude", kLowestAltitude, kHighestAltitude, " m"},
}};

std::string RefusalText(const PlaceField& field) {
    return fmt::format("{} must be a number from {} to {}{}.", field.name, field.lowest, field.highest, field.unit);
}

// The fields' place, or nothing after a message that names each field that holds no usable value: a place
// made up of zeros in their stead would put the observer somewhere else unseen.
std::optional<TypedPlace> ReadPlaceFields() {
    TypedPlace typed;
    std::string refusals;
    for (const PlaceField& field : kPlaceFields) {
        const std::optional<double> value = ReadNumberField(field.id);
        if (value && *value >= field.lowest && *value <= field.highest) {
            typed.*field.value = *value;
        } else {
            refusals += (refusals.empty() ? "" : "\n") + RefusalText(field);
        }
    }
    if (!refusals.empty()) {
        platform::ShowMessageBox(refusals, kTitle, platform::MessageIcon::error);
        return std::nullopt;
    }
    return typed;
}

void ShowEarthCentredPosition(Observer place, JulianDate at) {
    Vector position;
    Vector velocity;
    ObserverState(at, place, position, velocity);
    platform::SetControlText(kRadiusField, fmt::format("{:f}", position.w));
    platform::SetControlText(kXField, fmt::format("{:f}", position.x));
    platform::SetControlText(kYField, fmt::format("{:f}", position.y));
    platform::SetControlText(kZField, fmt::format("{:f}", position.z));
}

// The dialog's run: the observer as "Calc" or "OK" last took it from the fields, the session's only after "OK".
struct PositionRun {
    Session& session;
    CityEntries cities{};
    Observer edited = session.observer;

    platform::ControlValues TakeFields() {
        const std::optional<TypedPlace> typed = ReadPlaceFields();
        if (!typed) {
            return platform::ControlValues::refused;
        }
        edited.latitude = typed->latitude * kDegreesToRadians;
        edited.longitude = typed->longitude * kDegreesToRadians;
        edited.altitude = typed->altitude / kMetresPerKilometre;
        return platform::ControlValues::usable;
    }

    void Accept() {
        session.observer = edited;
        SaveLocationSettings(session, cities.StoredCity(SelectedEntryOr(kLocationList, kFromGpsEntry)));
    }

    void ChooseEntry() {
        const int entry = platform::SelectedListEntry(kLocationList);
        if (entry == kFromGpsEntry) {
            ShowGpsPosition(session.settings, session.gps.reading);
        } else if (entry > 0) {
            ShowCity(cities.LineOfEntry(entry));
        }
    }

    void OnCommand(int control) {
        switch (control) {
            case kLocationList:
                ChooseEntry();
                return;
            case kCalcButton:
                if (TakeFields() == platform::ControlValues::usable) {
                    ShowEarthCentredPosition(edited, session.tracking.currentTime);
                }
                return;
            default:
                return;
        }
    }
};

}  // namespace

void PositionDialog(Session& session) {
    PositionRun run{.session = session};
    platform::RunDialog(Layout(), {.open = [&run] { Open(run.cities, run.edited); },
                                   .check = [&run] { return run.TakeFields(); },
                                   .command = [&run](int control) { run.OnCommand(control); },
                                   .accept = [&run] { run.Accept(); }});
}

}  // namespace lumok
